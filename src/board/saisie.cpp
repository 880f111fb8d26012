// The window's key-down handler and the two routines that place a typed digit
// and light the carry cell that is due. The board cells hold the whole answer.
#include "exercise/exercice.h"

#include "exercise/bureau.h"
#include "exercise/chiffres.h"

namespace colonnix {

namespace {

int valeurchiffre(const Exercice& ex, Cel c) {
    const std::string& t = ex.cel(c).texte;
    return t.size() == 1 && estchiffre(t[0]) ? t[0] - '0' : 0;
}

}  // namespace

void Exercice::FormKeyDown(const Touche& t) {
    if (t.code == CodeTouche::f9 && t.alt && !t.shift && !t.ctrl) ouvrirdossierfiches();

    if (t.code == CodeTouche::entree) {
        if (montre(Ctl::Panelidentification)) {
            btokidentificationClick();
            return;
        }
        if (montre(Ctl::Panel3) && e.nbchiffres > 80) {
            btvalideoperationClick();
            return;
        }
        if (montre(Ctl::verif)) {
            const std::uint8_t checks = e.nbop;
            verifClick();
            if (montre(Ctl::correction)) focus = Ctl::correction;
            // The key that made the check leaves the board as the check
            // coloured it: after the tenth one the board is open again, and its
            // highlight would whiten a wrong answer and its white tens digit.
            if (e.nbop != checks) return;
        }
    }

    // With no correction token left, or after a right tenth answer, the board
    // keeps what it shows.
    if (!montre(Ctl::Shapecorriger2) || e.dernierjuste == 1) return;

    if (t.code == CodeTouche::retour) {
        // A right answer stays as it was checked.
        if (e.justefige == 1) return;
        for (Cel c : {Cel::rd, Cel::dt, Cel::rc, Cel::ct, Cel::mt, Cel::rdm, Cel::dmt, Cel::rm})
            cel(c).fond = Couleur::blanc;
        // The reverse of the typing order: the digit or carry typed last goes.
        for (Cel c : {Cel::dmt, Cel::rdm, Cel::mt, Cel::rm, Cel::ct, Cel::rc, Cel::dt, Cel::rd, Cel::ut})
            if (!vide(c)) {
                cel(c).texte.clear();
                break;
            }
    }

    if (montre(Ctl::Panelidentification) || e.gogo == 1) return;

    if (t.code == CodeTouche::chiffre && t.valeur >= 0 && t.valeur <= 9) {
        e.chiffretape = static_cast<std::uint8_t>(t.valeur);
        placerchiffre();
    }
    if (e.soustraction == 0) activerretenues();
    casesuivante();
}

void Exercice::placerchiffre() {
    auto retenueattendue = [&](Cel r) { return cel(r).fond == Couleur::argent && vide(r); };
    Cel cible = Cel::nombre;
    if (vide(Cel::ut))
        cible = Cel::ut;
    else if (vide(Cel::dt))
        cible = retenueattendue(Cel::rd) ? Cel::rd : Cel::dt;
    else if (vide(Cel::ct))
        cible = retenueattendue(Cel::rc) ? Cel::rc : Cel::ct;
    else if (vide(Cel::mt))
        cible = retenueattendue(Cel::rm) ? Cel::rm : Cel::mt;
    else if (vide(Cel::dmt))
        cible = retenueattendue(Cel::rdm) ? Cel::rdm : Cel::dmt;
    if (cible != Cel::nombre) cel(cible).texte = std::string(1, static_cast<char>('0' + e.chiffretape));

    e.veri = 0;
    // Once the tenth check is made the board may still take digits (while the
    // tenth answer can be corrected), but there is nothing left to check.
    if (e.depop != 1 || e.nbop > 9) return;

    bool complet;
    if (cel(Cel::signe).texte == "-") {
        // As many digits as the minuend, leading zeros included.
        complet = (vide(Cel::d2) && !vide(Cel::ut)) || (vide(Cel::c2) && !vide(Cel::dt)) ||
                  (vide(Cel::m2) && !vide(Cel::ct)) || (vide(Cel::dm2) && !vide(Cel::mt)) ||
                  (!vide(Cel::dm2) && !vide(Cel::dmt));
    } else {
        const std::int32_t r = e.resultatattendu;
        const Cel haute = r <= 9 ? Cel::ut : r <= 99 ? Cel::dt : r <= 999 ? Cel::ct : r <= 9999 ? Cel::mt : Cel::dmt;
        complet = !vide(haute);
    }
    if (complet) {
        e.veri = 1;
        montrer(Ctl::verif);
    }
}

void Exercice::activerretenues() {
    auto v = [&](Cel c) { return valeurchiffre(*this, c); };
    const int milliers = v(Cel::m1) + v(Cel::m2) + v(Cel::m3) + v(Cel::rm);
    const int dizmilliers = v(Cel::dm1) + v(Cel::dm2) + v(Cel::dm3) + v(Cel::rdm);
    const int centaines = v(Cel::c1) + v(Cel::c2) + v(Cel::c3) + v(Cel::rc);
    const int dizaines = v(Cel::d1) + v(Cel::d2) + v(Cel::d3) + v(Cel::rd);
    const int unites = v(Cel::u1) + v(Cel::u2) + v(Cel::u3);

    // The highest column whose result digit is written and whose sum carries
    // lights the carry cell over the next column, if that column has digits.
    const struct { int somme; Cel resultat; int suivante; Cel retenue; } tests[] = {
        {milliers, Cel::mt, dizmilliers, Cel::rdm},
        {centaines, Cel::ct, milliers, Cel::rm},
        {dizaines, Cel::dt, centaines, Cel::rc},
        {unites, Cel::ut, dizaines, Cel::rd},
    };
    for (const auto& t : tests)
        if (t.somme > 9 && !vide(t.resultat) && t.suivante > 0) {
            cel(t.retenue).fond = Couleur::argent;
            return;
        }
}

}  // namespace colonnix

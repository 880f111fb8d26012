// Laying an operation out on the board, lighting the result cell that takes
// the next digit, placing typed digits and lighting the carry that is due.
// The cell texts are the operation: every other part of the board reads them.
#include "board/plateau.h"

#include <algorithm>
#include <optional>

#include "base/chiffres.h"
#include "base/controles.h"
#include "base/disposition.h"
#include "board/retenuesmoins.h"

namespace colonnix {

Plateau::Plateau(Controles& c) : controles(c) { placesdedesign(); }

void Plateau::placesdedesign() {
    for (const PlaceCellule& p : placescellules()) cellule(p.cel).place = p.place;
    shape1 = controle(Ctl::Shape1).place;
    placejustefaux = controle(Ctl::Labeljustefaux).place;
}

void Plateau::ajuster(const MiseAEchelle& echelle) {
    echelle_ = echelle;
    for (auto& c : cellules) c.place = echelle.rect(c.place);
    shape1 = echelle.rect(shape1);
    placejustefaux = echelle.rect(placejustefaux);
}

void Plateau::placerretenues(bool troislignes) {
    const Cel haut = troislignes ? Cel::dm1 : Cel::dm2;
    const int hautretenues = cel(haut).place.haut - cel(Cel::rdm).place.hauteur;
    for (Cel c : cellulesretenue) cellule(c).place.haut = hautretenues;
}

void Plateau::preparer(bool troislignes) {
    cacherretenuesmoins();
    for (Cel c : cellulesresultat) cellule(c).etat = EtatCellule::neutre;
    placerretenues(troislignes);
    if (!troislignes)
        for (Cel c : rangeesoperandes[0]) cellule(c).texte.clear();
}

void Plateau::viderresultat() {
    for (Cel c : cellulesresultat) cellule(c).texte.clear();
}

// Writes a row's text right-aligned into its five cells; what lies beyond the
// fifth character from the right is not shown.
void Plateau::ecrireligne(const std::string& t, const std::array<Cel, 5>& rangee) {
    for (std::size_t k = 0; k < rangee.size(); ++k) {  // k = 0: the units
        Cellule& c = cellule(rangee[rangee.size() - 1 - k]);
        c.texte.clear();
        c.etat = EtatCellule::neutre;
        if (k < t.size()) c.texte = std::string(1, t[t.size() - 1 - k]);
    }
}

void Plateau::afficheroperation(const std::string& ligne1, const std::string& ligne2, const std::string& ligne3,
                                bool soustraction, std::int32_t resultatattendu) {
    cellule(Cel::signe).texte.clear();
    for (Cel r : cellulesretenue) {
        cellule(r).etat = EtatCellule::neutre;
        cellule(r).texte.clear();
    }
    const std::string* lignes[3] = {&ligne1, &ligne2, &ligne3};
    for (int k = 0; k < 3; ++k) ecrireligne(*lignes[k], rangeesoperandes[k]);

    cellule(Cel::signe).texte.assign(1, soustraction ? '-' : '+');
    placersigne();
    casesuivante(resultatattendu);
}

void Plateau::placersigne() {
    // The sign goes one column left of the widest operand.
    auto colonnevide = [&](Cel a, Cel b, Cel c) { return vide(a) && vide(b) && vide(c); };
    Cellule& signe = cellule(Cel::signe);
    const int gauchecinqchiffres = cel(Cel::dm3).place.gauche - signe.place.largeur;
    if (colonnevide(Cel::d1, Cel::d2, Cel::d3))
        signe.place.gauche = cel(Cel::d3).place.gauche;
    else if (colonnevide(Cel::c1, Cel::c2, Cel::c3))
        signe.place.gauche = cel(Cel::c3).place.gauche;
    else if (colonnevide(Cel::m1, Cel::m2, Cel::m3))
        signe.place.gauche = cel(Cel::m3).place.gauche;
    else if (colonnevide(Cel::dm1, Cel::dm2, Cel::dm3))
        signe.place.gauche = cel(Cel::dm3).place.gauche;
    else
        signe.place.gauche = gauchecinqchiffres;

    // The right/wrong mark sits half a circle left of the sign, except beside a
    // five-digit operand where the board has no room further left.
    if (signe.place.gauche != gauchecinqchiffres)
        placejustefaux.gauche = signe.place.gauche - placejustefaux.largeur / 2;
    else
        placejustefaux.gauche = signe.place.gauche;
}

void Plateau::placerregle() {
    // The rule line runs from the sign to the right edge of the units column.
    const Rect& u3 = cel(Cel::u3).place;
    shape1.gauche = cel(Cel::signe).place.gauche;
    shape1.largeur = u3.gauche + u3.largeur - shape1.gauche;
}

void Plateau::effacerreponse() {
    auto effacer = [this](Cel c) {
        Cellule& x = cellule(c);
        x.texte.clear();
        x.etat = EtatCellule::neutre;
        x.surfaux = false;
    };
    for (Cel c : cellulesresultat) effacer(c);
    for (Cel c : cellulesretenue) effacer(c);
}

void Plateau::vider() {
    cellule(Cel::signe).texte.clear();
    effacerreponse();
    for (const auto& rangee : rangeesoperandes)
        for (Cel c : rangee) cellule(c).texte.clear();
    cacherretenuesmoins();
}

void Plateau::casesuivante(std::int32_t r) {
    if (cel(Cel::signe).texte == "-") {
        // A subtraction fills as many result digits as the minuend has.
        if (vide(Cel::ut))
            cellule(Cel::ut).etat = EtatCellule::eclairee;
        else if (!vide(Cel::d2) && vide(Cel::dt))
            cellule(Cel::dt).etat = EtatCellule::eclairee;
        else if (!vide(Cel::c2) && vide(Cel::ct))
            cellule(Cel::ct).etat = EtatCellule::eclairee;
        else if (!vide(Cel::m2) && vide(Cel::mt))
            cellule(Cel::mt).etat = EtatCellule::eclairee;
        else if (!vide(Cel::dm2) && vide(Cel::dmt))
            cellule(Cel::dmt).etat = EtatCellule::eclairee;
        return;
    }
    // An addition: the light walks up to the first empty cell within the
    // length of the expected result.
    if (vide(Cel::ut)) cellule(Cel::ut).etat = EtatCellule::eclairee;
    const struct { Cel cellule, suivante; std::int32_t seuil; } pas[] = {
        {Cel::ut, Cel::dt, 9}, {Cel::dt, Cel::ct, 99}, {Cel::ct, Cel::mt, 999}, {Cel::mt, Cel::dmt, 9999}};
    for (const auto& p : pas)
        if (!vide(p.cellule) && r > p.seuil) {
            cellule(p.cellule).etat = EtatCellule::neutre;
            cellule(p.suivante).etat = EtatCellule::eclairee;
        }
}

void Plateau::effacerdernier() {
    for (Cel c : {Cel::rd, Cel::dt, Cel::rc, Cel::ct, Cel::mt, Cel::rdm, Cel::dmt, Cel::rm})
        cellule(c).etat = EtatCellule::neutre;
    // The reverse of the typing order: the digit or carry typed last goes.
    for (Cel c : {Cel::dmt, Cel::rdm, Cel::mt, Cel::rm, Cel::ct, Cel::rc, Cel::dt, Cel::rd, Cel::ut})
        if (!vide(c)) {
            cellule(c).texte.clear();
            break;
        }
}

void Plateau::placerchiffre(std::uint8_t c) {
    chiffre = c;
    auto retenueattendue = [&](Cel r) { return cel(r).etat == EtatCellule::retenue && vide(r); };
    std::optional<Cel> cible;  // none: the answer row is full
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
    if (cible) cellule(*cible).texte = std::string(1, static_cast<char>('0' + c));
}

bool Plateau::reponsecomplete(std::int32_t r) const {
    if (cel(Cel::signe).texte == "-") {
        // As many digits as the minuend, leading zeros included.
        return (vide(Cel::d2) && !vide(Cel::ut)) || (vide(Cel::c2) && !vide(Cel::dt)) ||
               (vide(Cel::m2) && !vide(Cel::ct)) || (vide(Cel::dm2) && !vide(Cel::mt)) ||
               (!vide(Cel::dm2) && !vide(Cel::dmt));
    }
    const Cel haute = r <= 9 ? Cel::ut : r <= 99 ? Cel::dt : r <= 999 ? Cel::ct : r <= 9999 ? Cel::mt : Cel::dmt;
    return !vide(haute);
}

void Plateau::activerretenues() {
    auto v = [&](Cel c) {
        const std::string& t = cel(c).texte;
        return t.size() == 1 && estchiffre(t[0]) ? t[0] - '0' : 0;
    };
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
            cellule(t.retenue).etat = EtatCellule::retenue;
            return;
        }
}

void Plateau::cacherretenuesmoins() {
    for (const RetenueMoins& p : retenuesmoins()) controles.cacher(p.marque);
    cassage_.effacer();
}

RangeeHaute Plateau::rangeehaute() const {
    RangeeHaute haut;
    for (std::size_t k = 0; k < haut.size(); ++k) haut[k] = cel(rangeesoperandes[1][k]).texte;
    return haut;
}

DessinCassage Plateau::dessincassage() const { return dessinercassage(cassage_, rangeehaute(), echelle_); }

void Plateau::u2Click(Cel c) {
    if (!retenuemoinsok) return;
    if (methode_ == Methode::cassage) {
        // Only the top row lends; the compensation marks' cells of row 3 say nothing here.
        const auto& haut = rangeesoperandes[1];
        if (const auto k = std::find(haut.begin(), haut.end(), c); k != haut.end())
            cassage_.cliquer(static_cast<int>(k - haut.begin()), rangeehaute());
        return;
    }
    for (const RetenueMoins& p : retenuesmoins()) {
        if (p.cellule != c) continue;
        // A mark belongs to a column of the minuend: no digit there, no borrow.
        const std::string& t = cel(p.temoin).texte;
        if (t.size() == 1 && estchiffre(t[0])) controles.montrer(p.marque, !controles.montre(p.marque));
        return;
    }
}

std::int32_t Plateau::resultatlu() const {
    // The result cells hold one digit each at most: 1 to 5 digits.
    std::int32_t saisi = 0;
    for (Cel c : cellulesresultat)
        if (!vide(c)) saisi = saisi * 10 + (cel(c).texte[0] - '0');
    return saisi;
}

void Plateau::neutraliserresultat() {
    for (Cel c : cellulesresultat) cellule(c).etat = EtatCellule::neutre;
    redresserdizaines();
}

void Plateau::redresserdizaines() { cellule(Cel::dt).surfaux = false; }

void Plateau::marquer(bool juste) {
    justefaux = juste;
    labeljustefauxtexte = juste ? "J" : "F";
}

void Plateau::colorierresultat(bool juste) {
    for (Cel c : cellulesresultat)
        if (!vide(c)) cellule(c).etat = juste ? EtatCellule::juste : EtatCellule::fausse;
    if (!juste && !vide(Cel::dt)) cellule(Cel::dt).surfaux = true;
}

void Plateau::neutralisertout() {
    for (Cellule& c : cellules) c.etat = EtatCellule::neutre;
}

}  // namespace colonnix

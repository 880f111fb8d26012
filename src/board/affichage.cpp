// Laying an operation out on the board and lighting the result cell that
// takes the next digit. The cell texts are the operation: every other part of
// the board reads them back.
#include "exercise/exercice.h"

namespace colonnix {

namespace {

// Writes a row's text right-aligned into its five cells; what lies beyond the
// fifth character from the right is not shown.
void ecrireligne(Exercice& ex, const std::string& t, const std::array<Cel, 5>& rangee) {
    for (std::size_t k = 0; k < rangee.size(); ++k) {  // k = 0: the units
        Cellule& c = ex.cel(rangee[rangee.size() - 1 - k]);
        c.texte.clear();
        c.fond = Couleur::blanc;
        if (k < t.size()) c.texte = std::string(1, t[t.size() - 1 - k]);
    }
}

}  // namespace

void Exercice::afficheroperation() {
    // A typed operand always wins over the generated text, and is kept in the
    // hidden field so that the log line shows it.
    std::string* champs[3] = {&ca1, &ca2, &ca3};
    const std::string* typees[3] = {&e.saisie1, &e.saisie2, &e.saisie3};
    for (int k = 0; k < 3; ++k)
        if (!typees[k]->empty()) *champs[k] = *typees[k];

    cel(Cel::signe).texte.clear();
    for (Cel r : cellulesretenue) {
        cel(r).fond = Couleur::blanc;
        cel(r).texte.clear();
    }
    for (int k = 0; k < 3; ++k) ecrireligne(*this, *champs[k], rangeesoperandes[k]);

    cel(Cel::signe).texte.assign(1, e.soustraction == 1 ? '-' : '+');
    placersigne();

    casesuivante();
}

void Exercice::placersigne() {
    // The sign goes one column left of the widest operand.
    auto colonnevide = [&](Cel a, Cel b, Cel c) { return vide(a) && vide(b) && vide(c); };
    Cellule& signe = cel(Cel::signe);
    const int gauchecinqchiffres = cel(Cel::dm3).place.left - signe.place.width;
    if (colonnevide(Cel::d1, Cel::d2, Cel::d3))
        signe.place.left = cel(Cel::d3).place.left;
    else if (colonnevide(Cel::c1, Cel::c2, Cel::c3))
        signe.place.left = cel(Cel::c3).place.left;
    else if (colonnevide(Cel::m1, Cel::m2, Cel::m3))
        signe.place.left = cel(Cel::m3).place.left;
    else if (colonnevide(Cel::dm1, Cel::dm2, Cel::dm3))
        signe.place.left = cel(Cel::dm3).place.left;
    else
        signe.place.left = gauchecinqchiffres;

    // The right/wrong mark sits half a circle left of the sign, except beside a
    // five-digit operand where the board has no room further left.
    if (signe.place.left != gauchecinqchiffres)
        placejustefaux.left = signe.place.left - placejustefaux.width / 2;
    else
        placejustefaux.left = signe.place.left;
}

void Exercice::effacerreponse() {
    auto effacer = [this](Cel c) {
        cel(c).texte.clear();
        cel(c).fond = Couleur::blanc;
    };
    for (Cel c : cellulesresultat) effacer(c);
    for (Cel c : cellulesretenue) effacer(c);
}

void Exercice::casesuivante() {
    if (cel(Cel::signe).texte == "-") {
        // A subtraction fills as many result digits as the minuend has.
        if (vide(Cel::ut))
            cel(Cel::ut).fond = Couleur::aqua;
        else if (!vide(Cel::d2) && vide(Cel::dt))
            cel(Cel::dt).fond = Couleur::aqua;
        else if (!vide(Cel::c2) && vide(Cel::ct))
            cel(Cel::ct).fond = Couleur::aqua;
        else if (!vide(Cel::m2) && vide(Cel::mt))
            cel(Cel::mt).fond = Couleur::aqua;
        else if (!vide(Cel::dm2) && vide(Cel::dmt))
            cel(Cel::dmt).fond = Couleur::aqua;
        return;
    }
    // An addition: the light walks up to the first empty cell within the
    // length of the expected result.
    const std::int32_t r = e.resultatattendu;
    if (vide(Cel::ut)) cel(Cel::ut).fond = Couleur::aqua;
    const struct { Cel cellule, suivante; std::int32_t seuil; } pas[] = {
        {Cel::ut, Cel::dt, 9}, {Cel::dt, Cel::ct, 99}, {Cel::ct, Cel::mt, 999}, {Cel::mt, Cel::dmt, 9999}};
    for (const auto& p : pas)
        if (!vide(p.cellule) && r > p.seuil) {
            cel(p.cellule).fond = Couleur::blanc;
            cel(p.suivante).fond = Couleur::aqua;
        }
}

}  // namespace colonnix

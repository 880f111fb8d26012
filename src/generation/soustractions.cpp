// The subtraction draws: digit by digit without borrow, with a forced borrow,
// and the one-digit pairs taken out of a list.
#include "generation/soustractions.h"

#include <string>
#include <utility>

#include "exercise/chiffres.h"
#include "exercise/exercice.h"
#include "exercise/hasard.h"

namespace colonnix {

namespace {

// Numbers of the borrow draw are compared digit by digit on six places.
std::string sixchiffres(std::int32_t n) {
    std::string s = std::to_string(n);
    return s.size() < 6 ? std::string(6 - s.size(), '0') + s : s;
}

// Six digits at most: no ceiling is ever reached.
std::int32_t valeur(const std::string& chiffres) {
    return static_cast<std::int32_t>(valeurchiffres(chiffres, 999'999));
}

// Minuend and subtrahend of at most three digits, no column needing a borrow.
void tiragechiffres(Exercice& ex, EtatExercice& etat) {
    Hasard& h = ex.hasard;
    for (;;) {
        const int a = h.Random(9), b = h.Random(9), c = h.Random(9), d = h.Random(9);
        const int e = h.Random(8), f = h.Random(8);
        if (e == 0 || a < d || b < e || c < f) continue;
        etat.nombre2 = 100 * c + 10 * b + a;
        etat.nombre3 = 100 * f + 10 * e + d;
        return;
    }
}

// A subtraction of three or four digits with at least one borrow and a
// positive result; a pair without borrow gets one forced into the units.
void tirageretenue(Exercice& ex, EtatExercice& e) {
    Hasard& h = ex.hasard;
    h.reseed();
    const std::int32_t borne = h.Random(3) == 2 ? 9999 : 999;
    std::string haut, bas;
    for (;;) {
        std::int32_t n2, n3;
        do {
            n2 = h.Random(borne);
            n3 = h.Random(borne - borne / 10);
        } while (n2 <= 20 || n3 <= 200 || n2 <= n3);
        haut = sixchiffres(n2);
        bas = sixchiffres(n3);

        bool emprunt = false;
        for (std::size_t i = 0; i < haut.size(); ++i)
            if (haut[i] < bas[i]) emprunt = true;
        if (emprunt) break;

        std::swap(haut.back(), bas.back());
        if (haut.back() == bas.back()) {
            // Equal units cannot give a borrow by exchange: 3 over 4..8.
            // The series title stays in Label2, where the child reads it.
            haut.back() = '3';
            bas.back() = static_cast<char>('0' + 3 + 1 + h.Random(5));
        }
        // Numbers differing only in their units would now be the wrong way round.
        if (valeur(haut) > valeur(bas)) break;
    }
    e.nombre2 = valeur(haut);
    e.nombre3 = valeur(bas);
    e.saisie2 = std::to_string(e.nombre2);
    e.saisie3 = std::to_string(e.nombre3);
}

// One-digit pairs: a second equal pair, then a second zero subtrahend, each
// get one more draw from the list, once.
void tirageliste(Exercice& ex, const EtatExercice& e) {
    ex.tiragesoustraction();
    if (e.nombre2 == e.nombre3 && e.egalitevue == 1) ex.tiragesoustraction();
    if (e.nombre3 == 0 && e.zerovu == 1) ex.tiragesoustraction();
}

}  // namespace

void etapesoustraction(Exercice& ex, EtatExercice& e) {
    tiragechiffres(ex, e);
    if (e.grandesoustraction == 1) tirageretenue(ex, e);
    if (e.plafond == 9) tirageliste(ex, e);

    if (e.nombre2 == e.nombre3) e.egalitevue = 1;
    if (e.nombre3 == 0) e.zerovu = 1;
    e.resultatattendu = e.nombre2 - e.nombre3;
    ex.ca2 = std::to_string(e.nombre2);
    ex.ca3 = std::to_string(e.nombre3);
}

void Exercice::tiragesoustraction() {
    // A series takes at most 30 of the 54 pairs; should the list ever run dry
    // all the same, it starts over rather than fail.
    if (Listesoustraction.empty()) Listesoustraction = Listesourcesoustraction();
    const int n = static_cast<int>(Listesoustraction.size());
    int indice = hasard.Random(n);
    if (indice < 0 || indice >= n) indice = 0;
    const std::string paire = Listesoustraction[static_cast<std::size_t>(indice)];
    Listesoustraction.erase(Listesoustraction.begin() + indice);
    e.nombre2 = paire[0] - '0';
    e.nombre3 = paire[1] - '0';
}

}  // namespace colonnix

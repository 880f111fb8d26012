// Borrowing by decomposition ("cassage"): the child clicks the top-row digit
// that gives a ten to the column on its right. It is crossed out with the
// digit one less written small above it, and the digit on its right gets a
// small "1" before it. Like the compensation marks they only help the child:
// the answer is checked, not the marks.
#pragma once

#include <array>
#include <string>
#include <vector>

#include "base/echelle.h"
#include "base/types.h"

namespace colonnix {

// The top row's digits, from the ten-thousands (0) to the units (4): one
// character each, empty where the minuend has none.
using RangeeHaute = std::array<std::string, 5>;

class MarquesCassage {
public:
    // Crossed out, the digit one less above it.
    bool preta(int colonne) const { return colonne >= 0 && colonne < 5 && pretes[colonne]; }
    // Ten more from the left: the small "1" before it.
    bool recu(int colonne) const { return preta(colonne - 1); }
    bool vide() const { return pretes == decltype(pretes){}; }

    // A click on the top-row digit of this column: lends when it may, takes
    // the lending back when it lent. false when nothing changed.
    bool cliquer(int colonne, const RangeeHaute& haut);
    void effacer() { pretes = {}; }

    bool operator==(const MarquesCassage&) const = default;

private:
    std::array<bool, 5> pretes{};
};

// The small digit above a lending digit: one less, and 9 for a 0, which
// lends only once it has become 10.
char chiffredessus(char chiffre);

// What the marks look like at the window's scale, in the panel's pixels.
struct PetitChiffre {
    Rect place;  // the text centred in it
    char chiffre;
    Rgb couleur;
    bool operator==(const PetitChiffre&) const = default;
};
struct Rature {  // a stroke through a digit, from its lower left to its upper right
    int x1, y1, x2, y2;
    Rgb couleur;
    bool operator==(const Rature&) const = default;
};
struct DessinCassage {
    std::vector<PetitChiffre> chiffres;
    std::vector<Rature> ratures;
    int taille = 0;     // character height of the small digits
    int epaisseur = 0;  // width of the strokes
    bool vide() const { return chiffres.empty() && ratures.empty(); }
    bool operator==(const DessinCassage&) const = default;
};

DessinCassage dessinercassage(const MarquesCassage& marques, const RangeeHaute& haut, const MiseAEchelle& echelle);

}  // namespace colonnix

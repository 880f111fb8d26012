/*
 * Turns palette colours into RGB triples and a timestamp into French text, the series caption
 * being the long date followed by the time.
 */
#include "exercise/types.h"

namespace colonnix {

namespace {

const char* const joursfr[] = {"dimanche", "lundi", "mardi", "mercredi", "jeudi", "vendredi", "samedi"};
const char* const moisfr[] = {"janvier", "février", "mars", "avril", "mai", "juin", "juillet",
                              "août", "septembre", "octobre", "novembre", "décembre"};

// Pads to two places, so 7 gives "07"; longer values pass unchanged.
std::string deuxchiffres(int v) {
    std::string s = std::to_string(v);
    return s.size() < 2 ? "0" + s : s;
}

}  // namespace

Rgb rgb(Couleur c) {
    switch (c) {
    case Couleur::blanc: return {255, 255, 255};
    case Couleur::noir: return {0, 0, 0};
    case Couleur::aqua: return {0, 255, 255};
    case Couleur::argent: return {192, 192, 192};
    case Couleur::rouge: return {255, 0, 0};
    case Couleur::bleu: return {0, 0, 255};
    case Couleur::citron: return {0, 255, 0};
    case Couleur::vert: return {0, 128, 0};
    case Couleur::marine: return {0, 0, 128};
    case Couleur::marron: return {128, 0, 0};
    case Couleur::gris: return {128, 128, 128};
    }
    // Reached only by a value outside the cases above, which comes out black.
    return {0, 0, 0};
}

std::string datelongue(const Horodatage& h) {
    // Sunday is 0; the second modulo folds negatives back, so -1 gives 6, samedi.
    const int j = (h.joursemaine % 7 + 7) % 7;
    // A month outside 1..12 reads as janvier instead of indexing outside the table.
    const int m = (h.mois >= 1 && h.mois <= 12) ? h.mois - 1 : 0;
    return std::string(joursfr[j]) + " " + std::to_string(h.jour) + " " + moisfr[m] + " " +
           std::to_string(h.annee);
}

std::string legendeserie(const Horodatage& h) {
    return datelongue(h) + "  " + deuxchiffres(h.heure) + " h " + deuxchiffres(h.minute);
}

}  // namespace colonnix

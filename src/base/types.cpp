/*
 * Builds the French date text from a clock reading; the series caption is that long date followed
 * by the time.
 */
#include "base/types.h"

namespace colonnix {

namespace {

const char* const joursfr[] = {"dimanche", "lundi", "mardi", "mercredi", "jeudi", "vendredi", "samedi"};
const char* const moisfr[] = {"janvier", "février", "mars", "avril", "mai", "juin", "juillet",
                              "août", "septembre", "octobre", "novembre", "décembre"};

// Pads to at least two characters, never truncates: 5 gives "05".
std::string deuxchiffres(int v) {
    std::string s = std::to_string(v);
    return s.size() < 2 ? "0" + s : s;
}

}  // namespace

std::string datelongue(const Horodatage& h) {
    // The second modulo keeps negative weekdays inside the table: -1 gives 6, samedi.
    const int j = (h.joursemaine % 7 + 7) % 7;
    // A month outside 1 to 12 falls back to janvier.
    const int m = (h.mois >= 1 && h.mois <= 12) ? h.mois - 1 : 0;
    return std::string(joursfr[j]) + " " + std::to_string(h.jour) + " " + moisfr[m] + " " +
           std::to_string(h.annee);
}

std::string legendeserie(const Horodatage& h) {
    return datelongue(h) + "  " + deuxchiffres(h.heure) + " h " + deuxchiffres(h.minute);
}

}  // namespace colonnix

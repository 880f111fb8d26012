// What a learning platform (a Moodle course's SCORM activity) is told of a
// saved sheet, and the first name it gives: values that fit the run-time's
// fields, whatever the sheet holds.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

#include "results/journal.h"

namespace colonnix {

// The run-time's field limits, in characters: a response, and the data kept
// for the next visit. Counted here in UTF-8 bytes, which is never fewer.
inline constexpr std::size_t longueurreponsemax = 255;
inline constexpr std::size_t longueursuspendmax = 4096;

// The platform names the learner "Nom, Prénom": the first name is what
// follows the first comma, blanks around it gone; a name without a comma is
// taken whole. Empty when the platform gave nothing usable.
std::string prenomdelaplateforme(std::string_view nomcomplet);

// One operation of the sheet, as the platform records an interaction.
struct InteractionFiche {
    std::string reponse;   // what the child wrote, "64+77=141", a corrected one marked
    std::string attendue;  // the right answer, "64+77=141"
    bool juste = false;
};

struct RapportFiche {
    int justes = 0;      // the score, out of the series' ten
    bool finie = false;  // all ten operations were checked
    std::vector<InteractionFiche> interactions;
    std::string ligne;    // the sheet's journal line, for the data kept between visits
    std::string fichier;  // the sheet's file: a sheet saved again has the same
};

// The mark put after a corrected operation's answer.
inline constexpr const char* marquecorrigee = " (corrigée)";

RapportFiche rapportfiche(const FicheJournal& fiche);

// The data kept between visits: the journal lines of the sheets reported,
// one a line, the newest last; the oldest go first when they would not fit.
std::string suspendavec(std::string_view ancien, std::string_view ligne);

}  // namespace colonnix

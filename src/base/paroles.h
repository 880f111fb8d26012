// What the program says aloud, in one place beside the texts it shows: the
// words are the screen's own wherever the screen has words, so that a child
// hears what a reader reads. Short sentences, the same on every build.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "base/types.h"
#include "base/voix.h"

namespace colonnix {

namespace paroles {

inline constexpr const char* juste = "Bravo !";
inline constexpr const char* fauxcorriger = "Ce n'est pas juste : tu peux corriger.";
inline constexpr const char* coupe = "Bravo ! Tout est juste : tu as gagné la coupe !";
inline constexpr const char* voixla = "La voix est là.";

// The operation as it is read in class: "quarante-cinq plus trente-sept",
// "a plus b plus c", "a moins b"; "égale" at the end where it was written
// with "=".
std::string operation(const std::vector<std::int32_t>& operandes, bool soustraction, bool egale);

// After the last wrong answer the operation allows: "Le résultat est quatre-vingt-deux."
std::string resultat(std::int32_t n);

// A message box's text, said as written but for the marks a voice would
// read out ("!." ends a sentence once).
std::string message(const std::string& texte);

// The name of a control said when it is touched or pointed at for a moment:
// a series button's caption, a picture's caption, a pad key's digit in
// words. Empty for a control that says nothing.
std::string nom(Ctl c);

// The teacher's line on why there is no voice; empty when there is one.
std::string pasdevoix(Silence s);

}  // namespace paroles

}  // namespace colonnix

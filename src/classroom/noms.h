// The names a teacher gives (first names, the class's, the series'): cleaned
// to one plain line, bounded, and compared as a reader would compare them.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>

#include "base/disposition.h"

namespace colonnix {

// As long as a first name may be where it is typed: the name panel, the
// grid's buttons and the sheet's header all hold a name of that many characters.
inline constexpr std::size_t longueurnom = longueurprenom;
// A teacher's series' name on its button, under the operation and in the journal.
inline constexpr std::size_t longueurnomserie = 40;

// t is well-formed UTF-8: no stray or missing continuation byte, no overlong
// form, no surrogate, nothing past U+10FFFF.
bool utf8valide(std::string_view t);

// A name on one line, as it shows: line breaks, tabs and the other spaces
// (no-break, wide, ideographic) become one space, a run of spaces one space;
// control characters, direction marks, invisible spaces and noncharacters go;
// no space at either end. At most `borne` characters (code points); coupe,
// when given, tells whether some were cut. Bytes that are no UTF-8 go.
std::string nettoyernom(std::string_view t, std::size_t borne, bool* coupe = nullptr);

// The key two cleaned names are compared by: "Léa", "LÉA" and "léa" are one
// child. Upper and lower case of the Latin, Greek and Cyrillic letters fold
// together; accents stay, "Léa" and "Lea" are two.
std::string clenom(std::string_view nom);

// The key of a word the program itself reads (a setting's key, a section's
// word, "oui"): case folded as by clenom, French accents dropped, a typed
// apostrophe as a straight one, so that "Pavé", "pave" and "PAVÉ" are one.
std::string clemot(std::string_view mot);

}  // namespace colonnix

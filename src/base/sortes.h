// The kinds of series, one row each: everything the draw, the series buttons,
// the board and the journal know of a kind. Adding a kind is adding a row,
// its draw if it is new, and its button.
#pragma once

#include <cstdint>
#include <span>

#include "base/types.h"

namespace colonnix {

enum class Sorte : std::uint8_t { add2, grands, add2r, grandsr, sub1, sub, subr, perso };

// How the operands are found.
enum class Tirage : std::uint8_t {
    additions,  // random addends under the bound, two or three rows
    chiffres,   // a subtraction digit by digit, no column borrowing
    emprunt,    // a subtraction with at least one borrow
    paires,     // the one-digit pairs, each drawn once in a series
    tapee,      // the child types each operation
};

struct SorteSerie {
    Sorte sorte;
    Ctl bouton;           // its button on the series panel
    const char* legende;  // the button's caption, and the series' name on the board
    const char* mot;      // its short stable word in the journal
    std::int32_t plafond; // bound (excluded) of the random addends
    bool retenue;         // the additions must carry
    bool soustraction;    // the operations are subtractions: two rows, "-"
    Tirage tirage;
    bool marquesmoins;    // a click on a top-row digit toggles its borrow mark
};

// How the class writes a subtraction's borrows: by compensation (ten added to
// the top digit, one to the bottom digit of the next column, the marks the
// board has always drawn) or by decomposition ("cassage": a ten of the top
// number broken, its digit crossed out and written one less).
enum class Methode : std::uint8_t { compensation, cassage };

// The journal's kind word for a teacher's series (from the class file),
// played as own operations are but written by the teacher.
inline constexpr const char* motclasse = "classe";

// A second-chance series, of the operations a finished series got wrong, is
// named after it: "refaire mes erreurs : " and the series' own name. Its
// journal word stays the kind's, so that the summary counts it with its kind.
inline constexpr const char* nomrefaire = "refaire mes erreurs";
inline constexpr const char* prefixerefaire = "refaire mes erreurs : ";

// In the order of the buttons' places.
std::span<const SorteSerie> sortes();
const SorteSerie& sortede(Sorte s);
// The row of a series button, nullptr for any other control.
const SorteSerie* sortedebouton(Ctl bouton);

}  // namespace colonnix

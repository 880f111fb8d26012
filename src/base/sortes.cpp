/*
 * Holds one constant row per kind of series and finds a row by kind or by button with a linear
 * scan. Callers get views into that static table, so no row is copied and the results stay valid
 * throughout the run.
 */
#include "base/sortes.h"

#include <array>

namespace colonnix {

namespace {

// The subtraction kinds draw an addition's operands first and replace them:
// their bound is that first draw's, the random source's sequence depends on it.
constexpr std::array<SorteSerie, 8> table{{
    {Sorte::add2, Ctl::Button2, "nombres à  2 chiffres sans retenue", "add2", 100, false, false, Tirage::additions, false},
    {Sorte::grands, Ctl::Button4, "grands nombres sans retenue", "grands", 20000, false, false, Tirage::additions, false},
    {Sorte::add2r, Ctl::Button3, "nombres à 2 chiffres avec retenue", "add2r", 100, true, false, Tirage::additions, false},
    {Sorte::grandsr, Ctl::Button5, "grands nombres avec retenue", "grandsr", 20000, true, false, Tirage::additions, false},
    {Sorte::sub1, Ctl::Button8, "soustraction nombres à 1 chiffre", "sub1", 9, false, true, Tirage::paires, false},
    {Sorte::sub, Ctl::Button7, "soustraction sans retenue", "sub", 20000, false, true, Tirage::chiffres, false},
    {Sorte::subr, Ctl::opsoustracretenue, "soustraction avec retenue", "subr", 89000, false, true, Tirage::emprunt, true},
    {Sorte::perso, Ctl::operationsperso, "======  mes opérations ======", "perso", 0, false, false, Tirage::tapee, false},
}};

}  // namespace

std::span<const SorteSerie> sortes() { return table; }

const SorteSerie& sortede(Sorte s) {
    for (const SorteSerie& r : table)
        if (r.sorte == s) return r;
    // A kind without a row falls back to the last one, now Sorte::perso, so adding a row after it
    // would change the fallback.
    return table.back();
}

// Unlike sortede(), this reports a miss: a control that is in no row gives nullptr, which callers
// must test before use.
const SorteSerie* sortedebouton(Ctl bouton) {
    for (const SorteSerie& r : table)
        if (r.bouton == bouton) return &r;
    return nullptr;
}

}  // namespace colonnix

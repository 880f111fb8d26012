// The eight borrow marks of subtractions: small "1" cells over the top-row
// digits (row 2) and under the digits of the number subtracted (row 3).
#pragma once

#include <array>

#include "exercise/types.h"

namespace colonnix {

struct PlaceRetenue {
    Ctl marque;      // the mark, shown or hidden
    Cel cellule;     // the cell whose click toggles it
    Cel temoin;      // the row-2 cell of its column: the mark needs a digit there
    Rect place;      // at design size
    Couleur police;  // colour of its "1"
};

// u2, d2, c2, m2, then d3, c3, m3, dm3.
const std::array<PlaceRetenue, 8>& retenuesmoins();

}  // namespace colonnix

// The eight borrow marks of subtractions: small "1" over the top-row digits
// (row 2) and under the digits of the number subtracted (row 3). Their look
// and places are their rows of the layout.
#pragma once

#include <array>

#include "base/types.h"

namespace colonnix {

struct RetenueMoins {
    Ctl marque;   // the mark, shown or hidden
    Cel cellule;  // the cell whose click toggles it
    Cel temoin;   // the row-2 cell of its column: the mark needs a digit there
};

// u2, d2, c2, m2, then d3, c3, m3, dm3.
const std::array<RetenueMoins, 8>& retenuesmoins();

}  // namespace colonnix

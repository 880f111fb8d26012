// Where the results sheet goes on a printed page.
#pragma once

#include "base/types.h"

namespace colonnix {

// The rectangle, at the top-left corner of the printable area, that a picture
// of W x H pixels fills on a printable area of PW x PH printer pixels with its
// proportions kept: the page's width when the picture is wider in proportion
// than the page, the page's height otherwise (equal proportions included).
// Empty when a size is not positive.
Rect ajusterpage(int W, int H, int PW, int PH);

}  // namespace colonnix

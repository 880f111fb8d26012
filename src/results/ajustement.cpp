/*
 * Fits a picture to a page, choosing the side to fill by comparing 64-bit cross products.
 */
#include "results/ajustement.h"

#include <cstdint>

#include "base/echelle.h"

namespace colonnix {

Rect ajusterpage(int W, int H, int PW, int PH) {
    if (W <= 0 || H <= 0 || PW <= 0 || PH <= 0) return {};
    // W / H > PW / PH, compared exactly
    if (static_cast<std::int64_t>(W) * PH > static_cast<std::int64_t>(PW) * H)
        return {0, 0, PW, static_cast<int>(muldiv(H, PW, W))};
    // 100 x 200 on 100 x 100 gives 50 x 100.
    return {0, 0, static_cast<int>(muldiv(W, PH, H)), PH};
}

}  // namespace colonnix

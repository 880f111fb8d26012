#include "results/ajustement.h"

#include <cstdint>

namespace colonnix {

namespace {

// a * b / c rounded to the nearest integer, halves away from zero (c > 0).
int produitarrondi(std::int64_t a, std::int64_t b, std::int64_t c) {
    const std::int64_t p = a * b;
    const std::int64_t q = (p >= 0 ? 2 * p + c : 2 * p - c) / (2 * c);
    return static_cast<int>(q);
}

}  // namespace

Rect ajusterpage(int W, int H, int PW, int PH) {
    if (W <= 0 || H <= 0 || PW <= 0 || PH <= 0) return {};
    // W / H > PW / PH, compared exactly
    if (static_cast<std::int64_t>(W) * PH > static_cast<std::int64_t>(PW) * H)
        return {0, 0, PW, produitarrondi(H, PW, W)};
    return {0, 0, produitarrondi(W, PH, H), PH};
}

}  // namespace colonnix

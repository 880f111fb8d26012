// Scaling of the design layout (96 pixels per inch, 490 design pixels spanning
// the screen height, or 632 its width on a screen narrower than that) to the
// screen. Edges are scaled, not sizes, and every value is rounded, halves away
// from zero, at each of the two steps.
#pragma once

#include <cstdint>

#include "base/types.h"

namespace colonnix {

// a * b / c rounded to the nearest integer, halves away from zero; 0 when c is 0.
std::int64_t muldiv(std::int64_t a, std::int64_t b, std::int64_t c);

struct Echelle {
    std::int64_t m = 1, d = 1;  // ratio m / d

    int valeur(int v) const;    // v * m / d, rounded
    Rect rect(Rect r) const;    // edges scaled
};

// Is the screen narrower in proportion than the design's 632 x 490? Then
// its width, not its height, sets the scale.
bool ecranetroit(int largeurecran, int hauteurecran);

// The two steps the window goes through: at load by dpi / 96, then by
// (screen height * 96) / (dpi * 490), or (screen width * 96) / (dpi * 632)
// on a narrow screen: the smaller of the two.
struct MiseAEchelle {
    Echelle chargement, creation;
    static MiseAEchelle pour(int largeurecran, int hauteurecran, int dpi);
    static MiseAEchelle identite() { return {}; }
    int valeur(int v) const { return creation.valeur(chargement.valeur(v)); }
    Rect rect(Rect r) const { return creation.rect(chargement.rect(r)); }
};

// Left edge of Panel1 once centred: (screen width - its width) / 2, toward zero.
int gauchepanneau(int largeurecran, int largeurpanneau);

}  // namespace colonnix

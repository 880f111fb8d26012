/*
 * Integer scaling from design to screen pixels, in a load step by dpi and a creation step whose
 * ratio divides the dpi out again, leaving the screen size to set the scale, apart from rounding.
 */
#include "base/echelle.h"

namespace colonnix {

std::int64_t muldiv(std::int64_t a, std::int64_t b, std::int64_t c) {
    if (c == 0) return 0;
    const std::int64_t p = a * b;
    const bool negatif = (p < 0) != (c < 0);
    const std::int64_t ap = p < 0 ? -p : p;
    const std::int64_t ac = c < 0 ? -c : c;
    // Adding half the divisor rounds halves up on magnitudes: 5 * 1 / 2 gives (10 + 2) / 4 = 3,
    // and -5 gives -3.
    const std::int64_t q = (2 * ap + ac) / (2 * ac);
    return negatif ? -q : q;
}

int Echelle::valeur(int v) const { return static_cast<int>(muldiv(v, m, d)); }

Rect Echelle::rect(Rect r) const {
    // At ratio 3/2, left 1 and width 1 give edges 2 and 3, so width 1, not 2: boxes sharing an
    // edge still meet.
    const int gauche = valeur(r.gauche), haut = valeur(r.haut);
    return {gauche, haut, valeur(r.gauche + r.largeur) - gauche, valeur(r.haut + r.hauteur) - haut};
}

bool ecranetroit(int largeurecran, int hauteurecran) {
    return static_cast<std::int64_t>(largeurecran) * 490 < static_cast<std::int64_t>(hauteurecran) * 632;
}

MiseAEchelle MiseAEchelle::pour(int largeurecran, int hauteurecran, int dpi) {
    if (dpi <= 0) dpi = 96;
    MiseAEchelle e;
    e.chargement = {dpi, 96};
    if (ecranetroit(largeurecran, hauteurecran))
        e.creation = {static_cast<std::int64_t>(largeurecran) * 96, static_cast<std::int64_t>(dpi) * 632};
    else
        e.creation = {static_cast<std::int64_t>(hauteurecran) * 96, static_cast<std::int64_t>(dpi) * 490};
    return e;
}

int gauchepanneau(int largeurecran, int largeurpanneau) { return (largeurecran - largeurpanneau) / 2; }

}  // namespace colonnix

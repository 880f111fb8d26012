// The look: the colours the program's meanings are drawn in, for the window
// and the saved picture alike. Nothing decides by a colour; only the drawing
// asks here.
#pragma once

#include <array>

#include "base/types.h"

namespace colonnix {

namespace aspect {

Rgb rgb(Couleur c);
// Every named colour, in the order of Couleur: the saved picture's palette starts with them.
const std::array<Rgb, nombrecouleurs>& couleurs();

// A board cell's ground.
Couleur fond(EtatCellule e);
// A board digit: its column's colour, but white over a wrong answer's red,
// where the red tens digit would vanish.
Couleur chiffre(Couleur colonne, bool surfaux);
// The mark "J" or "F" of a checked operation.
Couleur marque(bool juste);

}  // namespace aspect

}  // namespace colonnix

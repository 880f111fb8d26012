// The words of the layout's look: fonts, alignments, bevels, shapes, the
// push buttons' colour schemes, and the colours the program's meanings are
// drawn in. Plain data here; the widgets paint them.
#pragma once

#include <array>
#include <cstdint>

#include "base/types.h"

namespace colonnix {

// Liberation fonts stand for Times New Roman, Arial and Arial Narrow.
enum class Police : std::uint8_t { aucune, serif, sans, sansetroite };

enum class Alignement : std::uint8_t { gauchehaut, centrehaut, gauchecentre, centre };

// A panel's edge line: white on the top and left and grey on the right and
// bottom when raised, the other way round when lowered.
enum class Biseau : std::uint8_t { aucun, releve, enfonce };

enum class Forme : std::uint8_t {
    aucune,
    cadre,   // Shape3: rounded frame, 10-pixel outline inside the box, not filled
    barre,   // Shape2: rounded bar, filled, black 1-pixel outline
    jeton,   // correction tokens: lime circle as wide as the box, centred
    cercle,  // Shapejustefaux: black circle of pen 2, not filled
    regle,   // Shape1: silver rectangle, black 1-pixel outline
};

// The colour schemes of the gradient push button.
enum class Schema : std::uint8_t { sable, rouge, ciel, argent };

// The colours of the board, its marks and the saved picture's palette, for
// the window and the picture alike. Nothing decides by a colour; only the
// drawing asks here.
namespace coloris {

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

}  // namespace coloris

}  // namespace colonnix

// The words of the layout's look: fonts, alignments, bevels, shapes and the
// push buttons' colour schemes. Plain data here; the widgets paint them.
#pragma once

#include <cstdint>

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

}  // namespace colonnix

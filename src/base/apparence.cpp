/*
 * Maps the state of a cell, digit or mark to a named Couleur, whose RGB value rgb() then looks up
 * in one table.
 */
#include "base/apparence.h"

namespace colonnix::coloris {

// Entry i must be the colour whose enum value is i, since rgb() indexes by it: moving a row here
// changes the colours drawn.
const std::array<Rgb, nombrecouleurs>& couleurs() {
    static constexpr std::array<Rgb, nombrecouleurs> table{{
        {255, 255, 255},  // blanc
        {0, 0, 0},        // noir
        {0, 255, 255},    // aqua
        {192, 192, 192},  // argent
        {255, 0, 0},      // rouge
        {0, 0, 255},      // bleu
        {0, 255, 0},      // citron
        {0, 128, 0},      // vert
        {0, 0, 128},      // marine
        {128, 0, 0},      // marron
        {128, 128, 128},  // gris
    }};
    return table;
}

// A value outside the table gives black instead of reading past its end.
Rgb rgb(Couleur c) {
    const auto i = static_cast<std::size_t>(c);
    return i < couleurs().size() ? couleurs()[i] : Rgb{0, 0, 0};
}

Couleur fond(EtatCellule e) {
    switch (e) {
    case EtatCellule::neutre: return Couleur::blanc;
    case EtatCellule::eclairee: return Couleur::aqua;
    case EtatCellule::retenue: return Couleur::argent;
    case EtatCellule::juste: return Couleur::aqua;
    case EtatCellule::fausse: return Couleur::rouge;
    }
    return Couleur::blanc;
}

Couleur chiffre(Couleur colonne, bool surfaux) { return surfaux ? Couleur::blanc : colonne; }

Couleur marque(bool juste) { return juste ? Couleur::bleu : Couleur::rouge; }

}  // namespace colonnix::coloris

// The layout of the main window: every control's kind, parent and place at
// 96 pixels per inch in the 632 x 470 design client area, with its font,
// caption, hint and keyboard behaviour. The window builds its widgets from this
// table, in its order, and scales every place and font to the screen.
//
// The board cells are not listed: the exercise keeps their places
// (Exercice::cellules[...].place), and so the rule line, the right/wrong mark,
// Panel1 and the results sheet, which it moves. The borrow marks' places are
// the board's own table (retenuesmoins()).
#pragma once

#include <cstdint>
#include <span>

#include "exercise/types.h"

namespace colonnix {

enum class Genre : std::uint8_t {
    imageetiree,     // picture stretched to its box
    imagenaturelle,  // picture at its own size from the top-left corner, cut at the box
    forme,           // rectangle, rounded rectangle or circle
    etiquette,       // text label
    panneau,         // panel that carries other controls
    bouton,          // our gradient push button
    liste,           // list of text lines
    ligne,           // one-line entry
    plateau,         // where the board (cells, rule line, marks) lies in the stacking
};

// Liberation fonts stand for Times New Roman, Arial and Arial Narrow.
enum class Police : std::uint8_t { aucune, serif, sans, sansetroite };

struct PlaceControle {
    const char* nom;
    const char* parent;  // "" for the window itself
    Genre genre;
    Ctl ctl;             // the control as the exercise knows it, Ctl::aucun if it does not
    Rect place;          // design place relative to the parent; width 0: sized to its text
    Police police = Police::aucune;
    int taille = 0;      // character height in design pixels
    bool gras = false, italique = false;
    const char* legende = "";
    const char* bulle = "";  // hint, shown as a tooltip
    bool arrettab = false;   // reached by the Tab key
    bool main = false;       // hand pointer
    bool remplit = false;    // fills its parent, whatever its size
};

// Parents come before their children; within a parent the rows run bottom to
// top (the window puts pictures, shapes and labels below the other kinds).
std::span<const PlaceControle> disposition();

const char* famillepolice(Police p);

// Board cells: name, and the font height of their digits.
const char* nomcellule(Cel c);
int taillepolicecellule(Cel c);

// Is this kind drawn by its parent's own painting (picture, shape, label),
// below the panels, lists, lines and buttons of the same parent?
bool estgraphique(Genre g);

// The design client area.
inline constexpr int largeurdesign = 632;
inline constexpr int hauteurdesign = 470;

}  // namespace colonnix

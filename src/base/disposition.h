// The layout of the main window: one row per control, keyed by its enum value,
// with everything about it: kind, parent and place at 96 pixels per inch in
// the 632 x 470 design client area, font, caption, hint, alignment, colours,
// bevels, button colour scheme, picture, Tab rank, what a click does and
// whether it is shown at start. The window builds and dresses its widgets from
// these rows, in their order, and scales every place and font to the screen;
// the logic reads the same rows for the Tab order, the panels, the push
// buttons, the access letters and the start visibility.
//
// The board cells have a table of their own, keyed by Cel (placescellules()).
#pragma once

#include <cstdint>
#include <optional>
#include <span>

#include "base/apparence.h"
#include "base/types.h"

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
    plateau,         // where the board's cells lie among their siblings
};

// The two rows of ten pictures: the progress strip and the sheet's thumbnails.
enum class Rangee : std::uint8_t { aucune, bande, vignettes };

// What a click on the control does; the exercise maps each action to its
// handler (Exercice::actionner).
enum class Action : std::uint8_t {
    aucune,
    choisirserie,      // a series button: Button2Click
    annulerserie,      // Button6Click
    verifier,          // verifClick
    suivante,          // ">": Button1Click
    corriger,          // correctionClick
    valideroperation,  // btvalideoperationClick
    touchepave,        // a key of the on-screen pad: btclavierClick
    montrerpave,       // ImageclavierClick
    ouvrirfiche,       // Image13Click
    fermerfiche,       // btannulClick
    demanderprenom,    // Image28Click
    validerprenom,     // btokidentificationClick
    imprimer,          // "imprimer" and "enregistrer": btimprimerClick
    ouvrirdossier,     // btouvrirdossierClick
    apropos,           // XiButton1Click
    quitter,           // XiButton2Click
    presentation,      // XiButton3Click
    reduire,           // XiButton4Click
    fermerprenoms,     // the name grid's "fermer": btfermerprenomsClick
    voix,              // the speaker: ImagevoixClick
    refaire,           // "refaire mes erreurs": btrefaireClick
};

// The most characters of a first name, wherever one is typed or given: 30
// hold the longest first names given, double ones included, and still fit
// the sheet's line and the class summary's column; a longer text is no first
// name and would push them off the page.
inline constexpr int longueurprenom = 30;

struct Controle {
    Ctl cle;
    const char* nom;         // its design name, the widget's object name
    Ctl parent;              // Ctl::aucun: the window itself
    Genre genre;
    Rect place;              // design place relative to the parent; width 0: sized to its text
    bool remplit = false;    // fills its parent, whatever its size
    Police police = Police::aucune;
    int taille = 0;          // character height in design pixels
    // A text too wide for its box takes a smaller font, down to this height
    // (below it the text would no longer read well, and is cut); 0: never.
    int taillemin = 0;
    bool gras = false, italique = false;
    const char* legende = "";
    const char* bulle = "";  // hint, shown as a tooltip
    Alignement alignement = Alignement::gauchehaut;
    // Label: background, panel: fill, list: the lines' background; none: not filled.
    std::optional<Rgb> fond{};
    // The font colour; none: the palette's. A button paints its caption in its
    // scheme's colour whatever this says.
    std::optional<Rgb> texte{};
    Biseau exterieur = Biseau::aucun;
    int bordure = 0;         // between the outer and the inner bevel
    Biseau interieur = Biseau::aucun;
    Forme forme = Forme::aucune;
    Schema schema = Schema::sable;
    const char* image = "";  // built-in picture; for a button, drawn left of its caption
    bool sansmagenta = false;  // the picture's magenta pixels are transparent
    // A picture at its own size that grows, smoothed, to its box once the
    // pictures take their captions (once the pad was shown or the screen touched).
    bool grandit = false;
    int coteimage = 0;       // a button's picture, scaled to this square side
    bool opaque = false;     // paints every pixel of its box
    bool traversable = false;  // the mouse goes through it to what lies beneath
    int hauteurligne = 0;    // a list's line height
    bool filtree = false;    // an entry line whose every character goes through the exercise's filter
    int longueurmax = 0;     // an entry line's most characters; 0: no bound
    int rangtab = 0;         // place in the Tab order, from 1; 0: skipped by Tab
    bool focusclic = false;  // skipped by Tab, but a click gives it the focus
    bool main = false;       // hand pointer
    Action clic = Action::aucune;
    bool montre = true;      // shown at start
    Rangee rangee = Rangee::aucune;
    int indice = 0;          // its place 0..9 in its row of ten pictures
};

// Parents come before their children; within a parent the rows run bottom to
// top (the window puts pictures, shapes and labels below the other kinds).
std::span<const Controle> disposition();

// The row of a control.
const Controle& controle(Ctl c);

// The controls reached by the Tab key, in their Tab order.
std::span<const Ctl> ordretabulation();

// The panel it lies on, whose hiding hides it: its parent when that is a
// panel, Ctl::aucun otherwise.
Ctl panneaude(Ctl c);

// The push button whose caption marks this letter ('A'..'Z') with "&", or Ctl::aucun.
Ctl boutonacces(int lettre);

// Is this kind drawn by its parent's own painting (picture, shape, label),
// below the panels, lists, lines and buttons of the same parent?
bool estgraphique(Genre g);

const char* famillepolice(Police p);

// A board cell at design size.
struct PlaceCellule {
    Cel cel;
    const char* nom;
    Rect place;
    Couleur police;  // its digit's colour, by column
    int taille;      // character height of its digit, 0 for none
    bool marquemoins;  // a digit whose click toggles a borrow mark
};

// Every cell, in the order of Cel.
std::span<const PlaceCellule> placescellules();
const char* nomcellule(Cel c);

// The name grid: its buttons lie in rows of colonnesprenoms inside the
// scrolled area zoneprenoms of Panelprenoms, each the same size and in the
// same place whatever the list's length, so that a child finds her name
// where it was yesterday. Forty names, a large class, fit without scrolling;
// the area keeps room on its right for the scroll bar of a longer list.
inline constexpr int colonnesprenoms = 5;
inline constexpr Rect zoneprenoms{21, 48, 600, 406};
// Name button i, design place inside the scrolled area.
Rect placeprenom(std::size_t i);
// Design height of what the area scrolls over for n names.
int hauteurprenoms(std::size_t n);
inline constexpr int taillenomprenom = 20;     // a name's character height, read from the back of the room
inline constexpr int taillenomprenommin = 12;  // a long name shrinks to here, then takes two lines

// The design client area.
inline constexpr int largeurdesign = 632;
inline constexpr int hauteurdesign = 470;

}  // namespace colonnix

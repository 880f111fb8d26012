// Plain value types shared by the exercise logic and its view: colours, places,
// the names of the board cells and of the window's controls.
#pragma once

#include <array>
#include <cstdint>
#include <string>

namespace colonnix {

// The named colours of the program; the look (base/apparence.h) gives their RGB.
enum class Couleur : std::uint8_t {
    blanc, noir, aqua, argent, rouge, bleu, citron, vert, marine, marron, gris
};
inline constexpr int nombrecouleurs = 11;

struct Rgb {
    int r, g, b;
    bool operator==(const Rgb&) const = default;
};

// What a board cell's ground says; the look decides what it is drawn in.
enum class EtatCellule : std::uint8_t {
    neutre,    // nothing to say
    eclairee,  // the result cell that takes the next digit
    retenue,   // a carry cell whose carry is due
    juste,     // a digit of an answer checked right
    fausse,    // a digit of an answer checked wrong
};

// left edge, top edge, width and height in the pixels of the current scale
struct Rect {
    int gauche = 0, haut = 0, largeur = 0, hauteur = 0;
    bool operator==(const Rect&) const = default;
};

// The text cells of the column board, in the order of their rows, named by
// column (dm ten-thousands, m thousands, c hundreds, d tens, u units) and row
// (1 to 3 the operands, t the result, r the carries over the columns).
enum class Cel : std::uint8_t {
    fondop,  // the white ground of the board, under the other cells
    dm1, m1, c1, d1, u1,
    dm2, m2, c2, d2, u2,
    dm3, m3, c3, d3, u3,
    dmt, mt, ct, dt, ut,
    rdm, rm, rc, rd,
    signe,
    nombre
};
constexpr int nombrecellules = static_cast<int>(Cel::nombre);

// The rows of the board, each from the ten-thousands to the units (the carry
// row has no units cell).
inline constexpr std::array<std::array<Cel, 5>, 3> rangeesoperandes{{
    {Cel::dm1, Cel::m1, Cel::c1, Cel::d1, Cel::u1},
    {Cel::dm2, Cel::m2, Cel::c2, Cel::d2, Cel::u2},
    {Cel::dm3, Cel::m3, Cel::c3, Cel::d3, Cel::u3},
}};
inline constexpr std::array<Cel, 5> cellulesresultat{Cel::dmt, Cel::mt, Cel::ct, Cel::dt, Cel::ut};
inline constexpr std::array<Cel, 4> cellulesretenue{Cel::rdm, Cel::rm, Cel::rc, Cel::rd};

// Every control of the main window, each with one row in the layout table
// (exercise/disposition.h). Names that tell nothing today come from the
// program's history; their meaning is beside them.
enum class Ctl : std::uint8_t {
    aucun,  // no control: the window itself holds the focus
    // children of the window
    Image12,          // the background picture behind the exercise panel
    Panel1,           // the exercise panel, centred on the screen
    Panelimpression,  // the results sheet, over the exercise panel while shown
    // the exercise panel: pictures, shapes and labels
    Image1,           // the background picture of the exercise panel
    Shape3,           // the rounded frame of the exercise area
    Shape2,           // the bar under the progress strip
    Image2, Image3, Image4, Image5, Image6, Image7, Image8, Image9, Image10, Image11,  // the strip, places 1 to 10
    Label2,           // the name of the series
    Label3,           // "Colonnix"
    Image13,          // the worksheet picture: opens the results sheet
    Shapecorriger1, Shapecorriger2,  // the two correction tokens of the operation
    plateau,          // the column board: its cells (Cel) lie here
    Shape1,           // the rule line under the operands
    Shapejustefaux,   // the circle around the right/wrong mark
    Labeljustefaux,   // the mark "J" or "F", shown only while the thumbnail is taken
    // the borrow marks, each named after the digit whose click toggles it
    labelretenuemoinsu2, labelretenuemoinsd2, labelretenuemoinsc2, labelretenuemoinsm2,
    labelretenuemoinsd3, labelretenuemoinsc3, labelretenuemoinsm3, labelretenuemoinsdm3,
    Image28,          // the person picture: opens the first-name panel
    Imageclavier,     // the keypad picture: shows and hides the on-screen pad
    // their captions, shown once the pad was shown or the screen touched
    Labelimage28, Labelimageclavier,
    // the exercise panel: lists, buttons and panels
    verif,            // "vérifier": checks the answer
    listeoperations,  // the log of the series' operations
    Button1,          // ">": the next operation; the window's default button
    correction,       // "corriger"
    Panel2,           // the panel of the series buttons
    Panel4,           // the reward after ten right answers
    XiButton1,        // "à propos"
    XiButton2,        // "quitter"; the window's cancel button
    XiButton3,        // "présentation"
    XiButton4,        // "réduire"
    Panel3,           // the own-operation entry, over the series buttons
    Panelidentification,  // the first-name panel
    Panelclavier,     // the on-screen digit pad, in the empty column left of the log
    // the series buttons of Panel2, in the order of their places
    Button2,            // "nombres à  2 chiffres sans retenue"
    Button4,            // "grands nombres sans retenue"
    Button3,            // "nombres à 2 chiffres avec retenue"
    Button5,            // "grands nombres avec retenue"
    Button8,            // "soustraction nombres à 1 chiffre"
    Button7,            // "soustraction sans retenue"
    opsoustracretenue,  // "soustraction avec retenue"
    operationsperso,    // "======  mes opérations ======"
    Button6,            // the narrow red bar: cancels the series
    Image22,            // the trophy on Panel4
    // the own-operation panel
    Label4, saisieoperation, btvalideoperation,
    // the first-name panel
    Label5, Editidentification, btokidentification,
    // the keys of the on-screen pad, the digits in their order
    btclavier0, btclavier1, btclavier2, btclavier3, btclavier4, btclavier5, btclavier6, btclavier7, btclavier8,
    btclavier9, btclavierplus, btclaviermoins, btclaviereffacer, btclaviervalider,
    // the results sheet
    Labelprenom, Labeldatenometnote, Labelnote,
    Imapr1, Imapr2, Imapr3, Imapr4, Imapr5, Imapr6, Imapr7, Imapr8, Imapr9, Imapr10,  // the ten thumbnails
    Btenregistrerresultat, btimprimer, btannul,
    // the notice of a save, below the sheet's buttons for a few seconds
    Panelenregistree, Labelenregistree, btouvrirdossier,
    // the class list's grid of first names, over the exercise panel while shown;
    // its name buttons are made from the list, not from the table
    Panelprenoms, Labelprenoms, btfermerprenoms,
    // the speaker: the voice on and off, the last sentence again; and its caption
    Imagevoix, Labelimagevoix,
    nombre
};
constexpr int nombrecontroles = static_cast<int>(Ctl::nombre);

// What a place of the progress strip shows.
enum class Marque : std::uint8_t { rien, vide, juste, faux };

// How a save of the results sheet ended, with what is known of the cause.
enum class Enregistrement : std::uint8_t {
    fait,            // written whole under the name asked for
    pris,            // something is in the way: a file it may not replace, a link, a folder...
    disqueplein,     // the disk has no room for the whole picture
    dossierprotege,  // the results folder cannot be written into
    dossierabsent,   // there is no results folder and none can be made
    erreurdisque,    // the disk reported an error (EIO)
    accesrefuse,     // the system refused the access
    quota,           // this user's disk quota is used up
    echec,           // anything else; whatever was there is left as it was
    sansjournal,     // the picture is written whole, but its journal line could not be added
};

// Date and time of the clock, as the caption and the sheet need them.
struct Horodatage {
    int annee = 2000, mois = 1, jour = 1;
    int joursemaine = 6;  // 0 = dimanche ... 6 = samedi
    int heure = 0, minute = 0;
};

// "lundi 21 décembre 2026"
std::string datelongue(const Horodatage& h);
// "lundi 21 décembre 2026  14 h 05"
std::string legendeserie(const Horodatage& h);

}  // namespace colonnix

/*
 * Describes the whole window as data: one row per control with its parent, kind, identifier,
 * rectangle, font, caption, tooltip and flags. disposition() has construire() build the table on
 * the first call and then hands out a view of the same rows. Small builders fill in what rows of
 * one sort share. Rows point to their parent by name, and a parent's row comes before those of its
 * children. The remaining functions are plain lookups for font families, for the names and font
 * sizes of the board's cells, and for which kinds count as graphic.
 */
#include "app/disposition.h"

#include <array>
#include <vector>

#include "series/exercice.h"

namespace colonnix {

namespace {

using G = Genre;
using P = Police;

// A series button of Panel2: Times New Roman 11, hand pointer, skipped by Tab.
PlaceControle boutonserie(const char* nom, Ctl ctl, Rect place, const char* bulle) {
    // The caption is looked up from the control's identifier, so callers pass only the tooltip.
    // Fields not named here, such as arrettab, keep their defaults; the same holds for the other
    // builders.
    return {.nom = nom, .parent = "Panel2", .genre = G::bouton, .ctl = ctl, .place = place,
            .police = P::serif, .taille = 11, .legende = legendebouton(ctl), .bulle = bulle, .main = true};
}

// One of ten slots in a single row, all with the same top and size. The left edges are passed in
// because their steps vary from 32 to 36, so they cannot be computed from an index. With a width
// of 31, the tightest pair, 214 and 246, is left one pixel apart.
PlaceControle bande(const char* nom, int gauche) {
    return {.nom = nom, .parent = "Panel1", .genre = G::imagenaturelle, .ctl = Ctl::aucun,
            .place = {gauche, 109, 31, 24}};
}

// One of the ten picture slots of the results sheet, laid out in three columns with the tenth
// alone on a fourth row. That row ends at 327 + 97 = 424, above the sheet's buttons, which start
// at 444; a taller slot has to keep clear of them.
PlaceControle vignette(const char* nom, int gauche, int haut) {
    return {.nom = nom, .parent = "Panelimpression", .genre = G::imageetiree, .ctl = Ctl::aucun,
            .place = {gauche, haut, 85, 97}};
}

// A small button of Panel1 itself, outside the series panel. The tooltip is optional and empty by
// default.
PlaceControle commande(const char* nom, Ctl ctl, Rect place, const char* legende, const char* bulle = "") {
    return {.nom = nom, .parent = "Panel1", .genre = G::bouton, .ctl = ctl, .place = place,
            .police = P::serif, .taille = 11, .legende = legende, .bulle = bulle, .main = true};
}

// A key of the on-screen pad, skipped by Tab like every control that must not take the focus.
PlaceControle toucheclavier(const char* nom, Ctl ctl, Rect place, const char* legende, int taille = 19) {
    // The default size 19 suits the one-character keys; the two wide keys carry words and pass 16.
    return {.nom = nom, .parent = "Panelclavier", .genre = G::bouton, .ctl = ctl, .place = place,
            .police = P::sans, .taille = taille, .legende = legende, .main = true};
}

// Rectangles are left, top, width, height, counted from the parent's corner and not from the
// window's. btclavier3, at {57, 1, 27, 31} in a pad placed at {27, 187}, therefore starts at 84,
// 188 in Panel1 and ends at 57 + 27 = 84 within the pad's width of 85. Moving a panel moves its
// children without touching their rows.
std::vector<PlaceControle> construire() {
    // Tooltips shared by the series buttons: the four on the left take the first, three on the
    // right the second. operationsperso offers both kinds and has its own text.
    const char* const additions = "additions +";
    const char* const soustractions = "soustractions -";
    // Some controls share a place: verif and Button1 have the same rectangle, and Panel3 lies
    // inside the area of Panel2, so moving one means looking at the other. correction starts at
    // 233, right where those two buttons end (208 + 25). A row's rectangle may also be empty:
    // plateau has none and Label5 has only a position, so code walking the table cannot count on a
    // size. Controls without an identifier carry Ctl::aucun and are told apart by nom.
    return {
        // the window
        {.nom = "Image12", .parent = "", .genre = G::imageetiree, .ctl = Ctl::aucun,
         .place = {0, 0, largeurdesign, hauteurdesign}, .remplit = true},
        {.nom = "Panel1", .parent = "", .genre = G::panneau, .ctl = Ctl::aucun,
         .place = {0, 0, largeurdesign, hauteurdesign}},
        {.nom = "Panelimpression", .parent = "", .genre = G::panneau, .ctl = Ctl::Panelimpression,
         .place = {65, 0, 377, 473}},

        // the exercise panel: pictures, shapes and labels
        {.nom = "Image1", .parent = "Panel1", .genre = G::imageetiree, .ctl = Ctl::aucun,
         .place = {0, 0, largeurdesign, hauteurdesign}, .remplit = true},
        {.nom = "Shape3", .parent = "Panel1", .genre = G::forme, .ctl = Ctl::aucun, .place = {15, 36, 602, 398}},
        {.nom = "Shape2", .parent = "Panel1", .genre = G::forme, .ctl = Ctl::aucun, .place = {117, 106, 401, 28}},
        bande("Image2", 147), bande("Image3", 181), bande("Image4", 214), bande("Image5", 246),
        bande("Image6", 282), bande("Image7", 317), bande("Image8", 351), bande("Image9", 386),
        bande("Image10", 420), bande("Image11", 453),
        {.nom = "Label2", .parent = "Panel1", .genre = G::etiquette, .ctl = Ctl::aucun,
         .place = {158, 370, 315, 21}, .police = P::serif, .taille = 16},
        {.nom = "Label3", .parent = "Panel1", .genre = G::etiquette, .ctl = Ctl::aucun,
         .place = {160, 392, 313, 33}, .police = P::serif, .taille = 21, .gras = true, .italique = true,
         .legende = "Colonnix"},
        {.nom = "Image13", .parent = "Panel1", .genre = G::imagenaturelle, .ctl = Ctl::Image13,
         .place = {544, 108, 41, 41}, .bulle = "Voir la fiche d'opérations"},
        {.nom = "Shapecorriger1", .parent = "Panel1", .genre = G::forme, .ctl = Ctl::Shapecorriger1,
         .place = {480, 368, 17, 25}},
        {.nom = "Shapecorriger2", .parent = "Panel1", .genre = G::forme, .ctl = Ctl::Shapecorriger2,
         .place = {504, 368, 17, 25}},
        {.nom = "plateau", .parent = "Panel1", .genre = G::plateau, .ctl = Ctl::aucun, .place = {}},
        {.nom = "Image28", .parent = "Panel1", .genre = G::imagenaturelle, .ctl = Ctl::Image28,
         .place = {62, 111, 32, 32}, .bulle = "j'écris mon nom"},
        {.nom = "Imageclavier", .parent = "Panel1", .genre = G::imagenaturelle, .ctl = Ctl::Imageclavier,
         .place = {62, 150, 32, 32}, .bulle = "clavier à l'écran"},

        // the exercise panel: lists, buttons and panels
        {.nom = "verif", .parent = "Panel1", .genre = G::bouton, .ctl = Ctl::verif, .place = {530, 208, 66, 25},
         .police = P::sans, .taille = 16, .legende = "vérifier", .arrettab = true, .main = true},
        {.nom = "listeoperations", .parent = "Panel1", .genre = G::liste, .ctl = Ctl::listeoperations,
         .place = {114, 145, 235, 212}, .police = P::sans, .taille = 16},
        {.nom = "Button1", .parent = "Panel1", .genre = G::bouton, .ctl = Ctl::Button1, .place = {530, 208, 66, 25},
         .police = P::sans, .taille = 16, .legende = ">", .arrettab = true, .main = true},
        {.nom = "correction", .parent = "Panel1", .genre = G::bouton, .ctl = Ctl::correction,
         .place = {530, 233, 66, 25}, .police = P::sans, .taille = 16, .legende = "corriger", .main = true},
        {.nom = "Panel2", .parent = "Panel1", .genre = G::panneau, .ctl = Ctl::Panel2, .place = {112, 9, 412, 83}},
        {.nom = "Panel4", .parent = "Panel1", .genre = G::panneau, .ctl = Ctl::Panel4, .place = {279, 192, 74, 89}},
        commande("XiButton1", Ctl::XiButton1, {471, 420, 50, 20}, "à &propos"),
        commande("XiButton2", Ctl::XiButton2, {519, 420, 50, 20}, "&quitter"),
        commande("XiButton3", Ctl::XiButton3, {112, 420, 83, 20}, "présentation"),
        commande("XiButton4", Ctl::XiButton4, {64, 420, 50, 20}, "réduire", "minimiser la fenêtre"),
        {.nom = "Panel3", .parent = "Panel1", .genre = G::panneau, .ctl = Ctl::Panel3, .place = {115, 11, 397, 78},
         .police = P::sansetroite, .taille = 19},
        {.nom = "Panelidentification", .parent = "Panel1", .genre = G::panneau, .ctl = Ctl::Panelidentification,
         .place = {120, 152, 393, 193}},
        // in the empty column left of the log, inside the frame, clear of its rounded corner
        {.nom = "Panelclavier", .parent = "Panel1", .genre = G::panneau, .ctl = Ctl::Panelclavier,
         .place = {27, 187, 85, 193}},

        // the series buttons and the red cancel bar
        boutonserie("Button2", Ctl::Button2, {4, 3, 197, 19}, additions),
        boutonserie("Button4", Ctl::Button4, {4, 22, 197, 19}, additions),
        boutonserie("Button3", Ctl::Button3, {4, 41, 197, 19}, additions),
        boutonserie("Button5", Ctl::Button5, {4, 61, 197, 19}, additions),
        boutonserie("Button8", Ctl::Button8, {203, 3, 197, 19}, soustractions),
        boutonserie("Button7", Ctl::Button7, {203, 22, 197, 19}, soustractions),
        boutonserie("opsoustracretenue", Ctl::opsoustracretenue, {203, 41, 197, 19}, soustractions),
        boutonserie("operationsperso", Ctl::operationsperso, {203, 61, 197, 19}, "additions et soustractions"),
        {.nom = "Button6", .parent = "Panel2", .genre = G::bouton, .ctl = Ctl::Button6, .place = {400, 1, 9, 79},
         .bulle = "annuler la série", .main = true},

        // the reward
        {.nom = "Image22", .parent = "Panel4", .genre = G::imageetiree, .ctl = Ctl::aucun, .place = {4, 4, 66, 81}},

        // the own-operation panel
        {.nom = "Label4", .parent = "Panel3", .genre = G::etiquette, .ctl = Ctl::aucun, .place = {14, 1, 127, 23},
         .police = P::sansetroite, .taille = 19, .legende = "écris ton opération"},
        {.nom = "saisieoperation", .parent = "Panel3", .genre = G::ligne, .ctl = Ctl::saisieoperation,
         .place = {6, 29, 353, 33}, .police = P::sans, .taille = 27, .arrettab = true},
        {.nom = "btvalideoperation", .parent = "Panel3", .genre = G::bouton, .ctl = Ctl::btvalideoperation,
         .place = {310, 2, 49, 23}, .police = P::sans, .taille = 13, .legende = "ok", .arrettab = true},

        // the first-name panel
        {.nom = "Label5", .parent = "Panelidentification", .genre = G::etiquette, .ctl = Ctl::aucun,
         .place = {136, 40, 0, 0}, .police = P::sans, .taille = 19, .legende = "écris ton prénom"},
        {.nom = "Editidentification", .parent = "Panelidentification", .genre = G::ligne,
         .ctl = Ctl::Editidentification, .place = {16, 80, 345, 33}, .police = P::sans, .taille = 27,
         .arrettab = true},
        {.nom = "btokidentification", .parent = "Panelidentification", .genre = G::bouton,
         .ctl = Ctl::btokidentification, .place = {184, 136, 48, 33}, .police = P::sansetroite, .taille = 19,
         .legende = "ok", .arrettab = true},

        // the on-screen pad: three keys a row, then the two wide ones, a pixel
        // inside the pad so that no rounding cuts their edges
        toucheclavier("btclavier1", Ctl::btclavier1, {1, 1, 27, 31}, "1"),
        toucheclavier("btclavier2", Ctl::btclavier2, {29, 1, 27, 31}, "2"),
        toucheclavier("btclavier3", Ctl::btclavier3, {57, 1, 27, 31}, "3"),
        toucheclavier("btclavier4", Ctl::btclavier4, {1, 33, 27, 31}, "4"),
        toucheclavier("btclavier5", Ctl::btclavier5, {29, 33, 27, 31}, "5"),
        toucheclavier("btclavier6", Ctl::btclavier6, {57, 33, 27, 31}, "6"),
        toucheclavier("btclavier7", Ctl::btclavier7, {1, 65, 27, 31}, "7"),
        toucheclavier("btclavier8", Ctl::btclavier8, {29, 65, 27, 31}, "8"),
        toucheclavier("btclavier9", Ctl::btclavier9, {57, 65, 27, 31}, "9"),
        toucheclavier("btclavierplus", Ctl::btclavierplus, {1, 97, 27, 31}, "+"),
        toucheclavier("btclavier0", Ctl::btclavier0, {29, 97, 27, 31}, "0"),
        toucheclavier("btclaviermoins", Ctl::btclaviermoins, {57, 97, 27, 31}, "-"),
        toucheclavier("btclaviereffacer", Ctl::btclaviereffacer, {1, 129, 83, 31}, "effacer", 16),
        toucheclavier("btclaviervalider", Ctl::btclaviervalider, {1, 161, 83, 31}, "valider", 16),

        // the results sheet
        {.nom = "Labelprenom", .parent = "Panelimpression", .genre = G::etiquette, .ctl = Ctl::aucun,
         .place = {8, 5, 121, 16}, .police = P::sans, .taille = 8},
        {.nom = "Labeldatenometnote", .parent = "Panelimpression", .genre = G::etiquette, .ctl = Ctl::aucun,
         .place = {131, 5, 137, 16}, .police = P::sans, .taille = 8},
        {.nom = "Labelnote", .parent = "Panelimpression", .genre = G::etiquette, .ctl = Ctl::aucun,
         .place = {288, 5, 57, 18}, .police = P::sans, .taille = 12},
        vignette("Imapr1", 37, 26), vignette("Imapr2", 141, 26), vignette("Imapr3", 248, 26),
        vignette("Imapr4", 37, 126), vignette("Imapr5", 141, 126), vignette("Imapr6", 248, 126),
        vignette("Imapr7", 37, 227), vignette("Imapr8", 141, 227), vignette("Imapr9", 248, 227),
        vignette("Imapr10", 37, 327),
        {.nom = "Btenregistrerresultat", .parent = "Panelimpression", .genre = G::bouton,
         .ctl = Ctl::Btenregistrerresultat, .place = {65, 444, 91, 25}, .police = P::sans, .taille = 11,
         .legende = "enregistrer", .arrettab = true},
        {.nom = "btimprimer", .parent = "Panelimpression", .genre = G::bouton, .ctl = Ctl::btimprimer,
         .place = {176, 444, 91, 25}, .police = P::sans, .taille = 11, .legende = "imprimer", .arrettab = true},
        {.nom = "btannul", .parent = "Panelimpression", .genre = G::bouton, .ctl = Ctl::btannul,
         .place = {280, 444, 91, 25}, .police = P::sans, .taille = 11, .legende = "fermer", .arrettab = true},
    };
}

// Indexed by the numeric value of Cel, so the order must follow that enum: index 0 is fondop, 1 to
// 5 the first line of five, and 8 is c2. One name too many does not compile, but one too few
// leaves a null pointer at the end, and two names swapped go unnoticed.
constexpr std::array<const char*, nombreCellules> nomscellules{
    "fondop",
    "dm1", "m1", "c1", "d1", "u1",
    "dm2", "m2", "c2", "d2", "u2",
    "dm3", "m3", "c3", "d3", "u3",
    "dmt", "mt", "ct", "dt", "ut",
    "rdm", "rm", "rc", "rd",
    "signe",
};

}  // namespace

// The table is built once, on the first call, and is const, so the span stays valid while the
// program runs. Captions taken from legendebouton are fixed at that moment.
std::span<const PlaceControle> disposition() {
    static const std::vector<PlaceControle> table = construire();
    return table;
}

// There is no default case, so a compiler can warn when a new Police is not handled. aucune leaves
// the switch and gives the empty string. Liberation Serif has the same character widths as Times
// New Roman, so another family here could make captions outgrow their rectangles.
const char* famillepolice(Police p) {
    switch (p) {
    case Police::serif: return "Liberation Serif";
    case Police::sans: return "Liberation Sans";
    case Police::sansetroite: return "Liberation Sans Narrow";
    case Police::aucune: break;
    }
    return "";
}

// The range is tested on the signed value, before the conversion to an index. A value below 0 or
// from nombreCellules up gives an empty string instead of a read outside the array.
const char* nomcellule(Cel c) {
    const int i = static_cast<int>(c);
    return i >= 0 && i < nombreCellules ? nomscellules[static_cast<std::size_t>(i)] : "";
}

// fondop gets 0, which is no usable font size, so a caller must not build a font from it. The
// cells not listed, such as u1 or dmt, share the default 27, and a new Cel would silently get it
// too.
int taillepolicecellule(Cel c) {
    switch (c) {
    case Cel::fondop: return 0;
    case Cel::rdm: case Cel::rm: case Cel::rc: case Cel::rd: return 13;
    case Cel::signe: return 32;
    default: return 27;
    }
}

// The kinds left to the default are the panels, buttons, lists and entry lines. A new Genre counts
// as not graphic until it is added to the cases above.
bool estgraphique(Genre g) {
    switch (g) {
    case Genre::imageetiree: case Genre::imagenaturelle: case Genre::forme: case Genre::etiquette:
    case Genre::plateau:
        return true;
    default:
        return false;
    }
}

}  // namespace colonnix

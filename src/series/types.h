// Plain value types shared by the exercise logic and its view: colours, places,
// the names of the board cells and of the controls whose state the logic owns.
#pragma once

#include <array>
#include <cstdint>
#include <string>

namespace colonnix {

// The named colours of the program; the view turns them into RGB through rgb().
enum class Couleur : std::uint8_t {
    blanc, noir, aqua, argent, rouge, bleu, citron, vert, marine, marron, gris
};

struct Rgb {
    int r, g, b;
    bool operator==(const Rgb&) const = default;
};
Rgb rgb(Couleur c);

// left, top, width, height in the pixels of the current scale
struct Rect {
    int left = 0, top = 0, width = 0, height = 0;
    bool operator==(const Rect&) const = default;
};

// The text cells of the column board, in the order of their rows.
enum class Cel : std::uint8_t {
    fondop,
    dm1, m1, c1, d1, u1,
    dm2, m2, c2, d2, u2,
    dm3, m3, c3, d3, u3,
    dmt, mt, ct, dt, ut,
    rdm, rm, rc, rd,
    signe,
    nombre
};
constexpr int nombreCellules = static_cast<int>(Cel::nombre);

// The rows of the board, each from the ten-thousands to the units (the carry
// row has no units cell).
inline constexpr std::array<std::array<Cel, 5>, 3> rangeesoperandes{{
    {Cel::dm1, Cel::m1, Cel::c1, Cel::d1, Cel::u1},
    {Cel::dm2, Cel::m2, Cel::c2, Cel::d2, Cel::u2},
    {Cel::dm3, Cel::m3, Cel::c3, Cel::d3, Cel::u3},
}};
inline constexpr std::array<Cel, 5> cellulesresultat{Cel::dmt, Cel::mt, Cel::ct, Cel::dt, Cel::ut};
inline constexpr std::array<Cel, 4> cellulesretenue{Cel::rdm, Cel::rm, Cel::rc, Cel::rd};

// Every control whose visibility, focus or click the logic decides.
enum class Ctl : std::uint8_t {
    aucun,
    // series buttons of Panel2, then the red cancel bar
    Button2, Button4, Button3, Button5, Button8, Button7, opsoustracretenue, operationsperso,
    Button6,
    // window commands
    XiButton1, XiButton2, XiButton3, XiButton4,
    // beside the board
    verif, Button1, correction, listeoperations,
    Shapecorriger1, Shapecorriger2, Labeljustefaux, Shapejustefaux,
    Panel2, Panel4,
    // own-operation panel
    Panel3, saisieoperation, btvalideoperation,
    // results sheet
    Image13, Panelimpression, Btenregistrerresultat, btimprimer, btannul,
    // first-name panel
    Image28, Panelidentification, Editidentification, btokidentification,
    // borrow marks
    labelretenuemoinsu2, labelretenuemoinsd2, labelretenuemoinsc2, labelretenuemoinsm2,
    labelretenuemoinsd3, labelretenuemoinsc3, labelretenuemoinsm3, labelretenuemoinsdm3,
    // on-screen digit pad: the picture that shows and hides it, the pad, its keys
    Imageclavier, Panelclavier,
    btclavier0, btclavier1, btclavier2, btclavier3, btclavier4,
    btclavier5, btclavier6, btclavier7, btclavier8, btclavier9,
    btclavierplus, btclaviermoins, btclaviereffacer, btclaviervalider,
    nombre
};
constexpr int nombreControles = static_cast<int>(Ctl::nombre);

// What a place of the progress strip shows.
enum class Marque : std::uint8_t { rien, vide, juste, faux };

// How a save of the results sheet ended, with what is known of the cause.
enum class Enregistrement : std::uint8_t {
    fait,            // written whole under the name asked for
    pris,            // something is in the way: a file it may not replace, a link, a folder...
    disqueplein,     // the disk has no room for the whole picture
    dossierprotege,  // the results folder cannot be written into
    dossierabsent,   // there is no results folder and none can be made
    echec,           // anything else; whatever was there is left as it was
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

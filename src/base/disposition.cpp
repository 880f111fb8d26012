/*
 * Holds the window's fixed layout as one table of controls and the board's as one table of cells,
 * and answers questions about both. A few helpers fill in the fields that a family of controls
 * shares, construire lists the rows, table keeps them for the life of the program, and index finds
 * a row by its key. Lookups by key go through controle, while the tab order and the access letters
 * come from walking the rows in order. Nothing changes once built, so the references and spans
 * given out stay valid. The grid of first names is computed from its measures instead, as its
 * length varies.
 */
#include "base/disposition.h"

#include <algorithm>
#include <array>
#include <vector>

#include "base/sortes.h"

namespace colonnix {

namespace {

using G = Genre;
using P = Police;

constexpr Rgb noir{0, 0, 0};

// A series button of Panel2: Times New Roman 11, hand pointer, skipped by Tab.
// Its caption is its kind's name.
Controle boutonserie(Ctl cle, const char* nom, Rect place, const char* bulle) {
    // The result of sortedebouton is used without a test, so a series button needs its kind
    // declared there before it gets a row here. Designated initialisers must keep the order in
    // which Controle declares its fields; a field left out takes its default.
    return {.cle = cle, .nom = nom, .parent = Ctl::Panel2, .genre = G::bouton, .place = place,
            .police = P::serif, .taille = 11, .legende = sortedebouton(cle)->legende, .bulle = bulle, .main = true,
            .clic = Action::choisirserie};
}

// A window command at the foot of Panel1, Times New Roman 11, skipped by Tab.
Controle commande(Ctl cle, const char* nom, Rect place, const char* legende, Action clic, const char* bulle = "") {
    // An & in legende marks the access letter that boutonacces looks for: "à &propos" answers to P
    // and "&quitter" to Q, while "présentation" and "réduire" have none.
    return {.cle = cle, .nom = nom, .parent = Ctl::Panel1, .genre = G::bouton, .place = place,
            .police = P::serif, .taille = 11, .legende = legende, .bulle = bulle, .main = true, .clic = clic};
}

// The ten pictures share their top and size, and indice counts them 0 to 9 from left to right.
// Each left edge is given by hand because the steps are uneven, from 32 to 36 pixels. At 109 to
// 133 they stay inside the bar Shape2, which spans 106 to 134.
Controle bande(Ctl cle, const char* nom, int indice, int gauche) {
    return {.cle = cle, .nom = nom, .parent = Ctl::Panel1, .genre = G::imagenaturelle,
            .place = {gauche, 109, 31, 24}, .rangee = Rangee::bande, .indice = indice};
}

// indice runs 0 to 9 in reading order, three to a row, with the tenth alone on the fourth. That
// last one ends at 327 + 97 = 424, which leaves 20 pixels above the sheet's buttons at 444.
Controle vignette(Ctl cle, const char* nom, int indice, int gauche, int haut) {
    return {.cle = cle, .nom = nom, .parent = Ctl::Panelimpression, .genre = G::imageetiree,
            .place = {gauche, haut, 85, 97}, .rangee = Rangee::vignettes, .indice = indice};
}

// A borrow mark: a small "1" in its column's colour, hidden until its digit is clicked.
Controle retenuemoins(Ctl cle, const char* nom, Rect place, Rgb couleur) {
    // Marks of the second row sit at the top of their cell: u2 is at 485, 206 and its mark at 482,
    // 206. Those of the third row sit at the foot: d3 spans 241 to 276 and its mark starts at 265.
    // Red goes to u2 and d3, green to d2 and c3, black to the other four.
    return {.cle = cle, .nom = nom, .parent = Ctl::Panel1, .genre = G::etiquette, .place = place,
            .police = P::sansetroite, .taille = 13, .legende = "1", .alignement = Alignement::centre,
            .texte = couleur, .montre = false};
}

// A text of the results sheet, black, filled in when the sheet opens.
Controle textefiche(Ctl cle, const char* nom, Rect place, int taille, int taillemin = 0) {
    // taillemin is the size down to which a text may shrink to fit its box. Only Labelprenom
    // passes one, 6 under a taille of 8, because the length of a first name is not known
    // beforehand.
    return {.cle = cle, .nom = nom, .parent = Ctl::Panelimpression, .genre = G::etiquette, .place = place,
            .police = P::sans, .taille = taille, .taillemin = taillemin, .texte = noir};
}

Controle boutonfiche(Ctl cle, const char* nom, int gauche, const char* legende, int rangtab, Action clic,
                     const char* image = "") {
    // The save and print buttons both carry Action::imprimer, so the action alone does not tell
    // which was pressed; the key does. Their tab ranks, 7 to 9, follow on from those of the
    // first-name panel, 5 and 6.
    return {.cle = cle, .nom = nom, .parent = Ctl::Panelimpression, .genre = G::bouton,
            .place = {gauche, 444, 91, 25}, .police = P::sans, .taille = 11, .legende = legende, .image = image,
            .sansmagenta = true, .coteimage = 16, .rangtab = rangtab, .clic = clic};
}

// The caption of a picture at the left, white to read on the dark background,
// hidden until the pictures take their captions.
Controle legendeimage(Ctl cle, const char* nom, int haut, const char* legende) {
    // The box ends at 25 + 88 = 113, one pixel short of the log at 114. It starts hidden because
    // at the places given here it would cover its picture: the first caption begins at 127, while
    // Image28 spans 111 to 143.
    return {.cle = cle, .nom = nom, .parent = Ctl::Panel1, .genre = G::etiquette, .place = {25, haut, 88, 14},
            .police = P::sansetroite, .taille = 12, .legende = legende, .alignement = Alignement::centrehaut,
            .texte = Rgb{255, 255, 255}, .montre = false};
}

// A key of the on-screen pad, skipped by Tab like every control that must not take the focus.
Controle toucheclavier(Ctl cle, const char* nom, Rect place, const char* legende, int taille = 19) {
    // All the keys share Action::touchepave, so whoever handles it must tell them apart by key or
    // caption. Keys of 27 x 31 placed every 28 and 32 pixels leave a gap of one pixel; the last
    // column ends at 57 + 27 = 84 in a pad 85 wide, the last row at 161 + 31 = 192 in one 193
    // high.
    return {.cle = cle, .nom = nom, .parent = Ctl::Panelclavier, .genre = G::bouton, .place = place,
            .police = P::sans, .taille = taille, .legende = legende, .main = true,
            .clic = Action::touchepave};
}

// Each control gets one row. Were two rows to share a key, index would keep the later one while
// walks through the table still met both. Row order counts as well: boutonacces returns the first
// match, and equal tab ranks would follow it.
std::vector<Controle> construire() {
    const char* const additions = "additions +";
    const char* const soustractions = "soustractions -";
    // The same picture fills the window (Image12) and the exercise panel (Image1), so that both
    // have one background.
    const char* const fond = ":/pictures/fond.bmp";
    // Used by the borrow marks alone; the board's cells name their colours through Couleur
    // instead.
    const Rgb rouge{255, 0, 0}, vert{0, 128, 0};
    // A panel's row stands before those of its children, and a child's place counts from its
    // panel's corner: Image22 at 4, 4 lies just inside Panel4. verif and Button1 have the very
    // same box and both start hidden; showing the two together would lay one over the other.
    return {
        // the window
        {.cle = Ctl::Image12, .nom = "Image12", .parent = Ctl::aucun, .genre = G::imageetiree,
         .place = {0, 0, largeurdesign, hauteurdesign}, .remplit = true, .image = fond, .opaque = true},
        {.cle = Ctl::Panel1, .nom = "Panel1", .parent = Ctl::aucun, .genre = G::panneau,
         .place = {0, 0, largeurdesign, hauteurdesign}, .opaque = true},
        {.cle = Ctl::Panelimpression, .nom = "Panelimpression", .parent = Ctl::aucun, .genre = G::panneau,
         .place = {65, 0, 377, 473}, .fond = Rgb{255, 255, 255}, .exterieur = Biseau::releve, .montre = false},

        // the exercise panel: pictures, shapes and labels
        {.cle = Ctl::Image1, .nom = "Image1", .parent = Ctl::Panel1, .genre = G::imageetiree,
         .place = {0, 0, largeurdesign, hauteurdesign}, .remplit = true, .image = fond, .opaque = true},
        {.cle = Ctl::Shape3, .nom = "Shape3", .parent = Ctl::Panel1, .genre = G::forme, .place = {15, 36, 602, 398},
         .forme = Forme::cadre},
        {.cle = Ctl::Shape2, .nom = "Shape2", .parent = Ctl::Panel1, .genre = G::forme, .place = {117, 106, 401, 28},
         .forme = Forme::barre},
        bande(Ctl::Image2, "Image2", 0, 147), bande(Ctl::Image3, "Image3", 1, 181),
        bande(Ctl::Image4, "Image4", 2, 214), bande(Ctl::Image5, "Image5", 3, 246),
        bande(Ctl::Image6, "Image6", 4, 282), bande(Ctl::Image7, "Image7", 5, 317),
        bande(Ctl::Image8, "Image8", 6, 351), bande(Ctl::Image9, "Image9", 7, 386),
        bande(Ctl::Image10, "Image10", 8, 420), bande(Ctl::Image11, "Image11", 9, 453),
        {.cle = Ctl::Label2, .nom = "Label2", .parent = Ctl::Panel1, .genre = G::etiquette,
         .place = {158, 370, 315, 21}, .police = P::serif, .taille = 16, .alignement = Alignement::centrehaut,
         .fond = Rgb{123, 172, 183}, .texte = noir},
        {.cle = Ctl::Label3, .nom = "Label3", .parent = Ctl::Panel1, .genre = G::etiquette,
         .place = {160, 392, 313, 33}, .police = P::serif, .taille = 21, .gras = true, .italique = true,
         .legende = "Colonnix", .alignement = Alignement::centrehaut, .texte = Rgb{128, 0, 0}},
        {.cle = Ctl::Image13, .nom = "Image13", .parent = Ctl::Panel1, .genre = G::imagenaturelle,
         .place = {544, 108, 41, 41}, .bulle = "Voir la fiche d'opérations", .image = ":/pictures/fiche.bmp",
         .sansmagenta = true, .clic = Action::ouvrirfiche},
        {.cle = Ctl::Shapecorriger1, .nom = "Shapecorriger1", .parent = Ctl::Panel1, .genre = G::forme,
         .place = {480, 368, 17, 25}, .forme = Forme::jeton, .montre = false},
        {.cle = Ctl::Shapecorriger2, .nom = "Shapecorriger2", .parent = Ctl::Panel1, .genre = G::forme,
         .place = {504, 368, 17, 25}, .forme = Forme::jeton, .montre = false},
        // the board: its cells, then what lies over them; the exercise moves the
        // rule line and the mark
        {.cle = Ctl::plateau, .nom = "plateau", .parent = Ctl::Panel1, .genre = G::plateau, .place = {}},
        {.cle = Ctl::Shape1, .nom = "Shape1", .parent = Ctl::Panel1, .genre = G::forme, .place = {358, 277, 154, 4},
         .forme = Forme::regle},
        {.cle = Ctl::Shapejustefaux, .nom = "Shapejustefaux", .parent = Ctl::Panel1, .genre = G::forme,
         .place = {356, 203, 25, 25}, .forme = Forme::cercle, .montre = false},
        {.cle = Ctl::Labeljustefaux, .nom = "Labeljustefaux", .parent = Ctl::Panel1, .genre = G::etiquette,
         .place = {356, 203, 25, 25}, .police = P::sans, .taille = 24, .alignement = Alignement::centrehaut,
         .traversable = true, .montre = false},
        retenuemoins(Ctl::labelretenuemoinsu2, "labelretenuemoinsu2", {482, 206, 12, 12}, rouge),
        retenuemoins(Ctl::labelretenuemoinsd2, "labelretenuemoinsd2", {458, 206, 12, 12}, vert),
        retenuemoins(Ctl::labelretenuemoinsc2, "labelretenuemoinsc2", {433, 206, 12, 12}, noir),
        retenuemoins(Ctl::labelretenuemoinsm2, "labelretenuemoinsm2", {409, 206, 12, 12}, noir),
        retenuemoins(Ctl::labelretenuemoinsd3, "labelretenuemoinsd3", {466, 265, 12, 12}, rouge),
        retenuemoins(Ctl::labelretenuemoinsc3, "labelretenuemoinsc3", {442, 265, 12, 12}, vert),
        retenuemoins(Ctl::labelretenuemoinsm3, "labelretenuemoinsm3", {417, 265, 12, 12}, noir),
        retenuemoins(Ctl::labelretenuemoinsdm3, "labelretenuemoinsdm3", {394, 265, 12, 12}, noir),
        {.cle = Ctl::Image28, .nom = "Image28", .parent = Ctl::Panel1, .genre = G::imagenaturelle,
         .place = {62, 111, 32, 32}, .bulle = "j'écris mon nom", .image = ":/pictures/personne.ico",
         .grandit = true, .clic = Action::demanderprenom},
        {.cle = Ctl::Imageclavier, .nom = "Imageclavier", .parent = Ctl::Panel1, .genre = G::imagenaturelle,
         .place = {62, 150, 32, 32}, .bulle = "clavier à l'écran", .image = ":/pictures/clavier.ico",
         .grandit = true, .clic = Action::montrerpave},
        // their captions, each under its picture once the pictures have moved
        // up (routing/pave.cpp), across the column left of the log
        legendeimage(Ctl::Labelimage28, "Labelimage28", 127, "j'écris mon nom"),
        legendeimage(Ctl::Labelimageclavier, "Labelimageclavier", 173, "clavier à l'écran"),
        // The speaker, under the worksheet picture: the column at the left
        // holds the pad down to the frame's corner. Hidden until the pictures
        // take their captions or the class file asks for the voice.
        {.cle = Ctl::Imagevoix, .nom = "Imagevoix", .parent = Ctl::Panel1, .genre = G::imagenaturelle,
         .place = {548, 156, 32, 32}, .bulle = "écouter", .image = ":/pictures/hautparleur.ico", .grandit = true,
         .clic = Action::voix, .montre = false},
        {.cle = Ctl::Labelimagevoix, .nom = "Labelimagevoix", .parent = Ctl::Panel1, .genre = G::etiquette,
         .place = {523, 188, 83, 14}, .police = P::sansetroite, .taille = 12, .legende = "écouter",
         .alignement = Alignement::centrehaut, .texte = Rgb{255, 255, 255}, .montre = false},

        // the exercise panel: lists, buttons and panels
        {.cle = Ctl::verif, .nom = "verif", .parent = Ctl::Panel1, .genre = G::bouton, .place = {530, 208, 66, 25},
         .police = P::sans, .taille = 16, .legende = "vérifier", .rangtab = 1, .main = true,
         .clic = Action::verifier, .montre = false},
        {.cle = Ctl::listeoperations, .nom = "listeoperations", .parent = Ctl::Panel1, .genre = G::liste,
         .place = {114, 145, 235, 212}, .police = P::sans, .taille = 16, .fond = Rgb{200, 251, 237}, .texte = noir,
         .hauteurligne = 18, .focusclic = true},
        // ">" and "corriger" have a green font; the button paints its caption
        // in its scheme's colour all the same
        {.cle = Ctl::Button1, .nom = "Button1", .parent = Ctl::Panel1, .genre = G::bouton,
         .place = {530, 208, 66, 25}, .police = P::sans, .taille = 16, .legende = ">",
         .rangtab = 2, .main = true, .clic = Action::suivante, .montre = false},
        {.cle = Ctl::correction, .nom = "correction", .parent = Ctl::Panel1, .genre = G::bouton,
         .place = {530, 233, 66, 25}, .police = P::sans, .taille = 16, .legende = "corriger",
         .main = true, .clic = Action::corriger, .montre = false},
        {.cle = Ctl::Panel2, .nom = "Panel2", .parent = Ctl::Panel1, .genre = G::panneau, .place = {112, 9, 412, 83},
         .fond = Rgb{237, 180, 137}, .exterieur = Biseau::releve},
        {.cle = Ctl::Panel4, .nom = "Panel4", .parent = Ctl::Panel1, .genre = G::panneau, .place = {279, 192, 74, 89},
         .fond = Rgb{255, 128, 64}, .exterieur = Biseau::releve, .bordure = 2, .interieur = Biseau::enfonce,
         .montre = false},
        commande(Ctl::XiButton1, "XiButton1", {471, 420, 50, 20}, "à &propos", Action::apropos),
        commande(Ctl::XiButton2, "XiButton2", {519, 420, 50, 20}, "&quitter", Action::quitter),
        commande(Ctl::XiButton3, "XiButton3", {112, 420, 83, 20}, "présentation", Action::presentation),
        commande(Ctl::XiButton4, "XiButton4", {64, 420, 50, 20}, "réduire", Action::reduire,
                 "minimiser la fenêtre"),
        {.cle = Ctl::Panel3, .nom = "Panel3", .parent = Ctl::Panel1, .genre = G::panneau, .place = {115, 11, 397, 78},
         .police = P::sansetroite, .taille = 19, .fond = Rgb{254, 235, 169}, .exterieur = Biseau::releve,
         .montre = false},
        {.cle = Ctl::Panelidentification, .nom = "Panelidentification", .parent = Ctl::Panel1, .genre = G::panneau,
         .place = {120, 152, 393, 193}, .fond = Rgb{123, 172, 183}, .exterieur = Biseau::releve, .montre = false},
        // in the empty column left of the log, inside the frame, clear of its
        // rounded corner; only its keys show
        {.cle = Ctl::Panelclavier, .nom = "Panelclavier", .parent = Ctl::Panel1, .genre = G::panneau,
         .place = {27, 187, 85, 193}, .montre = false},

        // the series buttons and the red cancel bar
        boutonserie(Ctl::Button2, "Button2", {4, 3, 197, 19}, additions),
        boutonserie(Ctl::Button4, "Button4", {4, 22, 197, 19}, additions),
        boutonserie(Ctl::Button3, "Button3", {4, 41, 197, 19}, additions),
        boutonserie(Ctl::Button5, "Button5", {4, 61, 197, 19}, additions),
        boutonserie(Ctl::Button8, "Button8", {203, 3, 197, 19}, soustractions),
        boutonserie(Ctl::Button7, "Button7", {203, 22, 197, 19}, soustractions),
        boutonserie(Ctl::opsoustracretenue, "opsoustracretenue", {203, 41, 197, 19}, soustractions),
        boutonserie(Ctl::operationsperso, "operationsperso", {203, 61, 197, 19}, "additions et soustractions"),
        {.cle = Ctl::Button6, .nom = "Button6", .parent = Ctl::Panel2, .genre = G::bouton, .place = {400, 1, 9, 79},
         .bulle = "annuler la série", .schema = Schema::rouge, .main = true, .clic = Action::annulerserie},

        // the reward
        {.cle = Ctl::Image22, .nom = "Image22", .parent = Ctl::Panel4, .genre = G::imageetiree,
         .place = {4, 4, 66, 81}, .image = ":/pictures/coupe.bmp"},

        // the own-operation panel
        {.cle = Ctl::Label4, .nom = "Label4", .parent = Ctl::Panel3, .genre = G::etiquette, .place = {14, 1, 127, 23},
         .police = P::sansetroite, .taille = 19, .legende = "écris ton opération",
         .alignement = Alignement::gauchecentre},
        // Only digits, signs and spaces belong here: no input method may compose
        // characters behind the filter's back.
        {.cle = Ctl::saisieoperation, .nom = "saisieoperation", .parent = Ctl::Panel3, .genre = G::ligne,
         .place = {6, 29, 353, 33}, .police = P::sans, .taille = 27, .filtree = true, .rangtab = 3},
        {.cle = Ctl::btvalideoperation, .nom = "btvalideoperation", .parent = Ctl::Panel3, .genre = G::bouton,
         .place = {310, 2, 49, 23}, .police = P::sans, .taille = 13, .legende = "ok", .rangtab = 4,
         .clic = Action::valideroperation},

        // the first-name panel
        {.cle = Ctl::Label5, .nom = "Label5", .parent = Ctl::Panelidentification, .genre = G::etiquette,
         .place = {136, 40, 0, 0}, .police = P::sans, .taille = 19, .legende = "écris ton prénom", .texte = noir},
        {.cle = Ctl::Editidentification, .nom = "Editidentification", .parent = Ctl::Panelidentification,
         .genre = G::ligne, .place = {16, 80, 345, 33}, .police = P::sans, .taille = 27, .longueurmax = longueurprenom,
         .rangtab = 5},
        {.cle = Ctl::btokidentification, .nom = "btokidentification", .parent = Ctl::Panelidentification,
         .genre = G::bouton, .place = {184, 136, 48, 33}, .police = P::sansetroite, .taille = 19, .legende = "ok",
         .schema = Schema::ciel, .rangtab = 6, .clic = Action::validerprenom},

        // the on-screen pad: three keys a row, then the two wide ones, a pixel
        // inside the pad so that no rounding cuts their edges
        toucheclavier(Ctl::btclavier1, "btclavier1", {1, 1, 27, 31}, "1"),
        toucheclavier(Ctl::btclavier2, "btclavier2", {29, 1, 27, 31}, "2"),
        toucheclavier(Ctl::btclavier3, "btclavier3", {57, 1, 27, 31}, "3"),
        toucheclavier(Ctl::btclavier4, "btclavier4", {1, 33, 27, 31}, "4"),
        toucheclavier(Ctl::btclavier5, "btclavier5", {29, 33, 27, 31}, "5"),
        toucheclavier(Ctl::btclavier6, "btclavier6", {57, 33, 27, 31}, "6"),
        toucheclavier(Ctl::btclavier7, "btclavier7", {1, 65, 27, 31}, "7"),
        toucheclavier(Ctl::btclavier8, "btclavier8", {29, 65, 27, 31}, "8"),
        toucheclavier(Ctl::btclavier9, "btclavier9", {57, 65, 27, 31}, "9"),
        toucheclavier(Ctl::btclavierplus, "btclavierplus", {1, 97, 27, 31}, "+"),
        toucheclavier(Ctl::btclavier0, "btclavier0", {29, 97, 27, 31}, "0"),
        toucheclavier(Ctl::btclaviermoins, "btclaviermoins", {57, 97, 27, 31}, "-"),
        toucheclavier(Ctl::btclaviereffacer, "btclaviereffacer", {1, 129, 83, 31}, "effacer", 16),
        toucheclavier(Ctl::btclaviervalider, "btclaviervalider", {1, 161, 83, 31}, "valider", 16),

        // the results sheet
        // a long first name shrinks to show whole, down to a height that still reads on paper
        textefiche(Ctl::Labelprenom, "Labelprenom", {8, 5, 121, 16}, 8, 6),
        textefiche(Ctl::Labeldatenometnote, "Labeldatenometnote", {131, 5, 137, 16}, 8),
        textefiche(Ctl::Labelnote, "Labelnote", {288, 5, 57, 18}, 12),
        vignette(Ctl::Imapr1, "Imapr1", 0, 37, 26), vignette(Ctl::Imapr2, "Imapr2", 1, 141, 26),
        vignette(Ctl::Imapr3, "Imapr3", 2, 248, 26), vignette(Ctl::Imapr4, "Imapr4", 3, 37, 126),
        vignette(Ctl::Imapr5, "Imapr5", 4, 141, 126), vignette(Ctl::Imapr6, "Imapr6", 5, 248, 126),
        vignette(Ctl::Imapr7, "Imapr7", 6, 37, 227), vignette(Ctl::Imapr8, "Imapr8", 7, 141, 227),
        vignette(Ctl::Imapr9, "Imapr9", 8, 248, 227), vignette(Ctl::Imapr10, "Imapr10", 9, 37, 327),
        boutonfiche(Ctl::Btenregistrerresultat, "Btenregistrerresultat", 65, "enregistrer", 7,
                    Action::imprimer, ":/pictures/disquette.bmp"),
        boutonfiche(Ctl::btimprimer, "btimprimer", 176, "imprimer", 8, Action::imprimer,
                    ":/pictures/imprimante.bmp"),
        boutonfiche(Ctl::btannul, "btannul", 280, "fermer", 9, Action::fermerfiche),
        // the notice of a save: the sheet grows by this strip, below its
        // buttons and out of its picture, for a few seconds
        {.cle = Ctl::Panelenregistree, .nom = "Panelenregistree", .parent = Ctl::Panelimpression,
         .genre = G::panneau, .place = {1, 472, 375, 17}, .fond = Rgb{200, 251, 237}, .montre = false},
        {.cle = Ctl::Labelenregistree, .nom = "Labelenregistree", .parent = Ctl::Panelenregistree,
         .genre = G::etiquette, .place = {6, 0, 232, 17}, .police = P::sans, .taille = 12,
         .legende = "Fiche enregistrée dans RESULTATS.", .alignement = Alignement::gauchecentre, .texte = noir},
        {.cle = Ctl::btouvrirdossier, .nom = "btouvrirdossier", .parent = Ctl::Panelenregistree, .genre = G::bouton,
         .place = {242, 1, 131, 15}, .police = P::sans, .taille = 12, .legende = "ouvrir le dossier",
         .bulle = "ouvrir le dossier des fiches", .main = true, .clic = Action::ouvrirdossier},

        // the class list's grid of first names: over the exercise panel,
        // which places it (its place here is relative to Panel1), and over the
        // sheet, whose name it sets
        {.cle = Ctl::Panelprenoms, .nom = "Panelprenoms", .parent = Ctl::aucun, .genre = G::panneau,
         .place = {4, 4, 624, 462}, .fond = Rgb{123, 172, 183}, .exterieur = Biseau::releve, .montre = false},
        {.cle = Ctl::Labelprenoms, .nom = "Labelprenoms", .parent = Ctl::Panelprenoms, .genre = G::etiquette,
         .place = {112, 8, 400, 34}, .police = P::sans, .taille = 24, .legende = "touche ton prénom",
         .alignement = Alignement::centre, .texte = noir},
        {.cle = Ctl::btfermerprenoms, .nom = "btfermerprenoms", .parent = Ctl::Panelprenoms, .genre = G::bouton,
         .place = {520, 8, 92, 34}, .police = P::sansetroite, .taille = 19, .legende = "fermer",
         .schema = Schema::ciel, .main = true, .clic = Action::fermerprenoms},
    };
}

// Built at the first call, so it can be used whatever the order in which other static objects are
// set up. index keeps pointers into this vector, which must therefore never grow or be reordered
// afterwards.
const std::vector<Controle>& table() {
    static const std::vector<Controle> t = construire();
    return t;
}

// Row of each control, by its enum value.
const std::array<const Controle*, nombrecontroles>& index() {
    // Filled once from the table. A key without a row keeps a null pointer, which controle checks
    // for. The key of a row serves as the position with no test, so it has to lie below
    // nombrecontroles.
    static const auto i = [] {
        std::array<const Controle*, nombrecontroles> parcle{};
        for (const Controle& c : table()) parcle[static_cast<std::size_t>(c.cle)] = &c;
        return parcle;
    }();
    return i;
}

// The board at design size.
constexpr std::array<PlaceCellule, nombrecellules> cellules{{
    {Cel::fondop, "fondop", {352, 145, 170, 212}, Couleur::noir, 0, false},
    {Cel::dm1, "dm1", {385, 172, 25, 35}, Couleur::noir, 27, false},
    {Cel::m1, "m1", {410, 172, 25, 35}, Couleur::noir, 27, false},
    {Cel::c1, "c1", {435, 172, 25, 35}, Couleur::vert, 27, false},
    {Cel::d1, "d1", {460, 172, 25, 35}, Couleur::rouge, 27, false},
    {Cel::u1, "u1", {485, 172, 25, 35}, Couleur::marine, 27, false},
    {Cel::dm2, "dm2", {385, 206, 25, 35}, Couleur::noir, 27, false},
    {Cel::m2, "m2", {410, 206, 25, 35}, Couleur::noir, 27, true},
    {Cel::c2, "c2", {435, 206, 25, 35}, Couleur::vert, 27, true},
    {Cel::d2, "d2", {460, 206, 25, 35}, Couleur::rouge, 27, true},
    {Cel::u2, "u2", {485, 206, 25, 35}, Couleur::marine, 27, true},
    {Cel::dm3, "dm3", {385, 241, 25, 35}, Couleur::noir, 27, true},
    {Cel::m3, "m3", {410, 241, 25, 35}, Couleur::noir, 27, true},
    {Cel::c3, "c3", {435, 241, 25, 35}, Couleur::vert, 27, true},
    {Cel::d3, "d3", {460, 241, 25, 35}, Couleur::rouge, 27, true},
    {Cel::u3, "u3", {485, 241, 25, 35}, Couleur::marine, 27, false},
    {Cel::dmt, "dmt", {387, 281, 25, 35}, Couleur::noir, 27, false},
    {Cel::mt, "mt", {412, 281, 25, 35}, Couleur::noir, 27, false},
    {Cel::ct, "ct", {437, 281, 25, 35}, Couleur::vert, 27, false},
    {Cel::dt, "dt", {461, 281, 25, 35}, Couleur::rouge, 27, false},
    {Cel::ut, "ut", {485, 281, 25, 35}, Couleur::marine, 27, false},
    {Cel::rdm, "rdm", {385, 151, 22, 18}, Couleur::noir, 13, false},
    {Cel::rm, "rm", {410, 151, 22, 18}, Couleur::noir, 13, false},
    {Cel::rc, "rc", {435, 151, 22, 18}, Couleur::noir, 13, false},
    {Cel::rd, "rd", {460, 151, 22, 18}, Couleur::noir, 13, false},
    {Cel::signe, "signe", {356, 239, 29, 35}, Couleur::noir, 32, false},
}};

}  // namespace

// The rows in the order construire lists them, hidden controls included: montre gives only the
// state at the start, and Controles keeps the current one.
std::span<const Controle> disposition() { return table(); }

// Answers with a row whatever the key, so callers can read its fields without a test.
const Controle& controle(Ctl c) {
    const auto i = static_cast<std::size_t>(c);
    // What a key without a row gets: no name, no parent, an empty box. Its genre is not panneau,
    // so panneaude never takes it for a panel.
    static const Controle aucun{.cle = Ctl::aucun, .nom = "", .parent = Ctl::aucun, .genre = G::forme, .place = {}};
    // The size test comes first, as it protects the array access. A negative key fails it too,
    // because the cast to size_t makes it a huge number.
    return i < index().size() && index()[i] ? *index()[i] : aucun;
}

// The controls Tab stops at, from verif (1) to btannul (9). Visibility plays no part: the list is
// computed once and holds controls that are hidden at the moment, which the caller has to pass
// over.
std::span<const Ctl> ordretabulation() {
    static const std::vector<Ctl> ordre = [] {
        std::vector<const Controle*> arrets;
        for (const Controle& c : table())
            if (c.rangtab > 0) arrets.push_back(&c);
        // The rows already stand in rising rank, so the sort matters once a row is moved or a rank
        // changed. Being stable, it leaves two equal ranks in table order.
        std::stable_sort(arrets.begin(), arrets.end(),
                         [](const Controle* a, const Controle* b) { return a->rangtab < b->rangtab; });
        std::vector<Ctl> v;
        for (const Controle* c : arrets) v.push_back(c->cle);
        return v;
    }();
    return ordre;
}

// Climbs a single level: btclavier1 gives Panelclavier, and a second call gives Panel1. From there
// the answer is aucun, since Panel1 has no parent.
Ctl panneaude(Ctl c) {
    const Ctl parent = controle(c).parent;
    // Every parent named in the table is a panel now; the genre test keeps the answer right if a
    // control is ever hung under something else.
    return parent != Ctl::aucun && controle(parent).genre == Genre::panneau ? parent : Ctl::aucun;
}

// lettre must be a capital: only the caption's letter is raised, so 'Q' finds XiButton2 and 'q'
// finds nothing. Where two captions mark the same letter, the earlier row wins. Hidden buttons are
// found too, so the caller decides whether the one returned may be pressed.
Ctl boutonacces(int lettre) {
    for (const Controle& c : table()) {
        if (c.genre != Genre::bouton) continue;
        // Going byte by byte works on UTF-8 captions: no byte of an accented letter such as the
        // "à" of "à &propos" can equal '&'.
        for (const char* l = c.legende; *l; ++l) {
            if (l[0] != '&') continue;
            // Only a to z are raised. An & that ends a caption is followed by the closing zero,
            // which the next test turns down so that a lettre of 0 matches nothing.
            const char marquee = l[1] >= 'a' && l[1] <= 'z' ? static_cast<char>(l[1] - 'a' + 'A') : l[1];
            if (marquee != 0 && marquee == lettre) return c.cle;
        }
    }
    return Ctl::aucun;
}

// True for pictures, shapes, labels and the board; buttons, lists, input lines and panels fall to
// the default. A new Genre is false until listed here, and because of the default the compiler
// will not point it out.
bool estgraphique(Genre g) {
    switch (g) {
    case Genre::imageetiree: case Genre::imagenaturelle: case Genre::forme: case Genre::etiquette:
    case Genre::plateau:
        return true;
    default:
        return false;
    }
}

// Never null: aucune, or a value outside the enum, gives an empty name. With no default in the
// switch, a compiler that warns about unhandled values can report a Police added without its
// family.
const char* famillepolice(Police p) {
    switch (p) {
    case Police::serif: return "Liberation Serif";
    case Police::sans: return "Liberation Sans";
    case Police::sansetroite: return "Liberation Sans Narrow";
    case Police::aucune: break;
    }
    return "";
}

// 5 x 110 and 4 gaps of 8 make the 582 pixels the area leaves beside its
// scroll bar; 8 rows of 44, twice the height of a finger's press, and 7 gaps
// of 6 make 394 of its 406.
namespace {
constexpr int largeurprenom = 110, ecartprenom = 8, hauteurprenom = 44, interligneprenom = 6;
}

// Fills the grid row by row, counting from the corner of the scrolled area. With five columns, i =
// 7 falls in column 2 of row 1, so at left 2 x 118 = 236 and top 1 x 50 = 50. There is no upper
// limit: the names from i = 40 on lie below the eight rows in view.
Rect placeprenom(std::size_t i) {
    const int colonne = static_cast<int>(i % colonnesprenoms), rang = static_cast<int>(i / colonnesprenoms);
    return {colonne * (largeurprenom + ecartprenom), rang * (hauteurprenom + interligneprenom), largeurprenom,
            hauteurprenom};
}

// The height that n names take up, for the scrolling. It ends at the foot of the last row with no
// gap after it, so one to five names need 44 pixels.
int hauteurprenoms(std::size_t n) {
    // Without this, n - 1 would wrap round to the largest size_t and the height would be nonsense.
    if (n == 0) return 0;
    // The whole division goes back to the first name of the last row: n = 12 gives 11 / 5 x 5 =
    // 10, in row 2 at top 100, and the result is 100 + 44 = 144.
    const Rect dernier = placeprenom((n - 1) / colonnesprenoms * colonnesprenoms);
    return dernier.haut + dernier.hauteur;
}

// The first row, fondop, is the ground, and its box encloses all the other cells. The rows that
// end in true are exactly those for which construire has a borrow mark, so a change to one set
// calls for the same change to the other.
std::span<const PlaceCellule> placescellules() { return cellules; }

// Cells are found by position, not by searching: row i of the table must describe the Cel whose
// value is i. A cell added to the enum needs its row at the same place, or every later name is
// shifted.
const char* nomcellule(Cel c) {
    const auto i = static_cast<std::size_t>(c);
    // A value past the end gives an empty name, never null.
    return i < cellules.size() ? cellules[i].nom : "";
}

}  // namespace colonnix

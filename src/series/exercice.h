// The exercise: the one state record, the data of the main window's controls
// that the exercise reads back (cell texts and colours, visibility, focus,
// log, captions), and the handlers that change them. It knows no widget: the
// view draws these data after every event and forwards every user event here.
#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "app/echelle.h"
#include "app/touche.h"
#include "series/types.h"

namespace colonnix {

class Bureau;
class Hasard;

// The exercise state record. Flags hold 0 or 1, counters are bytes,
// operands and results 32-bit signed, operand texts strings.
struct EtatExercice {
    // series settings
    std::uint8_t depop = 0;
    std::uint8_t avecretenue = 0;
    std::int32_t plafond = 0;
    std::uint8_t soustraction = 0;
    std::uint8_t grandesoustraction = 0;
    std::uint8_t retenuemoinsok = 0;
    std::uint8_t modeperso = 0;
    std::uint8_t choixserie = 0;
    // progress of the series
    std::uint8_t nbop = 0;
    std::uint8_t nbjustes = 0;
    std::uint8_t dernierjuste = 0;
    std::uint8_t egalitevue = 0;
    std::uint8_t zerovu = 0;
    // the operation on the board
    std::uint8_t nblignes = 0;
    std::int32_t nombre1 = 0, nombre2 = 0, nombre3 = 0;
    std::int32_t resultatattendu = 0;
    std::int32_t resultatsaisi = 0;
    std::string saisie1, saisie2, saisie3;
    std::uint8_t chiffretape = 0;
    std::uint8_t nbchiffres = 0;
    // steps of working the operation
    std::uint8_t gogo = 0;
    std::uint8_t veri = 0;
    std::uint8_t suite = 0;
    // A right answer is on the board, checked and not yet replaced: Backspace
    // must not erase it. Set by a right check, cleared when the next operation
    // is laid out or the answer is reopened.
    std::uint8_t justefige = 0;
    // results sheet
    std::uint8_t modeenregistrer = 0;
};

struct Cellule {
    std::string texte;
    Couleur fond = Couleur::blanc;
    Couleur police = Couleur::noir;
    Rect place;
    int tag = 100;
};

// What a thumbnail of the sheet holds, as far as the logic knows it.
struct Vignette {
    bool remplie = false;
    char marque = 0;  // 'J' or 'F'
};

class Exercice {
public:
    Exercice(Bureau& bureau, Hasard& hasard);

    EtatExercice e;

    // ---- data of the main window's controls ----
    std::array<Cellule, nombreCellules> cellules{};
    std::array<bool, nombreControles> visible{};
    Ctl focus = Ctl::aucun;
    std::string caption = "Colonnix 4- - opérations posées";
    std::optional<Horodatage> debutserie;  // when the caption was stamped, for the journal
    std::string Label2, Labelnote, Labeldatenometnote, Labelprenom;
    std::string ca1, ca2, ca3;
    std::string saisieoperation, Editidentification;
    // Cursor of the own-operation line and the other end of its selection
    // (equal when nothing is selected), in characters; the line's keys and the
    // pad's are typed there.
    int curseursaisie = 0, ancresaisie = 0;
    std::string labeljustefauxtexte;
    Couleur labeljustefauxpolice = Couleur::bleu;
    Rect placejustefaux;  // Labeljustefaux and Shapejustefaux share it
    Rect shape1;
    std::vector<std::string> listeoperations;
    std::vector<std::string> Listesoustraction;
    std::array<Marque, 10> bande{};
    std::array<Vignette, 10> vignettes{};
    bool imageresultat = false;  // Imageresultat holds a picture of the sheet
    // What this sheet was saved as so far: the name asked for, the file
    // written. Saving it again replaces its own file, never another one.
    std::vector<std::pair<std::string, std::string>> fichiersfiche;
    MiseAEchelle echelle;         // the scale the window was fitted with
    Rect panneau1;                // Panel1 once fitted and centred
    Rect placefiche;              // Panelimpression, left computed at each opening
    int largeurfenetre = 632, hauteurfenetre = 470;
    // The on-screen pad: asked for by a click on its picture or by the first
    // touch; Panelclavier shows while it is asked for and neither the sheet
    // nor the name panel is shown.
    bool clavierdemande = false;
    bool touchervu = false;  // a touch has reached the window

    Cellule& cel(Cel c) { return cellules[static_cast<int>(c)]; }
    const Cellule& cel(Cel c) const { return cellules[static_cast<int>(c)]; }
    bool vide(Cel c) const { return cel(c).texte.empty(); }
    bool montre(Ctl c) const { return visible[static_cast<int>(c)]; }
    void montrer(Ctl c, bool oui = true);  // hiding the focused control drops the focus
    void cacher(Ctl c) { montrer(c, false); }
    void cacherretenuesmoins();            // hides the eight borrow marks

    // ---- start-up and window commands ----
    void FormCreate(const MiseAEchelle& echelle, int largeurecran, int hauteurecran);
    void FormActivate();  // every activation of the window; the first one counts
    bool activee = false;
    void XiButton1Click();
    void XiButton2Click();
    void XiButton3Click();
    void XiButton4Click();

    // ---- series ----
    void Button2Click(Ctl bouton);
    void reinitialiserserie();
    void Button6Click();
    void stamper();  // the caption of a series: date and time

    // ---- generation ----
    void nouvelleoperation();
    void genereroperation();
    void tiragesoustraction();

    // ---- board and answer entry ----
    void afficheroperation();
    void casesuivante();
    void effacerreponse();  // result and carry cells empty and white
    void FormKeyDown(const Touche& t);
    void placerchiffre();
    void activerretenues();
    void u2Click(Cel cellule);

    // ---- checking, correction and advancing ----
    void verifClick();
    void marqueprogression();
    void corrigeroperation();
    void correctionClick();
    void Button1Click();
    void FormKeyUp(const Touche& t);

    // ---- own operations ----
    bool saisieoperationKeyPress(unsigned char caractere);  // false: dropped
    void saisieoperationChange();
    void btvalideoperationClick();
    void changersaisieoperation(const std::string& texte);  // sets the line and notifies
    void tapersaisieoperation(const Touche& t);  // the line takes a key at its cursor

    // ---- on-screen pad ----
    void ImageclavierClick();          // shows or hides the pad
    void btclavierClick(Ctl touche);   // one key of the pad, handed on as the key it stands for
    void toucherecran(Ctl sous);       // a touch reached the window, over this control
    void placerclavier();              // the pad shown as asked, unless something covers its column
    static Touche touchepave(Ctl touche);  // the key a pad key stands for
    static bool esttouchepave(Ctl c);

    // ---- results sheet ----
    void vignetteoperation();
    void Image13Click();
    void btannulClick();
    void Image28Click();
    void btokidentificationClick();
    void changerprenom(const std::string& texte);  // sets the first-name line, on one line
    void btimprimerClick(Ctl envoyeur);
    void traiterfiche();
    void sauverfiche();
    // The file name of the sheet; from 2 on, with " (2)", " (3)"... before ".bmp".
    std::string nomfichierfiche(int numero = 1) const;
    // One line of the class journal for the sheet just saved as fichier.
    void journaliserfiche(const std::string& fichier);
    std::string fichejournalisee;  // the last sheet the journal took, file name aside

    // ---- routing of user events (keyboard convention of the window) ----
    Livraison toucheEnfoncee(const Touche& t);
    void toucheRelachee(const Touche& t);
    void clic(Ctl controle);           // a mouse click on a control
    void clicCellule(Cel cellule);     // a mouse click on a board cell
    void focusDonne(Ctl controle);     // the user moved the focus (click, Tab)
    void texteModifie(Ctl ligne, const std::string& texte);  // an entry line was edited
    void curseurDeplace(Ctl ligne, int curseur, int ancre);   // the user moved a line's cursor

    static bool estBoutonPoussoir(Ctl c);
    static bool estBoutonSerie(Ctl c);
    static Ctl panneaude(Ctl c);  // the panel that hides it with itself, or Ctl::aucun
    bool effectif(Ctl c) const;   // shown, and so is the panel it lies on
    bool peutfocus(Ctl c) const;  // the mouse or Tab may give it the focus
    void tabulation(bool arriere);
    bool touchedacces(const Touche& t);  // P and Q
    void actionner(Ctl c);               // the click handler of a control
    Ctl boutonespace = Ctl::aucun;       // push button pressed by the space bar

    Bureau& bureau;
    Hasard& hasard;
};

// The 54 one-digit subtraction pairs, "99" down to "10".
const std::vector<std::string>& Listesourcesoustraction();

// Captions of the series buttons.
const char* legendebouton(Ctl bouton);

}  // namespace colonnix

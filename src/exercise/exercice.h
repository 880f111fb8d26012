// The exercise: the one state record, the data of the main window's controls
// that the exercise reads back (cell texts and colours, visibility, focus,
// log, captions), and the handlers that change them. It knows no widget: the
// view draws these data after every event and forwards every user event here.
//
// The handlers are implemented in the subsystem folders, each beside the
// behaviour it belongs to: series/, generation/, board/, checking/, ownops/,
// results/, routing/.
#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "exercise/echelle.h"
#include "exercise/touche.h"
#include "exercise/types.h"

namespace colonnix {

class Bureau;
class Hasard;

// The exercise state record. Flags hold 0 or 1, counters are bytes,
// operands and results 32-bit signed, operand texts strings.
struct EtatExercice {
    // series settings, fixed when a series is chosen
    std::uint8_t depop = 0;               // a series has been chosen; 0 again once it is reset
    std::uint8_t avecretenue = 0;         // generated additions must carry
    std::int32_t plafond = 0;             // bound (excluded) of the random operands; 9 also picks the pair draw
    std::uint8_t soustraction = 0;        // the operations are subtractions
    std::uint8_t grandesoustraction = 0;  // "soustraction avec retenue": large operands with a borrow
    std::uint8_t retenuemoinsok = 0;      // a click on a top-row digit toggles its borrow mark
    std::uint8_t modeperso = 0;           // the child types the operations ("mes opérations")
    std::uint8_t choixserie = 0;          // a series button may start a series
    // progress of the series
    std::uint8_t nbop = 0;          // operations checked, 0..10; the one on the board is nbop + 1
    std::uint8_t nbjustes = 0;      // right answers
    std::uint8_t dernierjuste = 0;  // the tenth answer was right: the board takes no more keys
    std::uint8_t egalitevue = 0;    // a subtraction of two equal operands was drawn in this series
    std::uint8_t zerovu = 0;        // a subtraction of 0 was drawn in this series
    // the operation on the board
    std::uint8_t nblignes = 0;  // operand rows, 2 or 3
    std::int32_t nombre1 = 0;   // row 1, three-row additions only
    std::int32_t nombre2 = 0;   // row 2: the first operand, the minuend
    std::int32_t nombre3 = 0;   // row 3: the last operand, the subtrahend
    std::int32_t resultatattendu = 0;
    std::int32_t resultatsaisi = 0;  // the child's answer, read at the check
    // the typed operands as digits (saisie2 and saisie3 also hold the borrow
    // draw's operands); empty: no typed operand
    std::string saisie1, saisie2, saisie3;
    std::uint8_t chiffretape = 0;  // the digit key last pressed
    // The entry line's key count: +1 a digit; 80 once a sign follows a digit;
    // above 80: digits, a sign, digits.
    std::uint8_t nbchiffres = 0;
    // steps of working the operation
    std::uint8_t gogo = 0;  // 1: no operation takes digits, the next one is laid out afresh; 0: the board takes digits
    std::uint8_t veri = 0;   // the answer can be checked: "vérifier" was earned
    std::uint8_t suite = 0;  // the operation was checked: ">" may move on
    // A right answer is on the board, checked and not yet replaced: Backspace
    // must not erase it. Set by a right check, cleared when the next operation
    // is laid out or the answer is reopened.
    std::uint8_t justefige = 0;
    // results sheet
    std::uint8_t modeenregistrer = 0;  // the sheet's picture is saved (1), not printed (0)
};

// The window's states, each a combination of the record's flags and of what
// is shown. The flags are the truth; this only names them.
enum class EtatFenetre : std::uint8_t {
    sansserie,        // no series: at start, after a cancel
    attentereponse,   // an operation on the board takes digits
    reponsecomplete,  // the answer has its digits: "vérifier" shown
    verifiee,         // the answer was checked: ">" moves on
    correction,       // a wrong answer reopened by "corriger", its cells emptied, "vérifier" to be earned again
    saisieperso,      // the own-operation line waits for an operation
    seriefinie,       // the tenth check is made: a series button starts the next series
    incoherente,      // the flags match no state: never, unless the logic breaks
};
const char* nometat(EtatFenetre etat);

struct Cellule {
    std::string texte;
    Couleur fond = Couleur::blanc;
    Couleur police = Couleur::noir;
    Rect place;
    int tag = 100;  // 101: a top-row digit whose click toggles a borrow mark
};

// What a thumbnail of the sheet holds, as far as the logic knows it.
struct Vignette {
    bool remplie = false;
    char marque = 0;  // 'J' or 'F'
};

class Exercice {
public:
    Exercice(Bureau& bureau, Hasard& hasard);

    // The state record: the view and the tests read it; only the handlers
    // below write it.
    const EtatExercice& etat() const { return e; }
    // The window's named state, computed from the record.
    EtatFenetre etatfenetre() const;

    // ---- data of the main window's controls ----
    std::array<Cellule, nombrecellules> cellules{};
    std::array<bool, nombrecontroles> visible{};
    Ctl focus = Ctl::aucun;
    std::string caption = "Colonnix 4- - opérations posées";
    std::optional<Horodatage> debutserie;  // when the caption was stamped, for the journal
    std::string Label2;              // the name of the series
    std::string Labelnote;           // the sheet's score, "7 / 10"
    std::string Labeldatenometnote;  // the sheet's date
    std::string Labelprenom;         // the sheet's first name
    std::string ca1, ca2, ca3;  // hidden text boxes: the operands of rows 1 to 3 as laid out
    std::string saisieoperation;     // the own-operation line
    std::string Editidentification;  // the first-name line
    // Cursor of the own-operation line and the other end of its selection
    // (equal when nothing is selected), in characters; the line's keys and the
    // pad's are typed there.
    int curseursaisie = 0, ancresaisie = 0;
    std::string labeljustefauxtexte;  // the mark "J" or "F"
    Couleur labeljustefauxpolice = Couleur::bleu;
    Rect placejustefaux;  // Labeljustefaux and Shapejustefaux share it
    Rect shape1;          // the rule line, stretched under each operation
    std::vector<std::string> listeoperations;
    // The same checks as the journal writes them: no leading blanks, a wrong
    // answer with the right result beside it, a corrected one marked.
    std::vector<std::string> operationsjournal;
    bool encorrection = false;  // the operation being answered was corrected
    std::vector<std::string> Listesoustraction;  // the one-digit pairs not yet drawn in the series
    std::array<Marque, 10> bande{};         // the progress strip's pictures
    std::array<Vignette, 10> vignettes{};   // the sheet's thumbnails (Imapr1..Imapr10)
    bool imageresultat = false;  // Imageresultat holds a picture of the sheet
    // What this sheet was saved as so far: the first name as typed with the
    // file name asked for, the file written. Saving it again replaces its own file, never another one.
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
    // The pad was shown or the screen touched: the pictures of the name and
    // of the pad grow to their boxes and show their captions, for good.
    bool imageslegendees = false;
    Rect placeimage28, placeimageclavier;  // where those two pictures lie now
    // The notice of a save: its number, counted from 1 at each save that
    // succeeds (the view keeps it shown dureeavis milliseconds from the last).
    int avisenregistrement = 0;
    int dureeavis = 6000;

    Cellule& cel(Cel c) { return cellules[static_cast<int>(c)]; }
    const Cellule& cel(Cel c) const { return cellules[static_cast<int>(c)]; }
    bool vide(Cel c) const { return cel(c).texte.empty(); }
    bool montre(Ctl c) const { return visible[static_cast<int>(c)]; }
    void montrer(Ctl c, bool oui = true);  // hiding the focused control drops the focus
    void cacher(Ctl c) { montrer(c, false); }
    void cacherretenuesmoins();            // hides the eight borrow marks
    bool effectif(Ctl c) const;            // shown, and so is the panel it lies on
    // The place the exercise gives the controls it fits or moves (Panel1, the
    // sheet, the rule line, the right/wrong mark), nullptr for the others.
    const Rect* placede(Ctl c) const;
    // The text the exercise gives a label or an entry line, nullptr when its
    // text is its caption.
    const std::string* textede(Ctl c) const;

    // ---- start-up and window commands ----
    void FormCreate(const MiseAEchelle& echelle, int largeurecran, int hauteurecran);
    // The window took another size (a browser window resized): the layout
    // fitted again, what is on the board kept, placed as it would have been.
    void FormResize(const MiseAEchelle& echelle, int largeurecran, int hauteurecran);
    void FormActivate();  // every activation of the window; the first one counts
    bool activee = false;  // the first activation has come
    void XiButton1Click();
    void XiButton2Click();
    void XiButton3Click();
    void XiButton4Click();

    // ---- series ----
    void Button2Click(Ctl bouton);
    void reinitialiserserie();
    void Button6Click();
    void stamper();  // the caption of a series: date and time
    static bool estboutonserie(Ctl c);

    // ---- generation ----
    void nouvelleoperation();
    void genereroperation();
    void tiragesoustraction();

    // ---- board and answer entry ----
    void afficheroperation();
    void placersigne();   // the sign beside the widest operand, the mark beside the sign
    void placerregle();   // the rule line from the sign to the units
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
    void legenderimages();             // the two pictures grown and captioned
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
    void finavisenregistrement();     // the notice of the save goes, the sheet back to its size
    void btouvrirdossierClick();
    void ouvrirdossierfiches();       // the results folder opened, as Alt+F9 does
    void dossierfichesinjoignable();  // nothing on this computer opened it: the child is told where it is
    void traiterfiche();
    void sauverfiche();
    // The file name of the sheet; from 2 on, with " (2)", " (3)"... before ".bmp".
    std::string nomfichierfiche(int numero = 1) const;
    // The journal line for the sheet saved as fichier; empty when the journal
    // already holds this very state of that file.
    std::string lignefiche(const std::string& fichier) const;
    // The last line the journal took for each file written in this run.
    std::vector<std::pair<std::string, std::string>> journalisees;

    // ---- routing of user events (keyboard convention of the window) ----
    Livraison toucheenfoncee(const Touche& t);
    void toucherelachee(const Touche& t);
    void clic(Ctl controle);           // a mouse click on a control
    void cliccellule(Cel cellule);     // a mouse click on a board cell
    void focusdonne(Ctl controle);     // the user moved the focus (click, Tab)
    void textemodifie(Ctl ligne, const std::string& texte);  // an entry line was edited
    void curseurdeplace(Ctl ligne, int curseur, int ancre);   // the user moved a line's cursor

    bool peutfocus(Ctl c) const;  // the mouse or Tab may give it the focus
    void tabulation(bool arriere);
    bool touchedacces(const Touche& t);  // the letters marked "&" in the buttons' captions
    void actionner(Ctl c);               // the click handler of a control
    Ctl boutonespace = Ctl::aucun;       // push button pressed by the space bar

    Bureau& bureau;
    Hasard& hasard;

private:
    void ajusteralecran(const MiseAEchelle& echelle, int largeurecran, int hauteurecran);
    void agrandirfiche();  // the sheet with the strip of a save's notice below it
    void placesdedesign();  // the places the handlers move, as the layout gives them

    EtatExercice e;
};

// The 54 one-digit subtraction pairs, "99" down to "10".
const std::vector<std::string>& Listesourcesoustraction();

}  // namespace colonnix

// The exercise: the subsystems composed, and the window's handlers under the
// names the behaviour uses. Each subsystem owns its part of the state; a
// handler that concerns several of them sequences their steps here, so that
// they never call each other back. The view draws what it reads here after
// every event and forwards every user event here.
#pragma once

#include <cstdint>
#include <optional>
#include <string>

#include "base/bureau.h"
#include "base/controles.h"
#include "base/echelle.h"
#include "base/touche.h"
#include "base/types.h"
#include "board/plateau.h"
#include "checking/verification.h"
#include "classroom/classe.h"
#include "generation/generateur.h"
#include "ownops/saisieoperation.h"
#include "results/fiche.h"
#include "routing/pave.h"
#include "routing/routage.h"
#include "series/serie.h"
#include "voice/parole.h"

namespace colonnix {

class Bureau;
class Hasard;
class Voix;

// The state record as the subsystems hold it, gathered for the view and the
// tests to read in one piece. Flags hold 0 or 1.
struct EtatExercice {
    Sorte sorte = Sorte::add2;         // the kind of the series chosen last
    std::uint8_t depop = 0;            // a series has been chosen; 0 again once it is reset
    std::uint8_t soustraction = 0;     // the operations are subtractions
    std::uint8_t retenuemoinsok = 0;   // a click on a top-row digit toggles its borrow mark
    std::uint8_t modeperso = 0;        // the child types the operations ("mes opérations")
    std::uint8_t choixserie = 0;       // a series button may start a series
    std::uint8_t nbop = 0;             // operations checked, 0..10; the one on the board is nbop + 1
    std::uint8_t nbjustes = 0;         // right answers
    std::uint8_t dernierjuste = 0;     // the tenth answer was right: the board takes no more keys
    std::uint8_t egalitevue = 0;       // a subtraction of two equal operands was drawn in this series
    std::uint8_t zerovu = 0;           // a subtraction of 0 was drawn in this series
    std::uint8_t nblignes = 0;         // operand rows, 2 or 3
    std::int32_t nombre1 = 0, nombre2 = 0, nombre3 = 0;
    std::int32_t resultatattendu = 0;
    std::int32_t resultatsaisi = 0;    // the child's answer, read at the check
    std::string saisie1, saisie2, saisie3;  // the typed operands; empty: none typed
    std::uint8_t chiffretape = 0;      // the digit key last pressed
    std::uint8_t nbchiffres = 0;       // the own-operation line's key count
    std::uint8_t gogo = 0;             // 1: no operation takes digits; 0: the board takes digits
    std::uint8_t veri = 0;             // the answer can be checked
    std::uint8_t suite = 0;            // the operation was checked: ">" may move on
    std::uint8_t justefige = 0;        // a right answer stays as checked
    std::uint8_t modeenregistrer = 0;  // the sheet's picture is saved (1), not printed (0)
};

// The window's states, each a combination of the subsystems' flags and of
// what is shown. The flags are the truth; this only names them.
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

class Exercice : private Destinataire {
public:
    // voix: this build's speech engine, nullptr where it has none.
    Exercice(Bureau& bureau, Hasard& hasard, Voix* voix = nullptr, Silence sansvoix = Silence::aucune);
    Exercice(const Exercice&) = delete;
    Exercice& operator=(const Exercice&) = delete;

    EtatExercice etat() const;
    EtatFenetre etatfenetre() const;

    // ---- the subsystems, for the view and the tests to read ----
    const Controles& controles() const { return controles_; }
    const Plateau& plateau() const { return plateau_; }
    const Generateur& generateur() const { return generateur_; }
    const Serie& serie() const { return serie_; }
    const Verification& verification() const { return verification_; }
    const SaisieOperation& saisie() const { return saisie_; }
    const Fiche& fiche() const { return fiche_; }
    const Pave& pave() const { return pave_; }
    const Parole& parole() const { return parole_; }

    // ---- what the view draws, read in one place ----
    const Cellule& cel(Cel c) const { return plateau_.cel(c); }
    bool vide(Cel c) const { return plateau_.vide(c); }
    bool montre(Ctl c) const { return controles_.montre(c); }
    bool effectif(Ctl c) const { return controles_.effectif(c); }
    Ctl focus() const { return controles_.focus(); }
    // The place the exercise gives the controls it fits or moves (Panel1, the
    // sheet, the rule line, the right/wrong mark, the two left pictures),
    // nullptr for the others.
    const Rect* placede(Ctl c) const;
    // The text the exercise gives a label or an entry line, nullptr when its
    // text is its caption.
    const std::string* textede(Ctl c) const;
    const MiseAEchelle& echelle() const { return echelle_; }  // the scale the window was fitted with
    int largeurfenetre() const { return largeur; }
    int hauteurfenetre() const { return hauteur; }
    // How long the notice of a save stays, in milliseconds (tests shorten it).
    void reglerdureeavis(int millisecondes) { fiche_.reglerdureeavis(millisecondes); }

    // ---- start-up and the window's commands ----
    void FormCreate(const MiseAEchelle& echelle, int largeurecran, int hauteurecran);
    // The window took another size (a browser window resized): the layout
    // fitted again, what is on the board kept, placed as it would have been.
    void FormResize(const MiseAEchelle& echelle, int largeurecran, int hauteurecran);
    void FormActivate();  // every activation of the window; the first one counts
    void XiButton1Click();  // "à propos"
    void XiButton2Click();  // "quitter"
    void XiButton3Click();  // "présentation"
    void XiButton4Click();  // "réduire"

    // ---- what the class file sets, once, right after FormCreate ----
    // The kinds it leaves out lose their buttons, the others keep their
    // places; its series are offered beside them; its options take effect.
    void appliquerclasse(const Classe& classe);
    const std::vector<SerieEnseignant>& seriesenseignant() const { return seriesenseignant_; }
    // "quitter", Q and Escape are the teacher's: the child cannot end the program.
    bool quitterreserve() const { return quitterreserve_; }
    // How this class's subtractions borrow, from its class file.
    Methode methode() const { return methode_; }
    void quitterenseignant();  // the teacher's "quitter", from the about window

    // ---- series ----
    void Button2Click(Ctl bouton);  // any series button: starts its series
    void serieenseignantClick(std::size_t i);  // the button of the class file's series i
    void Button6Click();            // the red bar: cancels the series
    // "refaire mes erreurs", on the sheet of a finished series with wrong
    // answers: a series of exactly those operations, in the same kind.
    void btrefaireClick();

    // ---- the operation and its answer ----
    void FormKeyDown(const Touche& t) override;  // the window sees every key first
    void FormKeyUp(const Touche& t) override;
    void u2Click(Cel cellule);  // a click on a board cell; only the eight top-row digits answer it
    void verifClick();          // "vérifier"
    void correctionClick();     // "corriger"
    void Button1Click();        // ">": the next operation

    // ---- own operations ----
    void btvalideoperationClick();  // the own-operation panel's button

    // ---- on-screen pad ----
    void ImageclavierClick();         // the pad's picture: shows or hides the pad
    void btclavierClick(Ctl touche);  // one key of the pad
    void toucherecran(Ctl sous);      // a touch reached the window, over this control

    // ---- the voice ----
    // The speaker: off, a touch turns the voice on; on, it says the last
    // sentence again. Held down, it turns the voice off.
    void ImagevoixClick();
    void Imagevoixmaintenue();
    // The pointer rested on a control, or a finger touched it: its name is said.
    void survol(Ctl controle);

    // ---- results sheet ----
    void Image13Click();   // the worksheet picture: opens the sheet
    void btannulClick();   // "fermer"
    void Image28Click();   // the person picture: opens the first-name panel
    // The learning platform names the child: no name to type nor to pick,
    // and the person picture goes. An empty name leaves all as it was.
    void prenomplateforme(const std::string& prenom);
    void btokidentificationClick();  // the first-name panel's "ok"
    void prenomClick(std::size_t i);  // the name grid's button of the class list's name i
    void btfermerprenomsClick();      // the name grid's "fermer"
    // "prénom à chaque série": the first name is asked as each series starts.
    bool prenomachaqueserie() const { return prenomachaqueserie_; }
    void btimprimerClick(Ctl envoyeur);  // "imprimer" and "enregistrer"
    void btouvrirdossierClick();  // the save notice's "ouvrir le dossier"
    void finavisenregistrement();  // the notice of the save goes, the sheet back to its size
    void ouvrirdossierfiches();    // the results folder opened, as Alt+F9 does
    void dossierfichesinjoignable();  // nothing on this computer opened it: the child is told where it is
    // The sheet's file name; from 2 on, with " (2)", " (3)"... before ".bmp".
    std::string nomfichierfiche(int numero = 1) const;
    // The journal line for the sheet saved as fichier; empty when the journal
    // already holds this very state of that file.
    std::string lignefiche(const std::string& fichier) const;

    // ---- user events, routed as the window's keyboard convention says ----
    Livraison toucheenfoncee(const Touche& t);
    void toucherelachee(const Touche& t);
    // A key pressed or released in one of the other windows.
    void toucheailleurs(const Touche& t, bool enfoncee) { routage_.toucheailleurs(t, enfoncee); }
    void clic(Ctl controle);        // a mouse click on a control
    void cliccellule(Cel cellule);  // a mouse click on a board cell
    void focusdonne(Ctl controle);  // the user moved the focus (click, Tab)
    void textemodifie(Ctl ligne, const std::string& texte);  // an entry line was edited
    void curseurdeplace(Ctl ligne, int curseur, int ancre);   // the user moved a line's cursor
    bool peutfocus(Ctl c) const { return routage_.peutfocus(c); }
    Ctl boutonespace() const { return routage_.boutonespace(); }

    void actionner(Ctl c) override;  // the action of a control's row, mapped to its handler

    // ---- the routines of an operation, under their names ----
    void nouvelleoperation();  // the next operation on the board, rows and carry row placed
    void genereroperation();   // its operands drawn, or its typed result computed
    void afficheroperation();  // laid out on the board
    void placerchiffre();      // after a digit typed: "vérifier" earned once the answer is complete
    // The own-operation line's filter: false drops the character.
    bool saisieoperationKeyPress(unsigned char caractere) override { return saisie_.saisieoperationKeyPress(caractere); }

private:
    void choisirserie(const SorteSerie& sorte, const SerieEnseignant* enseignant);
    void quitterserie();
    void nouvelleserie(const std::string& nom);
    void poseroperationdonnee();
    void offrirrefaire();
    void demanderprenom();
    void reinitialiserserie();
    void corrigeroperation();
    void vignetteoperation();
    SerieFichee seriefichee() const;
    void ajusteralecran(const MiseAEchelle& echelle, int largeurecran, int hauteurecran);
    void changementcontrole(Ctl c, bool montre);
    void placervoix();
    std::string phraseoperation(bool egale) const;
    void direverification(bool juste);

    // The desk as the subsystems see it: a message shown is a message said.
    class BureauParlant final : public Bureau {
    public:
        BureauParlant(Bureau& b, Parole& p) : b_(b), p_(p) {}
        void repeindre() override { b_.repeindre(); }
        void copierplateau(int vignette) override { b_.copierplateau(vignette); }
        void effacervignettes() override { b_.effacervignettes(); }
        void chargermarque(int place, Marque m) override { b_.chargermarque(place, m); }
        void information(const std::string& message) override;
        bool ouvrirresultats() override { return b_.ouvrirresultats(); }
        std::string cheminresultats() override { return b_.cheminresultats(); }
        void capturerfiche() override { b_.capturerfiche(); }
        Enregistrement enregistrerfiche(const std::string& nom, bool remplacer, const std::string& ligne) override {
            return b_.enregistrerfiche(nom, remplacer, ligne);
        }
        std::string titrefichier(const std::string& titre) override { return b_.titrefichier(titre); }
        Impression imprimerfiche() override { return b_.imprimerfiche(); }
        void rapporterfiche(const RapportFiche& r) override { b_.rapporterfiche(r); }
        Horodatage maintenant() override { return b_.maintenant(); }
        std::string nommachine() override { return b_.nommachine(); }
        void quitter() override { b_.quitter(); }
        void reduire() override { b_.reduire(); }
        void apropos() override { b_.apropos(); }
        void presentation() override { b_.presentation(); }

    private:
        Bureau& b_;
        Parole& p_;
    };

    // Destinataire: the routing hands this on.
    void tapersaisieoperation(const Touche& t) override { saisie_.tapersaisieoperation(t); }
    void touchegrille(const Touche& t) override;

    Parole parole_;
    BureauParlant bureau;
    Controles controles_;
    Generateur generateur_;
    Plateau plateau_;
    Serie serie_;
    Verification verification_;
    SaisieOperation saisie_;
    Fiche fiche_;
    Pave pave_;
    Routage routage_;
    MiseAEchelle echelle_;
    Rect panneau1;  // Panel1 once fitted and centred
    Rect panneauprenoms;  // the name grid, over Panel1
    int largeur = 632, hauteur = 470;
    bool active = false;
    std::vector<SerieEnseignant> seriesenseignant_;
    // The operations of the series running, while serie_.donnees(): the
    // teacher's, or those a second chance redoes.
    std::vector<std::string> operationsdonnees_;
    std::string serierefaite_;  // the name of the series a second chance redoes
    bool quitterreserve_ = false;
    bool prenomachaqueserie_ = false;
    // The typed first name asked as a series starts: the focus it took goes
    // back where the series put it once the name is given.
    std::optional<Ctl> focusapresprenom_;
    Methode methode_ = Methode::compensation;
    bool voixclasse_ = false;  // the class file asked for the voice: the speaker shows from the start
};

}  // namespace colonnix

// The results sheet: its thumbnails, score, date and first name, the
// first-name panel, and its picture saved (with its journal line) or printed.
#pragma once

#include <array>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "base/echelle.h"
#include "base/sortes.h"
#include "base/types.h"
#include "board/cassage.h"

namespace colonnix {

class Bureau;
class Controles;

// What a thumbnail of the sheet holds, as far as the logic knows it.
struct Vignette {
    bool remplie = false;
    char marque = 0;  // 'J' or 'F'
    MarquesCassage cassage;  // the decomposition marks on the board at the check
};

// What the sheet's file name and journal line take from the series.
struct SerieFichee {
    const std::string& titre;  // the series' date and time
    const std::optional<Horodatage>& debutserie;
    const std::string& Label2;        // the series' name
    const char* mot;                  // its kind's word in the journal; "" once the series is reset
    const std::vector<std::string>& operationsjournal;
    Methode methode;  // how the class borrows in subtractions
};

class Fiche {
public:
    Fiche(Controles& controles, Bureau& bureau);

    const std::string& Labelnote() const { return note; }             // the score, "7 / 10"
    const std::string& Labeldatenometnote() const { return date; }    // the sheet's date
    const std::string& Labelprenom() const { return prenom; }         // the sheet's first name
    const std::string& Editidentification() const { return edition; } // the first-name line
    const std::array<Vignette, 10>& vignettes() const { return vignettes_; }  // Imapr1..Imapr10
    bool imageresultat() const { return image; }  // Imageresultat holds a picture of the sheet
    bool modeenregistrer() const { return enregistrer; }  // saved (true), not printed
    const Rect& placefiche() const { return place; }  // Panelimpression, left computed at each opening
    // The notice of a save: its number, counted from 1 at each save that
    // succeeds (the view keeps it shown dureeavis milliseconds from the last).
    int avisenregistrement() const { return avis; }
    int dureeavis() const { return duree; }
    void reglerdureeavis(int millisecondes) { duree = millisecondes; }

    void placesdedesign();
    void ajuster(const MiseAEchelle& echelle, int hautpanneau, bool etroit);
    void recentrer(int largeurfenetre);  // the sheet is centred as it opens

    // A new sheet: no thumbnail, no score, no date, its saves new files.
    void nouvellefiche();
    void noter(const std::string& labelnote) { note = labelnote; }
    void vignetteoperation(int place, char marque, const MarquesCassage& cassage);  // a thumbnail taken of the board

    void Image13Click(int largeurfenetre);
    void btannulClick();
    void Image28Click();
    void changerprenom(const std::string& texte);  // sets the first-name line, on one line
    void btokidentificationClick();
    // The class list: with one, the person picture opens the grid of its
    // names (Panelprenoms) in place of the typed line.
    void prendreprenoms(std::vector<std::string> liste) { prenoms_ = std::move(liste); }
    const std::vector<std::string>& prenoms() const { return prenoms_; }
    std::size_t choixprenom() const { return choix; }  // the name the keyboard is on
    void ouvrirgrille();
    void deplacerchoix(int pas, bool autour);  // by pas names; around the ends, or stopped at them
    void choisirprenom(std::size_t i);         // a name picked: the sheet's, and the grid closes
    void btfermerprenomsClick();               // closed without a name picked
    // The name given before is no longer this child's: the sheet goes back
    // to its blank line.
    void oublierprenom();
    void btimprimerClick(Ctl envoyeur, const SerieFichee& serie);
    void agrandirfiche();          // the sheet with the strip of a save's notice below it
    void finavisenregistrement();  // the notice of the save goes, the sheet back to its size
    // The results folder opened, as Alt+F9 does; false when nothing opened it.
    bool ouvrirdossierfiches();
    void dossierfichesinjoignable();  // nothing on this computer opened it: the child is told where it is

    // The file name of the sheet; from 2 on, with " (2)", " (3)"... before ".bmp".
    std::string nomfichierfiche(const std::string& titre, int numero = 1) const;
    // The journal line for the sheet saved as fichier; empty when the journal
    // already holds this very state of that file.
    std::string lignefiche(const SerieFichee& serie, const std::string& fichier) const;

private:
    void traiterfiche(const SerieFichee& serie);
    void sauverfiche(const SerieFichee& serie);

    Controles& controles;
    Bureau& bureau;
    MiseAEchelle echelle;
    std::string note, date, prenom, edition;
    std::vector<std::string> prenoms_;
    std::size_t choix = 0;
    std::array<Vignette, 10> vignettes_{};
    bool image = false, enregistrer = false;
    Rect place;
    int avis = 0;
    int duree = 6000;
    // What this sheet was saved as so far: the first name as typed with the
    // file name asked for, the file written. Saving it again replaces its
    // own file, never another one.
    std::vector<std::pair<std::string, std::string>> fichiersfiche;
    // The last line the journal took for each file written in this run.
    std::vector<std::pair<std::string, std::string>> journalisees;
};

// The messages a sheet's printing and saving may show, each once, for the
// recorded voice to hold.
std::vector<std::string> messagesfiche();

}  // namespace colonnix

// The results sheet: opening and closing it, the first name, saving and
// printing its picture.
#include "app/bureau.h"
#include "results/journal.h"
#include "results/nomfichier.h"
#include "series/exercice.h"

namespace colonnix {

namespace {

// What the sheet shows while no first name was given.
const std::string prenomvide = " prénom : _________________";

}  // namespace

void Exercice::Image13Click() {
    placefiche.left = (largeurfenetre - placefiche.width) / 2;
    Labeldatenometnote = datelongue(bureau.maintenant());
    if (Labelprenom.empty()) Labelprenom = prenomvide;
    montrer(Ctl::Panelimpression);
}

void Exercice::btannulClick() { cacher(Ctl::Panelimpression); }

void Exercice::Image28Click() {
    Editidentification.clear();
    montrer(Ctl::Panelidentification);
    focus = Ctl::Editidentification;
}

void Exercice::btokidentificationClick() {
    // An empty line keeps the name given before; the name is kept as typed.
    if (!Editidentification.empty()) Labelprenom = Editidentification;
    cacher(Ctl::Panelidentification);
    if (Labelprenom.empty()) Labelprenom = prenomvide;
}

void Exercice::btimprimerClick(Ctl envoyeur) {
    e.modeenregistrer = envoyeur == Ctl::Btenregistrerresultat ? 1 : 0;
    traiterfiche();
}

void Exercice::traiterfiche() {
    // Always a fresh picture of the sheet as it is drawn now.
    bureau.capturerfiche();
    imageresultat = true;
    if (e.modeenregistrer == 1) {
        // the sheet stays open
        const std::string fichier = bureau.enregistrerfiche(nomfichierfiche());
        if (!fichier.empty()) journaliserfiche(fichier);
    } else {
        cacher(Ctl::Panelimpression);
        bureau.imprimerfiche();
    }
}

std::string Exercice::nomfichierfiche() const {
    // The name is typed by the child: it names the file only once made safe,
    // so that the file always lands inside the results folder.
    const bool sansnom = Labelprenom.empty() || Labelprenom == prenomvide;
    const std::string fin = caption + ".bmp";
    if (sansnom) return nomfichiersur(fin);
    // A long first name is cut, never the caption: the sheets of two series
    // keep two files. The file is replaced through a temporary one named after
    // it plus 7 characters, which must fit too.
    std::string prenom = Labelprenom;
    const std::size_t place = longueurnommax - 7 > fin.size() + 1 ? longueurnommax - 7 - fin.size() - 1 : 0;
    couperaucaractere(prenom, place);
    return nomfichiersur(prenom + " " + fin);
}

void Exercice::journaliserfiche(const std::string& fichier) {
    FicheJournal fiche;
    if (debutserie) fiche.date = datejournal(*debutserie);
    if (Labelprenom != prenomvide) fiche.prenom = Labelprenom;
    fiche.serie = Label2;
    fiche.note = Labelnote;
    fiche.operations = listeoperations;
    // Saved again as it was, the sheet is already in the journal: a teacher
    // counts one line per sheet.
    const std::string sansfichier = lignejournal(fiche);
    if (sansfichier == fichejournalisee) return;
    fiche.fichier = fichier;
    if (bureau.ajouterjournal(lignejournal(fiche))) {
        fichejournalisee = sansfichier;
    } else {
        bureau.information("La fiche est enregistrée, mais elle n'a pas pu être ajoutée au journal "
                           "de la classe (" + std::string(nomjournal) + ").");
    }
}

}  // namespace colonnix

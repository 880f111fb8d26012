// The results sheet: opening and closing it, the first name, saving and
// printing its picture.
#include "app/bureau.h"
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
        bureau.enregistrerfiche(nomfichierfiche());  // the sheet stays open
    } else {
        cacher(Ctl::Panelimpression);
        bureau.imprimerfiche();
    }
}

std::string Exercice::nomfichierfiche() const {
    // The name is typed by the child: it names the file only once made safe,
    // so that the file always lands inside the results folder.
    const bool sansnom = Labelprenom.empty() || Labelprenom == prenomvide;
    const std::string nom = sansnom ? caption + ".bmp" : Labelprenom + " " + caption + ".bmp";
    return nomfichiersur(nom);
}

}  // namespace colonnix

// The results sheet: opening and closing it, the first name, saving and
// printing its picture.
#include "app/bureau.h"
#include "results/nomfichier.h"
#include "series/exercice.h"

namespace colonnix {

namespace {

// What the sheet shows while no first name was given.
const std::string prenomvide = " prénom : _________________";

const char* const messagesansimprimante = "Aucune imprimante n'est installée sur cet ordinateur.";
const char* const messageechecimpression = "La fiche n'a pas pu être imprimée.";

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

void Exercice::changerprenom(const std::string& texte) {
    // A pasted name keeps to the one line of the sheet: a line break (CR LF
    // counting as one) or a tab becomes a space, any other control character
    // goes. The UTF-8 forms of the C1 controls and of the line and paragraph
    // separators count as well.
    std::string ligne;
    ligne.reserve(texte.size());
    for (std::size_t i = 0; i < texte.size(); ++i) {
        const auto c = static_cast<unsigned char>(texte[i]);
        const auto suivant = [&](std::size_t k) {
            return i + k < texte.size() ? static_cast<unsigned char>(texte[i + k]) : 0;
        };
        if (c == '\r' && suivant(1) == '\n') continue;
        if (c == '\n' || c == '\r' || c == '\t' || c == '\v' || c == '\f') {
            ligne += ' ';
        } else if (c < 0x20 || c == 0x7f) {
            // dropped
        } else if (c == 0xC2 && suivant(1) >= 0x80 && suivant(1) <= 0x9F) {
            if (suivant(1) == 0x85) ligne += ' ';  // next line
            ++i;
        } else if (c == 0xE2 && suivant(1) == 0x80 && (suivant(2) == 0xA8 || suivant(2) == 0xA9)) {
            ligne += ' ';
            i += 2;
        } else {
            ligne += static_cast<char>(c);
        }
    }
    Editidentification = ligne;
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
        // The sheet closes once printed; when nothing came out the child is
        // told so and the sheet stays open for another try.
        switch (bureau.imprimerfiche()) {
        case Impression::imprimee: cacher(Ctl::Panelimpression); break;
        case Impression::sansimprimante: bureau.information(messagesansimprimante); break;
        case Impression::echec: bureau.information(messageechecimpression); break;
        }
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

}  // namespace colonnix

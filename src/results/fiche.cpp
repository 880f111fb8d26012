// The results sheet: opening and closing it, the first name, saving and
// printing its picture.
#include <algorithm>
#include <cstdio>
#include <iterator>

#include "exercise/bureau.h"
#include "exercise/disposition.h"
#include "exercise/exercice.h"
#include "results/journal.h"
#include "results/nomfichier.h"

namespace colonnix {

namespace {

// What the sheet shows while no first name was given.
const std::string prenomvide = " prénom : _________________";

// What the child is told when the sheet could not be saved.
struct MessageEnregistrement {
    Enregistrement cause;
    const char* texte;
};
constexpr MessageEnregistrement messagesenregistrement[] = {
    {Enregistrement::disqueplein, "La fiche n'a pas pu être enregistrée : le disque est plein."},
    {Enregistrement::dossierprotege,
     "La fiche n'a pas pu être enregistrée : on ne peut pas écrire dans le dossier RESULTATS."},
    {Enregistrement::dossierabsent,
     "La fiche n'a pas pu être enregistrée : le dossier RESULTATS n'existe pas et ne peut pas être créé."},
    {Enregistrement::erreurdisque, "La fiche n'a pas pu être enregistrée : erreur du disque."},
    {Enregistrement::accesrefuse, "La fiche n'a pas pu être enregistrée : accès refusé."},
    {Enregistrement::quota, "La fiche n'a pas pu être enregistrée : quota dépassé."},
    {Enregistrement::pris,
     "La fiche n'a pas pu être enregistrée : d'autres fichiers portent déjà tous les noms possibles."},
    {Enregistrement::echec, "La fiche n'a pas pu être enregistrée."},
};

const char* messageenregistrement(Enregistrement cause) {
    for (const auto& m : messagesenregistrement)
        if (m.cause == cause) return m.texte;
    return messagesenregistrement[std::size(messagesenregistrement) - 1].texte;
}

// Numbers tried after the plain name before the save gives up.
constexpr int numeromax = 999;

const char* const messagesansimprimante = "Aucune imprimante n'est installée sur cet ordinateur.";
const char* const messageechecimpression = "La fiche n'a pas pu être imprimée.";

// The sheet's height in design pixels while the notice of a save shows below
// its buttons: down to the foot of the design's 490 pixels of height.
constexpr int hauteurficheavis = 490;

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
        sauverfiche();  // the sheet stays open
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

void Exercice::sauverfiche() {
    // Two names may make one file name ("Léa/" and "Léa:", " Léa" and "Léa"):
    // the name as typed tells this sheet's saves apart.
    const bool sansnom = Labelprenom.empty() || Labelprenom == prenomvide;
    const std::string nom = (sansnom ? std::string{} : Labelprenom) + '\n' + nomfichierfiche();
    Enregistrement r = Enregistrement::pris;
    std::string fichier, ligne;
    const auto essayer = [&](const std::string& f, bool remplacer) {
        fichier = f;
        ligne = lignefiche(f);
        r = bureau.enregistrerfiche(f, remplacer, ligne);
    };
    // This sheet saved again under the same name replaces its own file...
    auto sien = std::find_if(fichiersfiche.begin(), fichiersfiche.end(),
                             [&](const auto& f) { return f.first == nom; });
    if (sien != fichiersfiche.end()) essayer(sien->second, true);
    // ...while a file of that name from another series, or anything that
    // is no file of ours, is left alone: the name takes a number. The
    // caption counts only minutes, so two series can share it.
    for (int n = 1; r == Enregistrement::pris && n <= numeromax; ++n) {
        const std::string essai = nomfichierfiche(n);
        if (sien != fichiersfiche.end() && essai == sien->second) continue;  // tried above
        essayer(essai, false);
    }
    if (r != Enregistrement::fait && r != Enregistrement::sansjournal) {
        bureau.information(messageenregistrement(r));
        return;
    }
    if (sien != fichiersfiche.end()) sien->second = fichier;
    else fichiersfiche.emplace_back(nom, fichier);
    // Said on the sheet, below its buttons: the picture was taken above them.
    ++avisenregistrement;
    agrandirfiche();
    montrer(Ctl::Panelenregistree);
    if (r == Enregistrement::sansjournal) {
        bureau.information("La fiche est enregistrée, mais elle n'a pas pu être ajoutée au journal "
                           "de la classe (" + std::string(nomjournal) + ").");
        return;
    }
    if (ligne.empty()) return;
    auto deja = std::find_if(journalisees.begin(), journalisees.end(),
                             [&](const auto& j) { return j.first == fichier; });
    if (deja != journalisees.end()) deja->second = ligne;
    else journalisees.emplace_back(fichier, ligne);
}

void Exercice::agrandirfiche() { placefiche.height = echelle.valeur(hauteurficheavis); }

void Exercice::finavisenregistrement() {
    if (!montre(Ctl::Panelenregistree)) return;
    cacher(Ctl::Panelenregistree);
    placefiche.height = echelle.rect(controle(Ctl::Panelimpression).place).height;
}

void Exercice::btouvrirdossierClick() { ouvrirdossierfiches(); }

void Exercice::ouvrirdossierfiches() {
    if (!bureau.ouvrirresultats()) dossierfichesinjoignable();
}

void Exercice::dossierfichesinjoignable() {
    bureau.information("Le dossier des fiches n'a pas pu être ouvert : aucun gestionnaire de fichiers ne "
                       "l'ouvre sur cet ordinateur.\nLes fiches sont enregistrées dans le dossier\n" +
                       bureau.cheminresultats());
}

std::string Exercice::nomfichierfiche(int numero) const {
    // The name is typed by the child: it names the file only once made safe,
    // so that the file always lands inside the results folder.
    const bool sansnom = Labelprenom.empty() || Labelprenom == prenomvide;
    const std::string fin = caption + (numero > 1 ? " (" + std::to_string(numero) + ")" : std::string{}) + ".bmp";
    if (sansnom) return nomfichiersur(fin);
    // A long first name is cut, never the caption: the sheets of two series
    // keep two files. The file is replaced through a temporary one named after
    // it plus 7 characters, which must fit too.
    std::string prenom = Labelprenom;
    const std::size_t place = longueurnommax - 7 > fin.size() + 1 ? longueurnommax - 7 - fin.size() - 1 : 0;
    couperaucaractere(prenom, place);
    return nomfichiersur(prenom + " " + fin);
}

std::string Exercice::lignefiche(const std::string& fichier) const {
    FicheJournal fiche;
    if (debutserie) fiche.date = datejournal(*debutserie);
    if (Labelprenom != prenomvide) fiche.prenom = Labelprenom;
    fiche.serie = seriepropre(Label2);
    fiche.sorte = sorteserie(Label2);
    fiche.note = Labelnote;
    // The note's two numbers, as the sheet shows them.
    int justes = 0, faites = 0;
    char barre = 0;
    if (std::sscanf(Labelnote.c_str(), "%d %c %d", &justes, &barre, &faites) == 3 && barre == '/') {
        fiche.justes = justes;
        fiche.faites = faites;
    }
    fiche.operations = operationsjournal;
    fiche.fichier = fichier;
    std::string ligne = lignejournal(fiche);
    // A file written again as it was is already in the journal, whatever
    // was saved in between: a teacher counts one line per sheet. Each new
    // file gets its own line, even when all else is alike.
    auto deja = std::find_if(journalisees.begin(), journalisees.end(),
                             [&](const auto& j) { return j.first == fichier; });
    if (deja != journalisees.end() && deja->second == ligne) return {};
    return ligne;
}

}  // namespace colonnix

// The results sheet: opening and closing it, the first name, saving and
// printing its picture.
#include "results/fiche.h"

#include <algorithm>
#include <cstdio>
#include <iterator>

#include "base/bureau.h"
#include "base/disposition.h"
#include "base/controles.h"
#include "results/journal.h"
#include "results/nomfichier.h"
#include "results/plateforme.h"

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
    {Enregistrement::occupe,
     "La fiche n'a pas pu être enregistrée : un autre ordinateur occupe le dossier RESULTATS. "
     "Attends un moment, puis clique encore sur « enregistrer »."},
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

Fiche::Fiche(Controles& c, Bureau& b) : controles(c), bureau(b) { placesdedesign(); }

void Fiche::placesdedesign() { place = controle(Ctl::Panelimpression).place; }

void Fiche::ajuster(const MiseAEchelle& ech, int hautpanneau, bool etroit) {
    echelle = ech;
    place = ech.rect(place);
    // On a narrow screen the sheet keeps to the exercise panel's height.
    if (etroit) place.haut = hautpanneau;
}

void Fiche::recentrer(int largeurfenetre) { place.gauche = (largeurfenetre - place.largeur) / 2; }

void Fiche::nouvellefiche() {
    bureau.effacervignettes();
    vignettes_ = {};
    fichiersfiche.clear();  // a new sheet: its saves are new files
    controles.cacher(Ctl::Panelimpression);
    image = false;
    date.clear();
    note.clear();
}

void Fiche::vignetteoperation(int n, char marque, const MarquesCassage& cassage) {
    if (n < 0 || n > 9) return;
    bureau.copierplateau(n);
    vignettes_[static_cast<std::size_t>(n)] = {true, marque, cassage};
}

void Fiche::Image13Click(int largeurfenetre) {
    recentrer(largeurfenetre);
    date = datelongue(bureau.maintenant());
    if (prenom.empty()) prenom = prenomvide;
    controles.montrer(Ctl::Panelimpression);
}

void Fiche::btannulClick() { controles.cacher(Ctl::Panelimpression); }

void Fiche::Image28Click() {
    if (impose_) return;
    if (!prenoms_.empty()) {
        ouvrirgrille();
        return;
    }
    edition.clear();
    controles.montrer(Ctl::Panelidentification);
    controles.donnerfocus(Ctl::Editidentification);
}

void Fiche::changerprenom(const std::string& texte) {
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
    // Bounded as the line bounds what is typed, counted in characters: the
    // bytes that continue a UTF-8 character do not count.
    const int longueurmax = controle(Ctl::Editidentification).longueurmax;
    int caracteres = 0;
    for (std::size_t i = 0; longueurmax > 0 && i < ligne.size(); ++i) {
        if ((static_cast<unsigned char>(ligne[i]) & 0xC0) == 0x80) continue;
        if (++caracteres > longueurmax) {
            ligne.resize(i);
            break;
        }
    }
    edition = ligne;
}

void Fiche::btokidentificationClick() {
    // An empty line keeps the name given before; the name is kept as typed.
    if (!edition.empty()) prenom = edition;
    controles.cacher(Ctl::Panelidentification);
    if (prenom.empty()) prenom = prenomvide;
}

void Fiche::ouvrirgrille() {
    // The keyboard starts on the name the sheet has, so that Enter keeps it.
    const auto it = std::find(prenoms_.begin(), prenoms_.end(), prenom);
    choix = it == prenoms_.end() ? 0 : static_cast<std::size_t>(it - prenoms_.begin());
    controles.montrer(Ctl::Panelprenoms);
}

void Fiche::deplacerchoix(int pas, bool autour) {
    if (prenoms_.empty()) return;
    const auto n = static_cast<long>(prenoms_.size());
    long i = static_cast<long>(choix) + pas;
    if (autour)
        i = (i % n + n) % n;
    else if (i < 0 || i >= n)
        return;
    choix = static_cast<std::size_t>(i);
}

void Fiche::choisirprenom(std::size_t i) {
    if (i >= prenoms_.size() || !controles.montre(Ctl::Panelprenoms)) return;
    prenom = prenoms_[i];
    choix = i;
    controles.cacher(Ctl::Panelprenoms);
}

void Fiche::btfermerprenomsClick() {
    controles.cacher(Ctl::Panelprenoms);
    if (prenom.empty()) prenom = prenomvide;
}

void Fiche::oublierprenom() {
    if (!impose_) prenom = prenomvide;
}

void Fiche::imposerprenom(const std::string& nom) {
    // Cleaned and bounded as a typed one: it names the file as well.
    changerprenom(nom);
    if (edition.empty()) return;
    prenom = edition;
    edition.clear();
    impose_ = true;
}

void Fiche::btimprimerClick(Ctl envoyeur, const SerieFichee& serie) {
    enregistrer = envoyeur == Ctl::Btenregistrerresultat;
    traiterfiche(serie);
}

void Fiche::traiterfiche(const SerieFichee& serie) {
    // Always a fresh picture of the sheet as it is drawn now.
    bureau.capturerfiche();
    image = true;
    if (enregistrer) {
        sauverfiche(serie);  // the sheet stays open
    } else {
        // The sheet closes once printed; when nothing came out the child is
        // told so and the sheet stays open for another try.
        switch (bureau.imprimerfiche()) {
        case Impression::imprimee: controles.cacher(Ctl::Panelimpression); break;
        case Impression::sansimprimante: bureau.information(messagesansimprimante); break;
        case Impression::echec: bureau.information(messageechecimpression); break;
        }
    }
}

void Fiche::sauverfiche(const SerieFichee& serie) {
    // Two names may make one file name ("Léa/" and "Léa:", " Léa" and "Léa"):
    // the name as typed tells this sheet's saves apart.
    const bool sansnom = prenom.empty() || prenom == prenomvide;
    const std::string nom = (sansnom ? std::string{} : prenom) + '\n' + nomfichierfiche(serie.titre);
    Enregistrement r = Enregistrement::pris;
    std::string fichier, ligne;
    const auto essayer = [&](const std::string& f, bool remplacer) {
        fichier = f;
        ligne = lignefiche(serie, f);
        r = bureau.enregistrerfiche(f, remplacer, ligne);
    };
    // This sheet saved again under the same name replaces its own file...
    auto sien = std::find_if(fichiersfiche.begin(), fichiersfiche.end(),
                             [&](const auto& f) { return f.first == nom; });
    if (sien != fichiersfiche.end()) essayer(sien->second, true);
    // ...while a file of that name from another series, or anything that
    // is no file of ours, is left alone: the name takes a number. The
    // title counts only minutes, so two series can share it.
    for (int n = 1; r == Enregistrement::pris && n <= numeromax; ++n) {
        const std::string essai = nomfichierfiche(serie.titre, n);
        if (sien != fichiersfiche.end() && essai == sien->second) continue;  // tried above
        essayer(essai, false);
    }
    if (r != Enregistrement::fait && r != Enregistrement::sansjournal) {
        bureau.information(messageenregistrement(r));
        return;
    }
    if (sien != fichiersfiche.end()) sien->second = fichier;
    else fichiersfiche.emplace_back(nom, fichier);
    // Every save, the same sheet's again too: the platform keeps the last.
    bureau.rapporterfiche(rapportfiche(fichejournal(serie, fichier)));
    // Said on the sheet, below its buttons: the picture was taken above them.
    ++avis;
    agrandirfiche();
    controles.montrer(Ctl::Panelenregistree);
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

void Fiche::agrandirfiche() { place.hauteur = echelle.valeur(hauteurficheavis); }

void Fiche::finavisenregistrement() {
    if (!controles.montre(Ctl::Panelenregistree)) return;
    controles.cacher(Ctl::Panelenregistree);
    place.hauteur = echelle.rect(controle(Ctl::Panelimpression).place).hauteur;
}

bool Fiche::ouvrirdossierfiches() {
    if (bureau.ouvrirresultats()) return true;
    dossierfichesinjoignable();
    return false;
}

void Fiche::dossierfichesinjoignable() {
    bureau.information("Le dossier des fiches n'a pas pu être ouvert : aucun gestionnaire de fichiers ne "
                       "l'ouvre sur cet ordinateur.\nLes fiches sont enregistrées dans le dossier\n" +
                       bureau.cheminresultats());
}

std::string Fiche::nomfichierfiche(const std::string& titre, int numero) const {
    // The name is typed by the child: it names the file only once made safe,
    // so that the file always lands inside the results folder.
    const bool sansnom = prenom.empty() || prenom == prenomvide;
    const std::string fin =
        bureau.titrefichier(titre) + (numero > 1 ? " (" + std::to_string(numero) + ")" : std::string{}) + ".bmp";
    if (sansnom) return nomfichiersur(fin);
    // A long first name is cut, never the title: the sheets of two series
    // keep two files. Seven bytes stay unused, as when the file was replaced
    // through a temporary one named after it plus 7 characters: a long first
    // name still gives the name it always gave.
    std::string coupe = prenom;
    const std::size_t reste = longueurnommax - 7 > fin.size() + 1 ? longueurnommax - 7 - fin.size() - 1 : 0;
    couperaucaractere(coupe, reste);
    return nomfichiersur(coupe + " " + fin);
}

FicheJournal Fiche::fichejournal(const SerieFichee& serie, const std::string& fichier) const {
    FicheJournal fiche;
    if (serie.debutserie) fiche.date = datejournal(*serie.debutserie);
    if (prenom != prenomvide) fiche.prenom = prenom;
    fiche.serie = seriepropre(serie.Label2);
    fiche.sorte = serie.mot;
    fiche.note = note;
    // The note's two numbers, as the sheet shows them.
    int justes = 0, faites = 0;
    char barre = 0;
    if (std::sscanf(note.c_str(), "%d %c %d", &justes, &barre, &faites) == 3 && barre == '/') {
        fiche.justes = justes;
        fiche.faites = faites;
    }
    fiche.operations = serie.operationsjournal;
    fiche.fichier = fichier;
    fiche.machine = bureau.nommachine();
    // The method is told for a series of subtractions only: a generated
    // kind's, or own or teacher's operations holding one.
    const bool soustractions =
        std::any_of(sortes().begin(), sortes().end(),
                    [&](const SorteSerie& s) { return s.soustraction && fiche.sorte == s.mot; }) ||
        std::any_of(fiche.operations.begin(), fiche.operations.end(),
                    [](const std::string& o) { return soustractionjournal(o); });
    if (soustractions) fiche.methode = serie.methode;
    return fiche;
}

std::string Fiche::lignefiche(const SerieFichee& serie, const std::string& fichier) const {
    std::string ligne = lignejournal(fichejournal(serie, fichier));
    // A file written again as it was is already in the journal, whatever
    // was saved in between: a teacher counts one line per sheet. Each new
    // file gets its own line, even when all else is alike.
    auto deja = std::find_if(journalisees.begin(), journalisees.end(),
                             [&](const auto& j) { return j.first == fichier; });
    if (deja != journalisees.end() && deja->second == ligne) return {};
    return ligne;
}

std::vector<std::string> messagesfiche() {
    std::vector<std::string> m{messagesansimprimante, messageechecimpression};
    for (const MessageEnregistrement& e : messagesenregistrement) m.push_back(e.texte);
    return m;
}

}  // namespace colonnix

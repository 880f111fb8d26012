// The window's handlers, each sequencing the steps of the subsystems it
// concerns, in the order the behaviour runs: start-up, series, the operation
// and its answer, the check and the correction, own operations, the pad, the
// results sheet, and the routing of user events.
#include "exercise/exercice.h"

#include <algorithm>
#include <utility>

#include "base/bureau.h"
#include "base/chiffres.h"
#include "base/disposition.h"
#include "base/paroles.h"
#include "results/journal.h"

namespace colonnix {

Exercice::Exercice(Bureau& b, Hasard& h, Voix* voix, Silence sansvoix)
    : parole_(voix, sansvoix),
      bureau(b, parole_),
      generateur_(h),
      plateau_(controles_),
      serie_(bureau),
      saisie_(bureau),
      fiche_(controles_, bureau),
      pave_(controles_),
      routage_(controles_, *this) {
    panneau1 = controle(Ctl::Panel1).place;
    controles_.apreschangement = [this](Ctl c, bool montre) { changementcontrole(c, montre); };
}

void Exercice::changementcontrole(Ctl c, bool montre) {
    // The pad's column lies beside the sheet and the name panel: the pad gives way to them.
    if (c == Ctl::Panelimpression || c == Ctl::Panelidentification) pave_.placerclavier();
    // The notice of a save belongs to the sheet shown.
    if (c == Ctl::Panelimpression && !montre && controles_.montre(Ctl::Panelenregistree)) fiche_.finavisenregistrement();
}

EtatExercice Exercice::etat() const {
    const Operation& op = generateur_.operation();
    EtatExercice e;
    e.sorte = serie_.sorte();
    e.depop = serie_.commencee();
    e.soustraction = op.soustraction;
    e.retenuemoinsok = plateau_.marquesmoinspermises();
    e.modeperso = serie_.modeperso();
    e.choixserie = serie_.choixpossible();
    e.nbop = serie_.nbop();
    e.nbjustes = serie_.nbjustes();
    e.dernierjuste = serie_.dernierjuste();
    e.egalitevue = generateur_.egalitevue();
    e.zerovu = generateur_.zerovu();
    e.nblignes = op.nblignes;
    e.nombre1 = op.nombre1;
    e.nombre2 = op.nombre2;
    e.nombre3 = op.nombre3;
    e.resultatattendu = op.resultatattendu;
    e.resultatsaisi = verification_.resultatsaisi();
    e.saisie1 = saisie_.saisie1();
    e.saisie2 = saisie_.saisie2();
    e.saisie3 = saisie_.saisie3();
    e.chiffretape = plateau_.chiffretape();
    e.nbchiffres = saisie_.nbchiffres();
    e.gogo = verification_.gogo();
    e.veri = verification_.veri();
    e.suite = verification_.suite();
    e.justefige = verification_.justefige();
    e.modeenregistrer = fiche_.modeenregistrer();
    return e;
}

// The order of the tests matters: the own-operation line shows over a checked
// operation, and a finished series is a checked one whose board stays open for
// the tenth correction. A cancel leaves veri as it was: after a series
// cancelled with its answer complete, the next first operation reads as a
// correction until its first digit, and takes digits as one.
EtatFenetre Exercice::etatfenetre() const {
    const bool gogo = verification_.gogo(), veri = verification_.veri(), suite = verification_.suite();
    const int nbop = serie_.nbop();
    if (!serie_.commencee())
        return serie_.choixpossible() && gogo && nbop == 0 ? EtatFenetre::sansserie : EtatFenetre::incoherente;
    if (serie_.modeperso() && gogo && montre(Ctl::Panel3)) return EtatFenetre::saisieperso;
    if (serie_.finie() && !gogo && serie_.choixpossible() && suite) return EtatFenetre::seriefinie;
    if (gogo && suite && !veri) return EtatFenetre::verifiee;
    if (!gogo && veri) return montre(Ctl::verif) ? EtatFenetre::reponsecomplete : EtatFenetre::correction;
    if (!gogo && !veri) return EtatFenetre::attentereponse;
    return EtatFenetre::incoherente;
}

const char* nometat(EtatFenetre etat) {
    switch (etat) {
    case EtatFenetre::sansserie: return "sansserie";
    case EtatFenetre::attentereponse: return "attentereponse";
    case EtatFenetre::reponsecomplete: return "reponsecomplete";
    case EtatFenetre::verifiee: return "verifiee";
    case EtatFenetre::correction: return "correction";
    case EtatFenetre::saisieperso: return "saisieperso";
    case EtatFenetre::seriefinie: return "seriefinie";
    case EtatFenetre::incoherente: break;
    }
    return "incoherente";
}

const Rect* Exercice::placede(Ctl c) const {
    switch (c) {
    case Ctl::Panel1: return &panneau1;
    case Ctl::Panelprenoms: return &panneauprenoms;
    case Ctl::Panelimpression: return &fiche_.placefiche();
    case Ctl::Shape1: return &plateau_.regle();
    case Ctl::Labeljustefaux: case Ctl::Shapejustefaux: return &plateau_.placemarque();
    case Ctl::Image28: return &pave_.placeimage28();
    case Ctl::Imageclavier: return &pave_.placeimageclavier();
    case Ctl::Imagevoix: return &pave_.placeimagevoix();
    default: return nullptr;
    }
}

const std::string* Exercice::textede(Ctl c) const {
    switch (c) {
    case Ctl::Label2: return &serie_.Label2();
    case Ctl::Labeljustefaux: return &plateau_.marque();
    case Ctl::Labelprenom: return &fiche_.Labelprenom();
    case Ctl::Labeldatenometnote: return &fiche_.Labeldatenometnote();
    case Ctl::Labelnote: return &fiche_.Labelnote();
    case Ctl::saisieoperation: return &saisie_.saisieoperation();
    case Ctl::Editidentification: return &fiche_.Editidentification();
    case Ctl::Labelserierefaite: return &serierefaite_;
    default: return nullptr;
    }
}

void Exercice::actionner(Ctl c) {
    switch (controle(c).clic) {
    case Action::aucune: return;
    case Action::choisirserie: return Button2Click(c);
    case Action::annulerserie: return Button6Click();
    case Action::verifier: return verifClick();
    case Action::suivante: return Button1Click();
    case Action::corriger: return correctionClick();
    case Action::valideroperation: return btvalideoperationClick();
    case Action::touchepave: return btclavierClick(c);
    case Action::montrerpave: return ImageclavierClick();
    case Action::ouvrirfiche: return Image13Click();
    case Action::fermerfiche: return btannulClick();
    case Action::demanderprenom: return Image28Click();
    case Action::validerprenom: return btokidentificationClick();
    case Action::imprimer: return btimprimerClick(c);
    case Action::ouvrirdossier: return btouvrirdossierClick();
    case Action::apropos: return XiButton1Click();
    case Action::quitter: return XiButton2Click();
    case Action::presentation: return XiButton3Click();
    case Action::reduire: return XiButton4Click();
    case Action::fermerprenoms: return btfermerprenomsClick();
    case Action::voix: return ImagevoixClick();
    case Action::refaire: return btrefaireClick();
    }
}

// ---- start-up and the window's commands ----

void Exercice::FormCreate(const MiseAEchelle& ech, int largeurecran, int hauteurecran) {
    ajusteralecran(ech, largeurecran, hauteurecran);
    controles_.donnerfocus(Ctl::Button6);
    // The mark pictures and the results folder are the desktop's business,
    // written by the view before the window shows.
}

void Exercice::FormResize(const MiseAEchelle& ech, int largeurecran, int hauteurecran) {
    // From the design places again, so that nothing drifts however often the
    // size changes; then what the handlers moved is moved again as they did.
    plateau_.placesdedesign();
    fiche_.placesdedesign();
    pave_.placesdedesign();
    panneau1 = controle(Ctl::Panel1).place;
    ajusteralecran(ech, largeurecran, hauteurecran);
    if (montre(Ctl::Panelenregistree)) fiche_.agrandirfiche();
    const std::uint8_t lignes = generateur_.operation().nblignes;
    if (lignes == 2 || lignes == 3) plateau_.placerretenues(lignes == 3);
    if (!plateau_.vide(Cel::signe)) {
        plateau_.placersigne();
        plateau_.placerregle();
    }
    if (montre(Ctl::Panelimpression)) fiche_.recentrer(largeur);
}

void Exercice::ajusteralecran(const MiseAEchelle& ech, int largeurecran, int hauteurecran) {
    // Fit the layout to the screen and centre the exercise panel.
    echelle_ = ech;
    plateau_.ajuster(ech);
    pave_.ajuster(ech);
    panneau1 = ech.rect(panneau1);
    largeur = largeurecran;
    hauteur = hauteurecran;
    panneau1.gauche = gauchepanneau(largeurecran, panneau1.largeur);
    panneau1.haut = 0;
    panneau1.hauteur = hauteurecran;
    const bool etroit = ecranetroit(largeurecran, hauteurecran);
    if (etroit) {
        // Scaled to the width, the panel keeps its 490 design pixels of
        // height, centred over the window's background; so does the sheet.
        panneau1.hauteur = std::min(hauteurecran, ech.valeur(490));
        panneau1.haut = (hauteurecran - panneau1.hauteur) / 2;
    }
    fiche_.ajuster(ech, panneau1.haut, etroit);
    // The grid lies on the window, where it covers the sheet too, but is
    // placed and scaled as a child of Panel1.
    const Rect grille = ech.rect(controle(Ctl::Panelprenoms).place);
    panneauprenoms = {panneau1.gauche + grille.gauche, panneau1.haut + grille.haut, grille.largeur, grille.hauteur};
}

void Exercice::FormActivate() {
    // Only the first activation gives these their start values: closing the
    // about window or an information box activates the window again.
    if (active) return;
    active = true;
    verification_.fermer();
    generateur_.fixersoustraction(false);
}

void Exercice::XiButton1Click() { bureau.apropos(); }
void Exercice::XiButton2Click() {
    // Q and Escape come here too: in a kiosk only the teacher ends the program.
    if (quitterreserve_) return;
    parole_.taire();
    bureau.quitter();
}

void Exercice::quitterenseignant() {
    parole_.taire();
    bureau.quitter();
}

void Exercice::appliquerclasse(const Classe& classe) {
    for (const SorteSerie& r : sortes())
        if (std::find(classe.sortes.begin(), classe.sortes.end(), r.sorte) == classe.sortes.end())
            controles_.cacher(r.bouton);
    seriesenseignant_ = classe.series;
    // A series of more than ten would run past the strip; the reader keeps to ten.
    for (SerieEnseignant& s : seriesenseignant_)
        if (s.operations.size() > operationsparserie) s.operations.resize(operationsparserie);
    std::erase_if(seriesenseignant_, [](const SerieEnseignant& s) { return s.operations.empty(); });
    quitterreserve_ = classe.quitterreserve;
    fiche_.prendreprenoms(classe.prenoms);
    prenomachaqueserie_ = classe.prenomachaqueserie;
    methode_ = classe.methode;
    plateau_.choisirmethode(methode_);
    if (quitterreserve_) controles_.cacher(Ctl::XiButton2);
    // As if the screen had been touched: the pad, and the pictures' captions.
    if (classe.pavedemarrage) pave_.toucherecran(Ctl::aucun);
    voixclasse_ = classe.voix;
    if (voixclasse_) parole_.activer(true);
    placervoix();
}
void Exercice::XiButton3Click() { bureau.presentation(); }
void Exercice::XiButton4Click() { bureau.reduire(); }

// ---- series ----

void Exercice::Button2Click(Ctl bouton) {
    if (const SorteSerie* sorte = sortedebouton(bouton)) choisirserie(*sorte, nullptr);
}

void Exercice::serieenseignantClick(std::size_t i) {
    if (i < seriesenseignant_.size()) choisirserie(sortede(Sorte::perso), &seriesenseignant_[i]);
}

void Exercice::choisirserie(const SorteSerie& sorte, const SerieEnseignant* enseignant) {
    const bool perso = sorte.tirage == Tirage::tapee;
    const bool tapee = perso && enseignant == nullptr;  // the child types the operations

    // A running series keeps its buttons locked; the click only drops the focus.
    if (!serie_.choixpossible()) {
        controles_.donnerfocus(Ctl::aucun);
        return;
    }
    quitterserie();

    // Buttons free in a series begun and not finished: its last operation has
    // been reopened for correction, so no series may start. (A series of one
    // operation is then back at nbop 0.)
    const bool commence = (serie_.nbop() == 0 && !serie_.commencee()) || serie_.finie();
    if (commence) {
        nouvelleserie(enseignant ? enseignant->nom : sorte.legende);
        if (enseignant) {
            operationsdonnees_ = enseignant->operations;
            serie_.commencerenseignant(static_cast<std::uint8_t>(enseignant->operations.size()));
        } else {
            serie_.commencer(sorte.sorte);
        }
        generateur_.commencerserie(sorte);
        plateau_.permettremarquesmoins(sorte.marquesmoins);
        if (enseignant) {
            poseroperationdonnee();
        } else if (perso) {
            // The first operation comes when the child validates it.
            saisie_.nouvelleligne();
            controles_.montrer(Ctl::Panel3);
            controles_.donnerfocus(Ctl::saisieoperation);
        } else {
            nouvelleoperation();
        }
        // The series' name first, so that a child who cannot read hears what was chosen.
        const std::string nom = enseignant ? enseignant->nom : paroles::nom(sorte.bouton);
        const std::string operation = tapee        ? controle(Ctl::Label4).legende
                                      : enseignant ? parole_.derniere()
                                                   : phraseoperation(false);
        parole_.dire(nom + ". " + operation + ".");
    }

    if (!tapee) controles_.donnerfocus(Ctl::aucun);
    // The own-operation series is stamped too, so that its results sheet gets
    // a file name of its own instead of overwriting the previous series' sheet.
    serie_.horodater(serie_.enseignant() ? serie_.Label2() : std::string{});
    offrirrefaire();
    if (commence && prenomachaqueserie_ && !fiche_.prenomimpose()) demanderprenom();
}

// The series on the board, finished or not, lets go of the board.
void Exercice::quitterserie() {
    plateau_.redresserdizaines();
    serie_.finirperso();
    serie_.oublierderniere();
    plateau_.permettremarquesmoins(false);
}

// A series starts on a sheet of its own, the finished one reset first.
void Exercice::nouvelleserie(const std::string& nom) {
    if (serie_.finie()) {
        generateur_.oublierpaires();
        reinitialiserserie();
        serie_.oublierjustes();
        controles_.cacher(Ctl::Panel4);
    }
    if (!serie_.commencee()) {
        fiche_.nouvellefiche();
        serie_.nommer(nom);
        controles_.montrer(Ctl::Shapecorriger1);
        controles_.montrer(Ctl::Shapecorriger2);
        controles_.cacher(Ctl::correction);
    }
}

// Before the first operation is worked: the grid, or the typed line, lies
// over the board and takes the keys until it is closed. Closed without a name,
// the sheet keeps its blank line rather than the child's before.
void Exercice::demanderprenom() {
    fiche_.oublierprenom();
    const Ctl focus = controles_.focus();
    fiche_.Image28Click();
    if (montre(Ctl::Panelidentification)) focusapresprenom_ = focus;
}

// The next operation of the list laid out as if the child had typed and
// validated it, the entry line never opened.
void Exercice::poseroperationdonnee() {
    const std::vector<std::string>& operations = operationsdonnees_;
    if (serie_.nbop() >= operations.size()) return;
    const Validation v = saisie_.prendreoperation(operations[serie_.nbop()]);
    if (v.soustraction >= 0) generateur_.fixersoustraction(v.soustraction == 1);
    // The class file's reader let through only operations the rules accept.
    if (!v.acceptee) return;
    plateau_.permettremarquesmoins(v.emprunt);
    nouvelleoperation();
    plateau_.cacherretenuesmoins();
    parole_.dire(phraseoperation(operations[serie_.nbop()].find('=') != std::string::npos));
}

void Exercice::reinitialiserserie() {
    serie_.reinitialiserserie();
    saisie_.changersaisieoperation("");
    saisie_.effacertapees();
    verification_.effacerjournal();
    verification_.fermer();
}

void Exercice::Button6Click() {
    parole_.taire();
    serie_.annuler();
    controles_.cacher(Ctl::Panel3);
    reinitialiserserie();
    serie_.oublierjustes();
    controles_.cacher(Ctl::Panel4);
    plateau_.vider();
    controles_.cacher(Ctl::verif);
    controles_.cacher(Ctl::correction);
    controles_.cacher(Ctl::Button1);
    fiche_.nouvellefiche();
    offrirrefaire();
}

void Exercice::btrefaireClick() {
    if (!effectif(Ctl::btrefaire)) return;  // the letter R reaches here with the sheet closed too
    std::vector<std::string> fausses = verification_.operationsfausses();
    if (fausses.empty() || !serie_.finie()) return;
    // A second chance at a second chance is still named after the first series.
    const std::string redoublee = serie_.refaite() ? serierefaite_ : seriepropre(serie_.Label2());

    // As a series button after a finished series, the same child going on:
    // the first name stays, even where it is asked at each series.
    quitterserie();
    nouvelleserie(prefixerefaire + redoublee);
    serierefaite_ = redoublee;
    operationsdonnees_ = std::move(fausses);
    serie_.commencerrefaire(static_cast<std::uint8_t>(operationsdonnees_.size()));
    poseroperationdonnee();
    parole_.dire(serie_.Label2() + ". " + parole_.derniere() + ".");
    controles_.donnerfocus(Ctl::aucun);
    serie_.horodater(nomrefaire);
    offrirrefaire();
}

// The button shows on the sheet of a finished series with a wrong answer
// left; a second chance's sheet says what it redoes.
void Exercice::offrirrefaire() {
    const bool fausses = serie_.commencee() && serie_.finie() && serie_.nbjustes() < serie_.longueur();
    controles_.montrer(Ctl::btrefaire, fausses);
    const bool refaite = serie_.commencee() && serie_.refaite();
    controles_.montrer(Ctl::Labelrefaire, refaite);
    controles_.montrer(Ctl::Labelserierefaite, refaite);
}

// ---- the operation and its answer ----

void Exercice::nouvelleoperation() {
    const bool troislignes = generateur_.tirerlignes(serie_.modeperso(), !saisie_.saisie1().empty());
    if (verification_.gogo() && serie_.nbop() <= 10) {
        plateau_.preparer(troislignes);
        generateur_.poserlignes(troislignes);
        verification_.ouvrir();
    }
    // Whatever answer was frozen on the board is about to be replaced.
    verification_.defiger();

    genereroperation();
    afficheroperation();
    plateau_.placerregle();
}

void Exercice::genereroperation() {
    plateau_.viderresultat();
    generateur_.genereroperation(serie_.ligne(), serie_.modeperso(), saisie_.tapees(), methode_);
}

void Exercice::afficheroperation() {
    generateur_.prendretapees(saisie_.tapees());
    const Operation& op = generateur_.operation();
    plateau_.afficheroperation(op.ca1, op.ca2, op.ca3, op.soustraction, op.resultatattendu);
}

void Exercice::FormKeyDown(const Touche& t) {
    if (t.code == CodeTouche::f9 && t.alt && !t.shift && !t.ctrl) ouvrirdossierfiches();

    if (t.code == CodeTouche::entree) {
        if (montre(Ctl::Panelidentification)) {
            btokidentificationClick();
            return;
        }
        if (montre(Ctl::Panel3) && saisie_.nbchiffres() > 80) {
            btvalideoperationClick();
            return;
        }
        if (montre(Ctl::verif)) {
            const std::uint8_t avant = serie_.nbop();
            verifClick();
            if (montre(Ctl::correction)) controles_.donnerfocus(Ctl::correction);
            // The key that made the check leaves the board as the check
            // coloured it: after the tenth one the board is open again, and its
            // highlight would whiten a wrong answer and its white tens digit.
            if (serie_.nbop() != avant) return;
        }
    }

    // With no correction token left, or after a right tenth answer, the board
    // keeps what it shows.
    if (!montre(Ctl::Shapecorriger2) || serie_.dernierjuste()) return;

    if (t.code == CodeTouche::retour) {
        // A right answer stays as it was checked.
        if (verification_.justefige()) return;
        plateau_.effacerdernier();
    }

    if (montre(Ctl::Panelidentification) || verification_.gogo()) return;

    if (t.code == CodeTouche::chiffre && t.valeur >= 0 && t.valeur <= 9) {
        plateau_.placerchiffre(static_cast<std::uint8_t>(t.valeur));
        placerchiffre();
    }
    if (!generateur_.operation().soustraction) plateau_.activerretenues();
    plateau_.casesuivante(generateur_.operation().resultatattendu);
}

void Exercice::placerchiffre() {
    verification_.completer(false);
    // Once the tenth check is made the board may still take digits (while the
    // tenth answer can be corrected), but there is nothing left to check.
    if (!serie_.commencee() || serie_.finie()) return;
    if (plateau_.reponsecomplete(generateur_.operation().resultatattendu)) {
        verification_.completer(true);
        controles_.montrer(Ctl::verif);
    }
}

void Exercice::FormKeyUp(const Touche& t) {
    if (t.code == CodeTouche::entree && montre(Ctl::correction)) corrigeroperation();
}

void Exercice::u2Click(Cel cellule) { plateau_.u2Click(cellule); }

// ---- the check, the correction and moving on ----

void Exercice::verifClick() {
    controles_.donnerfocus(Ctl::aucun);
    if (!verification_.veri()) return;
    controles_.cacher(Ctl::Panelimpression);
    plateau_.neutraliserresultat();
    if (plateau_.vide(Cel::ut)) return;

    const std::int32_t lu = plateau_.resultatlu();
    const bool juste = lu == generateur_.operation().resultatattendu;

    // The mark shows only in the thumbnail, taken while it is on screen. The
    // score counts this check.
    controles_.montrer(Ctl::Labeljustefaux);
    controles_.montrer(Ctl::Shapejustefaux);
    plateau_.marquer(juste);
    fiche_.noter(std::to_string(serie_.nbjustes() + (juste ? 1 : 0)) + " / " + std::to_string(serie_.nbop() + 1));
    bureau.repeindre();
    vignetteoperation();
    controles_.cacher(Ctl::Labeljustefaux);
    controles_.cacher(Ctl::Shapejustefaux);

    plateau_.colorierresultat(juste);
    controles_.cacher(Ctl::verif);
    controles_.montrer(Ctl::Button1);
    if (juste) {
        serie_.compterjuste();
        controles_.donnerfocus(Ctl::Button1);
    } else {
        if (montre(Ctl::Shapecorriger1))
            controles_.cacher(Ctl::Shapecorriger1);
        else
            controles_.cacher(Ctl::Shapecorriger2);
        controles_.cacher(Ctl::correction);
        if (montre(Ctl::Shapecorriger2)) {
            controles_.montrer(Ctl::correction);
            controles_.donnerfocus(Ctl::correction);
        } else {
            controles_.donnerfocus(Ctl::aucun);
        }
    }
    verification_.verifier(lu, juste);
    serie_.marqueprogression(juste);

    if (verification_.journaliser(juste, generateur_.operation()) && serie_.finie()) {
        // the series is over: a new one may start
        verification_.ouvrir();
        serie_.finir();
        if (serie_.nbjustes() == serie_.longueur()) controles_.montrer(Ctl::Panel4);
        controles_.cacher(Ctl::Button1);
        offrirrefaire();
    }
    direverification(juste);
}

void Exercice::direverification(bool juste) {
    if (montre(Ctl::Panel4) && juste)
        parole_.dire(paroles::coupe);
    else if (juste)
        parole_.dire(paroles::juste);
    else if (montre(Ctl::correction))
        parole_.dire(paroles::fauxcorriger);
    else
        parole_.dire(paroles::resultat(generateur_.operation().resultatattendu));
}

std::string Exercice::phraseoperation(bool egale) const {
    // The operands as the board shows them: typed ones are in their texts only.
    const Operation& op = generateur_.operation();
    std::vector<std::int32_t> operandes;
    for (const std::string* t : {&op.ca1, &op.ca2, &op.ca3})
        if (!t->empty() && (t != &op.ca1 || op.nblignes == 3))
            operandes.push_back(static_cast<std::int32_t>(valeurchiffres(*t, 99999)));
    return paroles::operation(operandes, op.soustraction, egale);
}

void Exercice::vignetteoperation() {
    if (serie_.nbop() <= 9) {
        const std::string& m = plateau_.marque();
        fiche_.vignetteoperation(serie_.nbop(), m.empty() ? 0 : m[0], plateau_.cassage());
    }
    // Only after the copy: the thumbnail keeps the carry cells' grounds.
    plateau_.neutralisertout();
}

void Exercice::corrigeroperation() {
    plateau_.redresserdizaines();
    serie_.defaire();  // "corriger" exists only after a check of this series
    plateau_.cacherretenuesmoins();
    plateau_.effacerreponse();
    verification_.reouvrir();
    controles_.cacher(Ctl::Button1);
    controles_.cacher(Ctl::correction);
    offrirrefaire();
}

void Exercice::correctionClick() { corrigeroperation(); }

void Exercice::Button1Click() {
    plateau_.cacherretenuesmoins();
    plateau_.redresserdizaines();
    // Enter lands on ">" as the default button; it corrects when "corriger" has the focus.
    if (focus() == Ctl::correction) {
        corrigeroperation();
        return;
    }
    controles_.montrer(Ctl::Shapecorriger1);
    controles_.montrer(Ctl::Shapecorriger2);
    saisie_.changersaisieoperation("");
    saisie_.effacertapees();
    plateau_.effacermarque();
    plateau_.neutraliserresultat();
    if (serie_.nbop() >= 1 && !serie_.finie() && verification_.suite()) {
        verification_.passer();
        if (serie_.donnees()) {
            poseroperationdonnee();
        } else if (serie_.modeperso()) {
            // the child types the next operation
            controles_.montrer(Ctl::Panel3);
            saisie_.nouvelleligne();
            controles_.donnerfocus(Ctl::saisieoperation);
            parole_.dire(std::string(controle(Ctl::Label4).legende) + ".");
        } else {
            nouvelleoperation();
            parole_.dire(phraseoperation(false));
        }
        controles_.cacher(Ctl::Button1);
        controles_.cacher(Ctl::correction);
    }
    if (!serie_.modeperso() || serie_.donnees()) controles_.donnerfocus(Ctl::aucun);
}

// ---- own operations ----

void Exercice::btvalideoperationClick() {
    plateau_.permettremarquesmoins(false);
    const bool egale = saisie_.saisieoperation().find('=') != std::string::npos;
    const Validation v = saisie_.valider();
    if (v.soustraction >= 0) generateur_.fixersoustraction(v.soustraction == 1);
    if (!v.acceptee) return;
    plateau_.permettremarquesmoins(v.emprunt);
    nouvelleoperation();
    controles_.cacher(Ctl::Panel3);
    plateau_.cacherretenuesmoins();
    parole_.dire(phraseoperation(egale));
}

// ---- on-screen pad ----

void Exercice::ImageclavierClick() {
    survol(Ctl::Imageclavier);
    pave_.ImageclavierClick();
    placervoix();
}
void Exercice::btclavierClick(Ctl touche) {
    // Said first: what the key does may have more to say, and cuts it.
    survol(touche);
    routage_.btclavierClick(touche);
}
void Exercice::toucherecran(Ctl sous) {
    pave_.toucherecran(sous);
    placervoix();
}

// ---- the voice ----

void Exercice::placervoix() {
    const bool montree = parole_.disponible() && (voixclasse_ || pave_.imageslegendees());
    controles_.montrer(Ctl::Imagevoix, montree);
    controles_.montrer(Ctl::Labelimagevoix, montree && pave_.imageslegendees());
}

void Exercice::ImagevoixClick() {
    if (!montre(Ctl::Imagevoix)) return;
    if (parole_.active()) {
        parole_.repeter();
        return;
    }
    parole_.activer(true);
    if (parole_.derniere().empty())
        parole_.nommer(paroles::voixla);
    else
        parole_.repeter();
}

void Exercice::Imagevoixmaintenue() {
    if (montre(Ctl::Imagevoix)) parole_.activer(false);
}

void Exercice::survol(Ctl c) {
    if (effectif(c)) parole_.nommer(paroles::nom(c));
}

void Exercice::BureauParlant::information(const std::string& message) {
    p_.dire(paroles::message(message));
    b_.information(message);
}

// ---- results sheet ----

void Exercice::Image13Click() {
    survol(Ctl::Image13);
    fiche_.Image13Click(largeur);
}
void Exercice::btannulClick() { fiche_.btannulClick(); }
void Exercice::Image28Click() {
    if (fiche_.prenomimpose()) return;
    survol(Ctl::Image28);
    fiche_.Image28Click();
}
void Exercice::prenomplateforme(const std::string& prenom) {
    fiche_.imposerprenom(prenom);
    if (fiche_.prenomimpose()) controles_.cacher(Ctl::Image28);
}
void Exercice::btokidentificationClick() {
    fiche_.btokidentificationClick();
    if (const std::optional<Ctl> c = std::exchange(focusapresprenom_, std::nullopt))
        controles_.donnerfocus(effectif(*c) ? *c : Ctl::aucun);
}
void Exercice::prenomClick(std::size_t i) { fiche_.choisirprenom(i); }
void Exercice::btfermerprenomsClick() { fiche_.btfermerprenomsClick(); }

void Exercice::touchegrille(const Touche& t) {
    switch (t.code) {
    case CodeTouche::echap: return btfermerprenomsClick();
    case CodeTouche::entree:
    case CodeTouche::espace: return prenomClick(fiche_.choixprenom());
    case CodeTouche::tab: return fiche_.deplacerchoix(t.shift ? -1 : 1, true);
    case CodeTouche::gauche: return fiche_.deplacerchoix(-1, false);
    case CodeTouche::droite: return fiche_.deplacerchoix(1, false);
    case CodeTouche::haut: return fiche_.deplacerchoix(-colonnesprenoms, false);
    case CodeTouche::bas: return fiche_.deplacerchoix(colonnesprenoms, false);
    default: return;
    }
}
void Exercice::btimprimerClick(Ctl envoyeur) { fiche_.btimprimerClick(envoyeur, seriefichee()); }
void Exercice::btouvrirdossierClick() { ouvrirdossierfiches(); }
void Exercice::finavisenregistrement() { fiche_.finavisenregistrement(); }
void Exercice::ouvrirdossierfiches() { fiche_.ouvrirdossierfiches(); }
void Exercice::dossierfichesinjoignable() { fiche_.dossierfichesinjoignable(); }

SerieFichee Exercice::seriefichee() const {
    const std::vector<std::string>& operations = verification_.operationsjournal();
    return {serie_.titre(), serie_.debutserie(), serie_.Label2(), serie_.motjournal(), operations, methode_};
}

std::string Exercice::nomfichierfiche(int numero) const { return fiche_.nomfichierfiche(serie_.titre(), numero); }

std::string Exercice::lignefiche(const std::string& fichier) const { return fiche_.lignefiche(seriefichee(), fichier); }

// ---- user events ----

Livraison Exercice::toucheenfoncee(const Touche& t) { return routage_.toucheenfoncee(t); }
void Exercice::toucherelachee(const Touche& t) { routage_.toucherelachee(t); }
void Exercice::clic(Ctl c) { routage_.clic(c); }
void Exercice::focusdonne(Ctl c) { routage_.focusdonne(c); }

void Exercice::cliccellule(Cel c) {
    const auto i = static_cast<std::size_t>(c);
    // By decomposition the ten-thousands digit lends too: the board sorts the clicks.
    const bool cassage = methode_ == Methode::cassage;
    if (i < placescellules().size() && (placescellules()[i].marquemoins || cassage)) u2Click(c);
}

void Exercice::curseurdeplace(Ctl ligne, int curseur, int ancre) {
    if (ligne != Ctl::saisieoperation || !effectif(ligne)) return;
    saisie_.deplacercurseur(curseur, ancre);
}

void Exercice::textemodifie(Ctl ligne, const std::string& texte) {
    if (controle(ligne).genre != Genre::ligne || !effectif(ligne)) return;
    if (ligne == Ctl::saisieoperation)
        saisie_.changersaisieoperation(texte);
    else
        fiche_.changerprenom(texte);
}

}  // namespace colonnix

#include "exercise/exercice.h"

#include "exercise/disposition.h"

namespace colonnix {

const std::vector<std::string>& Listesourcesoustraction() {
    static const std::vector<std::string> paires = [] {
        std::vector<std::string> v;
        for (char a = '9'; a >= '1'; --a)
            for (char b = a; b >= '0'; --b) v.push_back(std::string{a, b});
        return v;
    }();
    return paires;
}

Exercice::Exercice(Bureau& b, Hasard& h) : bureau(b), hasard(h) {
    for (const PlaceCellule& p : placescellules()) {
        Cellule& c = cel(p.cel);
        c.police = p.police;
        c.tag = p.tag;
    }
    for (const Controle& c : disposition()) visible[static_cast<int>(c.cle)] = c.montre;
    placesdedesign();
}

void Exercice::placesdedesign() {
    // The places this exercise moves start where the layout puts them.
    for (const PlaceCellule& p : placescellules()) cel(p.cel).place = p.place;
    shape1 = controle(Ctl::Shape1).place;
    placejustefaux = controle(Ctl::Labeljustefaux).place;
    panneau1 = controle(Ctl::Panel1).place;
    placefiche = controle(Ctl::Panelimpression).place;
    placeimage28 = controle(Ctl::Image28).place;
    placeimageclavier = controle(Ctl::Imageclavier).place;
}

void Exercice::montrer(Ctl c, bool oui) {
    visible[static_cast<int>(c)] = oui;
    // A hidden control cannot keep the focus, nor can the controls of a hidden panel.
    if (!oui && (focus == c || panneaude(focus) == c)) focus = Ctl::aucun;
    // The pad's column lies beside the sheet and the name panel: the pad gives way to them.
    if (c == Ctl::Panelimpression || c == Ctl::Panelidentification) placerclavier();
    // The notice of a save belongs to the sheet shown.
    if (c == Ctl::Panelimpression && !oui && montre(Ctl::Panelenregistree)) finavisenregistrement();
}

bool Exercice::effectif(Ctl c) const {
    if (c == Ctl::aucun || !montre(c)) return false;
    const Ctl p = panneaude(c);
    return p == Ctl::aucun || montre(p);
}

const Rect* Exercice::placede(Ctl c) const {
    switch (c) {
    case Ctl::Panel1: return &panneau1;
    case Ctl::Panelimpression: return &placefiche;
    case Ctl::Shape1: return &shape1;
    case Ctl::Labeljustefaux: case Ctl::Shapejustefaux: return &placejustefaux;
    case Ctl::Image28: return &placeimage28;
    case Ctl::Imageclavier: return &placeimageclavier;
    default: return nullptr;
    }
}

const std::string* Exercice::textede(Ctl c) const {
    switch (c) {
    case Ctl::Label2: return &Label2;
    case Ctl::Labeljustefaux: return &labeljustefauxtexte;
    case Ctl::Labelprenom: return &Labelprenom;
    case Ctl::Labeldatenometnote: return &Labeldatenometnote;
    case Ctl::Labelnote: return &Labelnote;
    case Ctl::saisieoperation: return &saisieoperation;
    case Ctl::Editidentification: return &Editidentification;
    default: return nullptr;
    }
}

// The order of the tests matters: the own-operation line shows over a checked
// operation, and a finished series is a checked one whose board stays open for
// the tenth correction. A cancel leaves veri as it was: after a series
// cancelled with its answer complete, the next first operation reads as a
// correction until its first digit, and takes digits as one.
EtatFenetre Exercice::etatfenetre() const {
    if (e.depop == 0) return e.choixserie == 1 && e.gogo == 1 && e.nbop == 0 ? EtatFenetre::sansserie
                                                                              : EtatFenetre::incoherente;
    if (e.modeperso == 1 && e.gogo == 1 && montre(Ctl::Panel3)) return EtatFenetre::saisieperso;
    if (e.nbop >= 10 && e.gogo == 0 && e.choixserie == 1 && e.suite == 1) return EtatFenetre::seriefinie;
    if (e.gogo == 1 && e.suite == 1 && e.veri == 0) return EtatFenetre::verifiee;
    if (e.gogo == 0 && e.veri == 1) return montre(Ctl::verif) ? EtatFenetre::reponsecomplete : EtatFenetre::correction;
    if (e.gogo == 0 && e.veri == 0) return EtatFenetre::attentereponse;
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

}  // namespace colonnix

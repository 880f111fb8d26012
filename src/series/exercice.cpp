/*
 * Sets up the exercise's data and keeps what is shown consistent with the focus. The constructor
 * copies the design-size tables into the cells and panels, then FormCreate scales those places in
 * place and sets the start values, and the first FormActivate completes them. Later changes of
 * visibility go through montrer, which also drops a focus that has become hidden and lets
 * placerclavier decide again on the pad. Date texts, colours and the list of subtraction pairs
 * come from tables and helpers that do not touch this state.
 */
#include "series/exercice.h"

#include <algorithm>

#include "app/bureau.h"
#include "board/retenuesmoins.h"
#include "generation/hasard.h"

namespace colonnix {

Rgb rgb(Couleur c) {
    switch (c) {
    case Couleur::blanc: return {255, 255, 255};
    case Couleur::noir: return {0, 0, 0};
    case Couleur::aqua: return {0, 255, 255};
    case Couleur::argent: return {192, 192, 192};
    case Couleur::rouge: return {255, 0, 0};
    case Couleur::bleu: return {0, 0, 255};
    case Couleur::citron: return {0, 255, 0};
    case Couleur::vert: return {0, 128, 0};
    case Couleur::marine: return {0, 0, 128};
    case Couleur::marron: return {128, 0, 0};
    case Couleur::gris: return {128, 128, 128};
    }
    // Reached only by a value outside the enumerators, which gives black. Having no default case
    // lets the compiler warn when a new colour is not handled.
    return {0, 0, 0};
}

namespace {

const char* const joursFr[] = {"dimanche", "lundi", "mardi", "mercredi", "jeudi", "vendredi", "samedi"};
const char* const moisFr[] = {"janvier", "février", "mars", "avril", "mai", "juin", "juillet",
                              "août", "septembre", "octobre", "novembre", "décembre"};

std::string deuxchiffres(int v) {
    std::string s = std::to_string(v);
    return s.size() < 2 ? "0" + s : s;
}

struct PlaceCellule {
    Cel cel;
    Rect place;
    Couleur police;
    int tag;
};

// The board at design size (96 pixels per inch).
const PlaceCellule placesplateau[] = {
    {Cel::fondop, {352, 145, 170, 212}, Couleur::noir, 100},
    {Cel::dm1, {385, 172, 25, 35}, Couleur::noir, 100},
    {Cel::m1, {410, 172, 25, 35}, Couleur::noir, 100},
    {Cel::c1, {435, 172, 25, 35}, Couleur::vert, 100},
    {Cel::d1, {460, 172, 25, 35}, Couleur::rouge, 100},
    {Cel::u1, {485, 172, 25, 35}, Couleur::marine, 100},
    {Cel::dm2, {385, 206, 25, 35}, Couleur::noir, 100},
    {Cel::m2, {410, 206, 25, 35}, Couleur::noir, 101},
    {Cel::c2, {435, 206, 25, 35}, Couleur::vert, 101},
    {Cel::d2, {460, 206, 25, 35}, Couleur::rouge, 101},
    {Cel::u2, {485, 206, 25, 35}, Couleur::marine, 101},
    {Cel::dm3, {385, 241, 25, 35}, Couleur::noir, 101},
    {Cel::m3, {410, 241, 25, 35}, Couleur::noir, 101},
    {Cel::c3, {435, 241, 25, 35}, Couleur::vert, 101},
    {Cel::d3, {460, 241, 25, 35}, Couleur::rouge, 101},
    {Cel::u3, {485, 241, 25, 35}, Couleur::marine, 100},
    {Cel::dmt, {387, 281, 25, 35}, Couleur::noir, 100},
    {Cel::mt, {412, 281, 25, 35}, Couleur::noir, 100},
    {Cel::ct, {437, 281, 25, 35}, Couleur::vert, 100},
    {Cel::dt, {461, 281, 25, 35}, Couleur::rouge, 100},
    {Cel::ut, {485, 281, 25, 35}, Couleur::marine, 100},
    {Cel::rdm, {385, 151, 22, 18}, Couleur::noir, 100},
    {Cel::rm, {410, 151, 22, 18}, Couleur::noir, 100},
    {Cel::rc, {435, 151, 22, 18}, Couleur::noir, 100},
    {Cel::rd, {460, 151, 22, 18}, Couleur::noir, 100},
    {Cel::signe, {356, 239, 29, 35}, Couleur::noir, 100},
};

const Rect placeshape1{358, 277, 154, 4};
const Rect placejustefauxdesign{356, 203, 25, 25};
const Rect placepanneau1{0, 0, 632, 470};
const Rect placefichedesign{65, 0, 377, 473};

}  // namespace

std::string datelongue(const Horodatage& h) {
    // Brings any weekday number into 0 to 6, negative ones included: 7 gives 0, "dimanche", and -1
    // gives 6, "samedi". A month outside 1 to 12 falls back to "janvier", so neither table is read
    // out of bounds.
    const int j = (h.joursemaine % 7 + 7) % 7;
    const int m = (h.mois >= 1 && h.mois <= 12) ? h.mois - 1 : 0;
    return std::string(joursFr[j]) + " " + std::to_string(h.jour) + " " + moisFr[m] + " " +
           std::to_string(h.annee);
}

std::string legendeserie(const Horodatage& h) {
    // Hour 9 and minute 5 end the caption with "09 h 05", after two spaces.
    return datelongue(h) + "  " + deuxchiffres(h.heure) + " h " + deuxchiffres(h.minute);
}

const std::vector<std::string>& Listesourcesoustraction() {
    static const std::vector<std::string> paires = [] {
        std::vector<std::string> v;
        // The second digit starts at the first and goes down to 0, so no pair gives a negative
        // difference: "99" to "90", then "88" to "80", down to "11" and "10". That is 10 + 9 + ...
        // + 2 = 54 pairs.
        for (char a = '9'; a >= '1'; --a)
            for (char b = a; b >= '0'; --b) v.push_back(std::string{a, b});
        // Built once, at the first call, and shared by reference from then on. The braces in
        // std::string{a, b} matter: parentheses would read the first character as a repeat count.
        return v;
    }();
    return paires;
}

// Both references are kept, so the two objects must outlive the exercise. Visibility is written
// straight into the array here, without the focus and pad effects of montrer.
Exercice::Exercice(Bureau& b, Hasard& h) : bureau(b), hasard(h) {
    for (const auto& p : placesplateau) {
        Cellule& c = cel(p.cel);
        c.place = p.place;
        c.police = p.police;
        c.tag = p.tag;
    }
    shape1 = placeshape1;
    placejustefaux = placejustefauxdesign;
    panneau1 = placepanneau1;
    placefiche = placefichedesign;
    // Shown at start: everything but the hidden panels, buttons, tokens and marks.
    for (Ctl c : {Ctl::Button2, Ctl::Button4, Ctl::Button3, Ctl::Button5, Ctl::Button8, Ctl::Button7,
                  Ctl::opsoustracretenue, Ctl::operationsperso, Ctl::Button6, Ctl::XiButton1,
                  Ctl::XiButton2, Ctl::XiButton3, Ctl::XiButton4, Ctl::listeoperations, Ctl::Panel2,
                  Ctl::Image13, Ctl::Image28, Ctl::saisieoperation, Ctl::btvalideoperation,
                  Ctl::Btenregistrerresultat, Ctl::btimprimer, Ctl::btannul, Ctl::Editidentification,
                  Ctl::btokidentification, Ctl::Imageclavier})
        visible[static_cast<int>(c)] = true;
    // The pad's keys show with the pad, which starts hidden.
    for (int c = 0; c < nombreControles; ++c)
        if (esttouchepave(static_cast<Ctl>(c))) visible[static_cast<std::size_t>(c)] = true;
}

void Exercice::montrer(Ctl c, bool oui) {
    // Stored before the rest, because placerclavier below reads the new value back through montre.
    visible[static_cast<int>(c)] = oui;
    // A hidden control cannot keep the focus, nor can the controls of a hidden panel.
    if (!oui && (focus == c || panneaude(focus) == c)) focus = Ctl::aucun;
    // The pad's column lies beside the sheet and the name panel: the pad gives way to them.
    if (c == Ctl::Panelimpression || c == Ctl::Panelidentification) placerclavier();
}

void Exercice::placerclavier() {
    // clavierdemande is left alone, so a pad hidden by the sheet comes back when the sheet closes.
    // This call re-enters montrer, but with Panelclavier, which does not lead back here.
    montrer(Ctl::Panelclavier,
            clavierdemande && !montre(Ctl::Panelimpression) && !montre(Ctl::Panelidentification));
}

void Exercice::cacherretenuesmoins() {
    for (const PlaceRetenue& p : retenuesmoins()) cacher(p.marque);
}

void Exercice::FormCreate(const MiseAEchelle& ech, int largeurecran, int hauteurecran) {
    // Fit the layout to the screen and centre the exercise panel.
    echelle = ech;
    // Each place is replaced by its scaled value, so a second call would scale places that are
    // already scaled.
    for (auto& c : cellules) c.place = ech.rect(c.place);
    shape1 = ech.rect(shape1);
    placejustefaux = ech.rect(placejustefaux);
    placefiche = ech.rect(placefiche);
    panneau1 = ech.rect(panneau1);
    largeurfenetre = largeurecran;
    hauteurfenetre = hauteurecran;
    // Needs the width scaled just above, not the design width.
    panneau1.left = gauchepanneau(largeurecran, panneau1.width);
    panneau1.top = 0;
    panneau1.height = hauteurecran;
    if (ecranetroit(largeurecran, hauteurecran)) {
        // Scaled to the width, the panel keeps its 490 design pixels of
        // height, centred over the window's background; so does the sheet.
        panneau1.height = std::min(hauteurecran, ech.valeur(490));
        // If 490 design pixels become 600 on a screen 800 high, the panel starts at 100. On a
        // screen 500 high the minimum gives 500 and a top of 0, so the top is never negative.
        panneau1.top = (hauteurecran - panneau1.height) / 2;
        placefiche.top = panneau1.top;
    }
    // Start values.
    e.nbop = 0;
    e.veri = 0;
    e.nbjustes = 0;
    e.choixserie = 1;
    focus = Ctl::Button6;
    e.egalitevue = 0;
    e.zerovu = 0;
    e.dernierjuste = 0;
    // The mark pictures and the results folder are the desktop's business,
    // written by the view before the window shows.
}

void Exercice::FormActivate() {
    // Only the first activation gives these their start values: closing the
    // about window or an information box activates the window again.
    if (activee) return;
    activee = true;
    e.gogo = 1;
    e.soustraction = 0;
}

void Exercice::XiButton1Click() { bureau.apropos(); }
void Exercice::XiButton2Click() { bureau.quitter(); }
void Exercice::XiButton3Click() { bureau.presentation(); }
void Exercice::XiButton4Click() { bureau.reduire(); }

void Exercice::stamper() {
    // The clock is read once, so the stored time and the caption cannot differ by a minute.
    debutserie = bureau.maintenant();
    caption = legendeserie(*debutserie);
}

// A control that is neither a series button nor listed here counts as no push button, so a new one
// must be added to the list.
bool Exercice::estBoutonPoussoir(Ctl c) {
    if (estBoutonSerie(c)) return true;
    switch (c) {
    case Ctl::Button6: case Ctl::XiButton1: case Ctl::XiButton2: case Ctl::XiButton3: case Ctl::XiButton4:
    case Ctl::verif: case Ctl::Button1: case Ctl::correction: case Ctl::btvalideoperation:
    case Ctl::Btenregistrerresultat: case Ctl::btimprimer: case Ctl::btannul: case Ctl::btokidentification:
        return true;
    default: return false;
    }
}

}  // namespace colonnix

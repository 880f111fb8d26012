// Start-up as the exercise sees it: the layout fitted to the screen, the start
// values, the first activation; and the window's own commands.
#include <algorithm>

#include "exercise/bureau.h"
#include "exercise/disposition.h"
#include "exercise/exercice.h"

namespace colonnix {

void Exercice::FormCreate(const MiseAEchelle& ech, int largeurecran, int hauteurecran) {
    ajusteralecran(ech, largeurecran, hauteurecran);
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

void Exercice::FormResize(const MiseAEchelle& ech, int largeurecran, int hauteurecran) {
    // From the design places again, so that nothing drifts however often the
    // size changes; then what the handlers moved is moved again as they did.
    placesdedesign();
    ajusteralecran(ech, largeurecran, hauteurecran);
    if (imageslegendees) {
        imageslegendees = false;
        legenderimages();
    }
    if (montre(Ctl::Panelenregistree)) agrandirfiche();
    if (e.nblignes == 2 || e.nblignes == 3) {
        const Cel haut = e.nblignes == 3 ? Cel::dm1 : Cel::dm2;
        const int hautretenues = cel(haut).place.top - cel(Cel::rdm).place.height;
        for (Cel c : cellulesretenue) cel(c).place.top = hautretenues;
    }
    if (!cel(Cel::signe).texte.empty()) {
        placersigne();
        placerregle();
    }
    // The sheet is centred as it opens.
    if (montre(Ctl::Panelimpression)) placefiche.left = (largeurfenetre - placefiche.width) / 2;
}

void Exercice::ajusteralecran(const MiseAEchelle& ech, int largeurecran, int hauteurecran) {
    // Fit the layout to the screen and centre the exercise panel.
    echelle = ech;
    for (auto& c : cellules) c.place = ech.rect(c.place);
    shape1 = ech.rect(shape1);
    placejustefaux = ech.rect(placejustefaux);
    placefiche = ech.rect(placefiche);
    panneau1 = ech.rect(panneau1);
    placeimage28 = ech.rect(placeimage28);
    placeimageclavier = ech.rect(placeimageclavier);
    largeurfenetre = largeurecran;
    hauteurfenetre = hauteurecran;
    panneau1.left = gauchepanneau(largeurecran, panneau1.width);
    panneau1.top = 0;
    panneau1.height = hauteurecran;
    if (ecranetroit(largeurecran, hauteurecran)) {
        // Scaled to the width, the panel keeps its 490 design pixels of
        // height, centred over the window's background; so does the sheet.
        panneau1.height = std::min(hauteurecran, ech.valeur(490));
        panneau1.top = (hauteurecran - panneau1.height) / 2;
        placefiche.top = panneau1.top;
    }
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

}  // namespace colonnix

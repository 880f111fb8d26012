// Correcting a wrong answer once per operation, and moving on with ">".
#include "exercise/exercice.h"

namespace colonnix {

void Exercice::corrigeroperation() {
    cel(Cel::dt).police = Couleur::rouge;
    e.veri = 1;
    e.gogo = 0;
    // "corriger" exists only after a check of this series; never wrap the counter.
    if (e.nbop > 0) --e.nbop;
    cacherretenuesmoins();
    effacerreponse();
    if (!listeoperations.empty()) listeoperations.pop_back();
    if (!operationsjournal.empty()) operationsjournal.pop_back();
    encorrection = true;
    cacher(Ctl::Button1);
    cacher(Ctl::correction);
    e.justefige = 0;
}

void Exercice::correctionClick() { corrigeroperation(); }

void Exercice::Button1Click() {
    cacherretenuesmoins();
    cel(Cel::dt).police = Couleur::rouge;
    // Enter lands on ">" as the default button; it corrects when "corriger" has the focus.
    if (focus == Ctl::correction) {
        corrigeroperation();
        return;
    }
    montrer(Ctl::Shapecorriger1);
    montrer(Ctl::Shapecorriger2);
    changersaisieoperation("");
    e.saisie1.clear();
    e.saisie2.clear();
    e.saisie3.clear();
    labeljustefauxtexte.clear();
    for (Cel c : cellulesresultat) cel(c).fond = Couleur::blanc;
    if (e.nbop >= 1 && e.nbop <= 9 && e.suite == 1) {
        e.suite = 0;
        if (e.modeperso == 1) {
            // the child types the next operation
            montrer(Ctl::Panel3);
            e.nbchiffres = 0;
            focus = Ctl::saisieoperation;
        } else {
            nouvelleoperation();
        }
        cacher(Ctl::Button1);
        cacher(Ctl::correction);
    }
    if (e.modeperso == 0) focus = Ctl::aucun;
}

void Exercice::FormKeyUp(const Touche& t) {
    if (t.code == CodeTouche::entree && montre(Ctl::correction)) corrigeroperation();
}

}  // namespace colonnix

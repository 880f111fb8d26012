// Putting a new operation on the board: rows, carry-row place, draw, display,
// rule line.
#include "exercise/exercice.h"
#include "exercise/hasard.h"

namespace colonnix {

void Exercice::nouvelleoperation() {
    // Additions get three rows one time in two; subtractions always two; an own
    // operation as many as were typed.
    hasard.reseed();
    int r = hasard.Random(100);
    if (e.soustraction != 0) r = 2;
    if (!e.saisie1.empty()) r = 1;
    const bool troislignes = r % 2 == 1 && !(e.modeperso != 0 && e.saisie1.empty());

    if (e.gogo == 1 && e.nbop <= 10) {
        cacherretenuesmoins();
        for (Cel c : cellulesresultat) cel(c).fond = Couleur::blanc;
        // The carry row sits just above the top operand row in play.
        const Cel haut = troislignes ? Cel::dm1 : Cel::dm2;
        const int hautretenues = cel(haut).place.top - cel(Cel::rdm).place.height;
        for (Cel c : cellulesretenue) cel(c).place.top = hautretenues;
        if (troislignes) {
            e.nblignes = 3;
        } else {
            e.nblignes = 2;
            ca1.clear();
            for (Cel c : rangeesoperandes[0]) cel(c).texte.clear();
        }
        e.gogo = 0;
    }
    // Whatever answer was frozen on the board is about to be replaced.
    e.justefige = 0;

    genereroperation();
    afficheroperation();
    placerregle();
}

void Exercice::placerregle() {
    // The rule line runs from the sign to the right edge of the units column.
    const Rect& u3 = cel(Cel::u3).place;
    shape1.left = cel(Cel::signe).place.left;
    shape1.width = u3.left + u3.width - shape1.left;
}

}  // namespace colonnix

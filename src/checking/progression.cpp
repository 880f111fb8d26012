// The progress strip: one place per check of the series.
#include "exercise/bureau.h"
#include "exercise/exercice.h"

namespace colonnix {

void Exercice::marqueprogression() {
    Marque m = Marque::vide;
    if (e.depop != 0) m = e.resultatsaisi == e.resultatattendu ? Marque::juste : Marque::faux;
    ++e.nbop;
    if (e.nbop >= 1 && e.nbop <= 10) {
        const int place = e.nbop - 1;
        bande[place] = m;
        // The view reads the picture file afresh; one it cannot read shows as
        // the empty picture, and the check goes on regardless.
        bureau.chargermarque(place, m);
    }
    if (e.nbop == 10 && m == Marque::juste) e.dernierjuste = 1;
}

}  // namespace colonnix

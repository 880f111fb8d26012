// The thumbnail of the board for the results sheet, taken at each check.
#include "exercise/exercice.h"

#include "exercise/bureau.h"

namespace colonnix {

void Exercice::vignetteoperation() {
    if (e.nbop <= 9) {
        bureau.copierplateau(e.nbop);
        const char marque = labeljustefauxtexte.empty() ? 0 : labeljustefauxtexte[0];
        vignettes[e.nbop] = {true, marque};
    }
    // Only after the copy: the thumbnail keeps the carry cells' silver.
    for (Cellule& c : cellules)
        if (c.tag > 99) c.fond = Couleur::blanc;
}

}  // namespace colonnix

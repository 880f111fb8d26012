// Not written yet: empty bodies so that the program links while it is built.
#include "series/exercice.h"

namespace colonnix {

Livraison Exercice::toucheEnfoncee(const Touche&) { return Livraison::controle; }
void Exercice::toucheRelachee(const Touche&) {}
void Exercice::clic(Ctl) {}
void Exercice::clicCellule(Cel) {}
void Exercice::focusDonne(Ctl) {}
void Exercice::texteModifie(Ctl, const std::string&) {}

}  // namespace colonnix

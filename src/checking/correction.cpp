// Not written yet: empty bodies so that the program links while it is built.
#include "series/exercice.h"

namespace colonnix {

void Exercice::corrigeroperation() {}
void Exercice::correctionClick() {}
void Exercice::Button1Click() {}
void Exercice::FormKeyUp(const Touche&) {}

}  // namespace colonnix

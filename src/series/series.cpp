// Not written yet: empty bodies so that the program links while it is built.
#include "series/exercice.h"

namespace colonnix {

void Exercice::Button2Click(Ctl) {}
void Exercice::reinitialiserserie() {}
void Exercice::Button6Click() {}

}  // namespace colonnix

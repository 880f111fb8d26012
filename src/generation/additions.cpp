// Not written yet: empty bodies so that the program links while it is built.
#include "series/exercice.h"

namespace colonnix {

void Exercice::genereroperation() {}

}  // namespace colonnix

// Not written yet: empty bodies so that the program links while it is built.
#include "series/exercice.h"

namespace colonnix {

void Exercice::Image13Click() {}
void Exercice::btannulClick() {}
void Exercice::Image28Click() {}
void Exercice::btokidentificationClick() {}
void Exercice::btimprimerClick(Ctl) {}
void Exercice::traiterfiche() {}
std::string Exercice::nomfichierfiche() const { return {}; }

}  // namespace colonnix

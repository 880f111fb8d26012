// Not written yet: empty bodies so that the program links while it is built.
#include "series/exercice.h"

namespace colonnix {

bool Exercice::saisieoperationKeyPress(unsigned char) { return true; }
void Exercice::saisieoperationChange() {}
void Exercice::btvalideoperationClick() {}
void Exercice::changersaisieoperation(const std::string&) {}

}  // namespace colonnix

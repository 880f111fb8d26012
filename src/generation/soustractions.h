// The subtraction step of the draw: it replaces the operands of the addition
// draw by a minuend and a subtrahend of the series' kind.
#pragma once

namespace colonnix {

class Exercice;

void etapesoustraction(Exercice& ex);

}  // namespace colonnix

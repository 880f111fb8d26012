// The subtraction step of the draw: it replaces the operands of the addition
// draw by a minuend and a subtrahend of the series' kind.
#pragma once

namespace colonnix {

class Exercice;
struct EtatExercice;

// Called by genereroperation with the record it may write.
void etapesoustraction(Exercice& ex, EtatExercice& e);

}  // namespace colonnix

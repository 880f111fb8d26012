// A Qt key event as the exercise sees it: the digits of the main row told by
// their physical key whatever the layout and Shift, the keypad's digits, the
// keys the window's convention names, the character typed, and the clipboard
// shortcuts as their control characters.
#pragma once

#include "base/touche.h"

class QKeyEvent;

namespace colonnix {

Touche traduiretouche(const QKeyEvent& evenement);

}  // namespace colonnix

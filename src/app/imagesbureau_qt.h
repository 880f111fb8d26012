// The pictures the desk keeps of the main window: the board for a
// thumbnail, and the results sheet for saving and printing.
#pragma once

#include <QImage>

namespace colonnix {

class TForm1;

// The board as drawn now, and the results sheet down to its buttons.
QImage imageplateau(const TForm1& fenetre);
QImage imagefiche(const TForm1& fenetre);

}  // namespace colonnix

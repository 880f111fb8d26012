// Printing the picture of the results sheet, fitted to the page.
#pragma once

#include <QImage>

class QPrinter;

namespace colonnix {

// Prints on the default printer with the busy cursor shown meanwhile. False,
// with nothing printed, when there is no printer or the job cannot start.
bool imprimerimage(const QImage& image);

// One page on the given printer: the picture at the top-left corner of the
// printable area, fitted to its width or height, pixels copied as they are.
bool imprimerimagesur(QPrinter& imprimante, const QImage& image);

}  // namespace colonnix

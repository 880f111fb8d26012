// Printing the picture of the results sheet, fitted to the page.
#pragma once

#include <QImage>
#include <QPageLayout>
#include <QString>

#include "base/bureau.h"

class QPrinter;

namespace colonnix {

// Prints on the default printer, in colour and in the printer's own page
// orientation, with the busy cursor shown meanwhile. Nothing is printed when
// there is no printer; a job that cannot start or that the print server
// refuses is a failure.
Impression imprimerimage(const QImage& image);

// One page on the given printer: the picture at the top-left corner of the
// printable area, fitted to its width or height, pixels copied as they are.
bool imprimerimagesur(QPrinter& imprimante, const QImage& image);

// The page as the sheet is printed: in colour (the print server told so too),
// in the given orientation, the printable area as large as the printer allows.
void mettreenpage(QPrinter& imprimante, QPageLayout::Orientation sens);

// The orientation a CUPS printer prints in unless told otherwise, from its
// "landscape" option and its "orientation-requested" value (3 portrait,
// 4 landscape, 5 reverse landscape, 6 reverse portrait); null when unset.
QPageLayout::Orientation sensdecups(const char* paysage, const char* orientation);

#ifdef COLONNIX_CUPS
// That orientation for the named printer: the user's own options first, then
// the printer's defaults. Portrait when the print server does not say.
QPageLayout::Orientation sensdelimprimante(const QString& nom);
#endif

}  // namespace colonnix

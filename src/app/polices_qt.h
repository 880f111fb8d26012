// Fonts that travel with the program: the Windows folder carries the
// Liberation fonts in "fonts" beside the executable, since Windows has none
// of them and every text of the screens is drawn in them.
#pragma once

#include <QString>

namespace colonnix {

// Registers for this run every TrueType file of the folder; returns how many
// were taken. A missing folder, or a file that is no font, is passed over.
int enregistrerpolices(const QString& dossier);

}  // namespace colonnix

// The program folder and what start-up keeps in it: the three mark pictures
// of the progress strip and the results folder.
#pragma once

#include <QImage>
#include <QString>

#include "exercise/types.h"

namespace colonnix {

// The folder of the executable when files can be written there, otherwise
// the per-user data folder Qt names for the application (created). Asked
// afresh at each call, once the application object exists.
QString dossierprogramme();
// The same choice for a given candidate folder.
QString dossierprogrammepour(const QString& candidat);

// Writes JUST1.ICO, FAUX1.ICO and VIDE.ICO from the built-in pictures where no
// file of that name exists, whatever the case of its letters (an existing
// file is never overwritten nor read), then creates RESULTATS when missing.
void preparerdossier(const QString& dossier);

// Path of the file of the folder whose name is nom without regard to case
// (the exact name first), "" when there is none.
QString trouverfichier(const QString& dossier, const QString& nom);

// The results folder, created again when it was removed.
QString dossierresultats(const QString& dossier);

// The strip picture for m, read afresh from the folder; the empty picture
// (32 x 32, transparent) for Marque::rien and when the file is missing or
// cannot be read as a picture.
QImage chargermarque(const QString& dossier, Marque m);
QImage marquevide();

}  // namespace colonnix

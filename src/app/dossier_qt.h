// The program folder and what start-up keeps in it: the three mark pictures
// of the progress strip and the results folder.
#pragma once

#include <QByteArray>
#include <QImage>
#include <QString>

#include <functional>
#include <string_view>

#include "base/types.h"

namespace colonnix {

// The folder of the executable when files can be written there and into its
// RESULTATS, otherwise the per-user data folder Qt names for the application
// (created). The installed program (in the installation's binary folder)
// always takes the per-user folder. Asked afresh at each call, once the
// application object exists. horsduprogramme, when given, tells whether a
// copy that is not installed could not use its own folder (a failing test of
// it is tried again first).
QString dossierprogramme(bool* horsduprogramme = nullptr);
// The same choice for a given candidate folder.
QString dossierprogrammepour(const QString& candidat, bool* horsduprogramme = nullptr);

// The executable in this folder is an installed program (not a portable copy).
bool programmeinstalle(const QString& dossier);

// Writes JUST1.ICO, FAUX1.ICO and VIDE.ICO from the built-in pictures where no
// file of that name with something in it exists, whatever the case of its
// letters (such a file is never overwritten nor read; an empty one is written
// again; a link or anything but a regular file under the name is left alone),
// then creates RESULTATS when missing. What unfinished saves left in the
// folder and in RESULTATS is removed or put right first (app/reprise_qt.h),
// RESULTATS's under its lock (app/partage_qt.h), not at all while another
// computer holds it past the wait.
void preparerdossier(const QString& dossier);

// Path of the regular file (no link) of the folder whose name is nom without
// regard to case (the exact name first), "" when there is none.
QString trouverfichier(const QString& dossier, const QString& nom);

// Writes octets as the file chemin, whole and flushed to the disk with the
// folder's names, or not at all (except that when only the folder's flush
// fails, a file it replaced stays replaced). A regular file there is
// replaced only when remplacer is set; a link, a folder or any other
// non-regular file is never touched (Enregistrement::pris).
Enregistrement ecrirefichier(const QString& chemin, const QByteArray& octets, bool remplacer);

// The same for a file made piece by piece: produire hands each piece in
// order to the function it is given, which says false once a piece could
// not be written; produire's own false is a failure too.
using EcrireMorceau = std::function<bool(std::string_view)>;
Enregistrement ecrirefichier(const QString& chemin, const std::function<bool(const EcrireMorceau&)>& produire,
                             bool remplacer);

// Something at chemin keeps ecrirefichier from writing there: a link,
// anything but a regular file, or a regular file when remplacer is not set.
bool placeprise(const QString& chemin, bool remplacer);

// Why writing taille bytes into dossier failed with the system's error
// erreur (0 when none is known).
Enregistrement causeenregistrement(const QString& dossier, int erreur, qint64 taille);

// The results folder, created again when it was removed. It may be a link
// put in its place: see cheminlien().
QString dossierresultats(const QString& dossier);

// chemin is a link (on Windows also a shortcut or a junction), dangling or
// not: the program never writes through one.
bool cheminlien(const QString& chemin);

// The strip picture for m, read afresh from the folder; the empty picture
// (32 x 32, transparent) for Marque::rien and when the file is missing or
// cannot be read as a picture.
QImage chargermarque(const QString& dossier, Marque m);
QImage marquevide();

}  // namespace colonnix

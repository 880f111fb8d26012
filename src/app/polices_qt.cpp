/*
 * Loads a folder's .ttf files into Qt's application font database, counting successes.
 */
#include "app/polices_qt.h"

#include <QDir>
#include <QFontDatabase>

namespace colonnix {

int enregistrerpolices(const QString& dossier) {
    int prises = 0;
    const QDir d(dossier);
    const QStringList fichiers = d.entryList({QStringLiteral("*.ttf")}, QDir::Files | QDir::Readable, QDir::Name);
    // Qt returns -1 for a file it cannot load; ids start at 0.
    for (const QString& f : fichiers)
        if (QFontDatabase::addApplicationFont(d.filePath(f)) >= 0) ++prises;
    return prises;
}

}  // namespace colonnix

#include "app/instance_qt.h"

#include <QDir>
#include <QFileInfo>
#include <QLockFile>
#include <QStandardPaths>

#ifdef Q_OS_UNIX
#include <unistd.h>
#endif

namespace colonnix {

namespace {

// Who runs the program, for a lock in a folder that every user shares.
QString utilisateur() {
#ifdef Q_OS_UNIX
    return QString::number(::getuid());
#else
    QString nom = qEnvironmentVariable("USERNAME");
    for (QChar& c : nom)
        if (!c.isLetterOrNumber()) c = u'_';
    return nom;
#endif
}

QString cheminverrou(const QString& nom) {
#ifndef Q_OS_WIN
    // The runtime folder is the user's own: one user cannot keep another from
    // starting the program. On Windows Qt names the home folder itself there:
    // the user's temporary folder serves instead.
    const QString dossier = QStandardPaths::writableLocation(QStandardPaths::RuntimeLocation);
    if (!dossier.isEmpty() && QFileInfo(dossier).isDir()) return QDir(dossier).filePath(nom + ".lock");
#endif
    return QDir(QDir::tempPath()).filePath(nom + "-" + utilisateur() + ".lock");
}

}  // namespace

VerrouInstance::VerrouInstance(const QString& nom)
    : chemin_(cheminverrou(nom)), verrou_(std::make_unique<QLockFile>(chemin_)) {
    // Never stale by age: a running program may run for days. A lock whose
    // owner has died is recognised by its process id and taken over.
    verrou_->setStaleLockTime(0);
}

VerrouInstance::~VerrouInstance() = default;

bool VerrouInstance::acquerir() {
    if (verrou_->isLocked()) return true;
    return verrou_->tryLock(0);
}

}  // namespace colonnix

#include "app/instance_qt.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLockFile>
#include <QSet>
#include <QStandardPaths>
#include <QSysInfo>

#ifdef Q_OS_UNIX
#include <signal.h>
#include <sys/stat.h>
#include <unistd.h>
#endif
#ifdef Q_OS_WIN
#include <windows.h>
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

QString cheminverrou(const QString& nom, const QString& choisi) {
    if (!choisi.isEmpty()) return QDir(choisi).filePath(nom + ".lock");
#ifndef Q_OS_WIN
    // The runtime folder is the user's own: one user cannot keep another from
    // starting the program. On Windows Qt names the home folder itself there:
    // the user's temporary folder serves instead.
    const QString dossier = QStandardPaths::writableLocation(QStandardPaths::RuntimeLocation);
    if (!dossier.isEmpty() && QFileInfo(dossier).isDir()) return QDir(dossier).filePath(nom + ".lock");
#endif
    return QDir(QDir::tempPath()).filePath(nom + "-" + utilisateur() + ".lock");
}

// The process runs, and under this user.
bool processusdemoi(qint64 pid) {
    if (pid <= 0) return false;
#if defined(Q_OS_LINUX)
    struct stat s;
    const QByteArray chemin = "/proc/" + QByteArray::number(pid);
    return ::stat(chemin.constData(), &s) == 0 && s.st_uid == ::getuid();
#elif defined(Q_OS_UNIX)
    return ::kill(static_cast<pid_t>(pid), 0) == 0;  // another user's answers EPERM
#else
    // A process that was ended keeps its id, and its lock file open, for a
    // while after: only one that still runs counts.
    HANDLE processus = OpenProcess(PROCESS_QUERY_LIMITED_INFORMATION, FALSE, static_cast<DWORD>(pid));
    if (!processus) return GetLastError() == ERROR_ACCESS_DENIED;
    DWORD etat = 0;
    const bool vivant = GetExitCodeProcess(processus, &etat) && etat == STILL_ACTIVE;
    CloseHandle(processus);
    return vivant;
#endif
}

// The lock was written on this machine.
bool memehote(const QString& hote) {
#ifdef Q_OS_WIN
    // Windows writes the computer's short name in the lock, not the host name
    // Qt reports; the lock lies in the user's own local temporary folder,
    // which no other machine shares.
    Q_UNUSED(hote);
    return true;
#else
    return hote == QSysInfo::machineHostName();
#endif
}

// The locks this process holds.
QSet<QString>& tenusici() {
    static QSet<QString> tenus;
    return tenus;
}

}  // namespace

VerrouInstance::VerrouInstance(const QString& nom, const QString& dossier)
    : chemin_(cheminverrou(nom, dossier)), verrou_(std::make_unique<QLockFile>(chemin_)) {
    // Never stale by age: a running program may run for days. A lock whose
    // owner has died is recognised by its process id and taken over.
    verrou_->setStaleLockTime(0);
}

VerrouInstance::~VerrouInstance() {
    if (verrou_->isLocked()) tenusici().remove(chemin_);
}

bool VerrouInstance::tenu() const { return verrou_->isLocked(); }

// The lock found names a process of this user on this host that runs (the
// lock has already checked that it is this program and not a reused id).
bool VerrouInstance::tenantvivant() const {
    qint64 pid = 0;
    QString hote, appli;
    if (!verrou_->getLockInfo(&pid, &hote, &appli)) return false;  // empty, unreadable, not a lock
    // Our own id in it and no lock of ours: left by a process that died
    // before a restart gave this one its id (Windows reuses ids soon, Wine
    // nearly always).
    if (pid == QCoreApplication::applicationPid()) return tenusici().contains(chemin_);
    return memehote(hote) && processusdemoi(pid);
}

bool VerrouInstance::acquerir() {
    const bool fait = prendre();
    if (verrou_->isLocked()) tenusici().insert(chemin_);
    return fait;
}

bool VerrouInstance::prendre() {
    if (verrou_->isLocked()) return true;
    if (verrou_->tryLock(0)) return true;
    // Any error but a lock in the way (a runtime folder full or that cannot
    // be written) must not keep the child from working: run unguarded.
    if (verrou_->error() != QLockFile::LockFailedError) return true;
    if (tenantvivant()) return false;
    // Nobody can be shown to hold it: take it over.
    if (!verrou_->removeStaleLockFile()) {
        // One that cannot even be opened is removed as it is (a live lock
        // can always be read by its own user).
        const QFileInfo fichier(chemin_);
        if (fichier.isFile() && !fichier.isReadable()) QFile::remove(chemin_);
    }
    if (verrou_->tryLock(0)) return true;
#ifdef Q_OS_WIN
    // The owner has ended, but Windows lets its lock file go only once the
    // process is wholly gone, which a loaded machine may take a few seconds
    // to finish: wait for that rather than run unguarded.
    if (verrou_->error() == QLockFile::LockFailedError && !tenantvivant() && verrou_->tryLock(20000)) return true;
#endif
    // Taken meanwhile by an instance that started at the same moment, or
    // the stale file cannot be removed.
    return !(verrou_->error() == QLockFile::LockFailedError && tenantvivant());
}

}  // namespace colonnix

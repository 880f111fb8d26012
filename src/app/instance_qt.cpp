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
#include <cerrno>
#include <fcntl.h>
#include <signal.h>
#include <sys/file.h>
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

#ifdef Q_OS_WIN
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

#else
// Where the lock goes when its first place cannot be used.
QString replipardefaut(const QString& nom) {
    const QString donnees = QStandardPaths::writableLocation(QStandardPaths::GenericDataLocation);
    if (donnees.isEmpty()) return {};
    return QDir(donnees).filePath(QStringLiteral("colonnix/") + nom + ".lock");
}

// Takes away what is in the lock's place and is no lock of ours: a link, a
// named pipe, a socket, a file one cannot open. Never a folder; where the
// folder is another user's (/tmp), the system refuses.
bool retirer(const QByteArray& nom) {
    struct stat s {};
    if (::lstat(nom.constData(), &s) != 0 || S_ISDIR(s.st_mode)) return false;
    return ::unlink(nom.constData()) == 0;
}

// Another instance holds the lock at chemin; nothing is made there.
bool occupe(const QString& chemin) {
    if (chemin.isEmpty()) return false;
    const int fd = ::open(QFile::encodeName(chemin).constData(), O_RDONLY | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC);
    if (fd < 0) return false;
    struct stat s {};
    bool pris = false;
    if (::fstat(fd, &s) == 0 && S_ISREG(s.st_mode) && s.st_uid == ::getuid())
        pris = ::flock(fd, LOCK_SH | LOCK_NB) != 0 && errno == EWOULDBLOCK;
    ::close(fd);
    return pris;
}
#endif

// The locks this process holds.
QSet<QString>& tenusici() {
    static QSet<QString> tenus;
    return tenus;
}

}  // namespace

VerrouInstance::VerrouInstance(const QString& nom, const QString& dossier, const QString& repli)
    : chemin_(cheminverrou(nom, dossier)), verrou_(std::make_unique<QLockFile>(chemin_)) {
#ifdef Q_OS_WIN
    Q_UNUSED(repli);
    // Never stale by age: a running program may run for days. A lock whose
    // owner has died is recognised by its process id and taken over.
    verrou_->setStaleLockTime(0);
#else
    repli_ = !repli.isEmpty() ? QDir(repli).filePath(nom + ".lock") : dossier.isEmpty() ? replipardefaut(nom) : QString();
    if (repli_ == chemin_) repli_.clear();
#endif
}

VerrouInstance::~VerrouInstance() {
    if (tenu()) tenusici().remove(chemin_);
#ifndef Q_OS_WIN
    if (fd_ >= 0) {
        // Removed while still held: whoever opens it meanwhile sees it gone.
        ::unlink(QFile::encodeName(chemin_).constData());
        ::close(fd_);
    }
#endif
}

#ifdef Q_OS_WIN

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
    const bool fait = prendre(chemin_) != Issue::occupe;
    if (verrou_->isLocked()) tenusici().insert(chemin_);
    return fait;
}

VerrouInstance::Issue VerrouInstance::prendre(const QString&) {
    if (verrou_->isLocked()) return Issue::tenu;
    if (verrou_->tryLock(0)) return Issue::tenu;
    // Any error but a lock in the way (a runtime folder full or that cannot
    // be written) must not keep the child from working: run unguarded.
    if (verrou_->error() != QLockFile::LockFailedError) return Issue::inutilisable;
    if (tenantvivant()) return Issue::occupe;
    // Nobody can be shown to hold it: take it over.
    if (!verrou_->removeStaleLockFile()) {
        // One that cannot even be opened is removed as it is (a live lock
        // can always be read by its own user).
        const QFileInfo fichier(chemin_);
        if (fichier.isFile() && !fichier.isReadable()) QFile::remove(chemin_);
    }
    if (verrou_->tryLock(0)) return Issue::tenu;
#ifdef Q_OS_WIN
    // The owner has ended, but Windows lets its lock file go only once the
    // process is wholly gone, which a loaded machine may take a few seconds
    // to finish: wait for that rather than run unguarded.
    if (verrou_->error() == QLockFile::LockFailedError && !tenantvivant() && verrou_->tryLock(20000)) return Issue::tenu;
#endif
    // Taken meanwhile by an instance that started at the same moment, or
    // the stale file cannot be removed.
    return verrou_->error() == QLockFile::LockFailedError && tenantvivant() ? Issue::occupe : Issue::inutilisable;
}

#else

bool VerrouInstance::tenu() const { return fd_ >= 0; }

bool VerrouInstance::tenantvivant() const { return false; }

bool VerrouInstance::acquerir() {
    if (fd_ >= 0) return true;
    const QString premier = chemin_;
    switch (prendre(premier)) {
    case Issue::tenu:
        // An instance that started while this place could not be used
        // holds the second one.
        if (!occupe(repli_)) return true;
        ::unlink(QFile::encodeName(premier).constData());
        ::close(fd_);
        fd_ = -1;
        tenusici().remove(premier);
        return false;
    case Issue::occupe: return false;
    case Issue::inutilisable: break;
    }
    if (repli_.isEmpty()) return true;  // no other place: unguarded
    QDir().mkpath(QFileInfo(repli_).absolutePath());
    switch (prendre(repli_)) {
    case Issue::tenu: chemin_ = repli_; return true;
    case Issue::occupe: return false;
    case Issue::inutilisable: return true;  // unguarded rather than no program
    }
    return true;
}

// The lock is a regular file of this user, opened without waiting (a named
// pipe would hold the start up for ever) and locked by the system for as
// long as this process lives: a killed instance leaves nothing that counts.
VerrouInstance::Issue VerrouInstance::prendre(const QString& chemin) {
    const QByteArray nom = QFile::encodeName(chemin);
    for (int essai = 0; essai < 3; ++essai) {
        const int fd = ::open(nom.constData(), O_RDWR | O_CREAT | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC, 0600);
        if (fd < 0) {
            // A link, or a file of ours that cannot be opened: taken away.
            if ((errno == ELOOP || errno == EACCES || errno == EPERM || errno == ENXIO) && retirer(nom)) continue;
            return Issue::inutilisable;
        }
        struct stat s {};
        if (::fstat(fd, &s) != 0 || !S_ISREG(s.st_mode) || s.st_uid != ::getuid()) {
            ::close(fd);
            if (retirer(nom)) continue;
            return Issue::inutilisable;
        }
        if (::flock(fd, LOCK_EX | LOCK_NB) != 0) {
            const int erreur = errno;
            ::close(fd);
            return erreur == EWOULDBLOCK ? Issue::occupe : Issue::inutilisable;
        }
        // Removed by an instance that ended while this one opened it: the
        // name is what counts, so it is opened again.
        struct stat la {};
        if (::lstat(nom.constData(), &la) != 0 || la.st_dev != s.st_dev || la.st_ino != s.st_ino) {
            ::close(fd);
            continue;
        }
        // Who holds it, as Qt's locks say it, for whoever looks.
        const QByteArray qui = QByteArray::number(QCoreApplication::applicationPid()) + "\ncolonnix\n" +
                               QSysInfo::machineHostName().toUtf8() + "\n";
        if (::ftruncate(fd, 0) == 0) {
            const ssize_t n = ::pwrite(fd, qui.constData(), static_cast<std::size_t>(qui.size()), 0);
            (void)n;  // the system's lock is the guard; the text only informs
        }
        fd_ = fd;
        chemin_ = chemin;
        tenusici().insert(chemin_);
        return Issue::tenu;
    }
    return Issue::inutilisable;
}

#endif

}  // namespace colonnix

#include "app/reprise_qt.h"

#include <QCoreApplication>
#include <QCryptographicHash>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>

#include <algorithm>
#include <cerrno>

#ifndef Q_OS_WIN
#include <fcntl.h>
#include <signal.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>
#endif

#include "app/disque_qt.h"
#include "app/journal_qt.h"
#include "results/journal.h"
#include "results/nomfichier.h"

namespace colonnix {

namespace {

const QByteArray entete = "colonnix-intention 1\n";
const QByteArray fin = "fin\n";
constexpr qint64 taillemax = 256 * 1024;  // an intent is a line and a name

qint64 pidactuel() { return QCoreApplication::applicationPid(); }

// A process of this user with that id runs now. Ours counts as not running:
// it writes nothing while it cleans up.
bool vivant(qint64 pid) {
    if (pid <= 0 || pid == pidactuel()) return false;
#if defined(Q_OS_LINUX)
    struct stat s {};
    const QByteArray chemin = "/proc/" + QByteArray::number(pid);
    return ::stat(chemin.constData(), &s) == 0 && s.st_uid == ::getuid();
#elif defined(Q_OS_UNIX)
    return ::kill(static_cast<pid_t>(pid), 0) == 0 || errno == EPERM;
#else
    return false;  // one instance only there: the lock sees to it
#endif
}

// A regular file of this user, not a link: something this program may have
// written and may remove.
bool fichierdemoi(const QString& chemin) {
#ifndef Q_OS_WIN
    struct stat s {};
    return ::lstat(QFile::encodeName(chemin).constData(), &s) == 0 && S_ISREG(s.st_mode) && s.st_uid == ::getuid();
#else
    const QFileInfo i(chemin);
    return i.isFile() && !i.isSymLink();
#endif
}

QString nomintention(qint64 pid) { return QStringLiteral(".colonnix-%1.intention").arg(pid); }

const QRegularExpression& motiftemporaire() {
    static const QRegularExpression m(QStringLiteral("^\\.colonnix-([0-9]{1,10})-[0-9]{1,10}\\.part$"));
    return m;
}

const QRegularExpression& motifintention() {
    static const QRegularExpression m(QStringLiteral("^\\.colonnix-([0-9]{1,10})\\.intention$"));
    return m;
}

// What this run knows it may have to remove or settle, by path: its own
// temporary files until they are gone, and what another run still used
// when this one started. A save looks at these names only.
QStringList& temporairesencours() {
    static QStringList l;
    return l;
}

QStringList& enattente() {
    static QStringList l;
    return l;
}

void noter(QStringList& liste, const QString& chemin) {
    if (!liste.contains(chemin)) liste << chemin;
}

// The process that a temporary file or an intent names, 0 when it is
// none of ours.
qint64 pidde(const QRegularExpression& motif, const QString& nom) {
    const QRegularExpressionMatch m = motif.match(nom);
    return m.hasMatch() ? m.captured(1).toLongLong() : 0;
}

// Written whole to the disk, or errno set. Elsewhere than on Windows the file
// stays open in garde, locked from before its first byte, for as long as the
// save lasts.
bool ecriredurable(const QString& chemin, const QByteArray& octets, int& garde) {
#ifndef Q_OS_WIN
    const QByteArray nom = QFile::encodeName(chemin);
    ::unlink(nom.constData());
    const int fd = ::open(nom.constData(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0600);
    if (fd < 0) return false;
    // A file system without locks leaves the owner to be told by its id.
    ::flock(fd, LOCK_EX | LOCK_NB);
    qint64 faits = 0;
    bool ok = true;
    while (ok && faits < octets.size()) {
        const ssize_t n = ::write(fd, octets.constData() + faits, static_cast<std::size_t>(octets.size() - faits));
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) {
            if (n == 0) errno = ENOSPC;
            ok = false;
        } else {
            faits += n;
        }
    }
    ok = ok && ::fsync(fd) == 0;
    if (ok) {
        garde = fd;
        return true;
    }
    const int e = errno;
    ::unlink(nom.constData());
    ::close(fd);
    errno = e;
    return false;
#else
    Q_UNUSED(garde);
    QFile f(chemin);
    QFile::remove(chemin);
    bool ok = f.open(QIODevice::WriteOnly | QIODevice::NewOnly) && f.write(octets) == octets.size();
    if (!ok) errno = EIO;
    ok = ok && synchroniserfichier(f);
    const int e = errno;
    f.close();
    if (!ok) {
        QFile::remove(chemin);
        errno = e;
    }
    return ok;
#endif
}

// The owner of the intent at chemin, named pid, still runs: it holds the
// intent's lock as long as it lives, and the lock dies with it, while its id
// may go to any other process (after a restart above all). Only where the
// file system has no locks is the id asked.
bool tenue(const QString& chemin, qint64 pid) {
#ifndef Q_OS_WIN
    const int fd = ::open(QFile::encodeName(chemin).constData(), O_RDONLY | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC);
    if (fd < 0) return vivant(pid);
    const bool libre = ::flock(fd, LOCK_EX | LOCK_NB) == 0;
    const int erreur = errno;
    ::close(fd);
    if (libre) return false;
    return erreur == EWOULDBLOCK || vivant(pid);
#else
    return vivant(pid);
#endif
}

QByteArray empreinte(const QByteArray& octets) {
    return QCryptographicHash::hash(octets, QCryptographicHash::Sha256).toHex();
}

// What the journal still lacks of the bytes the crashed save was appending
// (its header, when it made the journal, and ligne): nothing when it ends
// with the line; the rest of them when it ends with their start, cut by a
// power cut; false when it holds none of it and the line goes in as any.
bool manque(const QString& journal, const std::string& ligne, QByteArray& reste) {
    QFile f(journal);
    if (!fichierdemoi(journal) || !f.open(QIODevice::ReadOnly)) return false;
    const QByteArray l = QByteArray::fromStdString(ligne);
    const QByteArray tout = QByteArray::fromStdString(debutjournal()) + l;
    const qint64 taille = f.size();
    if (taille == 0) return false;
    const qint64 n = std::min<qint64>(taille, tout.size());
    if (!f.seek(taille - n)) return false;
    const QByteArray fin = f.read(n);
    if (taille <= tout.size() && tout.startsWith(fin)) {
        reste = tout.mid(fin.size());
        return true;
    }
    if (fin.endsWith(l)) {
        reste.clear();
        return true;
    }
    // The longest start of the line that ends the journal after a line break.
    for (qsizetype k = l.size() - 1; k > 0; --k) {
        if (fin.size() > k && fin.endsWith(l.left(k)) && fin[fin.size() - k - 1] == '\n') {
            reste = l.mid(k);
            return true;
        }
    }
    return false;
}

bool ajouterbrut(const QString& journal, const QByteArray& octets) {
    if (octets.isEmpty()) return true;
    QFile f(journal);
    if (!f.open(QIODevice::WriteOnly | QIODevice::Append | QIODevice::Unbuffered)) return false;
    return f.write(octets) == octets.size() && synchroniserfichier(f);
}

// Settles one intent; true when it may go.
bool regler(const QString& resultats, const QString& chemin) {
    QFile f(chemin);
    if (QFileInfo(chemin).size() > taillemax || !f.open(QIODevice::ReadOnly)) return true;
    const QByteArray contenu = f.readAll();
    f.close();
    // Cut short by the crash: written before the picture, so no picture either.
    if (!contenu.startsWith(entete) || !contenu.endsWith(fin)) return true;
    const qsizetype a = contenu.indexOf('\n', entete.size());
    const qsizetype b = a < 0 ? -1 : contenu.indexOf('\n', a + 1);
    if (b < 0) return true;
    const QByteArray fichier = contenu.mid(entete.size(), a - entete.size());
    const QByteArray somme = contenu.mid(a + 1, b - a - 1);
    const std::string ligne = contenu.mid(b + 1, contenu.size() - b - 1 - fin.size()).toStdString();
    if (fichier.isEmpty() || nomfichiersur(fichier.toStdString()) != fichier.toStdString() || ligne.empty()) return true;
    const QString image = QDir(resultats).filePath(QString::fromUtf8(fichier));
    QFile picture(image);
    if (!fichierdemoi(image) || !picture.open(QIODevice::ReadOnly)) return true;  // never put in place
    if (empreinte(picture.readAll()) != somme) return true;                       // the earlier file stayed
    const QString journal = QDir(resultats).filePath(QString::fromLatin1(nomjournal));
    QByteArray reste;
    if (manque(journal, ligne, reste)) return ajouterbrut(journal, reste);
    return ajouteraujournal(journal, ligne);
}

}  // namespace

QString nomtemporaire(const QString& dossier) {
    static int compte = 0;
    const QString chemin =
        QDir(dossier).filePath(QStringLiteral(".colonnix-%1-%2.part").arg(pidactuel()).arg(++compte));
    noter(temporairesencours(), chemin);
    return chemin;
}

void temporairefini(const QString& chemin) { temporairesencours().removeAll(chemin); }

void nettoyer(const QString& dossier) {
    // The test of a folder on Windows, made by Qt under our prefix.
    static const QRegularExpression essai(QStringLiteral("^\\.colonnix-essai-[A-Za-z0-9]{6}$"));
    const QDir d(dossier);
    const QStringList noms =
        d.entryList({QStringLiteral(".colonnix-*")}, QDir::Files | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot);
    for (const QString& nom : noms) {
        const QString chemin = d.filePath(nom);
        bool sien = false;
        if (const qint64 pid = pidde(motiftemporaire(), nom); pid > 0) {
            sien = !vivant(pid);
            if (!sien) noter(enattente(), chemin);
        } else if (essai.match(nom).hasMatch()) {
            sien = QFileInfo(chemin).size() == 0;
        }
        if (sien && fichierdemoi(chemin)) QFile::remove(chemin);
    }
}

Intention::Intention(const QString& resultats, const QString& fichier, const QByteArray& octets,
                     const std::string& ligne)
    : chemin_(QDir(resultats).filePath(nomintention(pidactuel()))) {
    QByteArray contenu = entete;
    contenu += fichier.toUtf8() + '\n' + empreinte(octets) + '\n';
    contenu += QByteArray::fromStdString(ligne);
    contenu += fin;
    ecrite_ = ecriredurable(chemin_, contenu, fd_);
    // An intent whose name may not outlive a power cut is none.
    if (ecrite_ && !synchroniserdossier(resultats)) {
        erreur_ = errno;
        terminer();
        return;
    }
    if (!ecrite_) erreur_ = errno;
}

Intention::~Intention() { terminer(); }

void Intention::terminer() {
    if (!ecrite_) return;
    // Gone before its lock: no other start finds it unlocked meanwhile.
    QFile::remove(chemin_);
#ifndef Q_OS_WIN
    if (fd_ >= 0) ::close(fd_);
    fd_ = -1;
#endif
    ecrite_ = false;
}

void reprendre(const QString& resultats) {
    const QDir d(resultats);
    const QStringList noms = d.entryList({QStringLiteral(".colonnix-*.intention")},
                                         QDir::Files | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot);
    for (const QString& nom : noms) {
        const QString chemin = d.filePath(nom);
        const qint64 pid = pidde(motifintention(), nom);
        if (pid <= 0 || !fichierdemoi(chemin)) continue;
        if (!tenue(chemin, pid) && regler(resultats, chemin))
            QFile::remove(chemin);
        else
            noter(enattente(), chemin);
    }
}

void reprendresiens(const QString& resultats) {
    const QString dossier = QFileInfo(resultats).absoluteFilePath();
    const auto ici = [&](const QString& chemin) { return QFileInfo(chemin).absolutePath() == dossier; };
    // This run's temporary files that a failed save could not remove.
    for (const QString& chemin : QStringList(temporairesencours())) {
        if (!ici(chemin)) continue;
        if (fichierdemoi(chemin)) QFile::remove(chemin);
        if (!QFileInfo::exists(chemin) && !QFileInfo(chemin).isSymLink()) temporairefini(chemin);
    }
    // What other runs still used at start, or could not be settled then.
    QStringList& attente = enattente();
    for (qsizetype i = 0; i < attente.size();) {
        const QString chemin = attente[i];
        const QString nom = QFileInfo(chemin).fileName();
        bool fini = false;
        if (!ici(chemin)) {
        } else if (!fichierdemoi(chemin)) {
            fini = true;  // gone, or no longer a file of ours
        } else if (const qint64 pid = pidde(motiftemporaire(), nom); pid > 0) {
            fini = !vivant(pid) && QFile::remove(chemin);
        } else if (!tenue(chemin, pidde(motifintention(), nom))) {
            fini = regler(resultats, chemin) && QFile::remove(chemin);
        }
        if (fini)
            attente.removeAt(i);
        else
            ++i;
    }
}

}  // namespace colonnix

#include "app/partage_qt.h"

#include <QCoreApplication>
#include <QCryptographicHash>
#include <QCursor>
#include <QDateTime>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QGuiApplication>
#include <QRandomGenerator>
#include <QSysInfo>
#include <QThread>

#include <algorithm>

#include "app/dossier_qt.h"
#include "app/journal_qt.h"
#include "app/reprise_qt.h"
#include "results/journal.h"

#ifdef Q_OS_WIN
#include <windows.h>
#else
#include <cerrno>
#include <csignal>
#endif

namespace colonnix {

const char* const nomverrou = ".colonnix-verrou";

namespace {

const QByteArray entete = "colonnix-verrou 1\n";
constexpr qint64 taillemax = 4096;  // a lock is a few short lines

QByteArray propre(QByteArray v) {
    v.replace('\n', ' ');
    v.replace('\r', ' ');
    return v;
}

// This start of the computer, as written in a lock.
QByteArray demarrage() { return propre(QSysInfo::bootUniqueId()); }

QByteArray champ(const QByteArray& contenu, const QByteArray& cle) {
    for (const QByteArray& ligne : contenu.split('\n'))
        if (ligne.startsWith(cle + '=')) return ligne.mid(cle.size() + 1);
    return {};
}

// A process of that id runs on this computer now, whoever owns it.
bool vivant(qint64 pid) {
    if (pid <= 0) return false;
#ifdef Q_OS_WIN
    HANDLE h = ::OpenProcess(PROCESS_QUERY_LIMITED_INFORMATION, FALSE, static_cast<DWORD>(pid));
    if (!h) return ::GetLastError() == ERROR_ACCESS_DENIED;
    DWORD code = 0;
    const bool actif = ::GetExitCodeProcess(h, &code) && code == STILL_ACTIVE;
    ::CloseHandle(h);
    return actif;
#elif defined(Q_OS_WASM)
    return false;  // no lock is taken there
#else
    return ::kill(static_cast<pid_t>(pid), 0) == 0 || errno == EPERM;
#endif
}

// The lock's bytes; an unreadable lock reads as a mark that never changes,
// so that it is given up on as any other. false when nothing is there.
bool lire(const QString& chemin, QByteArray& contenu) {
    const QFileInfo i(chemin);
    if (!i.exists() && !i.isSymLink()) return false;
    QFile f(chemin);
    contenu = i.isFile() && !i.isSymLink() && f.open(QIODevice::ReadOnly) ? f.read(taillemax) : QByteArray("?");
    return true;
}

}  // namespace

QByteArray ordinateurverrou() {
    // The machine's id is kept from anyone who reads the share: only a
    // digest of it, which this program alone uses.
    const QByteArray empreinte =
        QCryptographicHash::hash("colonnix-verrou " + QSysInfo::machineUniqueId(), QCryptographicHash::Sha256);
    return propre(QSysInfo::machineHostName().toUtf8() + ' ' + empreinte.toHex().left(32));
}

VerrouPartage::Bornes& VerrouPartage::bornes() {
    static Bornes b;
    return b;
}

VerrouPartage::VerrouPartage(const QString& dossier) : VerrouPartage(dossier, bornes()) {}

VerrouPartage::VerrouPartage(const QString& dossier, Bornes bornes)
    : chemin_(QDir(dossier).filePath(QString::fromLatin1(nomverrou))) {
#ifndef Q_OS_WASM
    attendre(bornes);
#else
    // One page writes its browser's storage: nothing to share.
    Q_UNUSED(bornes);
#endif
}

VerrouPartage::~VerrouPartage() {
    if (contenu_.isEmpty()) return;
    // Gone only when still ours: a lock given up on (this save ran past the
    // bound) may be another computer's by now.
    QByteArray vu;
    if (lire(chemin_, vu) && vu == contenu_) QFile::remove(chemin_);
}

void VerrouPartage::attendre(const Bornes& bornes) {
    QElapsedTimer temps;
    temps.start();
    QByteArray vu;
    qint64 vudepuis = 0;
    int pause = 1;
    bool curseur = false;
    for (int essaisimpossibles = 0;;) {
        if (creer()) break;
        QByteArray contenu;
        if (!lire(chemin_, contenu)) {
            // Neither made nor there: the folder takes no file (read-only,
            // full, gone). A network share may refuse once; after that the
            // save goes ahead unguarded and meets the refusal itself.
            if (++essaisimpossibles >= 3) break;
            QThread::msleep(20);
            continue;
        }
        const qint64 maintenant = temps.elapsed();
        if (contenu != vu) {
            vu = contenu;
            vudepuis = maintenant;
        }
        if (const QFileInfo i(chemin_); i.isSymLink() || (i.exists() && !i.isFile())) {
            // Something that no save made: never removed, and no lock.
            break;
        }
        if (perime(contenu) || maintenant - vudepuis >= bornes.abandon) {
            reprendre(contenu);
            const QFileInfo apres(chemin_);
            if (!apres.exists() && !apres.isSymLink() && temps.elapsed() < bornes.attente) continue;
        }
        if (temps.elapsed() >= bornes.attente) {
            occupe_ = true;
            break;
        }
        // The child sees the wait as the pointer's, past its first moment.
        if (!curseur && maintenant > 300 && qobject_cast<QGuiApplication*>(QCoreApplication::instance())) {
            QGuiApplication::setOverrideCursor(Qt::WaitCursor);
            curseur = true;
        }
        // Spread out, so that waiting computers do not knock all at once.
        QThread::msleep(static_cast<unsigned long>(pause + QRandomGenerator::global()->bounded(pause + 1)));
        pause = std::min(pause * 2, 10);
    }
    if (curseur) QGuiApplication::restoreOverrideCursor();
}

// Made only where no file is, on the share itself: exclusive creation is
// what network file systems keep between computers. true when the wait is
// over: the lock is ours, or it was made but could not be written.
bool VerrouPartage::creer() {
    QFile f(chemin_);
    if (!f.open(QIODevice::WriteOnly | QIODevice::NewOnly)) return false;
    QByteArray contenu = entete;
    contenu += "machine=" + ordinateurverrou() + '\n';
    contenu += "demarrage=" + demarrage() + '\n';
    contenu += "processus=" + QByteArray::number(QCoreApplication::applicationPid()) + '\n';
    contenu += "heure=" + QDateTime::currentDateTimeUtc().toString(Qt::ISODate).toLatin1() + '\n';
    const quint64 jeton[2] = {QRandomGenerator::system()->generate64(), QRandomGenerator::system()->generate64()};
    contenu += "jeton=" + QByteArray(reinterpret_cast<const char*>(jeton), sizeof jeton).toHex() + '\n';
    // No flush to the disk: a lock that a power cut leaves is from an
    // earlier start of the computer, and taken over.
    const bool ecrit = f.write(contenu) == contenu.size() && f.flush();
    f.close();
    if (!ecrit || f.error() != QFileDevice::NoError) {
        // Made but not written (a full disk): the save meets the same.
        QFile::remove(chemin_);
        return true;
    }
    contenu_ = contenu;
    return true;
}

// Left on this computer by a process that is gone, or by an earlier start.
// Judged on a whole lock only: one read while its maker writes it is not
// one of a process that is gone.
bool VerrouPartage::perime(const QByteArray& contenu) const {
    if (!contenu.startsWith(entete) || !contenu.endsWith('\n') || champ(contenu, "jeton").size() != 32 ||
        champ(contenu, "machine") != ordinateurverrou())
        return false;
    if (champ(contenu, "demarrage") != demarrage()) return true;
    const qint64 pid = champ(contenu, "processus").toLongLong();
    return pid == QCoreApplication::applicationPid() || !vivant(pid);
}

// The lock judged left is moved aside, then removed only when it is the
// one judged: another computer may have taken the old one over first and
// made its own meanwhile, which goes back in place.
void VerrouPartage::reprendre(const QByteArray& contenu) {
    const QString ecart = chemin_ + QStringLiteral(".%1-%2.abandon")
                                        .arg(QCoreApplication::applicationPid())
                                        .arg(QRandomGenerator::global()->generate64(), 0, 16);
    if (!QFile::rename(chemin_, ecart)) return;
    QByteArray deplace;
    if (lire(ecart, deplace) && deplace != contenu && QFile::rename(ecart, chemin_)) return;
    QFile::remove(ecart);
}

Enregistrement enregistrerresultat(const QString& dossier, const QString& nom, const QByteArray& octets, bool remplacer,
                                   const std::string& ligne) {
    const QDir resultats(dossier);
    const QString chemin = resultats.absoluteFilePath(nom);
    // Before any wait: a name taken stays taken.
    if (placeprise(chemin, remplacer)) return Enregistrement::pris;
    // Other computers may save into this folder too: from here on, one save
    // at a time, so that the name is still free when it is taken and the
    // journal's end is the one read.
    const VerrouPartage verrou(dossier);
    if (verrou.occupe()) return Enregistrement::occupe;
    // What this run left or found in use goes before it piles up; the
    // folder is not read, so a full one costs no more.
    reprendresiens(dossier);
    if (ligne.empty()) return ecrirefichier(chemin, octets, remplacer);
    // The intent first: a crash after the picture and before its line
    // leaves what the next start needs to add the line.
    Intention intention(dossier, nom, octets, ligne);
    // Nothing written: the picture would meet the same refusal.
    if (!intention.ecrite()) return causeenregistrement(dossier, intention.erreur(), octets.size());
    Enregistrement r = ecrirefichier(chemin, octets, remplacer);
    if (r == Enregistrement::fait && !ajouteraujournal(resultats.filePath(QString::fromLatin1(nomjournal)), ligne))
        r = Enregistrement::sansjournal;
    return r;
}

}  // namespace colonnix

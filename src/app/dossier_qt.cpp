#include "app/dossier_qt.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QImageReader>
#include <QStandardPaths>
#include <QStorageInfo>
#include <QTemporaryFile>
#include <QThread>

#include <cerrno>

#ifdef Q_OS_WIN
#include <windows.h>

#include <string>
#else
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>
#endif

#include "app/disque_qt.h"
#include "app/partage_qt.h"
#include "app/reprise_qt.h"

// The pictures are compiled into the view's static library: name them here so
// that the linker keeps them. Must be called outside any namespace.
static void initialiserimages() { Q_INIT_RESOURCE(pictures); }

namespace colonnix {

namespace {

struct Image {
    const char* fichier;    // the name on disk
    const char* ressource;  // the built-in picture
};

// In the order start-up writes them.
constexpr Image imagesmarques[] = {
    {"JUST1.ICO", ":/pictures/just1.ico"},
    {"FAUX1.ICO", ":/pictures/faux1.ico"},
    {"VIDE.ICO", ":/pictures/vide.ico"},
};

void images() {
    static const bool faites = (initialiserimages(), true);
    (void)faites;
}

// One try at making a file in the folder.
bool essaiecriture(const QString& dossier) {
#ifndef Q_OS_WIN
    const QString temporaire = nomtemporaire(dossier);
    const QByteArray nom = QFile::encodeName(temporaire);
    const int fd = ::open(nom.constData(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0600);
    if (fd < 0) {
        temporairefini(temporaire);
        return false;
    }
    ::close(fd);
    if (::unlink(nom.constData()) == 0) temporairefini(temporaire);
    return true;
#else
    QTemporaryFile essai(dossier + QStringLiteral("/.colonnix-essai-XXXXXX"));
    return essai.open();  // removed again when it goes out of scope
#endif
}

bool inscriptible(const QString& dossier) {
    if (dossier.isEmpty()) return false;
    // A network folder or a busy disk may refuse once: one failure does not
    // send every sheet elsewhere.
    constexpr int essais = 3;
    for (int i = 0; i < essais; ++i) {
        if (i > 0) QThread::msleep(50);
        if (essaiecriture(dossier)) return true;
        if (!QFileInfo(dossier).isDir()) return false;
    }
    return false;
}

// A link (or, on Windows, a shortcut or a junction): never written through.
bool lien(const QFileInfo& i) { return i.isSymLink() || i.isJunction(); }

// Nothing at all at that path, not even a dangling link.
bool absent(const QFileInfo& i) { return !i.exists() && !lien(i); }

// RESULTATS in the folder can take our files: it can be made there, or it is
// a folder this user can write into (another account's is not).
bool resultatsutilisable(const QString& dossier) {
    const QFileInfo resultats(QDir(dossier).filePath(QStringLiteral("RESULTATS")));
    if (absent(resultats)) return true;
    // A link is never followed, whatever it points at.
    return !lien(resultats) && resultats.isDir() && inscriptible(resultats.absoluteFilePath());
}

// The program as installed by cmake --install or the package: its folder is
// the installation's binary folder, with the desktop entry in the data folder
// beside it; on Windows, the folder the installer filled, which holds its
// uninstaller (the zip has none). That folder belongs to the system, even
// when the user (root, an administrator, or anyone where the folder was put
// somewhere all can write) can write there.
bool installe(const QString& dossier) {
    if (dossier.isEmpty()) return false;
    const QDir d(dossier);
#ifdef Q_OS_WIN
    if (QFileInfo(d.filePath(QStringLiteral("desinstaller.exe"))).isFile()) return true;
#endif
    return QFileInfo(d.filePath(QStringLiteral(COLONNIX_VERS_DONNEES "/applications/colonnix.desktop"))).isFile();
}

// Why a file could not be written into dossier, as far as one can tell once
// the attempt is over: the system's error first, then the folder and the
// room left.
Enregistrement cause(const QString& dossier, int erreur, qint64 taille) {
    const QFileInfo d(dossier);
    if (!d.isDir()) return Enregistrement::dossierabsent;
    switch (erreur) {
    case ENOSPC: return Enregistrement::disqueplein;
#ifdef EDQUOT
    case EDQUOT: return Enregistrement::quota;
#endif
    case EIO: return Enregistrement::erreurdisque;
    case EROFS: return Enregistrement::dossierprotege;
    default: break;
    }
    const QStorageInfo volume(dossier);
    if ((volume.isValid() && volume.isReadOnly()) || !d.isWritable()) return Enregistrement::dossierprotege;
    if (erreur == EACCES || erreur == EPERM) return Enregistrement::accesrefuse;
    // The failed file is gone by now: what is free is all there was. A short
    // write leaves no error of its own, hence the count as well.
    constexpr qint64 marge = 64 * 1024;  // blocks and metadata of the file
    if (volume.isValid() && volume.bytesAvailable() < taille + marge) return Enregistrement::disqueplein;
    return Enregistrement::echec;
}

#ifdef Q_OS_WIN
// The whole path in the form that lifts the 260 characters' limit: a long
// first name in a deep folder goes past it.
std::wstring nomwindows(const QString& chemin) {
    const QString n = QDir::toNativeSeparators(QDir::cleanPath(QFileInfo(chemin).absoluteFilePath()));
    if (n.startsWith(QLatin1String("\\\\"))) return (QStringLiteral("\\\\?\\UNC\\") + n.mid(2)).toStdWString();
    return (QStringLiteral("\\\\?\\") + n).toStdWString();
}

// The system's error as the causes above know it.
int errnowindows(DWORD erreur) {
    switch (erreur) {
    case ERROR_DISK_FULL:
    case ERROR_HANDLE_DISK_FULL: return ENOSPC;
    case ERROR_ACCESS_DENIED: return EACCES;
    case ERROR_WRITE_PROTECT: return EROFS;
    case ERROR_CRC:
    case ERROR_WRITE_FAULT:
    case ERROR_IO_DEVICE: return EIO;
    default: return 0;
    }
}
#else
bool ecriretout(int fd, const char* octets, std::size_t taille) {
    std::size_t faits = 0;
    while (faits < taille) {
        const ssize_t n = ::write(fd, octets + faits, taille - faits);
        if (n < 0 && errno == EINTR) continue;
        if (n == 0) errno = ENOSPC;
        if (n <= 0) return false;
        faits += static_cast<std::size_t>(n);
    }
    return true;
}

// Puts the written file in place under chemin: over a regular file only when
// remplacer is set, otherwise only where nothing is. errno when it cannot.
bool mettreenplace(const QByteArray& temporaire, const QByteArray& chemin, bool remplacer) {
    if (remplacer) return ::rename(temporaire.constData(), chemin.constData()) == 0;
    // A second name made only where there is none, then the first dropped.
    if (::link(temporaire.constData(), chemin.constData()) == 0) {
        ::unlink(temporaire.constData());
        return true;
    }
    if (errno == EEXIST) return false;
    // vfat and exFAT have no second names.
    struct stat s {};
    if (::lstat(chemin.constData(), &s) == 0) {
        errno = EEXIST;
        return false;
    }
    return ::rename(temporaire.constData(), chemin.constData()) == 0;
}
#endif

}  // namespace

QString dossierprogrammepour(const QString& candidat, bool* horsduprogramme) {
    if (horsduprogramme) *horsduprogramme = false;
    const bool systeme = installe(candidat);
    if (!systeme && inscriptible(candidat) && resultatsutilisable(candidat)) return QDir::cleanPath(candidat);
    // Only a copy that could not use its own folder is elsewhere than told.
    if (horsduprogramme) *horsduprogramme = !systeme;
    const QString repli = QStandardPaths::writableLocation(QStandardPaths::AppDataLocation);
    QDir().mkpath(repli);
    return repli;
}

bool programmeinstalle(const QString& dossier) { return installe(dossier); }

QString dossierprogramme(bool* horsduprogramme) {
    return dossierprogrammepour(QCoreApplication::applicationDirPath(), horsduprogramme);
}

QString trouverfichier(const QString& dossier, const QString& nom) {
    if (dossier.isEmpty() || nom.isEmpty()) return {};
    const QDir d(dossier);
    const QFileInfo exact(d.filePath(nom));
    if (exact.isFile() && !lien(exact)) return d.filePath(nom);
    // Regular files only: a named pipe or a device would block the reader,
    // and a link would read a file outside the folder.
    const QStringList noms = d.entryList(QDir::Files | QDir::Hidden | QDir::NoSymLinks, QDir::Name);
    for (const QString& n : noms)
        if (n.compare(nom, Qt::CaseInsensitive) == 0) return d.filePath(n);
    return {};
}

bool cheminlien(const QString& chemin) { return lien(QFileInfo(chemin)); }

bool placeprise(const QString& chemin, bool remplacer) {
    const QFileInfo cible(chemin);
    // A link is never written through, nor anything but a regular file replaced.
    return lien(cible) || (cible.exists() && (!cible.isFile() || !remplacer));
}

Enregistrement causeenregistrement(const QString& dossier, int erreur, qint64 taille) {
    return cause(dossier, erreur, taille);
}

Enregistrement ecrirefichier(const QString& chemin, const QByteArray& octets, bool remplacer) {
    return ecrirefichier(
        chemin,
        [&](const EcrireMorceau& ecrire) {
            return ecrire(std::string_view(octets.constData(), static_cast<std::size_t>(octets.size())));
        },
        remplacer);
}

Enregistrement ecrirefichier(const QString& chemin, const std::function<bool(const EcrireMorceau&)>& produire,
                             bool remplacer) {
    const QFileInfo cible(chemin);
    if (placeprise(chemin, remplacer)) return Enregistrement::pris;
    const QString dossier = cible.absolutePath();
    if (!QFileInfo(dossier).isDir()) return Enregistrement::dossierabsent;
#ifndef Q_OS_WIN
    // Written beside the name under a name of our own, flushed to the disk,
    // and only then put in its place: a crash leaves either the earlier file
    // or the new one whole, and a temporary file that the next start removes.
    const QString nomtemp = nomtemporaire(dossier);
    const QByteArray temporaire = QFile::encodeName(nomtemp);
    const QByteArray nom = QFile::encodeName(cible.absoluteFilePath());
    const int fd = ::open(temporaire.constData(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0666);
    if (fd < 0) {
        const int erreur = errno;
        temporairefini(nomtemp);
        return cause(dossier, erreur, 0);
    }
    // Every byte written and the flush done, or it is no save.
    qint64 taille = 0;
    int erreur = 0;
    const EcrireMorceau ecrire = [&](std::string_view morceau) {
        if (!ecriretout(fd, morceau.data(), morceau.size())) {
            erreur = errno;
            return false;
        }
        taille += static_cast<qint64>(morceau.size());
        return true;
    };
    bool fait = produire(ecrire) && erreur == 0;
    if (fait && ::fsync(fd) != 0) {
        fait = false;
        erreur = errno;
    }
    if (::close(fd) != 0 && fait) {
        fait = false;
        erreur = errno;
    }
    if (fait && !mettreenplace(temporaire, nom, remplacer)) {
        fait = false;
        erreur = errno;
    }
    if (!fait) {
        // Kept in this run's record when it cannot go: the next save tries again.
        if (::unlink(temporaire.constData()) == 0) temporairefini(nomtemp);
        return erreur == EEXIST ? Enregistrement::pris : cause(dossier, erreur, taille);
    }
    // Put in place as a second name, the first may have stayed.
    struct stat reste {};
    if (::lstat(temporaire.constData(), &reste) != 0) temporairefini(nomtemp);
    // Its new name may not outlive a power cut: no save. A new file goes
    // again, so that the next try takes its name; one that replaced another
    // stays, the earlier one being gone.
    if (!synchroniserdossier(dossier)) {
        erreur = errno;
        if (!remplacer) ::unlink(nom.constData());
        return cause(dossier, erreur, taille);
    }
    return Enregistrement::fait;
#else
    // The same on Windows: written whole under a name of our own, flushed,
    // then moved into place, over a file only when remplacer is set. A full
    // disk also gives short writes that report no error, so every byte is
    // counted.
    const QString temporaire = nomtemporaire(dossier);
    const std::wstring nomtemp = nomwindows(temporaire);
    const std::wstring nom = nomwindows(cible.absoluteFilePath());
    HANDLE h = ::CreateFileW(nomtemp.c_str(), GENERIC_WRITE, 0, nullptr, CREATE_NEW, FILE_ATTRIBUTE_NORMAL, nullptr);
    if (h == INVALID_HANDLE_VALUE) {
        const DWORD e = ::GetLastError();
        temporairefini(temporaire);
        return cause(dossier, errnowindows(e), 0);
    }
    qint64 taille = 0;
    DWORD erreur = 0;
    const EcrireMorceau ecrire = [&](std::string_view morceau) {
        for (std::size_t faits = 0; faits < morceau.size();) {
            DWORD n = 0;
            constexpr std::size_t blocmax = 1 << 20;
            const std::size_t reste = morceau.size() - faits;
            const DWORD bloc = static_cast<DWORD>(reste < blocmax ? reste : blocmax);
            if (!::WriteFile(h, morceau.data() + faits, bloc, &n, nullptr)) {
                erreur = ::GetLastError();
                return false;
            }
            if (n == 0) {
                erreur = ERROR_DISK_FULL;
                return false;
            }
            faits += n;
            taille += n;
        }
        return true;
    };
    bool fait = produire(ecrire) && erreur == 0;
    if (fait && !synchroniserhandle(h)) {
        erreur = ::GetLastError();
        fait = false;
    }
    if (!::CloseHandle(h) && fait) {
        erreur = ::GetLastError();
        fait = false;
    }
    const DWORD drapeaux = MOVEFILE_WRITE_THROUGH | (remplacer ? MOVEFILE_REPLACE_EXISTING : 0);
    if (fait && !::MoveFileExW(nomtemp.c_str(), nom.c_str(), drapeaux)) {
        erreur = ::GetLastError();
        fait = false;
    }
    if (!fait) {
        if (::DeleteFileW(nomtemp.c_str())) temporairefini(temporaire);
        if (erreur == ERROR_ALREADY_EXISTS || erreur == ERROR_FILE_EXISTS) return Enregistrement::pris;
        return cause(dossier, errnowindows(erreur), taille);
    }
    temporairefini(temporaire);
    return Enregistrement::fait;
#endif
}

void preparerdossier(const QString& dossier) {
    images();
    QDir().mkpath(dossier);
    nettoyer(dossier);
    const QDir d(dossier);
    for (const Image& im : imagesmarques) {
        const QString nom = QString::fromLatin1(im.fichier);
        const QFileInfo exact(d.filePath(nom));
        // A link or anything but a regular file is left as it is.
        if (lien(exact) || (exact.exists() && !exact.isFile())) continue;
        // A picture with something in it stays, whatever it shows; an empty
        // file (a write cut short) is no picture and is written again.
        if (exact.exists() && exact.size() > 0) continue;
        if (!exact.exists()) {
            const QString autre = trouverfichier(dossier, nom);
            if (!autre.isEmpty() && QFileInfo(autre).size() > 0) continue;
        }
        QFile source(QString::fromLatin1(im.ressource));
        if (!source.open(QIODevice::ReadOnly)) continue;
        ecrirefichier(exact.filePath(), source.readAll(), exact.exists());
    }
    const QString resultats = dossierresultats(dossier);
    // A link in its place is left alone: the saves refuse it.
    if (cheminlien(resultats)) return;
    // What a save cut short by a crash left: put right before anything else,
    // while no other computer sharing the folder is saving.
    const VerrouPartage verrou(resultats);
    if (verrou.occupe()) return;
    nettoyer(resultats);
    reprendre(resultats);
}

QString dossierresultats(const QString& dossier) {
    const QString chemin = QDir(dossier).filePath(QStringLiteral("RESULTATS"));
    QDir().mkpath(chemin);
    return chemin;
}

QImage marquevide() {
    QImage vide(32, 32, QImage::Format_ARGB32_Premultiplied);
    vide.fill(Qt::transparent);
    return vide;
}

QImage chargermarque(const QString& dossier, Marque m) {
    const char* nom = nullptr;
    switch (m) {
    case Marque::juste: nom = imagesmarques[0].fichier; break;
    case Marque::faux: nom = imagesmarques[1].fichier; break;
    case Marque::vide: nom = imagesmarques[2].fichier; break;
    case Marque::rien: return marquevide();
    }
    const QString chemin = trouverfichier(dossier, QString::fromLatin1(nom));
    if (chemin.isEmpty()) return marquevide();
    // A damaged file must not stop the check that asked for it.
    QImageReader lecteur(chemin);
    lecteur.setDecideFormatFromContent(true);
    const QImage image = lecteur.read();
    return image.isNull() ? marquevide() : image;
}

}  // namespace colonnix

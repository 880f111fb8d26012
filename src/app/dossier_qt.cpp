#include "app/dossier_qt.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QImageReader>
#include <QSaveFile>
#include <QStandardPaths>
#include <QStorageInfo>
#include <QTemporaryFile>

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

bool inscriptible(const QString& dossier) {
    if (dossier.isEmpty()) return false;
    QTemporaryFile essai(dossier + QStringLiteral("/.colonnix-essai-XXXXXX"));
    return essai.open();  // removed again when it goes out of scope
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
    return resultats.isDir() && inscriptible(resultats.absoluteFilePath());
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
// the attempt is over.
Enregistrement cause(const QString& dossier, QFileDevice::FileError erreur, qint64 taille) {
    const QFileInfo d(dossier);
    if (!d.isDir()) return Enregistrement::dossierabsent;
    const QStorageInfo volume(dossier);
    if ((volume.isValid() && volume.isReadOnly()) || !d.isWritable()) return Enregistrement::dossierprotege;
    // The failed file is gone by now: what is free is all there was. A short
    // write leaves no error of its own, hence the count as well.
    constexpr qint64 marge = 64 * 1024;  // blocks and metadata of the file
    if (erreur == QFileDevice::ResourceError || (volume.isValid() && volume.bytesAvailable() < taille + marge))
        return Enregistrement::disqueplein;
    return Enregistrement::echec;
}

}  // namespace

QString dossierprogrammepour(const QString& candidat) {
    if (!installe(candidat) && inscriptible(candidat) && resultatsutilisable(candidat))
        return QDir::cleanPath(candidat);
    const QString repli = QStandardPaths::writableLocation(QStandardPaths::AppDataLocation);
    QDir().mkpath(repli);
    return repli;
}

QString dossierprogramme() { return dossierprogrammepour(QCoreApplication::applicationDirPath()); }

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

Enregistrement ecrirefichier(const QString& chemin, const QByteArray& octets, bool remplacer) {
    const QFileInfo cible(chemin);
    // A link is never written through, nor anything but a regular file replaced.
    if (lien(cible) || (cible.exists() && !cible.isFile())) return Enregistrement::pris;
    if (cible.exists() && !remplacer) return Enregistrement::pris;
    const QString dossier = cible.absolutePath();
    if (!QFileInfo(dossier).isDir()) return Enregistrement::dossierabsent;
    // Written beside the name and put in its place only once whole. Unbuffered:
    // an error met while the commit flushes a buffer is lost, and the commit
    // then puts an empty file in place. A full disk also gives short writes
    // that report no error, so every byte is counted.
    QSaveFile fichier(chemin);
    if (fichier.open(QIODevice::WriteOnly | QIODevice::Unbuffered) && fichier.write(octets) == octets.size() &&
        fichier.commit())
        return Enregistrement::fait;
    const QFileDevice::FileError erreur = fichier.error();
    fichier.cancelWriting();
    return cause(dossier, erreur, octets.size());
}

void preparerdossier(const QString& dossier) {
    images();
    QDir().mkpath(dossier);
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
    dossierresultats(dossier);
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

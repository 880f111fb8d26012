#include "app/dossier_qt.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QImageReader>
#include <QSaveFile>
#include <QStandardPaths>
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

}  // namespace

QString dossierprogrammepour(const QString& candidat) {
    if (inscriptible(candidat)) return QDir::cleanPath(candidat);
    const QString repli = QStandardPaths::writableLocation(QStandardPaths::AppDataLocation);
    QDir().mkpath(repli);
    return repli;
}

QString dossierprogramme() { return dossierprogrammepour(QCoreApplication::applicationDirPath()); }

QString trouverfichier(const QString& dossier, const QString& nom) {
    if (dossier.isEmpty() || nom.isEmpty()) return {};
    const QDir d(dossier);
    if (QFileInfo(d.filePath(nom)).isFile()) return d.filePath(nom);
    // Regular files only: a named pipe or a device would block the reader.
    const QStringList noms = d.entryList(QDir::Files | QDir::Hidden, QDir::Name);
    for (const QString& n : noms)
        if (n.compare(nom, Qt::CaseInsensitive) == 0) return d.filePath(n);
    return {};
}

void preparerdossier(const QString& dossier) {
    images();
    QDir().mkpath(dossier);
    for (const Image& im : imagesmarques) {
        const QString nom = QString::fromLatin1(im.fichier);
        if (!trouverfichier(dossier, nom).isEmpty()) continue;
        QFile source(QString::fromLatin1(im.ressource));
        if (!source.open(QIODevice::ReadOnly)) continue;
        // Written whole or not at all: a cut file would never be replaced.
        QSaveFile cible(QDir(dossier).filePath(nom));
        if (cible.open(QIODevice::WriteOnly) && cible.write(source.readAll()) == source.size()) cible.commit();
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

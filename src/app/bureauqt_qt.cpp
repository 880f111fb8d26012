#include "app/bureauqt_qt.h"

#include <QDateTime>
#include <QDesktopServices>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLabel>
#include <QMessageBox>
#include <QPainter>
#include <QUrl>

#include <array>
#include <cerrno>
#include <string_view>

#ifndef Q_OS_WIN
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>
#endif

#include "app/dossier_qt.h"
#include "app/tform1_qt.h"
#include "board/retenuesmoins.h"
#include "results/bmp8.h"
#include "results/impression_qt.h"
#include "results/journal.h"
#include "results/nomfichier.h"
#include "screens/taboutbox_qt.h"
#include "screens/tform4_qt.h"

namespace colonnix {

void BureauQt::repeindre() {
    f_.rafraichir();
    f_.repaint();
}

// The board as its own widgets draw it now, mark and carry colours included,
// from the top of fondop down to 10 pixels above its bottom. Drawn widget by
// widget rather than copied from the screen: a panel lying over the board
// (the name panel, the reward) never enters a thumbnail.
void BureauQt::copierplateau(int vignette) {
    if (vignette < 0 || vignette >= 10 || !f_.panel1_) return;
    QRect zone = f_.widgetde(Cel::fondop)->geometry();
    zone.setHeight(std::max(0, zone.height() - 10));
    const qreal ratio = f_.devicePixelRatioF();
    QImage image(zone.size() * ratio, QImage::Format_RGB32);
    image.setDevicePixelRatio(ratio);
    image.fill(Qt::white);
    {
        QPainter p(&image);
        // Bottom to top, as the window stacks them: the cells (fondop first),
        // the rule line, the mark and its circle, the borrow marks.
        std::vector<QWidget*> plateau(f_.cellules_.begin(), f_.cellules_.end());
        for (QWidget* w : {f_.shape1_, f_.shapejustefaux_, static_cast<QWidget*>(f_.labeljustefaux_)})
            plateau.push_back(w);
        for (const PlaceRetenue& r : retenuesmoins()) plateau.push_back(f_.widgetde(r.marque));
        for (QWidget* w : plateau) {
            if (!w || w->isHidden() || !w->geometry().intersects(zone)) continue;
            const QWidget::RenderFlags fond =
                w->autoFillBackground() ? QWidget::DrawWindowBackground : QWidget::RenderFlags();
            w->render(&p, w->pos() - zone.topLeft(), QRegion(), fond | QWidget::DrawChildren);
        }
    }
    f_.mettrevignette(vignette, image);
}

void BureauQt::effacervignettes() {
    for (int i = 0; i < 10; ++i) f_.mettrevignette(i, QImage());
    f_.imageresultat_ = QImage();
}

void BureauQt::chargermarque(int place, Marque m) {
    f_.mettremarque(place, ::colonnix::chargermarque(f_.dossier_, m));
}

void BureauQt::information(const std::string& message) {
    QMessageBox boite(QMessageBox::Information, QStringLiteral("Colonnix 4"), QString::fromStdString(message),
                      QMessageBox::Ok, &f_);
    boite.exec();
}

void BureauQt::ouvrirresultats() {
    QDesktopServices::openUrl(QUrl::fromLocalFile(dossierresultats(f_.dossier_)));
}

// The sheet down to just above its row of buttons.
void BureauQt::capturerfiche() {
    QWidget* fiche = f_.fiche_;
    QWidget* fermer = f_.controle("btannul");
    if (!fiche || !fermer) return;
    const QRect zone(0, 0, std::max(0, fiche->width() - 2), std::max(0, fermer->y() - 2));
    QImage image = fiche->grab(zone).toImage();
    // On a high-density screen the grab holds more pixels than the sheet has:
    // the saved and printed picture keeps the sheet's own size.
    if (image.size() != zone.size()) image = image.scaled(zone.size(), Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
    image.setDevicePixelRatio(1);
    f_.imageresultat_ = image;
}

Enregistrement BureauQt::enregistrerfiche(const std::string& nomfichier, bool remplacer) {
    if (f_.imageresultat_.isNull()) return Enregistrement::echec;
    // Made again when it was removed while the program runs.
    const QString dossier = dossierresultats(f_.dossier_);
    if (!QFileInfo(dossier).isDir()) return Enregistrement::dossierabsent;
    // The name holds what the child typed: it must stay a plain file name
    // inside the folder, whatever it was made of.
    const QString nom = QString::fromStdString(nomfichiersur(nomfichier));
    const QDir resultats(dossier);
    const QString chemin = resultats.absoluteFilePath(nom);
    if (QFileInfo(chemin).absolutePath() != resultats.absolutePath()) return Enregistrement::echec;

    const QImage image = f_.imageresultat_.convertToFormat(QImage::Format_RGB32);
    const std::vector<std::uint8_t> octets = encoderbmp8(reinterpret_cast<const std::uint32_t*>(image.constBits()),
                                                         image.width(), image.height(),
                                                         static_cast<int>(image.bytesPerLine()));
    if (octets.empty()) return Enregistrement::echec;
    return ecrirefichier(chemin,
                         QByteArray(reinterpret_cast<const char*>(octets.data()), static_cast<qsizetype>(octets.size())),
                         remplacer);
}

bool BureauQt::ajouterjournal(const std::string& ligne) {
    return ajouteraujournal(QDir(dossierresultats(f_.dossier_)).filePath(QString::fromLatin1(nomjournal)), ligne);
}

Impression BureauQt::imprimerfiche() { return imprimerimage(f_.imageresultat_); }

Horodatage BureauQt::maintenant() {
    const QDateTime t = QDateTime::currentDateTime();
    Horodatage h;
    h.annee = t.date().year();
    h.mois = t.date().month();
    h.jour = t.date().day();
    h.joursemaine = t.date().dayOfWeek() % 7;  // Qt counts Monday 1 .. Sunday 7
    h.heure = t.time().hour();
    h.minute = t.time().minute();
    return h;
}

void BureauQt::quitter() { f_.close(); }

void BureauQt::reduire() { f_.showMinimized(); }

void BureauQt::apropos() {
    if (!f_.apropos_) f_.apropos_ = new TAboutBox(&f_);
    f_.apropos_->exec();
}

void BureauQt::presentation() {
    if (!f_.presentation_) f_.presentation_ = new TForm4(&f_);
    f_.presentation_->exec();
}

#ifdef Q_OS_WIN

// Windows: no links to fear in RESULTATS for a plain user, and no named pipes
// in a folder; the same rules through Qt's files.
bool ajouteraujournal(const QString& chemin, const std::string& ligne) {
    const QFileInfo info(chemin);
    if (info.isSymLink() || (info.exists() && !info.isFile())) return false;
    const bool cree = !info.exists();
    QFile fichier(chemin);
    if (!fichier.open(QIODevice::ReadWrite | QIODevice::Unbuffered)) return false;
    LecteurJournal lecteur;
    while (!cree) {
        const QByteArray morceau = fichier.read(65536);
        if (morceau.isEmpty()) {
            if (fichier.error() != QFileDevice::NoError) return false;
            break;
        }
        lecteur.lire(std::string_view(morceau.constData(), static_cast<std::size_t>(morceau.size())));
    }
    const qint64 taille = fichier.size();
    std::string octets = lecteur.vide() ? debutjournal() : lecteur.raccord();
    octets += ligne;
    const qint64 n = static_cast<qint64>(octets.size());
    // Unbuffered: the one write goes straight to the system.
    bool fait = fichier.seek(taille) && fichier.write(octets.data(), n) == n;
    if (!fait) {
        // Cut short by a full disk: what was written of it is taken back,
        // and a journal made just now goes again.
        fichier.resize(taille);
        fichier.close();
        if (cree) QFile::remove(chemin);
        return false;
    }
    fichier.close();
    return fichier.error() == QFileDevice::NoError;
}

#else

namespace {

bool ecriretout(int fd, const std::string& octets) {
    std::size_t faits = 0;
    while (faits < octets.size()) {
        const ssize_t n = ::write(fd, octets.data() + faits, octets.size() - faits);
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) return false;
        faits += static_cast<std::size_t>(n);
    }
    return true;
}

// Reads the journal through, without keeping it: only how it ends matters.
bool lirejournal(int fd, LecteurJournal& lecteur) {
    std::array<char, 65536> tampon;
    for (off_t place = 0;;) {
        const ssize_t n = ::pread(fd, tampon.data(), tampon.size(), place);
        if (n < 0 && errno == EINTR) continue;
        if (n < 0) return false;
        if (n == 0) return true;
        lecteur.lire(std::string_view(tampon.data(), static_cast<std::size_t>(n)));
        place += n;
    }
}

}  // namespace

bool ajouteraujournal(const QString& chemin, const std::string& ligne) {
    const QByteArray nom = QFile::encodeName(chemin);
    // No link is followed; O_NONBLOCK keeps a named pipe put there from
    // holding the program up, until it is refused below.
    const int commun = O_NOFOLLOW | O_CLOEXEC | O_NONBLOCK;
    bool cree = true;
    int fd = ::open(nom.constData(), O_WRONLY | O_CREAT | O_EXCL | commun, 0666);
    if (fd < 0 && errno == EEXIST) {
        cree = false;
        fd = ::open(nom.constData(), O_RDWR | O_APPEND | commun);
    }
    if (fd < 0) return false;
    struct stat etat {};
    LecteurJournal lecteur;
    if (::fstat(fd, &etat) != 0 || !S_ISREG(etat.st_mode) || (!cree && !lirejournal(fd, lecteur))) {
        ::close(fd);
        return false;
    }
    const off_t taille = static_cast<off_t>(etat.st_size);
    // One write of the whole line, flushed to the disk before it counts.
    std::string octets = lecteur.vide() ? debutjournal() : lecteur.raccord();
    octets += ligne;
    bool fait = ecriretout(fd, octets) && ::fsync(fd) == 0;
    if (!fait) {
        // Cut short by a full disk: what was written of it is taken back,
        // and a journal made just now goes again.
        if (::ftruncate(fd, taille) == 0) ::fsync(fd);
        struct stat la {};
        if (cree && ::lstat(nom.constData(), &la) == 0 && la.st_dev == etat.st_dev && la.st_ino == etat.st_ino)
            ::unlink(nom.constData());
    }
    if (::close(fd) != 0) fait = false;
    return fait;
}

#endif

}  // namespace colonnix

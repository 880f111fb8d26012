#include "app/bureauqt_qt.h"

#include <QDateTime>
#include <QDesktopServices>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QPointer>
#include <QProcess>
#include <QStandardPaths>
#include <QSysInfo>
#include <QTimer>
#include <QUrl>

#include "app/dossier_qt.h"
#ifdef Q_OS_WASM
#include "app/navigateur_qt.h"
#else
#include "app/impression_qt.h"
#endif
#include "app/imagesbureau_qt.h"
#include "app/partage_qt.h"
#include "app/tform1_qt.h"
#include "results/bmp8.h"
#include "results/journal.h"
#include "results/nomfichier.h"
#include "results/plateforme.h"
#include "widgets/boitemessage_qt.h"

namespace colonnix {

#ifdef Q_OS_WASM
namespace {
const char* const messagejournalvide =
    "Le journal de la classe est encore vide : aucune fiche n'a été enregistrée dans ce navigateur.";
}  // namespace
#endif

void BureauQt::repeindre() {
    f_.rafraichir();
    f_.repaint();
}

void BureauQt::copierplateau(int vignette) {
    if (vignette < 0 || vignette >= 10) return;
    f_.mettrevignette(vignette, imageplateau(f_));
}

void BureauQt::effacervignettes() {
    for (int i = 0; i < 10; ++i) f_.mettrevignette(i, QImage());
    f_.mettreimageresultat(QImage());
}

void BureauQt::chargermarque(int place, Marque m) {
    f_.mettremarque(place, ::colonnix::chargermarque(f_.dossier(), m));
}

void BureauQt::information(const std::string& message) {
#ifdef Q_OS_WASM
    // A page cannot wait in a nested loop: the box is window-modal all the
    // same, every message comes at the end of its handler, and a second one
    // waits for the first to be closed, as it would on the desktop.
    enattente_.push_back(message);
    // Shown once the event that asked for it is handled and drawn.
    if (enattente_.size() == 1) QTimer::singleShot(0, &f_, [this] { montrerinformation(); });
#else
    BoiteMessage boite(QString::fromStdString(message), f_.exercice().echelle(), &f_);
    boite.exec();
#endif
}

#ifdef Q_OS_WASM
void BureauQt::montrerinformation() {
    auto* boite = new BoiteMessage(QString::fromStdString(enattente_.front()), f_.exercice().echelle(), &f_);
    boite->setAttribute(Qt::WA_DeleteOnClose);
    QObject::connect(boite, &QDialog::finished, &f_, [this] {
        enattente_.pop_front();
        if (!enattente_.empty()) QTimer::singleShot(0, &f_, [this] { montrerinformation(); });
    });
    boite->open();
}
#endif

bool BureauQt::ouvrirresultats() {
    const QString dossier = dossierresultats(f_.dossier());
#if defined(Q_OS_WASM)
    // No folder to show in a browser: the teacher gets the class journal.
    QFile journal(QDir(dossier).filePath(QString::fromLatin1(nomjournal)));
    if (!journal.open(QIODevice::ReadOnly)) {
        information(messagejournalvide);
        return true;
    }
    navigateur::telecharger(QString::fromLatin1(nomjournal), journal.readAll(), "text/csv");
    return true;
#elif defined(Q_OS_UNIX) && !defined(Q_OS_MACOS)
    // xdg-open starts whether or not anything on this desktop opens a folder,
    // and tells by its exit status (Qt's own call drops it): no file manager
    // must not look like a folder opened.
    const QString xdgopen = QStandardPaths::findExecutable(QStringLiteral("xdg-open"));
    if (xdgopen.isEmpty()) return QDesktopServices::openUrl(QUrl::fromLocalFile(dossier));
    // Not the window's child: a file manager that xdg-open waits for may
    // outlive the program, and a QProcess destroyed would end it.
    auto* ouvreur = new QProcess;
    ouvreur->setProgram(xdgopen);
    ouvreur->setArguments({dossier});
    ouvreur->setStandardOutputFile(QProcess::nullDevice());
    ouvreur->setStandardErrorFile(QProcess::nullDevice());
    QPointer<TForm1> fenetre(&f_);
    QObject::connect(ouvreur, &QProcess::finished, ouvreur, [ouvreur, fenetre](int code, QProcess::ExitStatus fin) {
        ouvreur->deleteLater();
        if (fenetre && (fin != QProcess::NormalExit || code != 0)) fenetre->dossierfichesinjoignable();
    });
    ouvreur->start();
    if (ouvreur->waitForStarted()) return true;
    delete ouvreur;
    return false;
#else
    return QDesktopServices::openUrl(QUrl::fromLocalFile(dossier));
#endif
}

std::string BureauQt::cheminresultats() {
    return QDir::toNativeSeparators(dossierresultats(f_.dossier())).toStdString();
}

void BureauQt::capturerfiche() { f_.mettreimageresultat(imagefiche(f_)); }

Enregistrement BureauQt::enregistrerfiche(const std::string& nomfichier, bool remplacer, const std::string& ligne) {
    const QImage& resultat = f_.imageresultat();
    if (resultat.isNull()) return Enregistrement::echec;
    // Made again when it was removed while the program runs.
    const QString dossier = dossierresultats(f_.dossier());
    // A link put in its place would send the sheets wherever it points: it is
    // told as a folder that cannot be written.
    if (cheminlien(dossier))
        return QFileInfo(dossier).isDir() ? Enregistrement::dossierprotege : Enregistrement::dossierabsent;
    if (!QFileInfo(dossier).isDir()) return Enregistrement::dossierabsent;
    // The name holds what the child typed: it must stay a plain file name
    // inside the folder, whatever it was made of.
    const QString nom = QString::fromStdString(nomfichiersur(nomfichier));
    const QDir resultats(dossier);
    const QString chemin = resultats.absoluteFilePath(nom);
    if (QFileInfo(chemin).absolutePath() != resultats.absolutePath()) return Enregistrement::echec;

    const QImage image = resultat.convertToFormat(QImage::Format_RGB32);
    const std::vector<std::uint8_t> pixels = encoderbmp8(reinterpret_cast<const std::uint32_t*>(image.constBits()),
                                                         image.width(), image.height(),
                                                         static_cast<int>(image.bytesPerLine()));
    if (pixels.empty()) return Enregistrement::echec;
    const QByteArray octets(reinterpret_cast<const char*>(pixels.data()), static_cast<qsizetype>(pixels.size()));
    const Enregistrement r = enregistrerresultat(dossier, nom, octets, remplacer, ligne);
#ifdef Q_OS_WASM
    // Kept in the browser, and handed to the user: a page's storage is not
    // a place a teacher can open.
    if (r == Enregistrement::fait || r == Enregistrement::sansjournal) {
        navigateur::telecharger(nom, octets, "image/bmp");
        navigateur::garder();
    }
#endif
    if ((r == Enregistrement::fait || r == Enregistrement::sansjournal) && f_.dossierailleurs() && !dossierdit_) {
        dossierdit_ = true;
        information("La fiche est enregistrée dans le dossier " + QDir::toNativeSeparators(dossier).toStdString() +
                    " (le dossier RESULTATS à côté du programme ne peut pas être utilisé).");
    }
    return r;
}

Impression BureauQt::imprimerfiche() {
#ifdef Q_OS_WASM
    // The browser's own dialog chooses the printer; what it does then, the
    // page is not told.
    if (f_.imageresultat().isNull()) return Impression::echec;
    navigateur::imprimer(f_.imageresultat());
    return Impression::imprimee;
#else
    return imprimerimage(f_.imageresultat());
#endif
}

void BureauQt::rapporterfiche([[maybe_unused]] const RapportFiche& rapport) {
#ifdef Q_OS_WASM
    navigateur::rapporter(rapport);
#endif
    // A desktop has no learning platform to tell.
}

std::string BureauQt::titrefichier(const std::string& titre) {
#ifdef Q_OS_WASM
    // The sheet is downloaded under this name.
    return titretelechargement(titre);
#else
    return titre;
#endif
}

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

std::string BureauQt::nommachine() {
#ifdef Q_OS_WASM
    // A browser tells no name of its machine.
    return {};
#else
    return QSysInfo::machineHostName().toStdString();
#endif
}

void BureauQt::quitter() {
#ifdef Q_OS_WASM
    navigateur::fermer();
#endif
    f_.close();
}

void BureauQt::reduire() {
#ifdef Q_OS_WASM
    // A page has no minimised state: it leaves full screen.
    navigateur::sortirpleinecran();
#else
    f_.showMinimized();
#endif
}

void BureauQt::apropos() { f_.ouvrirapropos(); }

void BureauQt::presentation() { f_.ouvrirpresentation(); }

}  // namespace colonnix

#include "app/bureauqt_qt.h"

#include <QDateTime>
#include <QDesktopServices>
#include <QDir>
#include <QFileInfo>
#include <QPointer>
#include <QProcess>
#include <QStandardPaths>
#include <QUrl>

#include "app/dossier_qt.h"
#include "app/impression_qt.h"
#include "app/journal_qt.h"
#include "app/tform1_qt.h"
#include "results/bmp8.h"
#include "results/journal.h"
#include "results/nomfichier.h"
#include "widgets/boitemessage_qt.h"

namespace colonnix {

void BureauQt::repeindre() {
    f_.rafraichir();
    f_.repaint();
}

void BureauQt::copierplateau(int vignette) {
    if (vignette < 0 || vignette >= 10) return;
    f_.mettrevignette(vignette, f_.imageplateau());
}

void BureauQt::effacervignettes() {
    for (int i = 0; i < 10; ++i) f_.mettrevignette(i, QImage());
    f_.mettreimageresultat(QImage());
}

void BureauQt::chargermarque(int place, Marque m) {
    f_.mettremarque(place, ::colonnix::chargermarque(f_.dossier(), m));
}

void BureauQt::information(const std::string& message) {
    BoiteMessage boite(QString::fromStdString(message), f_.exercice().echelle, &f_);
    boite.exec();
}

bool BureauQt::ouvrirresultats() {
    const QString dossier = dossierresultats(f_.dossier());
#if defined(Q_OS_UNIX) && !defined(Q_OS_MACOS) && !defined(Q_OS_WASM)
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

void BureauQt::capturerfiche() { f_.mettreimageresultat(f_.imagefiche()); }

Enregistrement BureauQt::enregistrerfiche(const std::string& nomfichier, bool remplacer) {
    const QImage& resultat = f_.imageresultat();
    if (resultat.isNull()) return Enregistrement::echec;
    // Made again when it was removed while the program runs.
    const QString dossier = dossierresultats(f_.dossier());
    if (!QFileInfo(dossier).isDir()) return Enregistrement::dossierabsent;
    // The name holds what the child typed: it must stay a plain file name
    // inside the folder, whatever it was made of.
    const QString nom = QString::fromStdString(nomfichiersur(nomfichier));
    const QDir resultats(dossier);
    const QString chemin = resultats.absoluteFilePath(nom);
    if (QFileInfo(chemin).absolutePath() != resultats.absolutePath()) return Enregistrement::echec;

    const QImage image = resultat.convertToFormat(QImage::Format_RGB32);
    const std::vector<std::uint8_t> octets = encoderbmp8(reinterpret_cast<const std::uint32_t*>(image.constBits()),
                                                         image.width(), image.height(),
                                                         static_cast<int>(image.bytesPerLine()));
    if (octets.empty()) return Enregistrement::echec;
    return ecrirefichier(chemin,
                         QByteArray(reinterpret_cast<const char*>(octets.data()), static_cast<qsizetype>(octets.size())),
                         remplacer);
}

bool BureauQt::ajouterjournal(const std::string& ligne) {
    return ajouteraujournal(QDir(dossierresultats(f_.dossier())).filePath(QString::fromLatin1(nomjournal)), ligne);
}

Impression BureauQt::imprimerfiche() { return imprimerimage(f_.imageresultat()); }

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

void BureauQt::apropos() { f_.ouvrirapropos(); }

void BureauQt::presentation() { f_.ouvrirpresentation(); }

}  // namespace colonnix

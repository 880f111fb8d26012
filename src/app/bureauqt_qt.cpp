#include "app/bureauqt_qt.h"

#include <QDateTime>
#include <QDesktopServices>
#include <QDir>
#include <QFileInfo>
#include <QMessageBox>
#include <QUrl>

#include "app/dossier_qt.h"
#include "app/impression_qt.h"
#include "app/journal_qt.h"
#include "app/reprise_qt.h"
#include "app/tform1_qt.h"
#include "results/bmp8.h"
#include "results/journal.h"
#include "results/nomfichier.h"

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
    QMessageBox boite(QMessageBox::Information, QStringLiteral("Colonnix 4"), QString::fromStdString(message),
                      QMessageBox::Ok, &f_);
    boite.exec();
}

void BureauQt::ouvrirresultats() {
    QDesktopServices::openUrl(QUrl::fromLocalFile(dossierresultats(f_.dossier())));
}

void BureauQt::capturerfiche() { f_.mettreimageresultat(f_.imagefiche()); }

Enregistrement BureauQt::enregistrerfiche(const std::string& nomfichier, bool remplacer, const std::string& ligne) {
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
    const std::vector<std::uint8_t> pixels = encoderbmp8(reinterpret_cast<const std::uint32_t*>(image.constBits()),
                                                         image.width(), image.height(),
                                                         static_cast<int>(image.bytesPerLine()));
    if (pixels.empty()) return Enregistrement::echec;
    const QByteArray octets(reinterpret_cast<const char*>(pixels.data()), static_cast<qsizetype>(pixels.size()));
    // Leftovers of a save cut short meanwhile go before they pile up.
    nettoyer(dossier);
    reprendre(dossier);
    Enregistrement r;
    if (ligne.empty()) {
        r = ecrirefichier(chemin, octets, remplacer);
    } else {
        // The intent first: a crash after the picture and before its line
        // leaves what the next start needs to add the line.
        if (placeprise(chemin, remplacer)) return Enregistrement::pris;
        Intention intention(dossier, nom, octets, ligne);
        // Nothing written: the picture would meet the same refusal.
        if (!intention.ecrite()) return causeenregistrement(dossier, intention.erreur(), octets.size());
        r = ecrirefichier(chemin, octets, remplacer);
        if (r == Enregistrement::fait &&
            !ajouteraujournal(resultats.filePath(QString::fromLatin1(nomjournal)), ligne))
            r = Enregistrement::sansjournal;
    }
    if ((r == Enregistrement::fait || r == Enregistrement::sansjournal) && f_.dossierailleurs() && !dossierdit_) {
        dossierdit_ = true;
        information("La fiche est enregistrée dans le dossier " + QDir::toNativeSeparators(dossier).toStdString() +
                    " (le dossier RESULTATS à côté du programme ne peut pas être utilisé).");
    }
    return r;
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

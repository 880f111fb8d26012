// Colonnix: one full-screen window of column additions and subtractions.
#include <QApplication>
#include <QIcon>
#include <QScreen>

#include <QDir>
#include <QFile>
#include <QGuiApplication>
#include <QPointer>

#include <cmath>
#include <cstring>
#include <memory>

#ifdef COLONNIX_FONTCONFIG
#include <fontconfig/fontconfig.h>

#include <thread>
#endif

#include "app/bilan_qt.h"
#include "app/classe_qt.h"
#include "app/dossier_qt.h"
#include "app/instance_qt.h"
#include "app/polices_qt.h"
#include "app/tform1_qt.h"
#include "screens/taboutbox_qt.h"
#include "screens/tbilan_qt.h"
#include "results/bilan.h"
#include "results/journal.h"
#include "results/plateforme.h"
#ifdef Q_OS_WASM
#include "app/navigateur_qt.h"
#endif

namespace {

#ifdef Q_OS_WASM
colonnix::TForm1* principale = nullptr;

void direfusstockage() {
    if (principale)
        principale->bureau().information(
            "Ce navigateur ne garde ni les fiches ni le journal de la classe (navigation privée, ou stockage "
            "plein ou refusé) : les fiches sont téléchargées, mais elles ne resteront pas dans Colonnix.");
}
#endif

}  // namespace

int main(int argc, char* argv[]) {
#ifndef Q_OS_WASM
    // The teacher's summary: no window, and a running Colonnix does not keep
    // it away.
    if (argc > 1 && std::strcmp(argv[1], "--bilan") == 0) {
#if defined(Q_OS_UNIX) && !defined(Q_OS_MACOS)
        QCoreApplication ligne(argc, argv);  // no display needed
#else
        QGuiApplication ligne(argc, argv);  // the desktop's services open the page
#endif
        return colonnix::bilanligne(QCoreApplication::arguments().mid(2));
    }
    // A second start while the program runs ends here, silently. In a
    // browser the page keeps a second tab away before the program starts.
    colonnix::VerrouInstance verrou(QStringLiteral("colonni001"));
    if (!verrou.acquerir()) return 0;
#endif

#ifdef COLONNIX_FONTCONFIG
    // Reading the font configuration takes a few milliseconds that the
    // window's first text would wait for: it is read while Qt connects to the
    // display and loads its platform, which know nothing of fonts yet.
    std::thread avance([] { FcInit(); });
#endif
    // Kept for the life of the page: in a browser, main returns to it while
    // the program goes on.
    static std::unique_ptr<QApplication> appli;
    appli = std::make_unique<QApplication>(argc, argv);
#ifdef COLONNIX_FONTCONFIG
    avance.join();
#endif
    colonnix::enregistrerpolices(QCoreApplication::applicationDirPath() + QStringLiteral("/fonts"));
    // No display name: on X11 and Wayland Qt would append it to every window
    // title, and the main window's caption already names the program (or the
    // series' date and time, which the saved sheets are named after).
#ifdef Q_OS_WIN
    // Every size the title bar, the task bar and Explorer ask for.
    const QIcon icone(QStringLiteral(":/windows/colonnix.ico"));
#else
    const QIcon icone(QStringLiteral(":/pictures/colonnix.ico"));
#endif
    QApplication::setWindowIcon(icone);

    bool ailleurs = false;
#ifdef Q_OS_WASM
    const QString dossier = colonnix::navigateur::dossier();
#else
    const QString dossier = colonnix::dossierprogramme(&ailleurs);
#endif
    colonnix::preparerdossier(dossier);

    static std::unique_ptr<colonnix::TForm1> fenetre;
    fenetre = std::make_unique<colonnix::TForm1>(dossier);
    fenetre->dossierailleurs(ailleurs);
    fenetre->setWindowIcon(icone);
    // Read once, here: the window and the exercise keep what it sets.
    const colonnix::DossiersClasse dossiers = colonnix::dossiersclasse(QCoreApplication::applicationDirPath());
    fenetre->appliquerclasse(colonnix::chargerclasse(dossiers), dossiers);
#ifdef Q_OS_WASM
    // A learning platform's child is named by it: no name to type.
    if (colonnix::navigateur::plateforme()) {
        fenetre->exercice().prenomplateforme(
            colonnix::prenomdelaplateforme(colonnix::navigateur::nomplateforme().toStdString()));
        fenetre->rafraichir();
    }
    principale = fenetre.get();
    colonnix::navigateur::quandrefus(direfusstockage);
    colonnix::TAboutBox::donnerjournal = [] { principale->bureau().ouvrirresultats(); };
    // The summary is a download, beside the journal.
    colonnix::TAboutBox::donnerbilan = [] {
        QFile journal(QDir(colonnix::dossierresultats(principale->dossier()))
                          .filePath(QString::fromLatin1(colonnix::nomjournal)));
        colonnix::Bilan bilan;
        if (journal.open(QIODevice::ReadOnly)) {
            const QByteArray octets = journal.readAll();
            bilan.ajouter(colonnix::nomjournal, std::string_view(octets.constData(), static_cast<std::size_t>(octets.size())));
        }
        const std::string page = bilan.html(principale->bureau().maintenant());
        colonnix::navigateur::telecharger(QString::fromLatin1(colonnix::nombilan), QByteArray::fromStdString(page),
                                          "text/html");
    };
    // The mark pictures just written are kept with the sheets.
    colonnix::navigateur::garder(false);
    // The page follows the browser window: the layout is fitted again.
    if (QScreen* ecran = QGuiApplication::primaryScreen()) {
        QObject::connect(ecran, &QScreen::geometryChanged, fenetre.get(), [ecran](const QRect& r) {
            principale->remettreaechelle(r.size(), static_cast<int>(std::lround(ecran->logicalDotsPerInchX())));
        });
    }
#endif
#ifndef Q_OS_WASM
    colonnix::TAboutBox::donnerbilan = [f = fenetre.get()] {
        // The period and the other machines' folders first; the folders are
        // offered again next time.
        const colonnix::Horodatage h = f->bureau().maintenant();
        colonnix::TBilan choisir(colonnix::choixretenu(f->dossier()), {h.annee, h.mois, h.jour},
                                 QApplication::activeWindow(), f->exercice().echelle());
        if (choisir.exec() != QDialog::Accepted) return;
        const colonnix::ChoixBilan choix = choisir.choix();
        colonnix::retenirchoix(f->dossier(), choix);
        const QString chemin = colonnix::bilanchoisi(f->dossier(), choix);
        if (chemin.isEmpty()) {
            f->bureau().information("Le bilan de la classe n'a pas pu être écrit dans le dossier des fiches.");
            return;
        }
        QPointer<colonnix::TForm1> fenetre(f);
        const auto sansnavigateur = [fenetre, chemin] {
            if (fenetre)
                fenetre->bureau().information(
                    "Le bilan de la classe est écrit, mais aucun navigateur ne l'ouvre sur cet ordinateur. "
                    "Il est dans le fichier\n" + QDir::toNativeSeparators(chemin).toStdString());
        };
        if (!colonnix::ouvrirbilan(chemin, sansnavigateur)) sansnavigateur();
    };
#endif
    fenetre->showFullScreen();
    const int fin = QApplication::exec();
#ifndef Q_OS_WASM
    fenetre.reset();
    appli.reset();
#endif
    return fin;
}

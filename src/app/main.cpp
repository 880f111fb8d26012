// Colonnix: one full-screen window of column additions and subtractions.
#include <QApplication>
#include <QIcon>

#include "app/dossier_qt.h"
#include "app/instance_qt.h"
#include "app/polices_qt.h"
#include "app/tform1_qt.h"
#include "screens/taboutbox_qt.h"
#include "screens/tform4_qt.h"

int main(int argc, char* argv[]) {
    // A second start while the program runs ends here, silently.
    colonnix::VerrouInstance verrou(QStringLiteral("colonni001"));
    if (!verrou.acquerir()) return 0;

    QApplication appli(argc, argv);
    colonnix::enregistrerpolices(QCoreApplication::applicationDirPath() + QStringLiteral("/fonts"));
    // No display name: on X11 and Wayland Qt would append it to every window
    // title, and the main window's caption already names the program (or the
    // series' date and time, which the saved sheets are named after).
    const QIcon icone(QStringLiteral(":/pictures/colonnix.ico"));
    QApplication::setWindowIcon(icone);

    const QString dossier = colonnix::dossierprogramme();
    colonnix::preparerdossier(dossier);

    colonnix::TForm1 fenetre(dossier);
    fenetre.setWindowIcon(icone);
    colonnix::TAboutBox apropos(&fenetre);
    colonnix::TForm4 presentation(&fenetre);
    fenetre.fenetressecondaires(&apropos, &presentation);

    fenetre.showFullScreen();
    return QApplication::exec();
}

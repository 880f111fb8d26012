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
    QGuiApplication::setApplicationDisplayName(QStringLiteral("Colonnix 4"));
#ifdef Q_OS_WIN
    // Every size the title bar, the task bar and Explorer ask for.
    const QIcon icone(QStringLiteral(":/windows/colonnix.ico"));
#else
    const QIcon icone(QStringLiteral(":/pictures/colonnix.ico"));
#endif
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

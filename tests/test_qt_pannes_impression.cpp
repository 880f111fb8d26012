// Printing on a machine without any printer, with the real window: told
// once per try, the sheet left open, the busy cursor given back.

#include "fixtures/pannes_qt.h"
#include "widgets/boitemessage_qt.h"

#include <QCursor>
#include <QPrinterInfo>
#include <QTimer>

#include <vector>

#ifdef Q_OS_WIN
#include <windows.h>
#else
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>
#endif

using namespace colonnix;
using namespace colonnix::essai;

namespace {

TEST_F(Pannes, NoPrinterSaysSoLeavesTheSheetOpenAndGivesTheCursorBack) {
    if (!QPrinterInfo::availablePrinters().isEmpty())
        GTEST_SKIP() << "a printer is reachable even without a print server: not printing on it";
    ouvrir(programme);
    cliquer("Button2");
    repondre(true);
    cliquer("Image13");
    ASSERT_TRUE(w("Panelimpression")->isVisible());

    // The information box is read, with the cursor it is shown with, and
    // closed with its OK button as the child would.
    struct Boite {
        QString titre, texte;
        bool occupe = false;
    };
    this->boites.arreter();  // this test reads its boxes itself
    std::vector<Boite> boites;
    QTimer lecteur;
    QObject::connect(&lecteur, &QTimer::timeout, [&] {
        if (auto* boite = qobject_cast<BoiteMessage*>(QApplication::activeModalWidget())) {
            const QCursor* c = QGuiApplication::overrideCursor();
            boites.push_back({boite->windowTitle(), boite->texte(), c && c->shape() == Qt::WaitCursor});
            QTest::mouseClick(boite->bouton(), Qt::LeftButton);
        }
    });
    lecteur.start(10);

    // A cursor someone else set stays the one shown: the busy cursor comes and goes.
    QGuiApplication::setOverrideCursor(Qt::CrossCursor);
    const Arbre avant = arbre();
    cliquer("btimprimer");
    ASSERT_NE(QGuiApplication::overrideCursor(), nullptr);
    EXPECT_EQ(QGuiApplication::overrideCursor()->shape(), Qt::CrossCursor);
    QGuiApplication::restoreOverrideCursor();
    EXPECT_EQ(QGuiApplication::overrideCursor(), nullptr);

    ASSERT_EQ(boites.size(), 1u);
    EXPECT_EQ(boites[0].texte, QString::fromUtf8("Aucune imprimante n'est installée sur cet ordinateur."));
    EXPECT_EQ(boites[0].titre, "Colonnix 4");  // as the refusals of an own operation
    EXPECT_FALSE(boites[0].occupe) << "the busy cursor ends before the message";
    EXPECT_EQ(ecarts(avant, arbre()), QStringList{});
    EXPECT_TRUE(w("Panelimpression")->isVisible()) << "nothing was printed: the sheet stays";
    EXPECT_EQ(ex().etat().modeenregistrer, 0);
    EXPECT_FALSE(f->imageresultat().isNull()) << "the sheet is captured before printing";

    // Printing again by the keyboard says it again; then the sheet closes and
    // the series goes on. The desktop gives the window back its activation
    // when the box closes; the offscreen platform needs telling.
    ASSERT_TRUE(essai::montreractive(f.get()));
    for (int k = 0; k < 12 && QApplication::focusWidget() != w("btimprimer"); ++k) touche(Qt::Key_Tab);
    ASSERT_EQ(QApplication::focusWidget(), w("btimprimer"));
    touche(Qt::Key_Space);  // Enter would go to ">", shown since the check
    EXPECT_EQ(boites.size(), 2u);
    EXPECT_TRUE(w("Panelimpression")->isVisible());
    EXPECT_EQ(QGuiApplication::overrideCursor(), nullptr);
    cliquer("btannul");
    suivant();
    repondre(true);
    EXPECT_EQ(ex().etat().nbop, 2);
}

}  // namespace

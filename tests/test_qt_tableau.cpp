// At the whiteboard and on big screens, in the real window on Qt's offscreen
// platform at the three screen sizes of a class: the information boxes at the
// program's scale, closed by a pen on their large OK while the pad takes no
// key; the pictures at the left grown and captioned once the pad was shown;
// the notice of a save, never in the saved picture, and the folder opened
// from it, or named when nothing opens it.

#include "app/dossier_qt.h"
#include "app/imagesbureau_qt.h"
#include "app/tform1_qt.h"
#include "base/disposition.h"
#include "fixtures/appli_qt.h"
#include "fixtures/fichiers_qt.h"
#include "widgets/boitemessage_qt.h"
#include "widgets/xibutton_qt.h"

#include <QDir>
#include <QFile>
#include <QFontInfo>
#include <QLabel>
#include <QLineEdit>
#include <QPainter>
#include <QPointingDevice>
#include <QTemporaryDir>
#include <QTimer>

#include <functional>
#include <memory>

using namespace colonnix;

namespace {

const QSize ecrans[] = {{1024, 768}, {1366, 768}, {1920, 1080}};

class Tableau : public ::testing::Test {
protected:
    // A window of this size, in a program folder of its own.
    void ouvrir(QSize ecran) {
        f.reset();
        dossier = std::make_unique<QTemporaryDir>();
        ASSERT_TRUE(dossier->isValid());
        preparerdossier(dossier->path());
        f = std::make_unique<TForm1>(dossier->path(), ecran, 96);
        ASSERT_TRUE(essai::montreractive(f.get()));
    }
    Exercice& ex() { return f->exercice(); }
    QWidget* w(const char* nom) {
        QWidget* c = f->widget(nom);
        EXPECT_NE(c, nullptr) << nom;
        return c;
    }
    void cliquer(const char* nom) { QTest::mouseClick(w(nom), Qt::LeftButton); }
    // A click as the desktop hands it to the window, where a modal box blocks it.
    void cliquerecran(const char* nom) {
        QWidget* c = w(nom);
        QTest::mouseClick(f->windowHandle(), Qt::LeftButton, {}, c->mapTo(f.get(), c->rect().center()));
    }
    // Runs quoi on the information box once it is open, while the click or
    // key that opened it waits for it to close.
    void aboite(std::function<void(BoiteMessage&)> quoi) {
        auto* guetteur = new QTimer(f.get());
        QObject::connect(guetteur, &QTimer::timeout, [guetteur, quoi] {
            auto* boite = qobject_cast<BoiteMessage*>(QApplication::activeModalWidget());
            if (!boite || !boite->isVisible()) return;
            guetteur->stop();
            guetteur->deleteLater();
            quoi(*boite);
        });
        guetteur->start(10);
    }
    QString fiche() {
        const QDir resultats(dossierresultats(dossier->path()));
        const QStringList bmp = resultats.entryList({"*.bmp"}, QDir::Files);
        return bmp.size() == 1 ? resultats.filePath(bmp.first()) : QString();
    }

    void TearDown() override { f.reset(); }

    std::unique_ptr<QTemporaryDir> dossier;
    std::unique_ptr<TForm1> f;
};

// The box of pixels a picture box paints, on nothing.
QRect peint(QWidget* image) {
    QImage toile(image->size(), QImage::Format_ARGB32);
    toile.fill(Qt::transparent);
    image->render(&toile, QPoint(), QRegion(), QWidget::RenderFlags());
    QRect r;
    for (int y = 0; y < toile.height(); ++y)
        for (int x = 0; x < toile.width(); ++x)
            if (qAlpha(toile.pixel(x, y)) > 0) r |= QRect(x, y, 1, 1);
    return r;
}

}  // namespace

TEST_F(Tableau, TheBoxesSpeakAtTheWindowsScaleAndAPenClosesThemWhileThePadTakesNoKey) {
    for (QSize ecran : ecrans) {
        SCOPED_TRACE(ecran.width());
        ouvrir(ecran);
        cliquer("Imageclavier");
        cliquer("operationsperso");
        for (const char* t : {"btclavier5", "btclaviermoins", "btclavier7"}) cliquer(t);
        bool vue = false;
        aboite([&](BoiteMessage& boite) {
            vue = true;
            EXPECT_EQ(boite.texte(), "Le premier nombre doit être supérieur au deuxième.");
            EXPECT_EQ(boite.windowTitle(), "Colonnix 4");
            // the text no smaller than the log's lines, in the program's font
            const QFont police = boite.policetexte();
            EXPECT_GE(police.pixelSize(), w("listeoperations")->font().pixelSize());
            EXPECT_EQ(QFontInfo(police).family(), "Liberation Sans");
            // OK no smaller a target than the pad's widest key
            const QSize ok = boite.bouton()->size(), valider = w("btclaviervalider")->size();
            EXPECT_GE(ok.width(), valider.width());
            EXPECT_GE(ok.height(), valider.height());
            EXPECT_GE(boite.bouton()->font().pixelSize(), w("btclavier1")->font().pixelSize());
            EXPECT_TRUE(boite.rect().contains(boite.bouton()->geometry()));
            // centred over the window
            const QPoint ecart = boite.geometry().center() - f->geometry().center();
            EXPECT_LE(ecart.manhattanLength(), 2);
            // the pad behind it takes no key, "valider" included
            for (const char* t : {"btclavier1", "btclaviereffacer", "btclaviervalider"}) cliquerecran(t);
            EXPECT_EQ(ex().saisie().saisieoperation(), "5-7");
            EXPECT_EQ(QApplication::activeModalWidget(), &boite);
            QTest::mouseClick(boite.bouton(), Qt::LeftButton);
        });
        cliquerecran("btclaviervalider");  // opens the box, and returns once it is closed
        EXPECT_TRUE(vue);
        EXPECT_EQ(QApplication::activeModalWidget(), nullptr);
        // the line as the refusal left it, and the pad at work again
        EXPECT_EQ(qobject_cast<QLineEdit*>(w("saisieoperation"))->text(), "5-7");
        cliquer("btclaviereffacer");
        EXPECT_EQ(ex().saisie().saisieoperation(), "5-");

        // Enter closes it too, as does Escape, which leaves the program open.
        for (Qt::Key k : {Qt::Key_Return, Qt::Key_Escape}) {
            cliquer("btclavier9");
            vue = false;
            aboite([&](BoiteMessage& boite) {
                vue = true;
                QTest::keyClick(&boite, k);
            });
            cliquer("btclaviervalider");
            EXPECT_TRUE(vue) << k;
            EXPECT_EQ(QApplication::activeModalWidget(), nullptr);
            EXPECT_TRUE(f->isVisible());
            cliquer("btclaviereffacer");
        }
    }
}

TEST_F(Tableau, ThePicturesAtTheLeftGrowWithTheLayoutAndShowTheirCaptionsOnceThePadWasShown) {
    for (QSize ecran : ecrans) {
        SCOPED_TRACE(ecran.width());
        ouvrir(ecran);
        // the keyboard's screen: the pictures at their own size, no caption
        for (const char* nom : {"Image28", "Imageclavier"}) {
            EXPECT_LE(peint(w(nom)).width(), 32) << nom;
            EXPECT_LE(peint(w(nom)).height(), 32) << nom;
        }
        EXPECT_FALSE(w("Labelimage28")->isVisible());
        EXPECT_FALSE(w("Labelimageclavier")->isVisible());

        cliquer("Imageclavier");
        for (Ctl c : {Ctl::Image28, Ctl::Imageclavier}) {
            QWidget* image = f->widgetde(c);
            const Rect r = *ex().placede(c);  // the moved place, scaled
            EXPECT_EQ(image->size(), QSize(r.largeur, r.hauteur)) << image->objectName().toStdString();
            // the picture drawn across its grown box (the person is narrower than tall)
            const QRect dessin = peint(image);
            EXPECT_GE(std::max(dessin.width(), dessin.height()), r.hauteur * 9 / 10) << image->objectName().toStdString();
        }
        const QRect pave = w("Panelclavier")->geometry();
        for (const auto& [legende, image] : {std::pair{"Labelimage28", "Image28"},
                                             std::pair{"Labelimageclavier", "Imageclavier"}}) {
            auto* l = qobject_cast<QLabel*>(w(legende));
            ASSERT_NE(l, nullptr);
            EXPECT_TRUE(l->isVisible()) << legende;
            EXPECT_EQ(QFontInfo(l->font()).family(), "Liberation Sans Narrow") << legende;
            // whole, under its picture, clear of the pad, the log and the strip
            EXPECT_LE(QFontMetrics(l->font()).horizontalAdvance(l->text()), l->contentsRect().width()) << legende;
            EXPECT_LE(QFontMetrics(l->font()).height(), l->height()) << legende;
            EXPECT_EQ(l->y(), w(image)->geometry().bottom() + 1) << legende;
            for (const char* autre : {"Panelclavier", "listeoperations", "Shape2", "Panel2", "Image28", "Imageclavier"})
                EXPECT_FALSE(l->geometry().intersects(w(autre)->geometry())) << legende << " " << autre;
            EXPECT_TRUE(l->geometry().bottom() < pave.top()) << legende;
        }
        EXPECT_FALSE(w("Image28")->geometry().intersects(w("Panel2")->geometry()));
    }

    // A finger on the screen captions them as well, wherever it lands.
    ouvrir({1366, 768});
    static QPointingDevice* const ecran = QTest::createTouchDevice();
    const QPoint p = w("Label3")->mapTo(f.get(), w("Label3")->rect().center());
    QTest::touchEvent(f.get(), ecran).press(0, p, f.get());
    QTest::touchEvent(f.get(), ecran).release(0, p, f.get());
    EXPECT_TRUE(QTest::qWaitFor([&] { return w("Labelimage28")->isVisible(); }, 2000));
    EXPECT_TRUE(w("Labelimageclavier")->isVisible());
    EXPECT_GE(peint(w("Imageclavier")).height(), ex().placede(Ctl::Imageclavier)->hauteur * 9 / 10);
}

TEST_F(Tableau, ASaveSaysSoBelowTheButtonsOutOfThePictureForAFewSeconds) {
    for (QSize ecran : ecrans) {
        SCOPED_TRACE(ecran.width());
        ouvrir(ecran);
        ex().reglerdureeavis(300);
        cliquer("Button2");
        cliquer("Image13");
        const QRect fiche0 = w("Panelimpression")->geometry();
        cliquer("Btenregistrerresultat");
        const QString chemin = fiche();
        ASSERT_FALSE(chemin.isEmpty());
        const QByteArray premiere = essai::lire(chemin);

        QWidget* avis = w("Panelenregistree");
        ASSERT_TRUE(avis->isVisible());
        EXPECT_EQ(qobject_cast<QLabel*>(w("Labelenregistree"))->text(), "Fiche enregistrée dans RESULTATS.");
        // below the buttons, inside the sheet and the screen
        const QRect place(avis->mapTo(f.get(), QPoint(0, 0)), avis->size());
        EXPECT_GT(place.top(), w("btannul")->mapTo(f.get(), QPoint(0, w("btannul")->height() - 1)).y());
        EXPECT_TRUE(w("Panelimpression")->geometry().contains(place));
        EXPECT_LE(place.bottom(), ecran.height() - 1);
        EXPECT_TRUE(w("btouvrirdossier")->isVisible());
        EXPECT_EQ(w("btouvrirdossier")->cursor().shape(), Qt::PointingHandCursor);

        // Saved again while it shows: the very same picture, without it.
        cliquer("Btenregistrerresultat");
        EXPECT_EQ(essai::lire(chemin), premiere);
        EXPECT_EQ(imagefiche(*f).size(), QSize(fiche0.width() - 2, w("btannul")->y() - 2));

        // It goes by itself, and the sheet is its own size again (a loaded
        // machine may be late with it: the wait ends as soon as it goes).
        EXPECT_TRUE(QTest::qWaitFor([&] { return !avis->isVisible(); }, 20000));
        EXPECT_EQ(w("Panelimpression")->geometry(), fiche0);
        EXPECT_TRUE(w("Panelimpression")->isVisible());
    }
}

#ifndef Q_OS_WIN
// xdg-open as it ends on this desktop: 0 when it opened the folder, 3 when
// nothing here opens one.
TEST_F(Tableau, TheFolderOpensFromTheNoticeAndIsNamedWhenNothingOpensIt) {
    QTemporaryDir outils;
    ASSERT_TRUE(outils.isValid());
    const QString script = outils.filePath("xdg-open"), appel = outils.filePath("appel");
    const QByteArray chemin = qgetenv("PATH");
    qputenv("PATH", (outils.path() + ":").toUtf8() + chemin);
    ouvrir({1366, 768});
    cliquer("Button2");
    cliquer("Image13");
    cliquer("Btenregistrerresultat");
    ASSERT_TRUE(w("btouvrirdossier")->isVisible());
    const QString resultats = QDir::toNativeSeparators(dossierresultats(dossier->path()));

    for (int sortie : {0, 3}) {
        SCOPED_TRACE(sortie);
        QFile::remove(appel);
        // Written aside, then renamed: the test reads the file as soon as it is there.
        essai::ecrire(script, QStringLiteral("#!/bin/sh\nprintf '%s' \"$1\" > '%1.part' && mv '%1.part' '%1'\nexit %2\n")
                                  .arg(appel).arg(sortie).toUtf8());
        ASSERT_TRUE(QFile::setPermissions(script, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner));
        QString dit;
        aboite([&](BoiteMessage& boite) {
            dit = boite.texte();
            QTest::mouseClick(boite.bouton(), Qt::LeftButton);
        });
        cliquer("btouvrirdossier");
        ASSERT_TRUE(QTest::qWaitFor([&] { return QFile::exists(appel); }, 5000));
        EXPECT_EQ(QString::fromUtf8(essai::lire(appel)), resultats);
        if (sortie == 0) {
            QTest::qWait(300);
            EXPECT_TRUE(dit.isEmpty()) << dit.toStdString();
        } else {
            ASSERT_TRUE(QTest::qWaitFor([&] { return !dit.isEmpty(); }, 5000));
            EXPECT_TRUE(dit.startsWith("Le dossier des fiches n'a pas pu être ouvert")) << dit.toStdString();
            EXPECT_TRUE(dit.endsWith("\n" + resultats)) << dit.toStdString();
            EXPECT_TRUE(w("Panelimpression")->isVisible());
        }
    }
    // Alt+F9 goes the same way.
    QFile::remove(appel);
    QString dit;
    aboite([&](BoiteMessage& boite) {
        dit = boite.texte();
        QTest::keyClick(&boite, Qt::Key_Return);
    });
    QTest::keyClick(f.get(), Qt::Key_F9, Qt::AltModifier);
    EXPECT_TRUE(QTest::qWaitFor([&] { return !dit.isEmpty(); }, 5000));
    EXPECT_EQ(QString::fromUtf8(essai::lire(appel)), resultats);
    qputenv("PATH", chemin);
}
#endif

// The speaker picture in the real window: hidden on the keyboard's screen,
// shown and captioned with the pad's pictures, clear of everything around
// it; a touch turns the voice on and repeats, a press held turns it off.
#include <gtest/gtest.h>

#include <QLabel>
#include <QTemporaryDir>
#include <QtTest/QTest>

#include <memory>

#include "fixtures/fenetre_qt.h"

using namespace colonnix;

namespace {

class Hautparleur : public ::testing::Test, public essai::FenetreQt {
protected:
    // No sound server: the voice is silent, the picture's rules are the same.
    void SetUp() override { qputenv("PULSE_SERVER", "unix:/nonexistent/colonnix-sans-son"); }
    void TearDown() override {
        f.reset();
        qunsetenv("PULSE_SERVER");
    }
    void ouvrir(QSize ecran) {
        f.reset();
        dossier = std::make_unique<QTemporaryDir>();
        ASSERT_TRUE(dossier->isValid());
        FenetreQt::ouvrir(dossier->path(), ecran);
    }
    QImage image() { return f->widgetde(Ctl::Imagevoix)->grab().toImage(); }
    std::unique_ptr<QTemporaryDir> dossier;
};

TEST_F(Hautparleur, ShownWithThePadsPicturesCaptionedAndClearOfTheRest) {
    for (QSize ecran : {QSize{1024, 768}, QSize{1366, 768}, QSize{1920, 1080}}) {
        SCOPED_TRACE(ecran.width());
        ouvrir(ecran);
        EXPECT_FALSE(w("Imagevoix")->isVisible());
        EXPECT_FALSE(w("Labelimagevoix")->isVisible());

        QTest::mouseClick(w("Imageclavier"), Qt::LeftButton);
        QWidget* haut = w("Imagevoix");
        if (!ex().parole().disponible()) {
            // a build without a voice yet (Windows, the browser): the screen it always had
            EXPECT_FALSE(haut->isVisible());
            continue;
        }
        auto* legende = qobject_cast<QLabel*>(w("Labelimagevoix"));
        ASSERT_TRUE(haut->isVisible());
        ASSERT_TRUE(legende && legende->isVisible());
        EXPECT_EQ(haut->size(), w("Imageclavier")->size());  // the pad's picture's size, grown alike
        EXPECT_EQ(legende->font().family(), w("Labelimageclavier")->font().family());
        EXPECT_EQ(legende->font().pixelSize(), w("Labelimageclavier")->font().pixelSize());
        EXPECT_EQ(legende->y(), haut->geometry().bottom() + 1);
        EXPECT_LE(QFontMetrics(legende->font()).horizontalAdvance(legende->text()), legende->contentsRect().width());
        for (const char* autre : {"Image13", "verif", "Button1", "Shape2", "Panel2"})
            for (QWidget* c : {haut, static_cast<QWidget*>(legende)})
                EXPECT_FALSE(c->geometry().intersects(w(autre)->geometry()))
                    << c->objectName().toStdString() << " " << autre;
        // inside the frame's inner edge, right of the board
        const QRect cadre = w("Shape3")->geometry();
        const int bordure = ex().echelle().valeur(10);
        EXPECT_LE(legende->geometry().right(), cadre.right() - bordure);
        EXPECT_GT(haut->x(), f->widgetde(Cel::fondop)->geometry().right());
    }
}

TEST_F(Hautparleur, ATouchTurnsTheVoiceOnAndAPressHeldTurnsItOff) {
    ouvrir({1366, 768});
    if (!ex().parole().disponible()) GTEST_SKIP() << "this build has no voice yet";
    QTest::mouseClick(w("Imageclavier"), Qt::LeftButton);
    const QImage eteinte = image();
    ASSERT_FALSE(ex().parole().active());

    QTest::mouseClick(w("Imagevoix"), Qt::LeftButton);
    EXPECT_TRUE(ex().parole().active());
    EXPECT_NE(image(), eteinte);                        // the waves instead of the cross
    QTest::mouseClick(w("Imagevoix"), Qt::LeftButton);  // on: a touch says it again, and leaves it on
    EXPECT_TRUE(ex().parole().active());

    QTest::mousePress(w("Imagevoix"), Qt::LeftButton);
    EXPECT_TRUE(QTest::qWaitFor([&] { return !ex().parole().active(); }, 3000));
    QTest::mouseRelease(w("Imagevoix"), Qt::LeftButton);
    EXPECT_FALSE(ex().parole().active());  // the release of that press is no touch
    EXPECT_EQ(image(), eteinte);
}

}  // namespace

// The speaker picture in the real window: hidden on the keyboard's screen,
// shown and captioned with the pad's pictures, clear of everything around
// it; a touch turns the voice on and repeats, a press held turns it off.
#include <gtest/gtest.h>

#include <QLabel>
#include <QTemporaryDir>
#include <QtTest/QTest>

#include <cstdlib>
#include <memory>

#include "app/dossier_qt.h"
#include "app/tform1_qt.h"
#include "fixtures/appli_qt.h"

using namespace colonnix;

namespace {

class Hautparleur : public ::testing::Test {
protected:
    // No sound server: the voice is silent, the picture's rules are the same.
    void SetUp() override { ::setenv("PULSE_SERVER", "unix:/nonexistent/colonnix-sans-son", 1); }
    void TearDown() override {
        f.reset();
        ::unsetenv("PULSE_SERVER");
    }
    void ouvrir(QSize ecran) {
        f.reset();
        dossier = std::make_unique<QTemporaryDir>();
        ASSERT_TRUE(dossier->isValid());
        preparerdossier(dossier->path());
        f = std::make_unique<TForm1>(dossier->path(), ecran, 96);
        ASSERT_TRUE(essai::montreractive(f.get()));
    }
    QWidget* w(const char* nom) {
        QWidget* c = f->widget(nom);
        EXPECT_NE(c, nullptr) << nom;
        return c;
    }
    Exercice& ex() { return f->exercice(); }
    QImage image() { return f->widgetde(Ctl::Imagevoix)->grab().toImage(); }
    std::unique_ptr<QTemporaryDir> dossier;
    std::unique_ptr<TForm1> f;
};

TEST_F(Hautparleur, ShownWithThePadsPicturesCaptionedAndClearOfTheRest) {
    for (QSize ecran : {QSize{1024, 768}, QSize{1366, 768}, QSize{1920, 1080}}) {
        SCOPED_TRACE(ecran.width());
        ouvrir(ecran);
        EXPECT_FALSE(w("Imagevoix")->isVisible());
        EXPECT_FALSE(w("Labelimagevoix")->isVisible());

        QTest::mouseClick(w("Imageclavier"), Qt::LeftButton);
        QWidget* haut = w("Imagevoix");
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

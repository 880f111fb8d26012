// The on-screen digit pad in the real window on Qt's offscreen platform: where
// it lies at two screen sizes, how it looks, and operations worked by real
// mouse clicks and by real touches on its keys, the own-operation line included.

#include "base/disposition.h"
#include "widgets/xibutton_qt.h"
#include "fixtures/fenetre_qt.h"

#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPointingDevice>
#include <QTemporaryDir>

#include <memory>
#include <set>
#include <string>

using namespace colonnix;

namespace {

const char* const touchesdupave[] = {"btclavier0", "btclavier1", "btclavier2", "btclavier3", "btclavier4",
                                     "btclavier5", "btclavier6", "btclavier7", "btclavier8", "btclavier9",
                                     "btclavierplus", "btclaviermoins", "btclaviereffacer", "btclaviervalider"};

class Clavier : public ::testing::Test, protected essai::FenetreQt {
protected:
    void ouvrir(QSize ecran = {1366, 768}) {
        ASSERT_TRUE(dossier.isValid());
        FenetreQt::ouvrir(dossier.path(), ecran);
    }
    void TearDown() override { f.reset(); }  // before its folder goes
    QLineEdit* ligne() { return qobject_cast<QLineEdit*>(w("saisieoperation")); }
    QListWidget* journal() { return qobject_cast<QListWidget*>(w("listeoperations")); }
    QString texte(Cel c) { return qobject_cast<QLabel*>(f->widgetde(c))->text(); }
    static std::string nomtouche(char c) {
        if (c == '+') return "btclavierplus";
        if (c == '-') return "btclaviermoins";
        if (c == 'e') return "btclaviereffacer";
        if (c == 'v') return "btclaviervalider";
        return std::string("btclavier") + c;
    }
    // Clicks pad keys with the mouse ('e' "effacer", 'v' "valider"); no click moves the focus.
    void cliquerpave(const std::string& touches) {
        for (char c : touches) {
            QWidget* avant = QApplication::focusWidget();
            QTest::mouseClick(w(nomtouche(c).c_str()), Qt::LeftButton);
            if (c != 'v') {  // "valider" may check, and the check moves the focus
                EXPECT_EQ(QApplication::focusWidget(), avant) << c;
            }
        }
    }
    // A short touch of the screen at the middle of a control, or that far from it.
    void toucher(QWidget* cible, QPoint decalage = {}) {
        static QPointingDevice* const ecran = QTest::createTouchDevice();
        const QPoint p = cible->mapTo(f.get(), cible->rect().center() + decalage);
        QTest::touchEvent(f.get(), ecran).press(0, p, f.get());
        QTest::touchEvent(f.get(), ecran).release(0, p, f.get());
    }
    void toucher(const std::string& touches) {
        for (char c : touches) toucher(w(nomtouche(c).c_str()));
    }

    QTemporaryDir dossier;
};

}  // namespace

TEST_F(Clavier, APictureAtStartAndAPadOfLargeSandKeysThatTakeNoFocus) {
    ouvrir();
    QWidget* image = w("Imageclavier");
    EXPECT_TRUE(image->isVisible());
    EXPECT_EQ(image->toolTip(), "clavier à l'écran");
    EXPECT_EQ(image->accessibleName(), "clavier à l'écran");
    EXPECT_EQ(image->focusPolicy(), Qt::NoFocus);
    EXPECT_FALSE(w("Panelclavier")->isVisible());

    QTest::mouseClick(image, Qt::LeftButton);
    ASSERT_TRUE(w("Panelclavier")->isVisible());
    std::set<QString> noms;
    const int cote = ex().echelle().valeur(26);
    for (const char* nom : touchesdupave) {
        auto* t = qobject_cast<XiButton*>(w(nom));
        ASSERT_NE(t, nullptr) << nom;
        EXPECT_TRUE(t->isVisible()) << nom;
        EXPECT_EQ(t->focusPolicy(), Qt::NoFocus) << nom;
        EXPECT_EQ(t->schema(), XiButton::Schema::sable) << nom;
        EXPECT_GE(std::min(t->width(), t->height()), cote) << nom;
        // the face's top row in the sand colour, as the other push buttons
        const QImage face = w("Panel1")->grab(QRect(t->mapTo(w("Panel1"), QPoint(0, 0)), t->size())).toImage();
        EXPECT_EQ(face.pixel(4, 2) & 0xffffff, qRgb(255, 236, 198) & 0xffffff) << nom;
        noms.insert(t->accessibleName());
    }
    EXPECT_EQ(noms, (std::set<QString>{"0", "1", "2", "3", "4", "5", "6", "7", "8", "9", "+", "-", "effacer",
                                       "valider"}));
    QTest::mouseClick(image, Qt::LeftButton);
    EXPECT_FALSE(w("Panelclavier")->isVisible());
}

TEST_F(Clavier, ThePadLiesInTheEmptyColumnInsideTheFrameAndCoversNoControl) {
    for (QSize ecran : {QSize(1366, 768), QSize(1920, 1080)}) {
        SCOPED_TRACE(ecran.width());
        ouvrir(ecran);
        QWidget* panneau = w("Panel1");
        // The frame as drawn with the pad hidden: not one of its pixels under
        // the pad or its picture, and the frame's line left of both at their
        // top and bottom rows (clear of the rounded corners).
        const QImage fond = panneau->grab().toImage();
        const QRgb cadre = qRgb(242, 201, 123) & 0xffffff;
        ex().clic(Ctl::Imageclavier);
        f->rafraichir();
        const QRect pave = w("Panelclavier")->geometry(), image = w("Imageclavier")->geometry();
        EXPECT_FALSE(pave.intersects(image));
        for (const QRect& r : {pave, image}) {
            int dessous = 0;
            for (int y = r.top(); y <= r.bottom(); ++y)
                for (int x = r.left(); x <= r.right(); ++x) dessous += (fond.pixel(x, y) & 0xffffff) == cadre;
            EXPECT_EQ(dessous, 0);
            for (int y : {r.top(), r.bottom()}) {
                bool ligne = false;
                for (int x = r.left(); x >= 0 && !ligne; --x) ligne = (fond.pixel(x, y) & 0xffffff) == cadre;
                EXPECT_TRUE(ligne) << y;
            }
        }
        // Every other control of the exercise panel, shown now or at some time, lies clear of both.
        std::vector<std::pair<std::string, QRect>> autres;
        for (const Controle& p : disposition()) {
            const std::string nom = p.nom;
            if (p.parent != Ctl::Panel1 || p.genre == Genre::plateau || nom == "Image1" ||
                nom == "Shape3" || nom == "Panelclavier" || nom == "Imageclavier")
                continue;
            autres.emplace_back(nom, w(p.nom)->geometry());
        }
        for (int i = 0; i < nombrecellules; ++i)
            autres.emplace_back(nomcellule(static_cast<Cel>(i)), f->widgetde(static_cast<Cel>(i))->geometry());
        for (const char* nom : {"Shape1", "Shapejustefaux", "labelretenuemoinsu2", "labelretenuemoinsdm3"})
            autres.emplace_back(nom, w(nom)->geometry());
        for (const auto& [nom, r] : autres) {
            EXPECT_FALSE(r.intersects(pave)) << nom;
            EXPECT_FALSE(r.intersects(image)) << nom;
        }
        // and the pad's keys stay inside it
        for (const char* nom : touchesdupave)
            EXPECT_TRUE(QRect(QPoint(0, 0), pave.size()).contains(w(nom)->geometry())) << nom;
        f.reset();
    }
}

TEST_F(Clavier, MouseClicksOnThePadWorkAnOperationWithoutTouchingTheFocusOrTheLog) {
    ouvrir();
    QTest::mouseClick(w("Imageclavier"), Qt::LeftButton);
    QTest::mouseClick(w("Button2"), Qt::LeftButton);
    ASSERT_EQ(ex().etat().depop, 1);
    for (int op = 1; op <= 2; ++op) {
        SCOPED_TRACE(op);
        const std::string r = std::to_string(ex().etat().resultatattendu);
        // a slip erased, then the answer from the right
        cliquerpave("9e");
        EXPECT_TRUE(texte(Cel::ut).isEmpty());
        cliquerpave(std::string(r.rbegin(), r.rend()));
        EXPECT_EQ(texte(Cel::ut).toStdString(), r.substr(r.size() - 1));
        EXPECT_TRUE(w("verif")->isVisible());
        cliquerpave("v");  // checks
        EXPECT_EQ(journal()->count(), op);
        EXPECT_EQ(QApplication::focusWidget(), w("Button1"));
        // the log takes no key of the pad: no line gets selected
        cliquerpave("1");
        EXPECT_TRUE(journal()->selectedItems().isEmpty());
        cliquerpave("v");  // moves on
        EXPECT_EQ(ex().etat().nbop, op);
        EXPECT_EQ(ex().etat().nbjustes, op);
    }
}

TEST_F(Clavier, MouseClicksTypeIntoTheOwnOperationLineAtItsCursor) {
    ouvrir();
    QTest::mouseClick(w("Imageclavier"), Qt::LeftButton);
    QTest::mouseClick(w("operationsperso"), Qt::LeftButton);
    ASSERT_EQ(QApplication::focusWidget(), ligne());
    cliquerpave("3+21");
    EXPECT_EQ(ligne()->text(), "3+21");
    // the child moves the cursor with the keyboard, then goes on with the pad
    QTest::keyClick(ligne(), Qt::Key_Home);
    cliquerpave("2");
    EXPECT_EQ(ligne()->text(), "23+21");
    EXPECT_EQ(ligne()->cursorPosition(), 1);
    QTest::keyClick(ligne(), Qt::Key_End, Qt::ShiftModifier);
    EXPECT_EQ(ligne()->selectedText(), "3+21");
    cliquerpave("e");  // erases the selection
    EXPECT_EQ(ligne()->text(), "2");
    cliquerpave("3+21");
    EXPECT_EQ(ligne()->text(), "23+21");
    EXPECT_EQ(QApplication::focusWidget(), ligne());
    cliquerpave("v");
    EXPECT_FALSE(w("Panel3")->isVisible());
    ASSERT_EQ(ex().etat().resultatattendu, 44);
    // a quick double click types its digit twice
    QTest::mouseClick(w("btclavier4"), Qt::LeftButton);
    QTest::mouseDClick(w("btclavier4"), Qt::LeftButton);
    QTest::mouseRelease(w("btclavier4"), Qt::LeftButton);
    EXPECT_EQ(texte(Cel::ut), "4");
    EXPECT_EQ(texte(Cel::dt), "4");
    cliquerpave("vv");
    EXPECT_EQ(ex().etat().nbjustes, 1);
    // the line comes back empty with the focus, and takes the pad again
    EXPECT_EQ(QApplication::focusWidget(), ligne());
    cliquerpave("7-5");
    EXPECT_EQ(ligne()->text(), "7-5");
}

TEST_F(Clavier, TheFirstTouchShowsThePadAndTouchesWorkAnOwnOperationOnIt) {
    ouvrir();
    ASSERT_FALSE(w("Panelclavier")->isVisible());
    toucher(w("operationsperso"));  // the touch is a click too
    EXPECT_TRUE(w("Panel3")->isVisible());
    ASSERT_TRUE(w("Panelclavier")->isVisible());
    toucher("25+13");
    EXPECT_EQ(ligne()->text(), "25+13");
    EXPECT_EQ(QApplication::focusWidget(), ligne());
    toucher("v");
    ASSERT_FALSE(w("Panel3")->isVisible());
    ASSERT_EQ(ex().etat().resultatattendu, 38);
    toucher("83");
    EXPECT_EQ(texte(Cel::ut), "8");
    EXPECT_EQ(texte(Cel::dt), "3");
    toucher("vv");
    EXPECT_EQ(ex().etat().nbjustes, 1);
    EXPECT_TRUE(w("Panel3")->isVisible());
    // hidden by its picture, the pad does not come back at the next touch
    toucher(w("Imageclavier"));
    EXPECT_FALSE(w("Panelclavier")->isVisible());
    toucher(w("Button6"));
    EXPECT_FALSE(w("Panelclavier")->isVisible());
}

TEST_F(Clavier, AFirstTouchWhereAKeyIsToShowTypesNothing) {
    ouvrir();
    QTest::mouseClick(w("Button2"), Qt::LeftButton);
    ASSERT_FALSE(w("btclavier5")->isVisible());
    toucher(w("btclavier5"));
    EXPECT_TRUE(w("btclavier5")->isVisible());
    EXPECT_TRUE(ex().vide(Cel::ut));
    toucher(w("btclavier5"), {10, 10});
    EXPECT_EQ(texte(Cel::ut), "5");
}

TEST_F(Clavier, AFirstTouchOnThePictureShowsThePadAndTheNextHidesIt) {
    ouvrir();
    toucher(w("Imageclavier"));
    EXPECT_TRUE(w("Panelclavier")->isVisible());
    toucher(w("Imageclavier"), {-15, -15});  // far enough not to make a double tap
    EXPECT_FALSE(w("Panelclavier")->isVisible());
}

TEST_F(Clavier, ThePadIsHiddenWhileTheSheetOrTheNamePanelIsShown) {
    ouvrir();
    QTest::mouseClick(w("Imageclavier"), Qt::LeftButton);
    for (const auto& [ouvre, ferme] : {std::pair{"Image13", "btannul"}, std::pair{"Image28", "btokidentification"}}) {
        SCOPED_TRACE(ouvre);
        QTest::mouseClick(w(ouvre), Qt::LeftButton);
        EXPECT_FALSE(w("Panelclavier")->isVisible());
        QTest::mouseClick(w(ferme), Qt::LeftButton);
        EXPECT_TRUE(w("Panelclavier")->isVisible());
    }
}

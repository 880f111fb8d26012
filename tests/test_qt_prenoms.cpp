// The class list's grid of names on the real window: where it lies and how
// large its buttons are at the usual screen sizes, a name picked by a click or
// by the keys, and the saved sheet's file named after her.
#include <gtest/gtest.h>

#include <QAccessible>
#include <QDir>
#include <QFontMetrics>
#include <QLabel>
#include <QScrollArea>
#include <QScrollBar>
#include <QTemporaryDir>

#include <string>
#include <vector>

#include "base/disposition.h"
#include "fixtures/appli_qt.h"
#include "fixtures/fenetre_qt.h"
#include "widgets/xibutton_qt.h"

using namespace colonnix;

namespace {

// Names count from 1 while the list counts from 0, so index 55 holds "Enfant 56".
std::vector<std::string> noms(int n) {
    std::vector<std::string> v;
    for (int i = 1; i <= n; ++i) v.push_back("Enfant " + std::to_string(i));
    return v;
}

// Each test gets its own temporary program folder, so the sheets one test saves cannot be found by
// another.
class Prenoms : public ::testing::Test, protected essai::FenetreQt {
protected:
    void SetUp() override { ASSERT_TRUE(dossier.isValid()); }
    // The window goes first: dossier, a member of this class, is destroyed before the base that
    // holds f, and the folder would otherwise be removed under an open window.
    void TearDown() override { f.reset(); }

    // Opens the window, then hands it the list directly with no class file involved; only prenoms
    // is filled, the rest of ClasseLue keeps its defaults. ouvrir has to come first, since f is
    // used right after.
    void classe(std::vector<std::string> prenoms, QSize ecran = {1366, 768}) {
        ouvrir(dossier.path(), ecran);
        ClasseLue lue;
        lue.classe.prenoms = std::move(prenoms);
        f->appliquerclasse(lue);
    }
    // Null when the panel has no such child, which is what the test without a list expects; the
    // other tests check it before use.
    QScrollArea* zone() { return w("Panelprenoms")->findChild<QScrollArea*>("Grilleprenoms"); }

    QTemporaryDir dossier;
};

}  // namespace

TEST_F(Prenoms, FortyNamesFitUnscrolledLargeAndTouchSizedAtTheThreeUsualSizes) {
    for (const QSize ecran : {QSize(1024, 768), QSize(1366, 768), QSize(1920, 1080)}) {
        SCOPED_TRACE(testing::Message() << ecran.width() << "x" << ecran.height());
        classe(noms(40), ecran);
        cliquer("Image28");
        QWidget* grille = w("Panelprenoms");
        ASSERT_TRUE(grille->isVisible());
        // Over the exercise panel, inside the window.
        const QRect panneau = w("Panel1")->geometry();
        EXPECT_TRUE(f->rect().contains(grille->geometry()));
        EXPECT_TRUE(panneau.contains(grille->geometry()));
        // Multiplied before dividing, as the widths are whole pixels: the grid must take more than
        // nine tenths of the panel.
        EXPECT_GT(grille->width(), panneau.width() * 9 / 10);
        EXPECT_TRUE(w("Labelprenoms")->isVisible());
        EXPECT_TRUE(w("btfermerprenoms")->isVisible());

        QScrollArea* z = zone();
        ASSERT_NE(z, nullptr);
        // A scroll bar whose maximum is 0 has nowhere to go, so the whole content fits in the
        // viewport.
        EXPECT_EQ(z->verticalScrollBar()->maximum(), 0) << "forty names scroll";
        const auto& boutons = f->boutonsprenoms();
        ASSERT_EQ(boutons.size(), 40u);
        // The scale the rest of the window has: 1.57 at 768 pixels high.
        const double echelle = ecran.height() / 490.0;
        const QRect vue = z->viewport()->rect();
        for (std::size_t i = 0; i < boutons.size(); ++i) {
            XiButton* b = boutons[i];
            SCOPED_TRACE(b->text().toStdString());
            EXPECT_TRUE(b->isVisible());
            // Put in the viewport's coordinates, like vue, so that a button partly scrolled out or
            // cut at an edge fails the check below.
            const QRect r(b->mapTo(z->viewport(), QPoint(0, 0)), b->size());
            EXPECT_TRUE(vue.contains(r));
            // At least twice a finger's press in height, a name read from afar.
            EXPECT_GE(b->height(), 40 * echelle);
            // At 768 pixels high the scale is about 1.57, so the font needs at least 29 pixels and
            // the height above at least 63.
            EXPECT_GE(b->font().pixelSize(), 18 * echelle);
            EXPECT_LE(QFontMetrics(b->font()).horizontalAdvance(b->text()), b->width());
            if (i > 0) {
                const QRect avant(boutons[i - 1]->mapTo(z->viewport(), QPoint(0, 0)), boutons[i - 1]->size());
                EXPECT_FALSE(r.intersects(avant));
            }
        }
        // The caption and "fermer" above the names, clear of them.
        EXPECT_LT(w("Labelprenoms")->geometry().bottom(), z->geometry().top());
        EXPECT_LT(w("btfermerprenoms")->geometry().bottom(), z->geometry().top());
        // Closed before the next size is opened; z, boutons and the buttons belong to this window
        // and must not be used past here.
        f.reset();
    }
}

TEST_F(Prenoms, ALongListScrollsToTheNameTheKeysReachAndALongNameShowsWhole) {
    std::vector<std::string> liste = noms(60);
    liste[1] = "Marie-Charlotte Éléonore";
    classe(liste, {1024, 768});
    cliquer("Image28");
    QScrollArea* z = zone();
    ASSERT_NE(z, nullptr);
    EXPECT_GT(z->verticalScrollBar()->maximum(), 0);
    const auto& boutons = f->boutonsprenoms();
    // The long name, smaller or on two lines, stays inside its button.
    XiButton* long_ = boutons[1];
    EXPECT_LT(long_->font().pixelSize(), boutons[0]->font().pixelSize());
    // Measured with word wrap inside the button's own rectangle, so a name on two lines passes
    // when its widest line fits.
    EXPECT_LE(QFontMetrics(long_->font()).boundingRect(long_->rect(), Qt::TextWordWrap, long_->text()).width(),
              long_->width());

    // From the first name, eleven presses reach index 55, as 11 x 5 = 55: Down moves by a row of
    // five names.
    for (int i = 0; i < 11; ++i) touche(Qt::Key_Down);
    ASSERT_EQ(ex().fiche().choixprenom(), 55u);
    XiButton* b = boutons[55];
    EXPECT_EQ(QApplication::focusWidget(), b);
    // The focused button must also have been scrolled into view, since sixty names do not fit at
    // this size.
    EXPECT_TRUE(z->viewport()->rect().contains(QRect(b->mapTo(z->viewport(), QPoint(0, 0)), b->size())));
    touche(Qt::Key_Return);
    EXPECT_FALSE(w("Panelprenoms")->isVisible());
    EXPECT_EQ(qobject_cast<QLabel*>(w("Labelprenom"))->text(), "Enfant 56");
}

TEST_F(Prenoms, APickedNameHeadsTheSheetAndNamesItsFileByClickAndByKeys) {
    classe({"Léa", "Noé", "Inès"});
    cliquer("Button2");
    cliquer("Image28");
    const auto& boutons = f->boutonsprenoms();
    ASSERT_EQ(boutons.size(), 3u);
    EXPECT_EQ(boutons[2]->accessibleName(), "Inès");
    EXPECT_EQ(w("Panelprenoms")->accessibleName(), "touche ton prénom");
    QTest::mouseClick(boutons[2], Qt::LeftButton);
    EXPECT_FALSE(w("Panelprenoms")->isVisible());
    EXPECT_EQ(qobject_cast<QLabel*>(w("Labelprenom"))->text(), "Inès");
    EXPECT_TRUE(enregistrer().isEmpty());
    const QString titre = f->windowTitle();
    EXPECT_TRUE(QDir(dossier.path() + "/RESULTATS").exists("Inès " + titre + ".bmp"))
        << QDir(dossier.path() + "/RESULTATS").entryList().join(", ").toStdString();
    cliquer("btannul");

    // By the keys: the focus on the names, Escape closes and keeps the name,
    // Enter picks.
    const std::uint8_t nbop = ex().etat().nbop;
    cliquer("Image28");
    // The focus starts on the name already picked, index 2, not on the first one.
    EXPECT_EQ(QApplication::focusWidget(), boutons[2]);
    touche(Qt::Key_Left);
    EXPECT_EQ(QApplication::focusWidget(), boutons[1]);
    touche(Qt::Key_Escape);
    // Escape closes the grid alone: the window stays, and moving the focus to "Noé" has picked
    // nothing.
    EXPECT_TRUE(f->isVisible());
    EXPECT_FALSE(w("Panelprenoms")->isVisible());
    EXPECT_EQ(qobject_cast<QLabel*>(w("Labelprenom"))->text(), "Inès");
    cliquer("Image28");
    // Reopened, the grid has its focus on "Inès" again, the last name, so Tab wraps round to
    // "Léa".
    touche(Qt::Key_Tab);
    touche(Qt::Key_Return);
    EXPECT_EQ(qobject_cast<QLabel*>(w("Labelprenom"))->text(), "Léa");
    // The keys pressed in the grid must not reach the exercise: its nbop is as it was before the
    // grid opened.
    EXPECT_EQ(ex().etat().nbop, nbop);
    EXPECT_TRUE(enregistrer().isEmpty());
    // The title read after the first save still holds, so only the first name tells the two files
    // apart.
    EXPECT_TRUE(QDir(dossier.path() + "/RESULTATS").exists("Léa " + titre + ".bmp"));
}

TEST_F(Prenoms, WithoutAListThereIsNoGridAndThePictureOpensTheTypedLine) {
    classe({});
    // An empty list builds no scroll area at all, rather than an empty one.
    EXPECT_EQ(zone(), nullptr);
    EXPECT_TRUE(f->boutonsprenoms().empty());
    cliquer("Image28");
    EXPECT_FALSE(w("Panelprenoms")->isVisible());
    EXPECT_TRUE(w("Panelidentification")->isVisible());
    EXPECT_EQ(QApplication::focusWidget(), w("Editidentification"));
}

// A key that closes a box or a panel does that and nothing else: its release,
// which the keyboard sends wherever the focus went meanwhile, finds the main
// window as the key left it. Real key events on the real window, from a state
// reached by clicks and keys.

#include "base/disposition.h"
#include "fixtures/fenetre_qt.h"

#include <QApplication>
#include <QKeyEvent>
#include <QTemporaryDir>
#include <QTimer>

#include <functional>
#include <sstream>
#include <string>

using namespace colonnix;

namespace {

// Everything a key could change, as text, so that a failure shows what moved.
std::string photo(const Exercice& ex) {
    std::ostringstream o;
    const EtatExercice e = ex.etat();
    o << "etat " << nometat(ex.etatfenetre()) << " nbop " << int(e.nbop) << " justes " << int(e.nbjustes) << " veri "
      << int(e.veri) << " gogo " << int(e.gogo) << " suite " << int(e.suite) << " choix " << int(e.choixserie)
      << " focus " << controle(ex.focus()).nom << "\nmontres";
    for (const Controle& c : disposition())
        if (c.genre != Genre::plateau && ex.effectif(c.cle)) o << ' ' << c.nom;
    o << "\ncases";
    for (int i = 0; i < nombrecellules; ++i) o << ' ' << ex.cel(static_cast<Cel>(i)).texte;
    o << "\njournal";
    for (const std::string& l : ex.verification().listeoperations()) o << " | " << l;
    o << "\nprenom " << ex.fiche().Labelprenom() << "\nligne " << ex.saisie().saisieoperation();
    return o.str();
}

class Fermetures : public ::testing::Test, protected essai::FenetreQt {
protected:
    void SetUp() override { ASSERT_TRUE(dossier.isValid()); }
    void TearDown() override { f.reset(); }

    // Where the keyboard sends a key now: the focus of the box on top, or of the window.
    QWidget* cible() {
        QWidget* boite = QApplication::activeModalWidget();
        if (!boite) return focalise();
        return boite->focusWidget() ? boite->focusWidget() : boite;
    }
    void envoyer(QEvent::Type type, Qt::Key k) {
        QKeyEvent e(type, k, Qt::NoModifier, k == Qt::Key_Escape ? QStringLiteral("\x1b") : QStringLiteral("\r"));
        QApplication::sendEvent(cible(), &e);
    }
    // A box opened by ouvrir, which only returns once the box is closed, gets
    // the press of k as soon as it shows; a box the key leaves open is closed
    // after a while, and the test fails.
    // The log clicked first: the focus leaves "corriger", which would keep the
    // release to itself.
    void appuyerdansboite(Qt::Key k, const std::function<void()>& ouvrir) {
        cliquer("listeoperations");
        ASSERT_EQ(ex().focus(), Ctl::listeoperations);
        QTimer::singleShot(0, f.get(), [this, k] { envoyer(QEvent::KeyPress, k); });
        QTimer garde;
        garde.setSingleShot(true);
        QObject::connect(&garde, &QTimer::timeout, [] {
            if (auto* boite = qobject_cast<QDialog*>(QApplication::activeModalWidget())) {
                ADD_FAILURE() << "the key left its box open";
                boite->reject();
            }
        });
        garde.start(3000);
        ouvrir();
        EXPECT_EQ(QApplication::activeModalWidget(), nullptr);
    }
    // The tenth answer wrong and kept: the series is over, "corriger" holds the focus.
    void dixiemefausse() {
        cliquer("Button2");
        for (int i = 0; i < 9; ++i) repondreetpasser(true);
        repondre(false);
        ASSERT_EQ(ex().etatfenetre(), EtatFenetre::seriefinie);
        ASSERT_EQ(ex().focus(), Ctl::correction);
    }
    void tabulerjusqua(const char* nom) {
        for (int i = 0; i < 20 && QApplication::focusWidget() != w(nom); ++i) touche(Qt::Key_Tab);
        ASSERT_EQ(QApplication::focusWidget(), w(nom));
    }

    QTemporaryDir dossier;
};

TEST_F(Fermetures, TheKeyThatClosesABoxOrAPanelDoesNothingElse) {
    struct Cas {
        const char* nom;
        Qt::Key cle;
        bool finie;  // from the end of a series whose tenth answer is wrong, "corriger" offered
        // Brings the box or panel up and presses the key in it.
        std::function<void()> ouvrirpuisappuyer;
        std::function<void()> verifier;
    };
    const auto appui = [this](Qt::Key k) { return [this, k] { envoyer(QEvent::KeyPress, k); }; };
    const Cas cas[] = {
        {"name panel, Enter in its line, after the sheet saved and closed", Qt::Key_Return, true,
         [&] {
             EXPECT_TRUE(enregistrer().isEmpty());
             cliquer("btannul");
             cliquer("Image28");
             QTest::keyClicks(focalise(), "Zoe");
             appui(Qt::Key_Return)();
         },
         [&] {
             EXPECT_FALSE(w("Panelidentification")->isVisible());
             EXPECT_EQ(ex().fiche().Labelprenom(), "Zoe");
             // the next child's series starts at once, on an empty sheet
             cliquer("Button2");
             EXPECT_EQ(ex().etatfenetre(), EtatFenetre::attentereponse);
             EXPECT_EQ(ex().etat().nbop, 0);
             EXPECT_TRUE(ex().verification().listeoperations().empty());
         }},
        {"name panel, Enter on its ok", Qt::Key_Return, true,
         [&] {
             cliquer("Image28");
             QTest::keyClicks(focalise(), "Tom");
             tabulerjusqua("btokidentification");
             appui(Qt::Key_Return)();
         },
         [&] { EXPECT_EQ(ex().fiche().Labelprenom(), "Tom"); }},
        {"sheet, Enter on fermer", Qt::Key_Return, true,
         [&] {
             cliquer("Image13");
             tabulerjusqua("btannul");
             appui(Qt::Key_Return)();
         },
         [&] { EXPECT_FALSE(w("Panelimpression")->isVisible()); }},
        {"own-operation panel, Enter validating", Qt::Key_Return, false,
         [&] {
             cliquer("operationsperso");
             QTest::keyClicks(focalise(), "47+25");
             appui(Qt::Key_Return)();
         },
         [&] {
             EXPECT_FALSE(w("Panel3")->isVisible());
             EXPECT_EQ(ex().etat().resultatattendu, 72);
         }},
        {"information box, Enter", Qt::Key_Return, true,
         [&] {
             appuyerdansboite(Qt::Key_Return, [&] { f->bureau().information("La fiche n'a pas pu être imprimée."); });
         },
         nullptr},
        {"information box, Escape", Qt::Key_Escape, true,
         [&] {
             appuyerdansboite(Qt::Key_Escape, [&] { f->bureau().information("La fiche n'a pas pu être imprimée."); });
         },
         [&] { EXPECT_TRUE(f->isVisible()); }},
        {"about window, Enter on ok", Qt::Key_Return, true,
         [&] { appuyerdansboite(Qt::Key_Return, [&] { cliquer("XiButton1"); }); }, nullptr},
        {"presentation window, Enter on fermer", Qt::Key_Return, true,
         [&] { appuyerdansboite(Qt::Key_Return, [&] { cliquer("XiButton3"); }); }, nullptr},
        {"presentation window, Escape", Qt::Key_Escape, true,
         [&] { appuyerdansboite(Qt::Key_Escape, [&] { cliquer("XiButton3"); }); },
         [&] { EXPECT_TRUE(f->isVisible()); }},
    };
    for (const Cas& c : cas) {
        SCOPED_TRACE(c.nom);
        ouvrir(dossier.path());
        if (c.finie) dixiemefausse();
        if (HasFatalFailure()) return;
        c.ouvrirpuisappuyer();
        const std::string apresappui = photo(ex());
        if (c.finie) {
            // the press closed what it closed and left the end of the series as it was
            EXPECT_EQ(ex().etatfenetre(), EtatFenetre::seriefinie);
            EXPECT_TRUE(w("correction")->isVisible());
            EXPECT_EQ(ex().verification().listeoperations().size(), 10u);
        }
        envoyer(QEvent::KeyRelease, c.cle);
        EXPECT_EQ(photo(ex()), apresappui);
        if (c.verifier) c.verifier();
    }
}

}  // namespace

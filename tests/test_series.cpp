// Choosing, resetting and cancelling a series.
#include <gtest/gtest.h>

#include <algorithm>
#include <sstream>
#include <string>

#include "base/disposition.h"
#include "fixtures/bureaufactice.h"
#include "fixtures/etats.h"
#include "fixtures/plateau.h"

using namespace colonnix;

namespace {

// The caption a series gets from the bench's starting clock: weekday, day, month and year, two
// spaces, then hour and minute. Tests that need another caption set `bureau.heure` first; with the
// minute at 59, for example, it ends in "14 h 59".
const char* const stamp = "lundi 21 décembre 2026  14 h 05";

// Everything a click may change, but the focus, as one comparable text.
std::string portrait(const Exercice& ex) {
    // Two portraits are equal only if every part written below is equal, so "nothing changed"
    // becomes one string comparison. Random draws and erasures are not in the text; a test that
    // cares about them compares the bench's counters beside it.
    std::ostringstream o;
    // read afresh at each use: the record is gathered from the subsystems
    const auto e = [&] { return ex.etat(); };
    // The unary plus promotes a byte-sized field to int. Without it a `std::uint8_t` would be
    // streamed as a raw character, and a flag of 0 or 1 would be unreadable in a failure message.
    o << +e().depop << ' ' << int(e().sorte) << ' ' << +e().soustraction << ' '
       << +e().retenuemoinsok << ' ' << +e().modeperso << ' ' << +e().choixserie << ' '
      << +e().nbop << ' ' << +e().nbjustes << ' ' << +e().dernierjuste << ' ' << +e().egalitevue << ' ' << +e().zerovu
      << ' ' << +e().nblignes << ' ' << e().nombre1 << ' ' << e().nombre2 << ' ' << e().nombre3 << ' '
      << e().resultatattendu << ' ' << e().resultatsaisi << " [" << e().saisie1 << '|' << e().saisie2 << '|'
      << e().saisie3 << "] " << +e().chiffretape << ' ' << +e().nbchiffres << ' ' << +e().gogo << ' ' << +e().veri << ' '
      << +e().suite << ' ' << +e().justefige << ' ' << +e().modeenregistrer << '\n';
    // Text, state, highlight and position are all written, so a cell that merely moves also makes
    // the portrait differ.
    for (const Cellule& c : ex.plateau().toutes())
        o << '[' << c.texte << ' ' << int(c.etat) << ' ' << c.surfaux << ' ' << c.place.gauche << ','
          << c.place.haut << ']';
    o << '\n';
    // One 0 or 1 per control. The cast relies on the `Ctl` values running without gaps from 0 to
    // `nombrecontroles` - 1.
    for (int i = 0; i < nombrecontroles; ++i) o << ex.montre(static_cast<Ctl>(i));
    o << '\n' << ex.serie().titre() << '|' << ex.serie().Label2() << '|' << ex.fiche().Labelnote() << '|' << ex.fiche().Labeldatenometnote() << '|'
      << ex.generateur().operation().ca1 << '|' << ex.generateur().operation().ca2 << '|' << ex.generateur().operation().ca3 << '|' << ex.saisie().saisieoperation() << '|' << ex.plateau().regle().gauche << ','
      << ex.plateau().regle().largeur << '|' << ex.fiche().imageresultat() << '\n';
    for (const auto& l : ex.verification().listeoperations()) o << l << ';';
    // Only the number of remaining pairs is kept: enough to show a pair drawn or a refill, but not
    // a change of order.
    o << '\n' << ex.generateur().Listesoustraction().size() << '\n';
    for (Marque m : ex.serie().bande()) o << int(m);
    for (const Vignette& v : ex.fiche().vignettes()) o << v.remplie << v.marque;
    return o.str();
}

// `all_of` is also true of an empty range, so this says that no mark is set, not how many places
// the band has. The reset test checks the ten places separately, through the marks sent to the
// desk.
bool bandevide(const Exercice& ex) {
    return std::all_of(ex.serie().bande().begin(), ex.serie().bande().end(), [](Marque m) { return m == Marque::vide; });
}

}  // namespace

// One row per button that starts a series: the button, then what must be found in the exercise and
// in the kind's own row once the click is accepted.
struct CasSorte {
    const char* nom;
    Ctl bouton;
    // Compared character for character, the double space in "nombres à  2 chiffres sans retenue"
    // included.
    const char* legende;
    Sorte sorte;
    // what the kind's row says of the draw
    std::uint8_t avecretenue;
    // Compared with the `plafond` of the kind's row; 0 for the child's own operations, where no
    // number is drawn.
    std::int32_t plafond;
    // `grandesoustraction` is 1 exactly when the kind draws by `Tirage::emprunt`. The borrow
    // series has this and `retenuemoinsok` at 1 while its `avecretenue` is 0: that flag is matched
    // with the row's `retenue`, whatever the caption says.
    std::uint8_t soustraction, grandesoustraction, retenuemoinsok;
};

class Sortes : public ::testing::TestWithParam<CasSorte> {};

// Every button is tried from two starting points, a finished series and a cancelled one, because
// each leaves different remains on the window. The same expectations then hold for both, so the
// start cannot depend on how the previous series ended.
TEST_P(Sortes, UnClicAccepteDemarreLaSerie) {
    const CasSorte& c = GetParam();
    const bool perso = c.bouton == Ctl::operationsperso;
    for (bool finie : {false, true}) {
        SCOPED_TRACE(finie ? "after a finished series" : "after a cancelled series");
        Banc b;
        // A series of the child's own operations, its last operation "12+345":
        // its entry counter stays for the next series.
        if (finie) {
            // Finished: the tenth answer wrong with a tens digit (white on red,
            // "corriger" offered), the sheet opened and saved.
            dejafait(b.ex, 9, 3);
            // 12 + 345 is 357, so the 350 typed next is wrong and the score stays at 3 for ten
            // operations.
            poser(b.ex, "12+345");
            repondre(b.ex, "350");
            b.ex.clic(Ctl::Image13);
            b.ex.clic(Ctl::Btenregistrerresultat);
            ASSERT_EQ(b.ex.etatfenetre(), EtatFenetre::seriefinie);
            ASSERT_TRUE(b.ex.montre(Ctl::correction));
            ASSERT_TRUE(b.ex.montre(Ctl::Panelimpression));
            ASSERT_FALSE(b.ex.montre(Ctl::Shapecorriger1));
            ASSERT_TRUE(b.ex.fiche().imageresultat());
            // Three right answers fill vignettes 0 to 2, so index 3 is the first wrong one. The
            // same index is looked at again after the start, to see it emptied.
            ASSERT_EQ(b.ex.fiche().vignettes()[3].marque, 'F');
            ASSERT_EQ(b.ex.fiche().Labelnote(), "3 / 10");
            ASSERT_FALSE(b.ex.fiche().Labeldatenometnote().empty());
            ASSERT_EQ(b.ex.cel(Cel::dt).surfaux, true);
        } else {
            poser(b.ex, "12+345");
            b.ex.clic(Ctl::Button6);
        }
        // The sign brings the counter to 80 and each digit after it adds one: "12+345" gives 80 +
        // 3 = 83. Both branches must reach this value, since the end of the test checks whether it
        // survives the start.
        ASSERT_EQ(b.ex.etat().nbchiffres, 83);
        // Taken just before the click, so that the own-operations case can prove that starting it
        // draws no random number.
        const int tiragesavant = b.hasard.tirages;
        b.ex.Button2Click(c.bouton);

        // read afresh at each use: the record is gathered from the subsystems
        const auto e = [&] { return b.ex.etat(); };
        EXPECT_EQ(e().depop, 1);
        EXPECT_EQ(e().sorte, c.sorte);
        // The kind's settings are read through the kind the exercise now holds, which ties the
        // button, the recorded kind and its row together in one check.
        EXPECT_EQ(sortede(e().sorte).retenue, c.avecretenue == 1);
        EXPECT_EQ(sortede(e().sorte).plafond, c.plafond);
        EXPECT_EQ(e().soustraction, c.soustraction);
        EXPECT_EQ(sortede(e().sorte).tirage == Tirage::emprunt, c.grandesoustraction == 1);
        EXPECT_EQ(e().retenuemoinsok, c.retenuemoinsok);
        EXPECT_EQ(e().modeperso, perso ? 1 : 0);
        EXPECT_EQ(e().choixserie, 0);
        EXPECT_EQ(controle(c.bouton).legende, std::string(c.legende));
        EXPECT_EQ(b.ex.serie().Label2(), controle(c.bouton).legende);
        EXPECT_EQ(b.ex.serie().titre(), stamp);
        EXPECT_EQ(b.ex.cel(Cel::dt).surfaux, false);
        // A lower bound, because the count runs from the creation of the bench and cancelling a
        // series erases too.
        EXPECT_GE(b.bureau.effacements, 1);
        EXPECT_EQ(b.ex.fiche().vignettes()[3].remplie, false);
        EXPECT_FALSE(b.ex.fiche().imageresultat());
        EXPECT_EQ(b.ex.fiche().Labelnote(), "");
        EXPECT_EQ(b.ex.fiche().Labeldatenometnote(), "");
        EXPECT_FALSE(b.ex.montre(Ctl::Panelimpression));
        EXPECT_FALSE(b.ex.montre(Ctl::correction));
        // Both tokens must be back, including the one the wrong tenth answer had put out in the
        // finished case.
        EXPECT_TRUE(b.ex.montre(Ctl::Shapecorriger1));
        EXPECT_TRUE(b.ex.montre(Ctl::Shapecorriger2));
        if (perso) {
            // The entry line waits for the child's first operation: nothing drawn.
            EXPECT_TRUE(b.ex.montre(Ctl::Panel3));
            EXPECT_EQ(b.ex.focus(), Ctl::saisieoperation);
            // The open entry line starts its count afresh, unlike a generated series, which keeps
            // the old 83.
            EXPECT_EQ(e().nbchiffres, 0);
            EXPECT_EQ(e().gogo, 1);
            EXPECT_EQ(b.hasard.tirages, tiragesavant);
        } else {
            EXPECT_FALSE(b.ex.montre(Ctl::Panel3));
            EXPECT_EQ(b.ex.focus(), Ctl::aucun);
            EXPECT_EQ(e().gogo, 0);
            // A subtraction has two lines; an addition may be drawn with two or three, so either
            // count is accepted.
            if (c.soustraction) {
                EXPECT_EQ(e().nblignes, 2);
            } else {
                EXPECT_TRUE(e().nblignes == 2 || e().nblignes == 3);
            }
            // `ca3` is filled whether the operation has two lines or three, which makes it the
            // operand to test for "something was drawn".
            EXPECT_FALSE(b.ex.generateur().operation().ca3.empty());
            EXPECT_EQ(e().nbchiffres, 83);
        }
    }
}

// The last argument turns `nom` into the end of the test's name, so each row needs its own `nom`,
// made of letters, digits or underscores as GoogleTest requires.
INSTANTIATE_TEST_SUITE_P(Boutons, Sortes,
                         ::testing::Values(
                             CasSorte{"Button2", Ctl::Button2, "nombres à  2 chiffres sans retenue", Sorte::add2, 0, 100, 0, 0, 0},
                             CasSorte{"Button3", Ctl::Button3, "nombres à 2 chiffres avec retenue", Sorte::add2r, 1, 100, 0, 0, 0},
                             CasSorte{"Button4", Ctl::Button4, "grands nombres sans retenue", Sorte::grands, 0, 20000, 0, 0, 0},
                             CasSorte{"Button5", Ctl::Button5, "grands nombres avec retenue", Sorte::grandsr, 1, 20000, 0, 0, 0},
                             CasSorte{"Button8", Ctl::Button8, "soustraction nombres à 1 chiffre", Sorte::sub1, 0, 9, 1, 0, 0},
                             CasSorte{"Button7", Ctl::Button7, "soustraction sans retenue", Sorte::sub, 0, 20000, 1, 0, 0},
                             CasSorte{"opsoustracretenue", Ctl::opsoustracretenue, "soustraction avec retenue", Sorte::subr, 0,
                                      89000, 1, 1, 1},
                             // the child's own: nothing is drawn
                             CasSorte{"operationsperso", Ctl::operationsperso, "======  mes opérations ======", Sorte::perso, 0,
                                      0, 0, 0, 0}),
                         [](const auto& info) { return std::string(info.param.nom); });

TEST(Series, MesOperationsPrendSonHeure) {
    Banc b;
    b.ex.Button2Click(Ctl::Button5);
    // The cancel comes first because a start is refused while a series is under way.
    b.ex.Button6Click();
    // Year, month, day, weekday counted from Sunday as 0, hour, minute. The single-digit hour and
    // minute show the padding: 9 and 3 become "09 h 03", while the day stays "1".
    b.bureau.heure = {2027, 8, 1, 0, 9, 3};
    b.ex.Button2Click(Ctl::operationsperso);
    EXPECT_EQ(b.ex.etat().sorte, Sorte::perso);
    EXPECT_EQ(b.ex.etat().soustraction, 0);
    // Its own stamp, so its sheet does not take the previous series' file name.
    EXPECT_EQ(b.ex.serie().titre(), "dimanche 1 août 2027  09 h 03");
}

TEST(Series, UnClicRefusePendantUneSerieNeChangeQueLeFocus) {
    for (Ctl autre : {Ctl::Button5, Ctl::operationsperso, Ctl::Button8}) {
        Banc b;
        b.ex.Button2Click(Ctl::opsoustracretenue);
        // Puts the focus somewhere visible, so that its loss, the one effect of the refused click,
        // can be seen.
        b.ex.clic(Ctl::listeoperations);
        ASSERT_EQ(b.ex.focus(), Ctl::listeoperations);
        // With the clock moved on, a caption stamped again by mistake would differ from the one in
        // the portrait.
        b.bureau.heure.minute = 59;
        const std::string avant = portrait(b.ex);
        // Neither counter is in the portrait, so a draw or an erasure that left no trace on the
        // window would otherwise pass unnoticed.
        const int tirages = b.hasard.tirages, effacements = b.bureau.effacements;
        b.ex.Button2Click(autre);
        EXPECT_EQ(portrait(b.ex), avant);
        EXPECT_EQ(b.ex.focus(), Ctl::aucun);
        EXPECT_EQ(b.hasard.tirages, tirages);
        EXPECT_EQ(b.bureau.effacements, effacements);
    }
}

// Ten operations of a generated series, each answered right but the tenth
// when `dernierejuste` is false.
void finirserie(Banc& b, Ctl bouton, bool dernierejuste) {
    b.ex.clic(bouton);
    for (int i = 0; i < 10; ++i) {
        // The click that starts the series already lays out the first operation; "next" is needed
        // from the second on.
        if (i > 0) b.ex.clic(Ctl::Button1);
        if (i < 9 || dernierejuste) {
            taperjuste(b.ex);
            b.ex.clic(Ctl::verif);
        } else {
            // zeros until "vérifier" shows: wrong, whatever the operation
            for (int k = 0; k < 6 && !b.ex.montre(Ctl::verif); ++k) b.appuyer(Banc::chiffre(0));
            b.ex.clic(Ctl::verif);
        }
    }
    // A failed ASSERT in a helper returns from the helper alone; the calling test goes on unless
    // it looks at `HasFatalFailure()`.
    ASSERT_EQ(b.ex.etatfenetre(), EtatFenetre::seriefinie);
}

// No cancel comes between the two series: the click on the new button must do the whole reset
// itself. The two runs leave different remains, the reward after ten right answers, or an offered
// correction and a borrow mark after a wrong tenth.
TEST(Series, UneSerieFinieEstRemiseAZeroAvantLaSuivante) {
    for (bool dixiemejuste : {true, false}) {
        SCOPED_TRACE(dixiemejuste);
        Banc b;
        finirserie(b, dixiemejuste ? Ctl::Button8 : Ctl::opsoustracretenue, dixiemejuste);
        // read afresh at each use: the record is gathered from the subsystems
        const auto e = [&] { return b.ex.etat(); };
        // ten right: the reward; the tenth wrong: "corriger" offered on a token
        ASSERT_EQ(e().dernierjuste, dixiemejuste ? 1 : 0);
        ASSERT_EQ(b.ex.montre(Ctl::Panel4), dixiemejuste);
        ASSERT_EQ(b.ex.montre(Ctl::correction), !dixiemejuste);
        ASSERT_EQ(b.ex.montre(Ctl::Shapecorriger1), dixiemejuste);
        if (!dixiemejuste) {
            ASSERT_FALSE(b.ex.generateur().operation().ca2.empty());  // the borrow draw's operands laid out
        }
        if (!dixiemejuste) {
            // a borrow mark clicked on the finished board
            b.ex.cliccellule(Cel::c2);
            ASSERT_TRUE(b.ex.montre(Ctl::labelretenuemoinsc2));
        }
        // Forgets what the desk has recorded so far, so that the marks counted below come from the
        // new start alone.
        b.bureau.oublier();

        b.ex.clic(Ctl::Button2);
        // An ASSERT, because the loop below indexes ten entries. Exactly ten also means that each
        // place is cleared once, in order from 0 to 9.
        ASSERT_EQ(b.bureau.marques.size(), 10u);
        for (int i = 0; i < 10; ++i) EXPECT_EQ(b.bureau.marques[i], (std::pair<int, Marque>{i, Marque::vide}));
        EXPECT_TRUE(bandevide(b.ex));
        EXPECT_TRUE(b.ex.verification().listeoperations().empty());
        // The one-digit subtractions of the first run had filled this list; an addition series
        // starts with it empty.
        EXPECT_TRUE(b.ex.generateur().Listesoustraction().empty());
        EXPECT_EQ(e().nbop, 0);
        EXPECT_EQ(e().nbjustes, 0);
        EXPECT_EQ(e().dernierjuste, 0);
        EXPECT_EQ(e().saisie2, "");
        EXPECT_EQ(e().soustraction, 0);
        EXPECT_EQ(e().choixserie, 0);
        EXPECT_EQ(e().gogo, 0);
        EXPECT_EQ(b.ex.etatfenetre(), EtatFenetre::attentereponse);
        EXPECT_FALSE(b.ex.montre(Ctl::Panel4));
        EXPECT_FALSE(b.ex.montre(Ctl::correction));
        EXPECT_TRUE(b.ex.montre(Ctl::Shapecorriger1));
        EXPECT_TRUE(b.ex.montre(Ctl::Shapecorriger2));
        EXPECT_FALSE(b.ex.montre(Ctl::labelretenuemoinsc2));
        EXPECT_EQ(b.ex.serie().Label2(), "nombres à  2 chiffres sans retenue");
        // The previous series was a subtraction in both runs, so the sign has to be laid out anew.
        EXPECT_EQ(b.ex.cel(Cel::signe).texte, "+");
    }
}

TEST(Series, LaDixiemeRouverteNeLaissePasDemarrer) {
    for (Ctl bouton : {Ctl::Button3, Ctl::operationsperso}) {
        Banc b;
        // The tenth answer was wrong and has been reopened for correction.
        finirserie(b, Ctl::opsoustracretenue, false);
        // Reopening takes the tenth operation back out of the count, from 10 to 9, and the series
        // is no longer finished.
        b.ex.clic(Ctl::correction);
        // read afresh at each use: the record is gathered from the subsystems
        const auto e = [&] { return b.ex.etat(); };
        ASSERT_EQ(e().nbop, 9);
        // `choixserie` is already 1 here although the click below is refused, so this flag alone
        // does not tell whether a new series may start.
        ASSERT_EQ(e().choixserie, 1);
        b.ex.clic(Ctl::listeoperations);
        b.bureau.heure.minute = 59;
        const int tirages = b.hasard.tirages;
        b.ex.Button2Click(bouton);
        EXPECT_EQ(b.hasard.tirages, tirages);
        EXPECT_EQ(e().nbop, 9);
        EXPECT_EQ(e().choixserie, 1);
        EXPECT_EQ(e().modeperso, 0);
        EXPECT_EQ(e().dernierjuste, 0);
        // The borrow series started with this flag at 1, yet it must read 0 after the refused
        // click, while the kind and `soustraction` still describe the borrow series.
        EXPECT_EQ(e().retenuemoinsok, 0);
        EXPECT_EQ(e().sorte, Sorte::subr);
        EXPECT_EQ(e().soustraction, 1);
        EXPECT_EQ(b.ex.serie().Label2(), "soustraction avec retenue");
        EXPECT_FALSE(b.ex.montre(Ctl::Panel3));
        EXPECT_EQ(b.ex.cel(Cel::dt).surfaux, false);
        // The two buttons differ: the own-operations one leaves the focus on the list, the other
        // takes it away.
        EXPECT_EQ(b.ex.focus(), bouton == Ctl::operationsperso ? Ctl::listeoperations : Ctl::aucun);
        // Unlike a click refused in the middle of a series, this one stamps the caption again,
        // hence the new minute 59.
        EXPECT_EQ(b.ex.serie().titre(), "lundi 21 décembre 2026  14 h 59");
        EXPECT_EQ(b.ex.etatfenetre(), EtatFenetre::correction);
    }
}

namespace {

// Series under way, each leaving other marks on the window, for the cancel.
void souslasoustraction(Banc& b) {
    // A one-digit series started and cancelled leaves its pair list.
    b.ex.clic(Ctl::Button8);
    b.ex.clic(Ctl::Button6);
    // Four checks, three right; the fifth answered wrong and checked, a
    // borrow mark clicked, the sheet opened and saved.
    b.ex.clic(Ctl::opsoustracretenue);
    // Operations 0 to 2 are answered right, 3 and 4 with zeros, which gives five checks and three
    // right. No "next" follows the fifth, so its wrong answer and "corriger" are still on the
    // window.
    for (int i = 0; i < 5; ++i) {
        if (i > 0) b.ex.clic(Ctl::Button1);
        if (i < 3) {
            taperjuste(b.ex);
        } else {
            for (int k = 0; k < 6 && !b.ex.montre(Ctl::verif); ++k) b.appuyer(Banc::chiffre(0));
        }
        b.ex.clic(Ctl::verif);
    }
    b.ex.cliccellule(Cel::d2);
    b.ex.clic(Ctl::Image13);
    b.ex.clic(Ctl::Btenregistrerresultat);
    // read afresh at each use: the record is gathered from the subsystems
    const auto e = [&] { return b.ex.etat(); };
    ASSERT_EQ(e().nbop, 5);
    ASSERT_EQ(e().nbjustes, 3);
    ASSERT_FALSE(b.ex.generateur().operation().ca2.empty());
    // A full list has 54 pairs, and the cancelled one-digit series drew one. The borrow series
    // started after it neither refills nor empties the list.
    ASSERT_EQ(b.ex.generateur().Listesoustraction().size(), 53u);
    ASSERT_EQ(b.ex.cel(Cel::ct).etat, EtatCellule::fausse);
    ASSERT_EQ(b.ex.cel(Cel::dt).surfaux, true);
    for (Ctl c : {Ctl::labelretenuemoinsd2, Ctl::correction, Ctl::Button1, Ctl::Panelimpression})
        ASSERT_TRUE(b.ex.montre(c)) << int(c);
    ASSERT_FALSE(b.ex.montre(Ctl::Shapecorriger1));
    ASSERT_TRUE(b.ex.fiche().vignettes()[0].remplie);
    ASSERT_TRUE(b.ex.fiche().imageresultat());
    ASSERT_EQ(b.ex.fiche().Labelnote(), "3 / 5");
    ASSERT_FALSE(b.ex.fiche().Labeldatenometnote().empty());
}

void retenuetapee(Banc& b) {
    // An addition with carries, its answer typed: the carries silver,
    // "vérifier" shown.
    b.hasard.valeurs = {0, 47, 25};
    b.ex.clic(Ctl::Button5);
    taperjuste(b.ex);
    // 47 + 25 = 72: 7 + 5 = 12 leaves 2 and carries 1, then 4 + 2 + 1 = 7.
    ASSERT_EQ(reponse(b.ex), "rd=1s dt=7a ut=2w");
    ASSERT_TRUE(b.ex.montre(Ctl::verif));
}

void lignedesaisie(Banc& b) {
    // The child's own operations, one checked: the line waits for the next.
    poser(b.ex, "1+1");
    repondre(b.ex, "2");
    // In a series of the child's own operations "next" draws nothing; it reopens the entry line,
    // the state this case needs.
    b.ex.clic(Ctl::Button1);
    ASSERT_EQ(b.ex.etatfenetre(), EtatFenetre::saisieperso);
}

void dixjustes(Banc& b) {
    // Ten right: the reward shown.
    dejafait(b.ex, 10, 10);
    ASSERT_TRUE(b.ex.montre(Ctl::Panel4));
}

}  // namespace

// Each case brings the window to a different state, then the same cancel must empty the board and
// leave the settings as they were. What must survive is compared with values saved just before the
// cancel, so one set of checks serves all the cases.
TEST(Series, AnnulerVideLePlateauEtGardeLesReglages) {
    const struct {
        const char* nom;
        void (*amener)(Banc&);
    } cas[] = {{"borrow series, fifth wrong", souslasoustraction},
               {"carries typed", retenuetapee},
               {"own operations, line open", lignedesaisie},
               {"ten right", dixjustes}};
    for (const auto& c : cas) {
        SCOPED_TRACE(c.nom);
        Banc b;
        c.amener(b);
        // Stops the whole test if a helper's ASSERT failed; the checks below would mean nothing on
        // a board that never reached its state.
        if (::testing::Test::HasFatalFailure()) return;
        // read afresh at each use: the record is gathered from the subsystems
        const auto e = [&] { return b.ex.etat(); };
        // A copy, not the lambda's fresh reading: it has to keep the values from before the
        // cancel.
        const EtatExercice avant = e();
        const auto paires = b.ex.generateur().Listesoustraction();
        const bool jeton1 = b.ex.montre(Ctl::Shapecorriger1), jeton2 = b.ex.montre(Ctl::Shapecorriger2);
        const Rect signe = b.ex.cel(Cel::signe).place, trait = b.ex.plateau().regle();
        const std::string caption = b.ex.serie().titre();
        const int effacements = b.bureau.effacements;

        b.ex.Button6Click();
        EXPECT_EQ(e().choixserie, 1);
        EXPECT_EQ(e().modeperso, 0);
        EXPECT_EQ(e().depop, 0);
        EXPECT_EQ(e().nbop, 0);
        EXPECT_EQ(e().nbjustes, 0);
        EXPECT_EQ(e().gogo, 1);
        // Joined together, the three entries are empty only if each one is.
        EXPECT_EQ(e().saisie1 + e().saisie2 + e().saisie3, "");
        EXPECT_EQ(b.ex.serie().Label2(), "");
        EXPECT_TRUE(b.ex.verification().listeoperations().empty());
        EXPECT_TRUE(bandevide(b.ex));
        // Every cell loses its text, the sign's included, though the sign keeps its place, as
        // checked further down.
        for (int i = 0; i < nombrecellules; ++i) {
            const Cel c = static_cast<Cel>(i);
            EXPECT_TRUE(b.ex.vide(c)) << i;
        }
        for (Cel c : {Cel::dmt, Cel::mt, Cel::ct, Cel::dt, Cel::ut, Cel::rdm, Cel::rm, Cel::rc, Cel::rd})
            EXPECT_EQ(b.ex.cel(c).etat, EtatCellule::neutre);
        EXPECT_EQ(b.ex.cel(Cel::dt).surfaux, false);
        for (Ctl c : {Ctl::labelretenuemoinsd2, Ctl::verif, Ctl::correction, Ctl::Button1, Ctl::Panel3, Ctl::Panel4,
                      Ctl::Panelimpression})
            EXPECT_FALSE(b.ex.montre(c)) << int(c);
        // Compared with the count taken just before the cancel, so the erasure must come from the
        // cancel itself.
        EXPECT_GT(b.bureau.effacements, effacements);
        EXPECT_FALSE(b.ex.fiche().vignettes()[0].remplie);
        EXPECT_FALSE(b.ex.fiche().imageresultat());
        EXPECT_EQ(b.ex.fiche().Labelnote() + b.ex.fiche().Labeldatenometnote(), "");
        // Left alone: the settings, the pair list, the tokens,
        // the places of the sign and the rule line, the caption.
        EXPECT_EQ(e().sorte, avant.sorte);
        EXPECT_EQ(e().soustraction, avant.soustraction);
        EXPECT_EQ(e().retenuemoinsok, avant.retenuemoinsok);
        EXPECT_EQ(b.ex.generateur().Listesoustraction(), paires);
        EXPECT_EQ(b.ex.montre(Ctl::Shapecorriger1), jeton1);
        EXPECT_EQ(b.ex.montre(Ctl::Shapecorriger2), jeton2);
        EXPECT_EQ(b.ex.cel(Cel::signe).place, signe);
        EXPECT_EQ(b.ex.plateau().regle(), trait);
        EXPECT_EQ(b.ex.serie().titre(), caption);
    }
    // the borrow series' own settings, as its button set them
    Banc b;
    // The loop only shows that the settings did not change; here they are checked against the
    // values the borrow button sets, and the tokens against what the wrong answers left, one out
    // and one still there.
    souslasoustraction(b);
    b.ex.Button6Click();
    EXPECT_EQ(b.ex.etat().sorte, Sorte::subr);
    EXPECT_EQ(b.ex.etat().soustraction, 1);
    EXPECT_EQ(b.ex.etat().retenuemoinsok, 1);
    EXPECT_FALSE(b.ex.montre(Ctl::Shapecorriger1));
    EXPECT_TRUE(b.ex.montre(Ctl::Shapecorriger2));
}

// Starting a new series puts `dernierjuste` back to 0; cancelling after a right tenth answer does
// not, even though no series is left.
TEST(Series, AnnulerGardeLeDixiemeJuste) {
    Banc b;
    finirserie(b, Ctl::Button2, true);
    ASSERT_EQ(b.ex.etat().dernierjuste, 1);
    b.ex.clic(Ctl::Button6);
    EXPECT_EQ(b.ex.etatfenetre(), EtatFenetre::sansserie);
    EXPECT_EQ(b.ex.etat().dernierjuste, 1);
}

// A one-digit series draws each pair from a list and removes it. The test uses up an equal pair
// and a zero subtrahend, cancels, then starts again with a first pair of one of these two sorts,
// which works only if both the list and the flags are fresh.
TEST(Series, LaListeDesPairesEstRemplieAChaqueDepart) {
    for (const char* premiere : {"77", "60"}) {
        Banc b;
        const auto& source = Listesourcesoustraction();
        // The position in the source list is also the position in a list just refilled, so it can
        // be handed to the scripted draw. It no longer fits once a pair has been taken out.
        const auto indicede = [&](const char* paire) {
            return static_cast<int>(std::find(source.begin(), source.end(), paire) - source.begin());
        };
        // The cancelled series drew an equal pair, then a zero subtrahend.
        b.hasard.valeurs = {0, 0, 0, 1, 1, 1, 1, 1, 1, indicede("99")};
        b.ex.Button2Click(Ctl::Button8);
        // The operation has to be answered and checked before "next" can bring the second pair.
        taperjuste(b.ex);
        b.ex.clic(Ctl::verif);
        std::vector<std::string> liste = b.ex.generateur().Listesoustraction();
        // Looked up in the remaining list, not in the source: "99" has been removed, so later
        // pairs may have moved.
        const int zero = static_cast<int>(std::find(liste.begin(), liste.end(), "90") - liste.begin());
        b.hasard.valeurs = {0, 0, 0, 1, 1, 1, 1, 1, 1, zero};
        b.ex.clic(Ctl::Button1);
        // A pair is written as its two numbers side by side: 9 and 0 give "90".
        ASSERT_EQ(std::to_string(b.ex.etat().nombre2) + std::to_string(b.ex.etat().nombre3), "90");
        b.ex.Button6Click();
        const auto reste = b.ex.generateur().Listesoustraction();
        ASSERT_LT(reste.size(), 54u);
        // Its flags are cleared by the new start, so the first equal pair and
        // the first zero subtrahend come through.
        ASSERT_EQ(b.ex.etat().egalitevue, 1);
        ASSERT_EQ(b.ex.etat().zerovu, 1);
        // A source position again, which points at the wanted pair only if the new start has
        // refilled the list.
        const int indice = indicede(premiere);
        // Row draw, addition draw, digit draw (111 - 111), then the pair.
        b.hasard.valeurs = {0, 0, 0, 1, 1, 1, 1, 1, 1, indice};
        b.ex.Button2Click(Ctl::Button8);
        EXPECT_EQ(std::to_string(b.ex.etat().nombre2) + std::to_string(b.ex.etat().nombre3), premiere);
        // 54 pairs less the one just drawn. Going on with the cancelled series' list would leave
        // fewer.
        EXPECT_EQ(b.ex.generateur().Listesoustraction().size(), 53u);
        EXPECT_EQ(std::count(b.ex.generateur().Listesoustraction().begin(), b.ex.generateur().Listesoustraction().end(), premiere), 0);
        // All the scripted values were used, so the pair does come from the last of them; a
        // leftover would mean that the draw had taken another path.
        EXPECT_TRUE(b.hasard.valeurs.empty());
    }
}

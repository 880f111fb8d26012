// The exercise as start-up leaves it, and the main panel fitted to the screen.
#include <gtest/gtest.h>

#include "fixtures/bureaufactice.h"
#include "fixtures/etats.h"

using namespace colonnix;

// Drives the exercise through Banc, the test bench, and checks what start-up leaves, how the main
// panel fits the screen and which named state follows each event. Every test builds its own bench,
// so nothing carries over between tests. Within the last test one bench runs through a whole list
// of events, and there the order of the steps matters.
TEST(Etat, StartValues) {
    Banc b;
    EXPECT_EQ(b.ex.etat().choixserie, 1);
    // gogo is 1 until a series starts, which brings it to 0, as the activation test below relies
    // on.
    EXPECT_EQ(b.ex.etat().gogo, 1);
    EXPECT_EQ(b.ex.etat().nbop, 0);
    EXPECT_EQ(b.ex.focus(), Ctl::Button6);
    EXPECT_EQ(b.ex.serie().titre(), "Colonnix 4- - opérations posées");
    const EtatExercice e = b.ex.etat();
    // Unary plus promotes small integer fields to int, so that the braced list has a single
    // element type and can be looped over.
    for (int v : {+e.depop, +e.soustraction, +e.retenuemoinsok,
                  +e.modeperso, +e.nbjustes, +e.dernierjuste, +e.egalitevue, +e.zerovu, +e.veri, +e.suite})
        EXPECT_EQ(v, 0);
}

TEST(Etat, BeforeAnySeriesKeysChangeNothingOnTheBoard) {
    Banc b;
    for (const Touche& t : {Banc::chiffre(7), Banc::chiffre(3, true), Banc::code(CodeTouche::retour),
                            Banc::code(CodeTouche::entree)})
        b.appuyer(t);
    for (const Cellule& c : b.ex.plateau().toutes()) {
        EXPECT_TRUE(c.texte.empty());
        EXPECT_EQ(c.etat, EtatCellule::neutre);
    }
    EXPECT_FALSE(b.ex.montre(Ctl::verif));
    EXPECT_EQ(b.ex.etat().choixserie, 1);
}

TEST(Etat, MainPanelFittedAndCentred) {
    struct Cas {
        int largeur, hauteur, dpi;
        Rect panneau;
    };
    // The first three rows are bound by the height: 632 * 768 / 490 = 990.6 gives a width of 991,
    // and half of the 375 pixels left over, 187.5, drops its fraction for a left edge of 187.
    const Cas cas[] = {
        {1366, 768, 96, {187, 0, 991, 768}},
        {1024, 768, 96, {16, 0, 991, 768}},
        {1920, 1080, 96, {263, 0, 1393, 1080}},
        // narrower than 632 x 490: scaled to the width, centred top to bottom
        {1280, 1024, 96, {0, 16, 1280, 992}},
        {768, 1024, 96, {0, 214, 768, 595}},
        {1280, 1024, 120, {0, 15, 1280, 993}},  // 490 * 120 / 96 = 612.5 gives 613 at the first step
        // each step rounds on its own: 632 * 100 / 96 = 658.3 gives 658, then
        // 658 * 768 * 96 / (100 * 490) = 990.1 gives 990, where one step would give 991
        {1366, 768, 100, {188, 0, 990, 768}},
    };
    for (const Cas& c : cas) {
        Banc b(1, MiseAEchelle::pour(c.largeur, c.hauteur, c.dpi), c.largeur, c.hauteur);
        EXPECT_EQ(*b.ex.placede(Ctl::Panel1), c.panneau) << c.largeur << "x" << c.hauteur << " at " << c.dpi << ": "
                                            << b.ex.placede(Ctl::Panel1)->gauche << " " << b.ex.placede(Ctl::Panel1)->largeur;
    }
}

TEST(Etat, OnlyTheFirstActivationGivesItsStartValues) {
    Banc b;  // created and activated once
    b.ex.Button2Click(Ctl::Button8);
    // Both values differ from those of start-up, soustraction 0 and gogo 1, so a second activation
    // that reset them would show. If the series had not set them, the checks after FormActivate
    // would prove nothing.
    ASSERT_EQ(b.ex.etat().soustraction, 1);
    ASSERT_EQ(b.ex.etat().gogo, 0);
    b.ex.FormActivate();  // the about window closed, say
    EXPECT_EQ(b.ex.etat().soustraction, 1);
    EXPECT_EQ(b.ex.etat().gogo, 0);
}

// The window's states as the flags name them, each reached by the road a
// child takes, and left by the event that leaves it.
TEST(Etat, NamedStatesFollowTheEvents) {
    const EtatFenetre etats[] = {EtatFenetre::sansserie,  EtatFenetre::saisieperso,  EtatFenetre::attentereponse,
                                 EtatFenetre::reponsecomplete, EtatFenetre::verifiee, EtatFenetre::correction,
                                 EtatFenetre::seriefinie};
    // A fresh bench for each state, so that reaching one does not depend on the state before it.
    for (EtatFenetre etat : etats) {
        SCOPED_TRACE(nometat(etat));
        Banc b;
        amener(b.ex, etat);
    }
    struct Pas {
        const char* quoi;
        // A plain function pointer: the lambdas below convert to it only because they capture
        // nothing.
        void (*agir)(Exercice&);
        EtatFenetre apres;
    };
    // Each step starts from the state the previous one left. The refused "12+" stays in the entry
    // line, so typing "3" completes 12+3; that is why 16 is the wrong answer and 15 the right one.
    const Pas pas[] = {
        {"a generated series", [](Exercice& ex) { ex.clic(Ctl::Button2); }, EtatFenetre::attentereponse},
        {"its right answer", [](Exercice& ex) { taperjuste(ex); }, EtatFenetre::reponsecomplete},
        {"Backspace keeps vérifier", [](Exercice& ex) { appuyer(ex, touchecode(CodeTouche::retour)); },
         EtatFenetre::reponsecomplete},
        {"Backspace again, then a digit: one digit of two",
         [](Exercice& ex) {
             // This second Backspace empties the two-digit answer, so the 0 typed next is one
             // digit of two and the state returns to attentereponse.
             appuyer(ex, touchecode(CodeTouche::retour));
             appuyer(ex, touchechiffre(0));
         },
         EtatFenetre::attentereponse},
        {"cancelled", [](Exercice& ex) { ex.clic(Ctl::Button6); }, EtatFenetre::sansserie},
        {"the own operations", [](Exercice& ex) { ex.clic(Ctl::operationsperso); }, EtatFenetre::saisieperso},
        {"an incomplete entry refused", [](Exercice& ex) { saisir(ex, "12+\n"); }, EtatFenetre::saisieperso},
        {"completed", [](Exercice& ex) { saisir(ex, "3\n"); }, EtatFenetre::attentereponse},
        {"a wrong answer checked", [](Exercice& ex) { repondre(ex, "16"); }, EtatFenetre::verifiee},
        {"Enter on corriger", [](Exercice& ex) { appuyer(ex, touchecode(CodeTouche::entree)); }, EtatFenetre::correction},
        {"the answer again", [](Exercice& ex) { taperreponse(ex, "15"); }, EtatFenetre::reponsecomplete},
        {"checked right", [](Exercice& ex) { ex.clic(Ctl::verif); }, EtatFenetre::verifiee},
        {"\">\" in an own series", [](Exercice& ex) { ex.clic(Ctl::Button1); }, EtatFenetre::saisieperso},
    };
    // Shared by all the steps, so one step that goes wrong can make the following ones fail too;
    // look at the first failure.
    Banc b;
    for (const Pas& p : pas) {
        p.agir(b.ex);
        // Names are compared so that a failure prints readable states. The std::string on one side
        // makes this a comparison of text, not of pointers.
        EXPECT_EQ(nometat(b.ex.etatfenetre()), std::string(nometat(p.apres))) << p.quoi;
    }
}

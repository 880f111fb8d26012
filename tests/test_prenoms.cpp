// The child picks her name from the class list's grid, by touch or by key,
// and with "prénom à chaque série" each series asks for it again, so that a
// sheet never carries the name of the child who sat there before.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "base/disposition.h"
#include "fixtures/bureaufactice.h"
#include "fixtures/etats.h"

using namespace colonnix;

namespace {

const std::string sansprenom = " prénom : _________________";

Classe liste(std::vector<std::string> prenoms, bool achaqueserie = false) {
    Classe k;
    k.prenoms = std::move(prenoms);
    k.prenomachaqueserie = achaqueserie;
    return k;
}

// The sheet saved now, by its file name.
std::string enregistrer(Banc& b) {
    b.ex.clic(Ctl::Image13);
    b.ex.clic(Ctl::Btenregistrerresultat);
    b.ex.clic(Ctl::btannul);
    return b.bureau.enregistrements.empty() ? std::string{} : b.bureau.enregistrements.back();
}

}  // namespace

TEST(Prenoms, WithAListThePersonPictureOpensTheGridAndAPickedNameIsTheSheets) {
    Banc b;
    b.ex.appliquerclasse(liste({"Léa", "Noé", "Inès"}));
    EXPECT_FALSE(b.ex.montre(Ctl::Panelprenoms));
    b.ex.clic(Ctl::Image28);
    EXPECT_TRUE(b.ex.montre(Ctl::Panelprenoms));
    EXPECT_FALSE(b.ex.montre(Ctl::Panelidentification));
    b.ex.prenomClick(1);
    EXPECT_FALSE(b.ex.montre(Ctl::Panelprenoms));
    EXPECT_EQ(b.ex.fiche().Labelprenom(), "Noé");
    b.ex.clic(Ctl::Button2);
    EXPECT_EQ(enregistrer(b).rfind("Noé lundi 21 décembre 2026", 0), 0u) << b.bureau.enregistrements.back();

    // Opened again, the keyboard is on her name; "fermer" keeps it.
    b.ex.clic(Ctl::Image28);
    EXPECT_EQ(b.ex.fiche().choixprenom(), 1u);
    b.ex.clic(Ctl::btfermerprenoms);
    EXPECT_FALSE(b.ex.montre(Ctl::Panelprenoms));
    EXPECT_EQ(b.ex.fiche().Labelprenom(), "Noé");
    // A click on a name of a closed grid (a press that lands as it closes) does nothing.
    b.ex.prenomClick(0);
    EXPECT_EQ(b.ex.fiche().Labelprenom(), "Noé");

    // Without a list the typed line is as it always was.
    Banc sans;
    sans.ex.appliquerclasse(Classe{});
    sans.ex.clic(Ctl::Image28);
    EXPECT_TRUE(sans.ex.montre(Ctl::Panelidentification));
    EXPECT_FALSE(sans.ex.montre(Ctl::Panelprenoms));
    EXPECT_EQ(sans.ex.focus(), Ctl::Editidentification);
}

TEST(Prenoms, ArrowsAndTabMoveOverTheNamesEnterOrSpacePicksEscapeCloses) {
    // Seven names: a row of five and a row of two.
    const std::vector<std::string> sept{"A", "B", "C", "D", "E", "F", "G"};
    struct Cas {
        std::size_t depart;
        CodeTouche code;
        bool shift;
        std::size_t arrivee;
    };
    const Cas cas[] = {
        {0, CodeTouche::droite, false, 1}, {1, CodeTouche::gauche, false, 0},
        {0, CodeTouche::gauche, false, 0},  // the arrows stop at the ends
        {6, CodeTouche::droite, false, 6}, {1, CodeTouche::bas, false, 6},
        {2, CodeTouche::bas, false, 2},  // no name below
        {5, CodeTouche::haut, false, 0},   {3, CodeTouche::haut, false, 3},
        {6, CodeTouche::tab, false, 0},  // Tab goes round
        {0, CodeTouche::tab, true, 6},     {4, CodeTouche::tab, false, 5},
    };
    for (const Cas& c : cas) {
        SCOPED_TRACE(testing::Message() << c.depart << " code " << int(c.code) << " shift " << c.shift);
        Banc b;
        b.ex.appliquerclasse(liste(sept));
        b.ex.clic(Ctl::Image28);
        for (std::size_t i = 0; i < c.depart; ++i) b.appuyer(Banc::code(CodeTouche::droite));
        ASSERT_EQ(b.ex.fiche().choixprenom(), c.depart);
        Touche t = Banc::code(c.code);
        t.shift = c.shift;
        b.appuyer(t);
        EXPECT_EQ(b.ex.fiche().choixprenom(), c.arrivee);
        EXPECT_TRUE(b.ex.montre(Ctl::Panelprenoms));
    }

    for (CodeTouche choisir : {CodeTouche::entree, CodeTouche::espace}) {
        Banc b;
        b.ex.appliquerclasse(liste(sept));
        b.ex.clic(Ctl::Image28);
        b.appuyer(Banc::code(CodeTouche::bas));
        b.appuyer(Banc::code(choisir));
        EXPECT_FALSE(b.ex.montre(Ctl::Panelprenoms));
        EXPECT_EQ(b.ex.fiche().Labelprenom(), "F");
    }

    // Escape closes the grid and nothing else: the program goes on.
    Banc b;
    b.ex.appliquerclasse(liste(sept));
    b.ex.clic(Ctl::Image28);
    b.appuyer(Banc::code(CodeTouche::droite));
    b.appuyer(Banc::code(CodeTouche::echap));
    EXPECT_FALSE(b.ex.montre(Ctl::Panelprenoms));
    EXPECT_EQ(b.bureau.quittes, 0);
    EXPECT_EQ(b.ex.fiche().Labelprenom(), sansprenom);
    // and once it is closed Escape is "quitter" again
    b.appuyer(Banc::code(CodeTouche::echap));
    EXPECT_EQ(b.bureau.quittes, 1);
}

// The grid lies over the board: a key given to it reaches nothing beneath,
// not even as it is released or repeated.
TEST(Prenoms, OneKeyNeverBothPicksANameAndActsUnderTheGrid) {
    Banc b;
    b.ex.appliquerclasse(liste({"Léa", "Noé"}));
    // A wrong answer: ">" takes Enter, and Enter's release corrects while
    // "corriger" holds the focus.
    poser(b.ex, "47+25");
    repondre(b.ex, "70");
    ASSERT_EQ(b.ex.etatfenetre(), EtatFenetre::verifiee);
    ASSERT_TRUE(b.ex.montre(Ctl::correction));
    ASSERT_EQ(b.ex.focus(), Ctl::correction);
    const std::uint8_t nbop = b.ex.etat().nbop;

    b.ex.clic(Ctl::Image28);
    b.appuyer(Banc::chiffre(7));  // no digit lands on the board
    b.appuyer(Banc::code(CodeTouche::droite));
    const Touche entree = Banc::code(CodeTouche::entree);
    b.ex.toucheenfoncee(entree);
    Touche repetee = entree;
    repetee.repetee = true;
    b.ex.toucheenfoncee(repetee);
    b.ex.toucherelachee(entree);
    EXPECT_EQ(b.ex.fiche().Labelprenom(), "Noé");
    EXPECT_EQ(b.ex.etatfenetre(), EtatFenetre::verifiee);
    EXPECT_EQ(b.ex.etat().nbop, nbop);
    EXPECT_TRUE(b.ex.montre(Ctl::correction));
    EXPECT_EQ(b.ex.focus(), Ctl::correction);  // where it was before the grid
    // The next Enter is the window's again.
    b.appuyer(entree);
    EXPECT_EQ(b.ex.etatfenetre(), EtatFenetre::correction);
}

TEST(Prenoms, EachNewSeriesClearsTheNameAndAsksForItBeforeTheFirstOperation) {
    enum class Depart { bouton, perso, enseignant };
    for (Depart d : {Depart::bouton, Depart::perso, Depart::enseignant}) {
        for (bool avecliste : {true, false}) {
            SCOPED_TRACE(testing::Message() << "start " << int(d) << (avecliste ? " with a list" : " typed"));
            Banc b;
            Classe k = liste(avecliste ? std::vector<std::string>{"Léa", "Noé"} : std::vector<std::string>{}, true);
            k.series = {{"Lundi", {"25 + 17", "64 - 38"}}};
            b.ex.appliquerclasse(k);
            // The previous child gave her name.
            if (avecliste) {
                b.ex.clic(Ctl::Image28);
                b.ex.prenomClick(0);
            } else {
                b.ex.clic(Ctl::Image28);
                b.saisir("Léa\n");
            }
            ASSERT_EQ(b.ex.fiche().Labelprenom(), "Léa");

            if (d == Depart::bouton) b.ex.clic(Ctl::Button3);
            if (d == Depart::perso) b.ex.clic(Ctl::operationsperso);
            if (d == Depart::enseignant) b.ex.serieenseignantClick(0);
            const Ctl focusserie = d == Depart::perso ? Ctl::saisieoperation : Ctl::aucun;
            EXPECT_EQ(b.ex.fiche().Labelprenom(), sansprenom);
            EXPECT_EQ(b.ex.montre(Ctl::Panelprenoms), avecliste);
            EXPECT_EQ(b.ex.montre(Ctl::Panelidentification), !avecliste);

            // Digits go to the name, not to the board or the entry line.
            b.saisir("3");
            EXPECT_TRUE(b.ex.cel(Cel::ut).texte.empty());
            EXPECT_TRUE(b.ex.saisie().saisieoperation().empty());
            if (avecliste) {
                b.appuyer(Banc::code(CodeTouche::droite));
                b.appuyer(Banc::code(CodeTouche::entree));
            } else {
                b.saisir("\b\b\bNoé\n");
            }
            EXPECT_EQ(b.ex.fiche().Labelprenom(), "Noé");
            EXPECT_FALSE(b.ex.montre(Ctl::Panelprenoms) || b.ex.montre(Ctl::Panelidentification));
            // The series goes on where it would have begun.
            EXPECT_EQ(b.ex.focus(), focusserie);
            if (d == Depart::perso) {
                b.saisir("47+25\n");
                EXPECT_EQ(b.ex.etatfenetre(), EtatFenetre::attentereponse);
            } else {
                b.appuyer(Banc::chiffre(2));
                EXPECT_EQ(b.ex.cel(Cel::ut).texte, "2");
            }
        }
    }
}

TEST(Prenoms, ANameIsAskedOnlyAsASeriesReallyStartsAndOnlyWithTheOption) {
    // Without the option the name stays from one series to the next.
    Banc sans;
    sans.ex.appliquerclasse(liste({"Léa", "Noé"}));
    sans.ex.clic(Ctl::Image28);
    sans.ex.prenomClick(0);
    sans.ex.clic(Ctl::Button2);
    sans.ex.clic(Ctl::Button6);
    sans.ex.clic(Ctl::Button4);
    EXPECT_FALSE(sans.ex.montre(Ctl::Panelprenoms));
    EXPECT_EQ(sans.ex.fiche().Labelprenom(), "Léa");

    // With it, a series button refused while a series runs asks nothing.
    Banc b;
    b.ex.appliquerclasse(liste({"Léa", "Noé"}, true));
    b.ex.clic(Ctl::Button2);
    b.ex.prenomClick(1);
    b.ex.clic(Ctl::Button4);
    EXPECT_FALSE(b.ex.montre(Ctl::Panelprenoms));
    EXPECT_EQ(b.ex.fiche().Labelprenom(), "Noé");
    EXPECT_EQ(b.ex.serie().sorte(), Sorte::add2);
}

// Two children in a row at one machine, each with her own sheet; one who
// closes the grid without a name files her sheet under no one's name.
TEST(Prenoms, TwoChildrenInARowGetTwoSheetsUnderTheirOwnNames) {
    Banc b;
    b.ex.appliquerclasse(liste({"Léa", "Noé"}, true));
    b.ex.clic(Ctl::Button2);
    b.ex.prenomClick(0);
    const std::string lea = enregistrer(b);
    b.ex.clic(Ctl::Button6);

    b.bureau.heure.minute = 40;
    b.ex.clic(Ctl::Button2);
    b.ex.prenomClick(1);
    const std::string noe = enregistrer(b);
    b.ex.clic(Ctl::Button6);

    b.bureau.heure.minute = 55;
    b.ex.clic(Ctl::Button2);
    b.ex.clic(Ctl::btfermerprenoms);
    const std::string personne = enregistrer(b);

    EXPECT_EQ(lea, "Léa lundi 21 décembre 2026  14 h 05.bmp");
    EXPECT_EQ(noe, "Noé lundi 21 décembre 2026  14 h 40.bmp");
    EXPECT_EQ(personne, "lundi 21 décembre 2026  14 h 55.bmp");
    ASSERT_EQ(b.bureau.journal.size(), 3u);
    EXPECT_NE(b.bureau.journal[0].find("Léa"), std::string::npos) << b.bureau.journal[0];
    EXPECT_NE(b.bureau.journal[1].find("Noé"), std::string::npos) << b.bureau.journal[1];
    EXPECT_EQ(b.bureau.journal[2].find("Léa"), std::string::npos) << b.bureau.journal[2];
    EXPECT_EQ(b.bureau.journal[2].find("Noé"), std::string::npos) << b.bureau.journal[2];
}

TEST(Prenoms, FortyNamesFitTheAreaAndTheGridLiesOverTheExercisePanel) {
    EXPECT_EQ(placeprenom(0), (Rect{0, 0, 110, 44}));
    EXPECT_EQ(placeprenom(6), (Rect{118, 50, 110, 44}));
    const Rect dernier = placeprenom(colonnesprenoms - 1);
    EXPECT_LE(dernier.gauche + dernier.largeur, zoneprenoms.largeur);
    EXPECT_LE(hauteurprenoms(40), zoneprenoms.hauteur);
    EXPECT_GT(hauteurprenoms(41), zoneprenoms.hauteur);
    EXPECT_EQ(hauteurprenoms(0), 0);
    const Rect grille = controle(Ctl::Panelprenoms).place;
    EXPECT_LE(zoneprenoms.gauche + zoneprenoms.largeur, grille.largeur);
    EXPECT_LE(zoneprenoms.haut + zoneprenoms.hauteur, grille.hauteur);
    EXPECT_LE(grille.gauche + grille.largeur, largeurdesign);
    EXPECT_LE(grille.haut + grille.hauteur, hauteurdesign);
}

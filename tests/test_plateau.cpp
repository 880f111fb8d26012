// Laying an operation out: the rows right-aligned, the sign one column left of
// the widest operand, the right/wrong mark beside it, the first cell lit.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "base/disposition.h"
#include "fixtures/bureaufactice.h"
#include "fixtures/etats.h"
#include "fixtures/plateau.h"

using namespace colonnix;

TEST(Plateau, RowsSignAndMarkPlaces) {
    struct Cas {
        const char* operation;
        int signe, marque;
        const char *r1, *r2, *r3;
    };
    const Cas cas[] = {
        {"7+2", 460, 448, "", "7", "2"},
        {"345+28", 410, 398, "", "345", "28"},
        {"52-47", 435, 423, "", "52", "47"},
        {"12345+3", 356, 356, "", "12345", "3"},
        {"3+12345", 356, 356, "", "3", "12345"},
        // row 1 counts for the sign even when it is the widest
        {"9999+1+1", 385, 373, "9999", "1", "1"},
        {"120+34+5", 410, 398, "120", "34", "5"},
        {"12345+34+5", 356, 356, "12345", "34", "5"},
        // only the last five characters fit on the board
        {"0000012345+5", 356, 356, "", "12345", "5"},
    };
    for (const Cas& c : cas) {
        SCOPED_TRACE(c.operation);
        Banc b;
        poser(b.ex, c.operation);
        EXPECT_EQ(b.ex.cel(Cel::signe).place.gauche, c.signe);
        EXPECT_EQ(b.ex.plateau().placemarque().gauche, c.marque);
        EXPECT_EQ(b.ex.plateau().placemarque().haut, 203);
        EXPECT_EQ(b.ex.cel(Cel::signe).place.haut, 239);
        EXPECT_EQ(b.ex.cel(Cel::signe).texte, std::string(c.operation).find('-') != std::string::npos ? "-" : "+");
        EXPECT_EQ(rangee(b.ex, 1), c.r1);
        EXPECT_EQ(rangee(b.ex, 2), c.r2);
        EXPECT_EQ(rangee(b.ex, 3), c.r3);
        EXPECT_EQ(reponse(b.ex), "ut=a");
    }
}

// The sign follows the kind of each operation, even within one own series.
TEST(Plateau, SignFollowsTheKindOfTheOperation) {
    Banc b;
    poser(b.ex, "9-4");
    EXPECT_EQ(b.ex.cel(Cel::signe).texte, "-");
    repondre(b.ex, "5");
    poser(b.ex, "9+4");
    EXPECT_EQ(b.ex.cel(Cel::signe).texte, "+");
    b.ex.clic(Ctl::Button6);
    b.ex.clic(Ctl::Button7);  // "soustraction sans retenue"
    EXPECT_EQ(b.ex.cel(Cel::signe).texte, "-");
}

// A typed operand is shown as typed and copied into the hidden field the log
// line reads; a generated one is shown from its field.
TEST(Plateau, TypedOperandsWinAndAreCopiedIntoTheHiddenFields) {
    Banc b;
    poser(b.ex, "007+8");  // an addition keeps its typed zeros
    EXPECT_EQ(rangee(b.ex, 2), "007");
    EXPECT_EQ(b.ex.generateur().operation().ca2, "007");
    EXPECT_EQ(rangee(b.ex, 3), "8");
    EXPECT_EQ(b.ex.generateur().operation().ca3, "8");
    EXPECT_EQ(b.ex.cel(Cel::signe).place.gauche, 410);
    Banc g;
    g.ex.clic(Ctl::Button4);  // "grands nombres sans retenue"
    EXPECT_TRUE(g.ex.etat().saisie2.empty());
    EXPECT_EQ(rangee(g.ex, 2), g.ex.generateur().operation().ca2);
    EXPECT_EQ(rangee(g.ex, 3), g.ex.generateur().operation().ca3);
}

// The next operation laid out after ">": the carries typed for the one before
// are gone, the board shows the new operands from their hidden fields, and
// only the units cell is lit.
TEST(Plateau, LayoutClearsTheCarryRow) {
    Banc b;
    // "nombres à 2 chiffres avec retenue", two rows: 47 + 25, then 38 + 45
    b.hasard.valeurs = {0, 47, 25};
    b.ex.clic(Ctl::Button3);
    ASSERT_EQ(rangee(b.ex, 2) + "+" + rangee(b.ex, 3), "47+25");
    taperjuste(b.ex);
    ASSERT_EQ(b.ex.cel(Cel::rd).texte, "1");
    b.ex.clic(Ctl::verif);
    ASSERT_EQ(b.ex.etatfenetre(), EtatFenetre::verifiee);
    b.hasard.valeurs = {0, 38, 45};
    b.ex.clic(Ctl::Button1);
    EXPECT_EQ(reponse(b.ex), "ut=a");
    for (Cel c : {Cel::dm1, Cel::u1, Cel::d2, Cel::u2, Cel::c3, Cel::u3})
        EXPECT_EQ(b.ex.cel(c).etat, EtatCellule::neutre) << static_cast<int>(c);
    EXPECT_EQ(rangee(b.ex, 2), b.ex.generateur().operation().ca2);
    EXPECT_EQ(rangee(b.ex, 3), b.ex.generateur().operation().ca3);
    EXPECT_EQ(rangee(b.ex, 2) + "+" + rangee(b.ex, 3), "38+45");
    EXPECT_TRUE(b.hasard.valeurs.empty());
}

TEST(Plateau, PlacesFollowTheScaledCells) {
    Banc b(1, MiseAEchelle::pour(1920, 1080, 96), 1920, 1080);
    const Exercice& ex = b.ex;
    ASSERT_NE(ex.cel(Cel::d3).place.gauche, 460);  // the layout really was scaled

    poser(b.ex, "7+2");
    EXPECT_EQ(ex.cel(Cel::signe).place.gauche, ex.cel(Cel::d3).place.gauche);
    EXPECT_EQ(ex.plateau().placemarque().gauche, ex.cel(Cel::d3).place.gauche - ex.plateau().placemarque().largeur / 2);

    repondre(b.ex, "9");
    poser(b.ex, "12345+2");
    const int cinq = ex.cel(Cel::dm3).place.gauche - ex.cel(Cel::signe).place.largeur;
    EXPECT_EQ(ex.cel(Cel::signe).place.gauche, cinq);
    EXPECT_EQ(ex.plateau().placemarque().gauche, cinq);
}

// A window that changes size (a browser's) lays the board out again exactly as
// a window made at the new size would have, whatever is on the board.
TEST(Plateau, ResizedAsIfMadeAtTheNewSize) {
    struct Taille {
        int largeur, hauteur;
    };
    const struct {
        Taille avant, apres;
        const char* operation;  // "" : before the first operation
        bool fiche;             // the results sheet open
        bool pave = false;      // the pad shown, and so the pictures at the left captioned
    } cas[] = {
        {{1024, 768}, {1920, 1080}, "", false},
        {{1024, 768}, {1920, 1080}, "7+2", false, true},
        {{1920, 1080}, {1366, 768}, "12+34+1", false},
        {{1366, 768}, {768, 1024}, "12345+2", true},  // to a narrow screen: scaled by its width
        {{768, 1024}, {1280, 1024}, "52-7", true, true},
    };
    auto places = [](const Exercice& ex) {
        std::vector<Rect> v;
        for (const Cellule& c : ex.plateau().toutes()) v.push_back(c.place);
        for (const Controle& c : disposition())
            if (const Rect* r = ex.placede(c.cle)) v.push_back(*r);
        return v;
    };
    for (const auto& c : cas) {
        SCOPED_TRACE(std::string(c.operation) + " to " + std::to_string(c.apres.largeur));
        auto banc = [&](Taille t) {
            auto b = std::make_unique<Banc>(1, MiseAEchelle::pour(t.largeur, t.hauteur, 96), t.largeur, t.hauteur);
            if (c.pave) b->ex.clic(Ctl::Imageclavier);
            if (*c.operation) poser(b->ex, c.operation);
            if (c.fiche) b->ex.clic(Ctl::Image13);
            return b;
        };
        auto redimensionne = banc(c.avant);
        redimensionne->ex.FormResize(MiseAEchelle::pour(c.apres.largeur, c.apres.hauteur, 96), c.apres.largeur,
                                     c.apres.hauteur);
        const auto fait = banc(c.apres);
        EXPECT_EQ(places(redimensionne->ex), places(fait->ex));
        EXPECT_EQ(redimensionne->ex.largeurfenetre(), c.apres.largeur);
        EXPECT_EQ(redimensionne->ex.echelle().valeur(100), fait->ex.echelle().valeur(100));
        // what the child sees stays: the operation and what is shown
        EXPECT_EQ(rangee(redimensionne->ex, 3), rangee(fait->ex, 3));
        for (int i = 0; i < nombrecontroles; ++i)
            EXPECT_EQ(redimensionne->ex.montre(static_cast<Ctl>(i)), fait->ex.montre(static_cast<Ctl>(i))) << i;
    }
}

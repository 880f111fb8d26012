// Laying an operation out: the rows right-aligned, the sign one column left of
// the widest operand, the right/wrong mark beside it, the first cell lit.
#include <gtest/gtest.h>

#include "fixtures/bureaufactice.h"
#include "fixtures/plateau.h"

using namespace colonnix;

TEST(Plateau, RowsSignAndMarkPlaces) {
    struct Cas {
        const char *l1, *l2, *l3;
        bool moins;
        int signe, marque;
        const char *r1, *r2, *r3;
    };
    const Cas cas[] = {
        {"", "7", "2", false, 460, 448, "", "7", "2"},
        {"", "345", "28", false, 410, 398, "", "345", "28"},
        {"", "52", "47", true, 435, 423, "", "52", "47"},
        {"", "12345", "3", false, 356, 356, "", "12345", "3"},
        {"", "3", "12345", false, 356, 356, "", "3", "12345"},
        // row 1 counts for the sign even when it is the widest
        {"9999", "1", "1", false, 385, 373, "9999", "1", "1"},
        {"120", "34", "5", false, 410, 398, "120", "34", "5"},
        {"12345", "34", "5", false, 356, 356, "12345", "34", "5"},
        // only the last five characters fit on the board
        {"", "0001234567", "5", false, 356, 356, "", "34567", "5"},
    };
    for (const Cas& c : cas) {
        SCOPED_TRACE(std::string(c.l1) + "|" + c.l2 + "|" + c.l3);
        Banc b;
        poser(b.ex, c.l1, c.l2, c.l3, c.moins);
        EXPECT_EQ(b.ex.cel(Cel::signe).place.left, c.signe);
        EXPECT_EQ(b.ex.placejustefaux.left, c.marque);
        EXPECT_EQ(b.ex.placejustefaux.top, 203);
        EXPECT_EQ(b.ex.cel(Cel::signe).place.top, 239);
        EXPECT_EQ(b.ex.cel(Cel::signe).texte, c.moins ? "-" : "+");
        EXPECT_EQ(rangee(b.ex, 1), c.r1);
        EXPECT_EQ(rangee(b.ex, 2), c.r2);
        EXPECT_EQ(rangee(b.ex, 3), c.r3);
        EXPECT_EQ(reponse(b.ex), "ut=a");
    }
}

TEST(Plateau, SignFollowsTheSubtractionFlagNotTheTexts) {
    Banc b;
    b.ex.ca2 = "9";
    b.ex.ca3 = "4";
    b.ex.e.soustraction = 1;
    b.ex.afficheroperation();
    EXPECT_EQ(b.ex.cel(Cel::signe).texte, "-");
    b.ex.e.soustraction = 0;
    b.ex.afficheroperation();
    EXPECT_EQ(b.ex.cel(Cel::signe).texte, "+");
}

TEST(Plateau, TypedOperandsWinAndAreCopiedIntoTheHiddenFields) {
    Banc b;
    b.ex.ca1 = "";
    b.ex.ca2 = "999";
    b.ex.ca3 = "8";
    b.ex.e.saisie2 = "007";  // an addition keeps its typed zeros
    b.ex.afficheroperation();
    EXPECT_EQ(rangee(b.ex, 2), "007");
    EXPECT_EQ(b.ex.ca2, "007");
    // a row without typed text shows what its field holds
    EXPECT_EQ(rangee(b.ex, 3), "8");
    EXPECT_EQ(b.ex.ca3, "8");
    EXPECT_EQ(b.ex.cel(Cel::signe).place.left, 410);
}

TEST(Plateau, LayoutClearsTheCarryRowButLeavesTheBorrowMarks) {
    Banc b;
    poser(b.ex, "456", "378");
    for (Cel r : {Cel::rdm, Cel::rm, Cel::rc, Cel::rd}) {
        b.ex.cel(r).texte = "1";
        b.ex.cel(r).fond = Couleur::argent;
    }
    for (Cel c : {Cel::u1, Cel::d2, Cel::c3}) b.ex.cel(c).fond = Couleur::aqua;
    b.ex.montrer(Ctl::labelretenuemoinsu2);
    b.ex.ca2 = "12";
    b.ex.ca3 = "3";
    b.ex.afficheroperation();
    EXPECT_EQ(reponse(b.ex), "ut=a");
    for (Cel c : {Cel::dm1, Cel::u1, Cel::d2, Cel::u2, Cel::c3, Cel::u3})
        EXPECT_EQ(b.ex.cel(c).fond, Couleur::blanc) << static_cast<int>(c);
    EXPECT_EQ(rangee(b.ex, 2), "12");
    EXPECT_EQ(rangee(b.ex, 3), "3");
    EXPECT_TRUE(b.ex.montre(Ctl::labelretenuemoinsu2));
}

TEST(Plateau, PlacesFollowTheScaledCells) {
    Banc b(1, MiseAEchelle::pour(1920, 1080, 96), 1920, 1080);
    const Exercice& ex = b.ex;
    ASSERT_NE(ex.cel(Cel::d3).place.left, 460);  // the layout really was scaled

    poser(b.ex, "7", "2");
    EXPECT_EQ(ex.cel(Cel::signe).place.left, ex.cel(Cel::d3).place.left);
    EXPECT_EQ(ex.placejustefaux.left, ex.cel(Cel::d3).place.left - ex.placejustefaux.width / 2);

    poser(b.ex, "12345", "2");
    const int cinq = ex.cel(Cel::dm3).place.left - ex.cel(Cel::signe).place.width;
    EXPECT_EQ(ex.cel(Cel::signe).place.left, cinq);
    EXPECT_EQ(ex.placejustefaux.left, cinq);
}

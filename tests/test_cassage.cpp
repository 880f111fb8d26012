// Borrowing by decomposition: which top-row digit may lend, what a second
// click takes back, when the marks go, and that they change nothing of the
// check. Compensation's marks and clicks stay as they were.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "base/disposition.h"
#include "fixtures/bureaufactice.h"
#include "fixtures/etats.h"

using namespace colonnix;

namespace {

constexpr const char* colonnes[5] = {"dm", "m", "c", "d", "u"};

// The marks column by column: "c:x d:1x u:1" is a crossed hundreds digit, a
// tens digit that received a ten (its "1") and lent it on, a units digit
// that received one.
std::string marques(const MarquesCassage& m) {
    std::string s;
    for (int k = 0; k < 5; ++k) {
        if (!m.recu(k) && !m.preta(k)) continue;
        if (!s.empty()) s += ' ';
        s += std::string(colonnes[k]) + ":" + (m.recu(k) ? "1" : "") + (m.preta(k) ? "x" : "");
    }
    return s;
}
std::string marques(const Exercice& ex) { return marques(ex.plateau().cassage()); }

// The small digits as drawn, left to right: "3 1 9 1" for 402 - 137 broken twice.
std::string petitschiffres(const Exercice& ex) {
    std::vector<PetitChiffre> c = ex.plateau().dessincassage().chiffres;
    std::stable_sort(c.begin(), c.end(), [](const auto& a, const auto& b) { return a.place.gauche < b.place.gauche; });
    std::string s;
    for (const PetitChiffre& p : c) s += std::string(s.empty() ? "" : " ") + p.chiffre;
    return s;
}

Classe classe(Methode m) {
    Classe k;
    k.methode = m;
    return k;
}

struct Cassage : ::testing::Test {
    Cassage() { b.ex.appliquerclasse(classe(Methode::cassage)); }
    void cliquer(std::initializer_list<Cel> cellules) {
        for (Cel c : cellules) b.ex.cliccellule(c);
    }
    Banc b;
};

}  // namespace

TEST_F(Cassage, ClicksLendTakeBackAndFollowTheClassroomsRules) {
    struct Cas {
        const char* operation;
        std::vector<Cel> clics;
        const char* apres;
        const char* petits;  // the small digits, left to right
    };
    const Cas cas[] = {
        {"402-137", {Cel::c2}, "c:x d:1", "3 1"},
        // across a zero: the 4 broken, then the 10
        {"402-137", {Cel::c2, Cel::d2}, "c:x d:1x u:1", "3 1 9 1"},
        // a 0 that received nothing has nothing to give; the units lend to nobody
        {"402-137", {Cel::d2, Cel::u2}, "", ""},
        // the compensation marks' cells of row 3 say nothing here
        {"402-137", {Cel::c3, Cel::d3, Cel::m3, Cel::dm3}, "", ""},
        {"1000-1", {Cel::m2, Cel::c2, Cel::d2}, "m:x c:1x d:1x u:1", "0 1 9 1 9 1"},
        {"1000-1", {Cel::d2, Cel::c2}, "", ""},
        // the ten-thousands lend too
        {"10000-1", {Cel::dm2, Cel::m2, Cel::c2, Cel::d2}, "dm:x m:1x c:1x d:1x u:1", "0 1 9 1 9 1 9 1"},
        // taken back from the last lending: the one before stays
        {"402-137", {Cel::c2, Cel::d2, Cel::d2}, "c:x d:1", "3 1"},
        // taken back out of order: the 10 that lent what it received goes too
        {"402-137", {Cel::c2, Cel::d2, Cel::c2}, "", ""},
        {"1000-1", {Cel::m2, Cel::c2, Cel::d2, Cel::c2}, "m:x c:1", "0 1"},
        // a digit that lent first and received after keeps its own lending
        {"312-49", {Cel::d2, Cel::c2}, "c:x d:1x u:1", "2 1 0 1"},
        {"312-49", {Cel::d2, Cel::c2, Cel::c2}, "d:x u:1", "0 1"},
        // lent again after a take-back
        {"52-27", {Cel::d2, Cel::d2, Cel::d2}, "d:x u:1", "4 1"},
        // no borrow needed: the board takes no mark, as with compensation
        {"57-23", {Cel::d2}, "", ""},
        {"45+38", {Cel::d2, Cel::u2}, "", ""},
    };
    for (const Cas& c : cas) {
        SCOPED_TRACE(c.operation);
        Banc banc;
        banc.ex.appliquerclasse(classe(Methode::cassage));
        poser(banc.ex, c.operation);
        for (Cel clic : c.clics) banc.ex.cliccellule(clic);
        EXPECT_EQ(marques(banc.ex), c.apres);
        EXPECT_EQ(petitschiffres(banc.ex), c.petits);
        // compensation's marks never show by decomposition
        for (Ctl m :
             {Ctl::labelretenuemoinsu2, Ctl::labelretenuemoinsd2, Ctl::labelretenuemoinsc2, Ctl::labelretenuemoinsm2,
              Ctl::labelretenuemoinsd3, Ctl::labelretenuemoinsc3, Ctl::labelretenuemoinsm3, Ctl::labelretenuemoinsdm3})
            EXPECT_FALSE(banc.ex.montre(m));
    }
}

TEST_F(Cassage, TheMarksGoWhenCompensationsGoAndTheThumbnailKeepsThemAsChecked) {
    poser(b.ex, "402-137");
    cliquer({Cel::c2, Cel::d2});
    repondre(b.ex, "265");
    ASSERT_EQ(b.ex.etat().nbjustes, 1);  // right with the marks
    EXPECT_EQ(marques(b.ex.fiche().vignettes()[0].cassage), "c:x d:1x u:1");
    // Still clickable after the check, until ">"; the thumbnail stays as checked.
    cliquer({Cel::c2});
    EXPECT_EQ(marques(b.ex), "");
    cliquer({Cel::c2});
    EXPECT_EQ(marques(b.ex.fiche().vignettes()[0].cassage), "c:x d:1x u:1");
    b.ex.clic(Ctl::Button1);  // ">": the own-operation line opens, the board cleared of marks
    EXPECT_EQ(marques(b.ex), "");

    // Right without a mark too; the thumbnail then has none.
    poser(b.ex, "402-137");
    repondre(b.ex, "265");
    EXPECT_EQ(b.ex.etat().nbjustes, 2);
    EXPECT_TRUE(b.ex.fiche().vignettes()[1].cassage.vide());

    // A wrong answer corrected: "corriger" clears them.
    poser(b.ex, "402-137");
    cliquer({Cel::c2});
    repondre(b.ex, "264");
    ASSERT_TRUE(b.ex.montre(Ctl::correction));
    EXPECT_EQ(marques(b.ex.fiche().vignettes()[2].cassage), "c:x d:1");
    b.ex.clic(Ctl::correction);
    EXPECT_EQ(marques(b.ex), "");

    // Cancelling the series clears them.
    cliquer({Cel::c2});
    ASSERT_EQ(marques(b.ex), "c:x d:1");
    b.ex.clic(Ctl::Button6);
    EXPECT_EQ(marques(b.ex), "");
    EXPECT_TRUE(b.ex.plateau().dessincassage().vide());
}

TEST_F(Cassage, AGeneratedSeriesTakesTheMarksAndTheNextOperationComesWithout) {
    b.ex.clic(Ctl::opsoustracretenue);
    ASSERT_EQ(b.ex.etat().retenuemoinsok, 1);
    // The hundreds first, for a minuend whose tens digit is a 0; then the
    // tens lend to the units.
    cliquer({Cel::c2, Cel::d2});
    EXPECT_TRUE(b.ex.plateau().cassage().preta(3));
    EXPECT_TRUE(b.ex.plateau().cassage().recu(4));
    taperjuste(b.ex);
    b.ex.clic(Ctl::verif);
    b.ex.clic(Ctl::Button1);
    EXPECT_EQ(marques(b.ex), "");
}

TEST(Compensation, ClicksAndMarksAreAsTheyWere) {
    for (const bool aveclaclasse : {false, true}) {
        Banc b;
        if (aveclaclasse) b.ex.appliquerclasse(classe(Methode::compensation));
        poser(b.ex, "402-137");
        for (Cel c : {Cel::c2, Cel::d2, Cel::u2, Cel::d3, Cel::dm2}) b.ex.cliccellule(c);
        EXPECT_TRUE(b.ex.montre(Ctl::labelretenuemoinsu2));
        EXPECT_TRUE(b.ex.montre(Ctl::labelretenuemoinsd2));
        EXPECT_TRUE(b.ex.montre(Ctl::labelretenuemoinsc2));
        EXPECT_TRUE(b.ex.montre(Ctl::labelretenuemoinsd3));
        EXPECT_TRUE(b.ex.plateau().cassage().vide());
        EXPECT_TRUE(b.ex.plateau().dessincassage().vide());
        repondre(b.ex, "265");
        EXPECT_TRUE(b.ex.fiche().vignettes()[0].cassage.vide());
    }
}

// The small digits and strokes fitted to the screen: inside the board, clear
// of each other and of the digits they mark, as big as compensation's "1".
TEST(CassagePlaces, ReadableAndApartAtEveryScreenSize) {
    struct Ecran {
        int largeur, hauteur;
    };
    for (const Ecran e : {Ecran{632, 470}, Ecran{1024, 768}, Ecran{1366, 768}, Ecran{1920, 1080}}) {
        SCOPED_TRACE(std::to_string(e.largeur) + "x" + std::to_string(e.hauteur));
        const MiseAEchelle echelle = MiseAEchelle::pour(e.largeur, e.hauteur, 96);
        Banc b(1, echelle, e.largeur, e.hauteur);
        b.ex.appliquerclasse(classe(Methode::cassage));
        // Every column lends: each 0 has received, been crossed and has its 9.
        poser(b.ex, "10000-1");
        for (Cel c : {Cel::dm2, Cel::m2, Cel::c2, Cel::d2}) b.ex.cliccellule(c);
        const DessinCassage d = b.ex.plateau().dessincassage();
        ASSERT_EQ(d.chiffres.size(), 8u);
        ASSERT_EQ(d.ratures.size(), 4u);
        EXPECT_EQ(d.taille, echelle.valeur(13));
        const Rect un = echelle.rect(controle(Ctl::labelretenuemoinsu2).place);

        const Rect& fond = b.ex.cel(Cel::fondop).place;
        auto dedans = [&](int x, int y) {
            return x >= fond.gauche && x < fond.gauche + fond.largeur && y >= fond.haut && y < fond.haut + fond.hauteur;
        };
        auto chevauche = [](const Rect& a, const Rect& c) {
            return a.gauche < c.gauche + c.largeur && c.gauche < a.gauche + a.largeur && a.haut < c.haut + c.hauteur &&
                   c.haut < a.haut + a.hauteur;
        };
        for (std::size_t i = 0; i < d.chiffres.size(); ++i) {
            const Rect& r = d.chiffres[i].place;
            // edges are rounded one by one: a pixel may go
            EXPECT_GE(r.largeur + 1, un.largeur);
            EXPECT_GE(r.hauteur + 1, un.hauteur);
            EXPECT_TRUE(dedans(r.gauche, r.haut) && dedans(r.gauche + r.largeur - 1, r.haut + r.hauteur - 1));
            for (std::size_t j = i + 1; j < d.chiffres.size(); ++j)
                EXPECT_FALSE(chevauche(r, d.chiffres[j].place)) << i << " " << j;
        }
        // Each stroke crosses its digit from corner to corner inside its cell,
        // and no point of it (with its width) touches a small digit.
        const int moitie = (d.epaisseur + 1) / 2;
        for (std::size_t k = 0; k < d.ratures.size(); ++k) {
            const Rature& r = d.ratures[k];
            const Rect& cellule = b.ex.cel(rangeesoperandes[1][k]).place;
            EXPECT_TRUE(r.x1 > cellule.gauche && r.x2 < cellule.gauche + cellule.largeur);
            EXPECT_TRUE(r.y2 > cellule.haut && r.y1 < cellule.haut + cellule.hauteur);
            EXPECT_LT(r.x1, r.x2);
            EXPECT_GT(r.y1, r.y2);  // from lower left to upper right
            for (int pas = 0; pas <= 20; ++pas) {
                const int x = r.x1 + (r.x2 - r.x1) * pas / 20, y = r.y1 + (r.y2 - r.y1) * pas / 20;
                for (const PetitChiffre& c : d.chiffres)
                    EXPECT_FALSE(chevauche({x - moitie, y - moitie, 2 * moitie, 2 * moitie}, c.place)) << k;
            }
        }
        // The small digit above its digit stays clear of that digit's ink,
        // which starts a seventh of the cell's height below its top.
        for (int k = 0; k < 4; ++k) {
            const Rect& cellule = b.ex.cel(rangeesoperandes[1][k]).place;
            const auto dessus = std::find_if(d.chiffres.begin(), d.chiffres.end(), [&](const PetitChiffre& c) {
                return c.place.haut + c.place.hauteur <= cellule.haut + cellule.hauteur / 7 &&
                       c.place.gauche >= cellule.gauche &&
                       c.place.gauche + c.place.largeur <= cellule.gauche + cellule.largeur;
            });
            ASSERT_NE(dessus, d.chiffres.end()) << k;
            EXPECT_EQ(dessus->chiffre, k == 0 ? '0' : '9');
        }
    }
}

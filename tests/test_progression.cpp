// The progress strip: which picture each check puts where.
#include <gtest/gtest.h>

#include "fixtures/bureaufactice.h"
#include "fixtures/etats.h"

using namespace colonnix;

struct CasMarque {
    const char* nom;
    int checks, justes;  // made before, the first `justes` right
    bool juste;          // this check
    Marque marque;       // the picture it puts at place `checks`
    std::uint8_t dernierjuste;
};

class Progression : public ::testing::TestWithParam<CasMarque> {};

TEST_P(Progression, UnePlaceParCheck) {
    const CasMarque& c = GetParam();
    Banc b;
    dejafait(b.ex, c.checks, c.justes);
    poser(b.ex, "12+7");
    b.bureau.oublier();
    repondre(b.ex, c.juste ? "19" : "18");
    EXPECT_EQ(b.ex.etat().nbop, c.checks + 1);
    EXPECT_EQ(b.ex.etat().dernierjuste, c.dernierjuste);
    ASSERT_EQ(b.bureau.marques.size(), 1u);
    EXPECT_EQ(b.bureau.marques[0], (std::pair<int, Marque>{c.checks, c.marque}));
    EXPECT_EQ(b.ex.serie().bande()[static_cast<std::size_t>(c.checks)], c.marque);
    for (int i = c.checks + 1; i < 10; ++i) EXPECT_EQ(b.ex.serie().bande()[static_cast<std::size_t>(i)], Marque::rien) << i;
}

INSTANTIATE_TEST_SUITE_P(Cas, Progression,
                         ::testing::Values(CasMarque{"juste", 3, 3, true, Marque::juste, 0},
                                           CasMarque{"faux", 0, 0, false, Marque::faux, 0},
                                           CasMarque{"dixieme_juste", 9, 9, true, Marque::juste, 1},
                                           CasMarque{"dixieme_juste_apres_une_faute", 9, 8, true, Marque::juste, 1},
                                           CasMarque{"dixieme_faux", 9, 9, false, Marque::faux, 0}),
                         [](const auto& info) { return std::string(info.param.nom); });

// Out of a series every place shows the empty picture: a cancel, wherever the
// series was, and the reset of a finished series.
TEST(Progression, HorsSerieLesDixPlacesSontVides) {
    for (int checks : {0, 4, 9, 10}) {
        SCOPED_TRACE(checks);
        Banc b;
        dejafait(b.ex, checks, checks);
        b.bureau.oublier();
        b.ex.clic(Ctl::Button6);
        EXPECT_EQ(b.ex.etat().nbop, 0);
        ASSERT_EQ(b.bureau.marques.size(), 10u);
        for (int i = 0; i < 10; ++i) {
            EXPECT_EQ(b.bureau.marques[static_cast<std::size_t>(i)], (std::pair<int, Marque>{i, Marque::vide}));
            EXPECT_EQ(b.ex.serie().bande()[static_cast<std::size_t>(i)], Marque::vide);
        }
    }
}

// Once the tenth place is filled, nothing more goes onto the strip.
TEST(Progression, RienAuDelaDeDix) {
    Banc b;
    dejafait(b.ex, 10, 10);
    b.bureau.oublier();
    b.appuyer(Banc::chiffre(5));
    b.appuyer(Banc::code(CodeTouche::entree));
    b.ex.clic(Ctl::verif);
    EXPECT_TRUE(b.bureau.marques.empty());
    EXPECT_EQ(b.ex.etat().nbop, 10);
}

TEST(Progression, UneCorrectionRemplitLaMemePlace) {
    Banc b;
    dejafait(b.ex, 3, 3);
    poser(b.ex, "45+35");
    b.bureau.oublier();
    repondre(b.ex, "70");
    b.ex.clic(Ctl::correction);
    repondre(b.ex, "80");
    EXPECT_EQ(b.ex.etat().nbop, 4);
    EXPECT_EQ(b.ex.serie().bande()[3], Marque::juste);
    EXPECT_EQ(b.bureau.marques, (std::vector<std::pair<int, Marque>>{{3, Marque::faux}, {3, Marque::juste}}));
}

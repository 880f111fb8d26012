// The progress strip: which picture each check puts where.
#include <gtest/gtest.h>

#include "fixtures/bureaufactice.h"

using namespace colonnix;

struct CasMarque {
    const char* nom;
    std::uint8_t depop;
    std::int32_t saisi, attendu;
    std::uint8_t nbop;  // before the call
    Marque marque;      // picture put at place nbop (none when Marque::rien)
    std::uint8_t dernierjuste;
};

class Progression : public ::testing::TestWithParam<CasMarque> {};

TEST_P(Progression, UnePlaceParCheck) {
    const CasMarque& c = GetParam();
    Banc b;
    b.ex.e.depop = c.depop;
    b.ex.e.resultatsaisi = c.saisi;
    b.ex.e.resultatattendu = c.attendu;
    b.ex.e.nbop = c.nbop;
    b.ex.marqueprogression();
    EXPECT_EQ(b.ex.e.nbop, c.nbop + 1);
    EXPECT_EQ(b.ex.e.dernierjuste, c.dernierjuste);
    if (c.marque == Marque::rien) {
        EXPECT_TRUE(b.bureau.marques.empty());
        for (Marque m : b.ex.bande) EXPECT_EQ(m, Marque::rien);
    } else {
        ASSERT_EQ(b.bureau.marques.size(), 1u);
        EXPECT_EQ(b.bureau.marques[0], (std::pair<int, Marque>{c.nbop, c.marque}));
        EXPECT_EQ(b.ex.bande[c.nbop], c.marque);
    }
}

INSTANTIATE_TEST_SUITE_P(
    Cas, Progression,
    ::testing::Values(CasMarque{"hors_serie_vide", 0, 5, 5, 0, Marque::vide, 0},
                      CasMarque{"juste", 1, 47, 47, 3, Marque::juste, 0},
                      CasMarque{"faux", 1, 46, 47, 0, Marque::faux, 0},
                      CasMarque{"dixieme_juste", 1, 12, 12, 9, Marque::juste, 1},
                      CasMarque{"dixieme_faux", 1, 11, 12, 9, Marque::faux, 0},
                      CasMarque{"dixieme_vide", 0, 12, 12, 9, Marque::vide, 0},
                      CasMarque{"au_dela_de_dix", 1, 12, 12, 10, Marque::rien, 0}),
    [](const auto& info) { return std::string(info.param.nom); });

TEST(Progression, UneCorrectionRemplitLaMemePlace) {
    Banc b;
    b.ex.e.depop = 1;
    b.ex.e.nbop = 3;
    b.ex.e.resultatattendu = 80;
    b.ex.e.resultatsaisi = 70;
    b.ex.marqueprogression();
    --b.ex.e.nbop;  // the correction
    b.ex.e.resultatsaisi = 80;
    b.ex.marqueprogression();
    EXPECT_EQ(b.ex.e.nbop, 4);
    EXPECT_EQ(b.ex.bande[3], Marque::juste);
    EXPECT_EQ(b.bureau.marques, (std::vector<std::pair<int, Marque>>{{3, Marque::faux}, {3, Marque::juste}}));
}

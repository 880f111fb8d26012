// The layout table as the logic reads it: one row per control, parents before
// their children, the Tab order, the panels, the rows of ten pictures and the
// access letters taken from it.
#include <gtest/gtest.h>

#include <set>
#include <string>
#include <vector>

#include "base/disposition.h"

using namespace colonnix;

// Checks the layout table together with the lookups that read it, without creating an exercise.
// The first test walks disposition() once, counting the rows of each key and remembering the keys
// already met, so that a child listed before its parent fails. The other tests hold the tab order,
// panels, picture indices, access letters and cells to fixed expectations, so a change to the tab
// order or the access letters has to be made here too.
TEST(Disposition, OneRowPerControlParentsFirst) {
    std::vector<int> lignes(nombrecontroles, 0);
    std::set<std::string> noms;
    std::set<Ctl> vus{Ctl::aucun};
    for (const Controle& c : disposition()) {
        SCOPED_TRACE(c.nom);
        ++lignes[static_cast<std::size_t>(c.cle)];
        EXPECT_TRUE(noms.insert(c.nom).second) << "name used twice";
        EXPECT_TRUE(vus.count(c.parent)) << "parent after its child";
        EXPECT_TRUE(c.parent == Ctl::aucun || controle(c.parent).genre == Genre::panneau) << "parent is no panel";
        // Addresses are compared, not contents: the lookup has to return the table's own row, not
        // a copy or a second row with the same key.
        EXPECT_EQ(&controle(c.cle), &c);
        vus.insert(c.cle);
    }
    // Key 0 has no row, so the loop starts at 1 and slot 0 must stay at zero.
    for (int i = 1; i < nombrecontroles; ++i) EXPECT_EQ(lignes[static_cast<std::size_t>(i)], 1) << "control " << i;
    EXPECT_EQ(lignes[0], 0);
}

TEST(Disposition, TabOrderFromTheRanks) {
    const std::vector<Ctl> attendu{Ctl::verif, Ctl::Button1, Ctl::saisieoperation, Ctl::btvalideoperation,
                                   Ctl::Editidentification, Ctl::btokidentification, Ctl::Btenregistrerresultat,
                                   Ctl::btimprimer, Ctl::btannul};
    const auto ordre = ordretabulation();
    EXPECT_EQ(std::vector<Ctl>(ordre.begin(), ordre.end()), attendu);
    // Ranks start at 1 and have no gaps: verif is 1 and btannul, the last of the nine, is 9.
    for (std::size_t i = 0; i < attendu.size(); ++i) EXPECT_EQ(controle(attendu[i]).rangtab, static_cast<int>(i) + 1);
}

TEST(Disposition, PanelsAreTheParentPanels) {
    struct Cas {
        Ctl c, panneau;
    };
    // A top-level panel such as Panel1 gives Ctl::aucun, not itself.
    const Cas cas[] = {
        {Ctl::Button2, Ctl::Panel2},           {Ctl::Button6, Ctl::Panel2},
        {Ctl::saisieoperation, Ctl::Panel3},   {Ctl::btvalideoperation, Ctl::Panel3},
        {Ctl::btannul, Ctl::Panelimpression},  {Ctl::Imapr10, Ctl::Panelimpression},
        {Ctl::btokidentification, Ctl::Panelidentification},
        {Ctl::verif, Ctl::Panel1},             {Ctl::Image22, Ctl::Panel4},
        {Ctl::Panel1, Ctl::aucun},             {Ctl::Panelimpression, Ctl::aucun},
        {Ctl::aucun, Ctl::aucun},
    };
    for (const Cas& c : cas) EXPECT_EQ(panneaude(c.c), c.panneau) << controle(c.c).nom;
}

TEST(Disposition, RowsOfTenCarryTheirIndex) {
    for (Rangee r : {Rangee::bande, Rangee::vignettes}) {
        std::vector<int> vus(10, 0);
        for (const Controle& c : disposition())
            if (c.rangee == r) {
                // Fatal checks, because the index is used on a vector of ten just below.
                ASSERT_GE(c.indice, 0);
                ASSERT_LT(c.indice, 10);
                ++vus[static_cast<std::size_t>(c.indice)];
            }
        EXPECT_EQ(vus, std::vector<int>(10, 1));
    }
    EXPECT_EQ(controle(Ctl::Image2).indice, 0);
    EXPECT_EQ(controle(Ctl::Image11).indice, 9);
    EXPECT_EQ(controle(Ctl::Imapr1).indice, 0);
    EXPECT_EQ(controle(Ctl::Imapr10).indice, 9);
}

TEST(Disposition, AccessLettersFromTheCaptions) {
    EXPECT_EQ(boutonacces('P'), Ctl::XiButton1);
    EXPECT_EQ(boutonacces('Q'), Ctl::XiButton2);
    for (int l = 'A'; l <= 'Z'; ++l) {
        if (l == 'P' || l == 'Q') continue;
        EXPECT_EQ(boutonacces(l), Ctl::aucun) << char(l);
    }
}

TEST(Disposition, EveryCellHasItsRow) {
    const auto cellules = placescellules();
    ASSERT_EQ(cellules.size(), static_cast<std::size_t>(nombrecellules));
    // Position and enum value must agree, so a cell's value can index the list. With the size
    // checked first, this also rules out a missing or repeated cell.
    for (std::size_t i = 0; i < cellules.size(); ++i) EXPECT_EQ(static_cast<std::size_t>(cellules[i].cel), i);
    EXPECT_STREQ(nomcellule(Cel::dmt), "dmt");
    EXPECT_STREQ(nomcellule(Cel::signe), "signe");
}

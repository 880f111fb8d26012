#include <gtest/gtest.h>
#include "fixtures/bureaufactice.h"

using namespace colonnix;

TEST(Etat, StartValues) {
    Banc b;
    EXPECT_EQ(b.ex.e.choixserie, 1);
    EXPECT_EQ(b.ex.e.gogo, 1);
    EXPECT_EQ(b.ex.e.nbop, 0);
    EXPECT_EQ(b.ex.focus, Ctl::Button6);
    EXPECT_EQ(b.ex.caption, "Colonnix 4- - opérations posées");
}

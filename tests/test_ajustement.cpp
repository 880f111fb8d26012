// Fitting the results sheet to the printable area of a page.
#include <gtest/gtest.h>

#include <array>

#include "results/ajustement.h"

using namespace colonnix;

TEST(Ajustement, FitsToWidthOrHeightWithRounding) {
    struct Cas {
        int W, H, PW, PH;
        Rect attendu;
    };
    const Cas cas[] = {
        // the sheet at design size on an A4 page at 600 dpi, portrait: wider in
        // proportion, fitted to the width (442 * 4760 / 375 = 5610.45)
        {375, 442, 4760, 6814, {0, 0, 4760, 5610}},
        // landscape: fitted to the height (375 * 4760 / 442 = 4038.46)
        {375, 442, 6814, 4760, {0, 0, 4038, 4760}},
        // equal proportions go to the height branch; both give the page
        {375, 442, 750, 884, {0, 0, 750, 884}},
        // halves away from zero: 1 * 3 / 2 = 1.5 in each branch
        {2, 1, 3, 100, {0, 0, 3, 2}},
        {1, 2, 100, 3, {0, 0, 2, 3}},
        // 0.71 rounds up, 1.4 down
        {5, 7, 1000, 1, {0, 0, 1, 1}},
        {7, 5, 1000, 1, {0, 0, 1, 1}},
        {5, 7, 10, 1000, {0, 0, 10, 14}},
        // large printers do not overflow
        {30000, 20000, 2000000000, 1000000000, {0, 0, 1500000000, 1000000000}},
    };
    for (const Cas& c : cas) {
        const Rect r = ajusterpage(c.W, c.H, c.PW, c.PH);
        EXPECT_EQ(r, c.attendu) << c.W << "x" << c.H << " on " << c.PW << "x" << c.PH << ": " << r.largeur << "x"
                                << r.hauteur;
    }
}

TEST(Ajustement, ComparesProportionsExactly) {
    // 2 / 3 against 666666667 / 1000000000: close, yet the page is a hair wider in
    // proportion, so the picture takes the full height.
    const Rect r = ajusterpage(2, 3, 666666667, 1000000000);
    EXPECT_EQ(r.hauteur, 1000000000);
    EXPECT_EQ(r.largeur, 666666667);
    const Rect s = ajusterpage(2, 3, 666666666, 1000000000);
    EXPECT_EQ(s.largeur, 666666666);
    EXPECT_EQ(s.hauteur, 999999999);
}

TEST(Ajustement, NoSizeNoRectangle) {
    for (const auto& t : {std::array{0, 442, 100, 100}, std::array{375, 0, 100, 100}, std::array{375, 442, 0, 100},
                          std::array{375, 442, 100, -5}})
        EXPECT_EQ(ajusterpage(t[0], t[1], t[2], t[3]), Rect{});
}

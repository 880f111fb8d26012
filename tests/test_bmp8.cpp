// The saved results sheet: an 8-bit BMP file with its 256-colour table, read
// back byte by byte.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <set>

#include "base/apparence.h"
#include "base/types.h"
#include "results/bmp8.h"

using namespace colonnix;

namespace {

// Checks the encoder through the bytes it returns, decoding them independently of it. The
// little-endian readers serve Lu, which goes from a pixel to its index and then to its table
// colour, and ecartmax tells how far that colour strayed. The palette and its nearest-entry search
// are tested on their own first, then a small picture with exact, approximate and transparent
// pixels, and last the input that must give no file.
std::uint32_t lire16(const std::vector<std::uint8_t>& f, std::size_t i) { return f[i] | f[i + 1] << 8; }
std::uint32_t lire32(const std::vector<std::uint8_t>& f, std::size_t i) {
    return lire16(f, i) | lire16(f, i + 2) << 16;
}

std::uint32_t rgbde(const Rgb& c) {
    // Packed as 0xRRGGBB, the layout of the palette's entries, so the two compare directly.
    return static_cast<std::uint32_t>(c.r << 16 | c.g << 8 | c.b);
}

// The colour the file gives to pixel (x, y), y counted from the top.
struct Lu {
    std::vector<std::uint8_t> f;
    int largeur = 0, hauteur = 0;
    std::uint32_t couleur(int x, int y) const {
        // Rows are padded to a multiple of 4 bytes: a width of 5 gives 8.
        const std::size_t pas = (static_cast<std::size_t>(largeur) + 3) / 4 * 4;
        // Rows are stored from the bottom up, so with a height of 3 the top row is the third one,
        // 16 bytes into the pixels.
        const std::uint8_t k = f[lire32(f, 10) + (hauteur - 1 - y) * pas + x];
        // The table follows 14 + 40 bytes of headers, 4 bytes an entry, blue first.
        const std::size_t e = 54 + 4u * k;
        return static_cast<std::uint32_t>(f[e + 2]) << 16 | f[e + 1] << 8 | f[e];
    }
};

// Largest difference over the three channels, not their sum; the casts to int keep the subtraction
// from wrapping.
int ecartmax(std::uint32_t a, std::uint32_t b) {
    int m = 0;
    for (int d : {16, 8, 0})
        m = std::max(m, std::abs(static_cast<int>(a >> d & 0xFF) - static_cast<int>(b >> d & 0xFF)));
    return m;
}

}  // namespace

TEST(Bmp8, PaletteHasTheSheetsColoursExactlyAndNoDuplicate) {
    const auto& p = paletteresultats();
    // A set drops repeats, so 256 elements means that many distinct colours.
    EXPECT_EQ(std::set<std::uint32_t>(p.begin(), p.end()).size(), 256u);
    EXPECT_EQ(p[0], 0xFFFFFFu);
    EXPECT_EQ(p[1], 0x000000u);
    for (Couleur c : {Couleur::blanc, Couleur::noir, Couleur::aqua, Couleur::argent, Couleur::rouge, Couleur::bleu,
                      Couleur::citron, Couleur::vert, Couleur::marine, Couleur::marron, Couleur::gris}) {
        const std::uint32_t v = rgbde(coloris::rgb(c));
        EXPECT_EQ(p[indexproche(v)], v) << std::hex << v;
    }
}

TEST(Bmp8, EveryColourFindsACloseEntry) {
    // the cube and greys leave no colour far from an entry, and greys stay grey
    int pire = 0;
    // Steps of 15 reach both 0 and 255: 18 values a channel, 5832 colours.
    for (int r = 0; r < 256; r += 15)
        for (int g = 0; g < 256; g += 15)
            for (int b = 0; b < 256; b += 15) {
                const std::uint32_t c = static_cast<std::uint32_t>(r << 16 | g << 8 | b);
                pire = std::max(pire, ecartmax(c, paletteresultats()[indexproche(c)]));
            }
    EXPECT_LE(pire, 40);
    for (int v = 0; v < 256; ++v) {
        const std::uint32_t gris = static_cast<std::uint32_t>(v << 16 | v << 8 | v);
        const std::uint32_t e = paletteresultats()[indexproche(gris)];
        EXPECT_LE(ecartmax(gris, e), 5) << v;
        // A slightly tinted entry could pass the distance check, so equal channels are required as
        // well.
        EXPECT_TRUE((e >> 16 & 0xFF) == (e & 0xFF) && (e >> 8 & 0xFF) == (e & 0xFF)) << v;
    }
}

TEST(Bmp8, FileReadsBackWithHeaderPaletteAndPixels) {
    // 5 x 3, rows 8 pixels apart in memory; file rows padded to 8 bytes
    constexpr int L = 5, H = 3, pas = 8;
    std::uint32_t pixels[H * pas];
    // An encoder advancing by the width instead of the row step would pick up this filler in the
    // second row.
    for (auto& p : pixels) p = 0xFF123456;  // beyond the width: never read
    const std::uint32_t haut[L] = {0xFFFFFFFF, 0xFF000000, 0xFF00FFFF, 0xFFC0C0C0, 0xFFFF0000};
    const std::uint32_t milieu[L] = {0xFF0000FF, 0xFF00FF00, 0xFF008000, 0xFF000080, 0xFF800000};
    // One exact grey, two colours allowed to be approximated, then a half-transparent and a fully
    // transparent black.
    const std::uint32_t bas[L] = {0xFF808080, 0xFFFAFAFA, 0xFF1E1EB4, 0x80000000, 0x00000000};
    for (int x = 0; x < L; ++x) {
        pixels[0 * pas + x] = haut[x];
        pixels[1 * pas + x] = milieu[x];
        pixels[2 * pas + x] = bas[x];
    }
    const Lu lu{encoderbmp8(pixels, L, H, pas * 4), L, H};
    const auto& f = lu.f;
    // 1102 bytes in all, the pixels being 3 rows of 8.
    ASSERT_EQ(f.size(), 14u + 40 + 1024 + 8 * 3);
    EXPECT_EQ(f[0], 'B');
    EXPECT_EQ(f[1], 'M');
    EXPECT_EQ(lire32(f, 2), f.size());
    EXPECT_EQ(lire32(f, 10), 1078u);
    EXPECT_EQ(lire32(f, 14), 40u);
    EXPECT_EQ(static_cast<int>(lire32(f, 18)), L);
    EXPECT_EQ(static_cast<int>(lire32(f, 22)), H);  // positive: bottom-up
    EXPECT_EQ(lire16(f, 26), 1u);
    EXPECT_EQ(lire16(f, 28), 8u);
    EXPECT_EQ(lire32(f, 30), 0u);
    EXPECT_EQ(lire32(f, 34), 24u);
    // 96 / 0.0254 = 3779.5, rounded up.
    EXPECT_EQ(lire32(f, 38), 3780u);  // 96 dpi across, in pixels per metre
    EXPECT_EQ(lire32(f, 42), 3780u);  // and down
    EXPECT_EQ(lire32(f, 46), 256u);
    for (int k = 0; k < 256; ++k) {
        const std::uint32_t c = paletteresultats()[static_cast<std::size_t>(k)];
        const std::size_t e = 54 + 4u * static_cast<std::size_t>(k);
        EXPECT_EQ(f[e], c & 0xFF);
        EXPECT_EQ(f[e + 1], c >> 8 & 0xFF);
        // Left unmasked, so an entry with bits above the red byte would fail.
        EXPECT_EQ(f[e + 2], c >> 16);
        EXPECT_EQ(f[e + 3], 0);
    }
    for (int x = 0; x < L; ++x) {
        // The mask drops the alpha byte, which the file does not keep.
        EXPECT_EQ(lu.couleur(x, 0), haut[x] & 0xFFFFFF) << x;
        EXPECT_EQ(lu.couleur(x, 1), milieu[x] & 0xFFFFFF) << x;
    }
    EXPECT_EQ(lu.couleur(0, 2), 0x808080u);
    EXPECT_LE(ecartmax(lu.couleur(1, 2), 0xFAFAFA), 5);
    EXPECT_LE(ecartmax(lu.couleur(2, 2), 0x1E1EB4), 30);
    // not opaque: laid over the white page
    EXPECT_LE(ecartmax(lu.couleur(3, 2), 0x7F7F7F), 5);
    EXPECT_EQ(lu.couleur(4, 2), 0xFFFFFFu);
    // padding bytes are zero
    for (int y = 0; y < H; ++y)
        for (int x = L; x < 8; ++x) EXPECT_EQ(f[1078 + static_cast<std::size_t>(y) * 8 + x], 0);
}

TEST(Bmp8, NothingForAnEmptyOrMalformedPicture) {
    std::uint32_t un = 0xFFFFFFFF;
    EXPECT_TRUE(encoderbmp8(nullptr, 1, 1, 4).empty());
    EXPECT_TRUE(encoderbmp8(&un, 0, 1, 4).empty());
    EXPECT_TRUE(encoderbmp8(&un, 1, 0, 4).empty());
    // Two pixels need 8 bytes a row and only 4 are announced; reading on would run past un.
    EXPECT_TRUE(encoderbmp8(&un, 2, 1, 4).empty());  // rows shorter than the width
    // The same pixel with valid arguments gives a file, its single index padded to 4 bytes.
    EXPECT_EQ(encoderbmp8(&un, 1, 1, 4).size(), 1078u + 4);
}

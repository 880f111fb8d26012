/*
 * Turns a 32-bit picture into the bytes of an 8-bit BMP, held in memory. encoderbmp8 writes the
 * headers and the colour table, then takes each pixel through surblanc, which removes the alpha,
 * and Memoire, which calls indexproche only when its slot does not hold that colour. The pixel
 * bytes are positions in the table from paletteresultats, the same one written to the file, so
 * both must keep one order. That table is built once and shared, while a Memoire lasts for one
 * call.
 */
#include "results/bmp8.h"

#include <cstddef>
#include <limits>

#include "base/apparence.h"

namespace colonnix {

namespace {

constexpr std::uint32_t rgbde(int r, int g, int b) {
    return static_cast<std::uint32_t>(r) << 16 | static_cast<std::uint32_t>(g) << 8 | static_cast<std::uint32_t>(b);
}

std::array<std::uint32_t, 256> construirepalette() {
    std::array<std::uint32_t, 256> p{};
    std::size_t n = 0;
    auto present = [&](std::uint32_t c) {
        for (std::size_t i = 0; i < n; ++i)
            if (p[i] == c) return true;
        return false;
    };
    auto ajouter = [&](std::uint32_t c) {
        // A duplicate, or a colour met once the table is full, is dropped silently, so the order
        // of the calls below is an order of priority.
        if (n < p.size() && !present(c)) p[n++] = c;
    };
    // The page, the text and every colour the board and its marks are drawn in
    // come out exact.
    for (const Rgb& c : coloris::couleurs()) ajouter(rgbde(c.r, c.g, c.b));
    // the rest of the standard sixteen
    for (std::uint32_t c : {rgbde(255, 255, 0), rgbde(255, 0, 255), rgbde(0, 128, 128), rgbde(128, 128, 0),
                            rgbde(128, 0, 128)})
        ajouter(c);
    // The blends of smoothed text and of the scaled thumbnails fall between
    // them: a colour cube for hues...
    for (int r = 0; r < 6; ++r)
        for (int g = 0; g < 6; ++g)
            for (int b = 0; b < 6; ++b) ajouter(rgbde(r * 51, g * 51, b * 51));
    // ...and finer greys, since most of the sheet is black on white.
    for (int i = 1; n < p.size() && i < 64; ++i) {
        // Gives 8, 15, 23 and so on up to 247 for i = 32; from i = 33 on the value is refused. If
        // the table fills first, the lightest greys are left out.
        const int v = (i * 255 + 16) / 33;
        if (v < 255) ajouter(rgbde(v, v, v));
    }
    return p;
}

// Zero only for equal colours, which lets indexproche stop early. The largest result, 9 * 255 *
// 255 = 585225, fits an int.
int distance(std::uint32_t a, std::uint32_t b) {
    const int dr = static_cast<int>(a >> 16 & 0xFF) - static_cast<int>(b >> 16 & 0xFF);
    const int dg = static_cast<int>(a >> 8 & 0xFF) - static_cast<int>(b >> 8 & 0xFF);
    const int db = static_cast<int>(a & 0xFF) - static_cast<int>(b & 0xFF);
    // the eye tells greens apart best, blues least
    return 2 * dr * dr + 4 * dg * dg + 3 * db * db;
}

std::uint32_t surblanc(std::uint32_t argb) {
    const std::uint32_t a = argb >> 24;
    if (a == 255) return argb & 0xFFFFFF;
    std::uint32_t c = 0;
    for (int decalage : {16, 8, 0}) {
        const std::uint32_t v = argb >> decalage & 0xFF;
        // Adding 127 rounds to nearest: black at alpha 128 gives (0 + 255 * 127 + 127) / 255 =
        // 127. The result stays within 255, so no channel spills into the next.
        c |= ((v * a + 255 * (255 - a) + 127) / 255) << decalage;
    }
    return c;
}

void ecrire16(std::vector<std::uint8_t>& o, std::uint32_t v) {
    o.push_back(static_cast<std::uint8_t>(v));
    o.push_back(static_cast<std::uint8_t>(v >> 8));
}

void ecrire32(std::vector<std::uint8_t>& o, std::uint32_t v) {
    ecrire16(o, v & 0xFFFF);
    ecrire16(o, v >> 16);
}

// Remembers the index of recently met colours: a sheet has few distinct ones.
class Memoire {
public:
    std::uint8_t index(std::uint32_t rgb) {
        // The top 12 bits of the wrapped product pick one of 4096 slots. Two colours sharing a
        // slot evict each other, which costs a new search but never gives a wrong index.
        Case& c = cases_[(rgb * 2654435761u) >> (32 - bits)];
        if (c.cle != (rgb | occupee)) {
            c.cle = rgb | occupee;
            c.index = indexproche(rgb);
        }
        return c.index;
    }

private:
    static constexpr int bits = 12;
    // A bit above the 24 of a colour: without it black, 0, would match an empty slot and get index
    // 0 unsearched.
    static constexpr std::uint32_t occupee = 0x1000000;
    struct Case {
        std::uint32_t cle = 0;
        std::uint8_t index = 0;
    };
    std::vector<Case> cases_ = std::vector<Case>(std::size_t{1} << bits);
};

}  // namespace

const std::array<std::uint32_t, 256>& paletteresultats() {
    static const std::array<std::uint32_t, 256> palette = construirepalette();
    return palette;
}

std::uint8_t indexproche(std::uint32_t rgb) {
    rgb &= 0xFFFFFF;
    const auto& p = paletteresultats();
    int meilleur = 0;
    int ecart = std::numeric_limits<int>::max();
    for (int i = 0; i < 256 && ecart > 0; ++i) {
        const int d = distance(rgb, p[i]);
        // Strictly less, so a tie goes to the lowest index.
        if (d < ecart) {
            ecart = d;
            meilleur = i;
        }
    }
    return static_cast<std::uint8_t>(meilleur);
}

std::vector<std::uint8_t> encoderbmp8(const std::uint32_t* argb, int largeur, int hauteur, int pasoctets) {
    if (argb == nullptr || largeur <= 0 || hauteur <= 0 || pasoctets < largeur * 4 || pasoctets % 4 != 0)
        return {};
    // BMP rows fill whole groups of 4 bytes: a width of 5 takes 8.
    const std::uint64_t pas = (static_cast<std::uint64_t>(largeur) + 3) / 4 * 4;
    const std::uint64_t taillepixels = pas * static_cast<std::uint64_t>(hauteur);
    constexpr std::uint32_t debut = 14 + 40 + 256 * 4;
    // Keeps the whole file within a signed 32-bit size, so the casts below lose nothing.
    if (taillepixels > std::numeric_limits<std::int32_t>::max() - debut) return {};

    std::vector<std::uint8_t> o;
    o.reserve(debut + taillepixels);
    // file header
    o.push_back('B');
    o.push_back('M');
    ecrire32(o, debut + static_cast<std::uint32_t>(taillepixels));
    ecrire32(o, 0);
    ecrire32(o, debut);
    // picture header: bottom-up rows, no compression, 96 pixels per inch
    ecrire32(o, 40);
    ecrire32(o, static_cast<std::uint32_t>(largeur));
    ecrire32(o, static_cast<std::uint32_t>(hauteur));
    ecrire16(o, 1);
    ecrire16(o, 8);
    ecrire32(o, 0);
    ecrire32(o, static_cast<std::uint32_t>(taillepixels));
    // Pixels per metre: 96 / 0.0254 is about 3780.
    ecrire32(o, 3780);
    ecrire32(o, 3780);
    ecrire32(o, 256);
    ecrire32(o, 0);
    // colour table, blue green red and a zero
    for (std::uint32_t c : paletteresultats()) {
        o.push_back(static_cast<std::uint8_t>(c));
        o.push_back(static_cast<std::uint8_t>(c >> 8));
        o.push_back(static_cast<std::uint8_t>(c >> 16));
        o.push_back(0);
    }
    Memoire memoire;
    const auto* octets = reinterpret_cast<const std::uint8_t*>(argb);
    for (int y = hauteur - 1; y >= 0; --y) {
        const auto* ligne = reinterpret_cast<const std::uint32_t*>(octets + static_cast<std::size_t>(y) * pasoctets);
        std::uint32_t avant = 0;
        std::uint8_t indexavant = 0;
        for (int x = 0; x < largeur; ++x) {
            const std::uint32_t c = surblanc(ligne[x]);
            // A run of one colour skips even the lookup. The x == 0 test is needed because avant
            // starts as 0, which is also black.
            if (x == 0 || c != avant) {
                avant = c;
                indexavant = memoire.index(c);
            }
            o.push_back(indexavant);
        }
        for (std::uint64_t k = static_cast<std::uint64_t>(largeur); k < pas; ++k) o.push_back(0);
    }
    return o;
}

}  // namespace colonnix

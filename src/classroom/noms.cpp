#include "classroom/noms.h"

namespace colonnix {

namespace {

constexpr char32_t invalide = 0xFFFFFFFF;

// The code point at t[i], i moved past it; invalide (i moved one byte) for a
// byte that starts no well-formed character.
char32_t lire(std::string_view t, std::size_t& i) {
    const auto octet = [&](std::size_t k) { return static_cast<unsigned char>(t[k]); };
    const unsigned char b = octet(i);
    if (b < 0x80) {
        ++i;
        return b;
    }
    std::size_t n;
    char32_t c;
    char32_t minimum;
    if (b >= 0xC2 && b <= 0xDF) {
        n = 1, c = b & 0x1F, minimum = 0x80;
    } else if (b >= 0xE0 && b <= 0xEF) {
        n = 2, c = b & 0x0F, minimum = 0x800;
    } else if (b >= 0xF0 && b <= 0xF4) {
        n = 3, c = b & 0x07, minimum = 0x10000;
    } else {
        ++i;
        return invalide;
    }
    if (i + n >= t.size()) {
        ++i;
        return invalide;
    }
    for (std::size_t k = 1; k <= n; ++k) {
        if ((octet(i + k) & 0xC0) != 0x80) {
            ++i;
            return invalide;
        }
        c = (c << 6) | (octet(i + k) & 0x3F);
    }
    if (c < minimum || c > 0x10FFFF || (c >= 0xD800 && c <= 0xDFFF)) {
        ++i;
        return invalide;
    }
    i += n + 1;
    return c;
}

void ecrire(std::string& s, char32_t c) {
    if (c < 0x80) {
        s += static_cast<char>(c);
    } else if (c < 0x800) {
        s += static_cast<char>(0xC0 | (c >> 6));
        s += static_cast<char>(0x80 | (c & 0x3F));
    } else if (c < 0x10000) {
        s += static_cast<char>(0xE0 | (c >> 12));
        s += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
        s += static_cast<char>(0x80 | (c & 0x3F));
    } else {
        s += static_cast<char>(0xF0 | (c >> 18));
        s += static_cast<char>(0x80 | ((c >> 12) & 0x3F));
        s += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
        s += static_cast<char>(0x80 | (c & 0x3F));
    }
}

// What a name shows as a space.
bool espace(char32_t c) {
    return c == ' ' || (c >= 0x09 && c <= 0x0D) || c == 0x85 || c == 0xA0 || c == 0x1680 ||
           (c >= 0x2000 && c <= 0x200A) || c == 0x2028 || c == 0x2029 || c == 0x202F || c == 0x205F || c == 0x3000;
}

// What a name never keeps: the controls, the soft hyphen, the zero-width
// space and the word joiner, the marks that turn the direction of the text
// (a name could be shown back to front), the byte order mark, and the
// noncharacters. The joiners of the scripts that need them stay.
bool ote(char32_t c) {
    return c < 0x20 || (c >= 0x7F && c <= 0x9F) || c == 0xAD || c == 0x061C || c == 0x200B || c == 0x200E ||
           c == 0x200F || (c >= 0x202A && c <= 0x202E) || (c >= 0x2060 && c <= 0x206F) || c == 0xFEFF ||
           (c >= 0xFFF9 && c <= 0xFFFB) || (c >= 0xFDD0 && c <= 0xFDEF) || (c & 0xFFFE) == 0xFFFE;
}

// The lower case of c, for the alphabets a class list is written in.
char32_t minuscule(char32_t c) {
    if (c >= 'A' && c <= 'Z') return c + 0x20;
    if (c < 0xC0) return c;
    if (c >= 0xC0 && c <= 0xDE && c != 0xD7) return c + 0x20;
    if (c >= 0x100 && c <= 0x17F) {
        if (c == 0x130) return 'i';
        if (c == 0x178) return 0xFF;
        if (c == 0x17F) return 's';
        // pairs upper-lower, the upper one even, then odd from U+0139, even
        // again from U+014A, odd from U+0179
        const bool pair = (c <= 0x137 || (c >= 0x14A && c <= 0x177));
        const bool impair = (c >= 0x139 && c <= 0x148) || (c >= 0x179 && c <= 0x17E);
        if ((pair && c % 2 == 0) || (impair && c % 2 == 1)) return c + 1;
        return c;
    }
    // Ǎ ǎ ... Ǜ ǜ
    if (c >= 0x1CD && c <= 0x1DC && c % 2 == 1) return c + 1;
    // Greek, its accented capitals apart
    if (c >= 0x386 && c <= 0x3AB) {
        if (c == 0x386) return 0x3AC;
        if (c >= 0x388 && c <= 0x38A) return c + 0x25;
        if (c == 0x38C) return 0x3CC;
        if (c == 0x38E || c == 0x38F) return c + 0x3F;
        if (c >= 0x391 && c != 0x3A2) return c + 0x20;
        return c;
    }
    if (c == 0x3C2) return 0x3C3;  // the final sigma is a sigma
    // Cyrillic
    if (c >= 0x400 && c <= 0x40F) return c + 0x50;
    if (c >= 0x410 && c <= 0x42F) return c + 0x20;
    // the Latin letters of Vietnamese, in pairs
    if (((c >= 0x1E00 && c <= 0x1E95) || (c >= 0x1EA0 && c <= 0x1EFF)) && c % 2 == 0) return c + 1;
    if (c == 0x1E9E) return 0xDF;
    return c;
}

// The French accented letters, lower case, without their accents, and the
// typed apostrophes as the straight one.
struct SansAccent {
    char32_t lettre;
    const char* sans;
};
constexpr SansAccent sansaccents[] = {
    {0xE0, "a"}, {0xE2, "a"}, {0xE4, "a"}, {0xE6, "ae"},  {0xE7, "c"},   {0xE8, "e"},   {0xE9, "e"},
    {0xEA, "e"}, {0xEB, "e"}, {0xEE, "i"}, {0xEF, "i"},   {0xF4, "o"},   {0xF6, "o"},   {0xF9, "u"},
    {0xFB, "u"}, {0xFC, "u"}, {0xFF, "y"}, {0x153, "oe"}, {0x2018, "'"}, {0x2019, "'"}, {0x2032, "'"},
};

const char* sansaccent(char32_t c) {
    for (const SansAccent& s : sansaccents)
        if (s.lettre == c) return s.sans;
    return nullptr;
}

}  // namespace

bool utf8valide(std::string_view t) {
    for (std::size_t i = 0; i < t.size();)
        if (lire(t, i) == invalide) return false;
    return true;
}

std::string nettoyernom(std::string_view t, std::size_t borne, bool* coupe) {
    std::string nom;
    nom.reserve(t.size());
    std::size_t n = 0;
    bool blanc = false, trop = false;
    for (std::size_t i = 0; i < t.size();) {
        const char32_t c = lire(t, i);
        if (espace(c)) {
            blanc = n > 0;  // a space before the first character is no space
            continue;
        }
        if (c == invalide || ote(c)) continue;
        if (n + (blanc ? 1 : 0) >= borne) {
            trop = true;
            break;
        }
        if (blanc) {
            nom += ' ';
            ++n;
            blanc = false;
        }
        ecrire(nom, c);
        ++n;
    }
    if (coupe) *coupe = trop;
    return nom;
}

std::string clenom(std::string_view nom) {
    std::string cle;
    cle.reserve(nom.size());
    for (std::size_t i = 0; i < nom.size();) {
        const char32_t c = lire(nom, i);
        if (c != invalide) ecrire(cle, minuscule(c));
    }
    return cle;
}

std::string clemot(std::string_view mot) {
    const std::string propre = clenom(nettoyernom(mot, std::string_view::npos));
    std::string cle;
    cle.reserve(propre.size());
    for (std::size_t i = 0; i < propre.size();) {
        const char32_t c = lire(propre, i);
        if (const char* s = sansaccent(c))
            cle += s;
        else
            ecrire(cle, c);
    }
    return cle;
}

}  // namespace colonnix

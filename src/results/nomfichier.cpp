#include "results/nomfichier.h"

#include "results/journal.h"

#include <cstddef>
#include <string_view>

namespace colonnix {

namespace {

constexpr std::string_view extension = ".bmp";

// Length of the well-formed UTF-8 character at s[i], or 0 when the bytes there
// are not one (stray continuation byte, overlong or cut sequence, surrogate).
std::size_t longueurcaractere(const std::string& s, std::size_t i) {
    const auto c = static_cast<unsigned char>(s[i]);
    if (c < 0x80) return 1;
    std::size_t n;
    unsigned long point;
    if (c >= 0xC2 && c <= 0xDF) { n = 2; point = c & 0x1F; }
    else if (c >= 0xE0 && c <= 0xEF) { n = 3; point = c & 0x0F; }
    else if (c >= 0xF0 && c <= 0xF4) { n = 4; point = c & 0x07; }
    else return 0;
    if (i + n > s.size()) return 0;
    for (std::size_t k = 1; k < n; ++k) {
        const auto suite = static_cast<unsigned char>(s[i + k]);
        if ((suite & 0xC0) != 0x80) return 0;
        point = point << 6 | (suite & 0x3F);
    }
    if ((n == 3 && point < 0x800) || (n == 4 && (point < 0x10000 || point > 0x10FFFF))) return 0;
    if (point >= 0xD800 && point <= 0xDFFF) return 0;
    return n;
}

bool refuse(unsigned char c) {
    if (c < 0x20 || c == 0x7F) return true;
    switch (c) {
    case '/': case '\\': case '<': case '>': case ':': case '"': case '|': case '?': case '*':
        return true;
    default:
        return false;
    }
}

bool finitpar(const std::string& s, std::string_view fin) {
    if (s.size() < fin.size()) return false;
    for (std::size_t k = 0; k < fin.size(); ++k) {
        const char a = s[s.size() - fin.size() + k];
        const char b = fin[k];
        if ((a >= 'A' && a <= 'Z' ? a - 'A' + 'a' : a) != b) return false;
    }
    return true;
}

}  // namespace

void couperaucaractere(std::string& s, std::size_t n) {
    if (s.size() <= n) return;
    // back over the continuation bytes of the character that byte n starts or is in
    while (n > 0 && (static_cast<unsigned char>(s[n]) & 0xC0) == 0x80) --n;
    s.resize(n);
}

std::string titretelechargement(const std::string& titre) {
    std::string t;
    for (std::size_t k = 0; k < titre.size();) {
        std::size_t n = 0;
        while (k + n < titre.size() && titre[k + n] == ' ') ++n;
        if (n >= 2)
            t += " à ";
        else if (n == 1)
            t += ' ';
        else
            t += titre[k++];
        k += n;
    }
    return t;
}

std::string nomfichiersur(const std::string& nom) {
    // Characters one by one; a character keeps all its bytes or becomes "_".
    std::string sur;
    sur.reserve(nom.size());
    for (std::size_t i = 0; i < nom.size();) {
        const std::size_t n = longueurcaractere(nom, i);
        if (n == 0) {
            sur += '_';
            ++i;
            continue;
        }
        const auto c = static_cast<unsigned char>(nom[i]);
        // the C1 controls U+0080..U+009F are written C2 80..C2 9F
        const bool controlec1 = n == 2 && c == 0xC2 && static_cast<unsigned char>(nom[i + 1]) < 0xA0;
        if ((n == 1 && refuse(c)) || controlec1) sur += '_';
        else sur.append(nom, i, n);
        i += n;
    }

    // The journal names the file exactly as it is: a name that a spreadsheet
    // could trim or read as a formula would show as another name there.
    std::size_t blancs = 0;
    for (std::size_t n; (n = blancjournal(std::string_view(sur).substr(blancs))) > 0;) blancs += n;
    sur.erase(0, blancs);
    if (commeformule(sur)) {
        std::size_t n = 1;
        while (n < sur.size() && (static_cast<unsigned char>(sur[n]) & 0xC0) == 0x80) ++n;
        sur.erase(0, n - 1);
        sur[0] = '_';
    }

    // Within the length limit, cut before the extension at a character start.
    const bool avecextension = finitpar(sur, extension);
    if (sur.size() > longueurnommax) {
        const std::string fin = avecextension ? sur.substr(sur.size() - extension.size()) : std::string{};
        couperaucaractere(sur, longueurnommax - fin.size());
        sur += fin;
    }

    // Windows drops dots and spaces that end a name: the file would not be
    // the one asked for.
    for (std::size_t k = sur.size(); k > 0 && (sur[k - 1] == '.' || sur[k - 1] == ' '); --k) sur[k - 1] = '_';
    if (sur.empty()) sur.push_back('_');
    return sur;
}

}  // namespace colonnix

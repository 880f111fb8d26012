#include "base/nombres.h"

#include <array>

namespace colonnix {

namespace {

constexpr std::array<const char*, 17> unites{"zéro",  "un",     "deux",     "trois",  "quatre", "cinq",
                                             "six",   "sept",   "huit",     "neuf",   "dix",    "onze",
                                             "douze", "treize", "quatorze", "quinze", "seize"};
constexpr std::array<const char*, 7> dizaines{"", "dix", "vingt", "trente", "quarante", "cinquante", "soixante"};

// 0 < n < 100. "vingts" only when nothing follows it in the whole number.
std::string moinsdecent(unsigned n, bool final) {
    if (n <= 16) return unites[n];
    if (n < 20) return std::string("dix-") + unites[n - 10];
    if (n >= 80) {
        const unsigned reste = n - 80;
        if (reste == 0) return final ? "quatre-vingts" : "quatre-vingt";
        // No "et" after quatre-vingt: quatre-vingt-un, quatre-vingt-onze.
        return "quatre-vingt-" + moinsdecent(reste, true);
    }
    // soixante-dix to soixante-dix-neuf are counted on from soixante.
    const unsigned d = n >= 60 ? 6 : n / 10;
    const unsigned u = n - d * 10;
    std::string s = dizaines[d];
    if (u == 0) return s;
    if (u == 1 || u == 11) return s + " et " + unites[u];
    return s + "-" + moinsdecent(u, true);
}

// 0 < n < 1000.
std::string moinsdemille(unsigned n, bool final) {
    const unsigned c = n / 100, reste = n % 100;
    std::string s;
    if (c > 0) {
        if (c > 1) s = std::string(unites[c]) + " ";
        // "cents" only when multiplied and nothing follows it.
        s += c > 1 && reste == 0 && final ? "cents" : "cent";
        if (reste == 0) return s;
        s += " ";
    }
    return s + moinsdecent(reste, final);
}

}  // namespace

std::string nombreenlettres(std::uint64_t n) {
    if (n == 0) return unites[0];
    // Millions and milliards are nouns: "deux cents millions", "un million".
    // Mille is no noun: invariable, without "un", and it leaves "cent" and
    // "vingt" bare before it ("deux cent mille", "quatre-vingt mille").
    struct Palier {
        std::uint64_t valeur;
        const char* nom;
        bool variable;
    };
    constexpr std::array<Palier, 4> paliers{{{1'000'000'000'000ULL, "billion", true},
                                             {1'000'000'000ULL, "milliard", true},
                                             {1'000'000ULL, "million", true},
                                             {1'000ULL, "mille", false}}};
    std::string s;
    const auto ajouter = [&s](const std::string& mot) { s += (s.empty() ? "" : " ") + mot; };
    for (const Palier& p : paliers) {
        const std::uint64_t combien = n / p.valeur;
        if (combien == 0) continue;
        n %= p.valeur;
        if (!p.variable) {
            if (combien > 1) ajouter(moinsdemille(static_cast<unsigned>(combien), false));
            ajouter(p.nom);
        } else {
            // Past a billion of billions the count is itself a number in words.
            ajouter(combien < 1000 ? moinsdemille(static_cast<unsigned>(combien), true) : nombreenlettres(combien));
            ajouter(std::string(p.nom) + (combien > 1 ? "s" : ""));
        }
    }
    if (n > 0) ajouter(moinsdemille(static_cast<unsigned>(n), true));
    return s;
}

}  // namespace colonnix

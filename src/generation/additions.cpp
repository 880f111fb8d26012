// Drawing an operation: the frame, the two addition draws, the texts and the
// expected result, and the result of an operation the child typed.
#include <algorithm>
#include <cstdint>
#include <limits>
#include <string>

#include "exercise/chiffres.h"
#include "exercise/exercice.h"
#include "exercise/hasard.h"
#include "generation/additions.h"
#include "generation/soustractions.h"

namespace colonnix {

namespace {

// Digit sum of column k of the three numbers (a zero stands for a missing row).
int sommecolonne(std::int32_t a, std::int32_t b, std::int32_t c, int k) {
    return chiffrecolonne(a, k) + chiffrecolonne(b, k) + chiffrecolonne(c, k);
}

bool sansretenue(std::int32_t a, std::int32_t b, std::int32_t c) {
    for (int k = 0; k < 5; ++k)
        if (sommecolonne(a, b, c, k) >= 10) return false;
    return true;
}

std::int32_t borne32(std::int64_t v) {
    using limites = std::numeric_limits<std::int32_t>;
    return static_cast<std::int32_t>(std::clamp<std::int64_t>(v, limites::min(), limites::max()));
}

}  // namespace

std::int32_t resultattype(const std::string& saisie1, const std::string& saisie2, const std::string& saisie3,
                          bool soustraction) {
    // Read with a ceiling far above any operand instead of overflowing.
    constexpr std::int64_t plafondlecture = 10'000'000'000LL;
    const std::int64_t s1 = valeurchiffres(saisie1, plafondlecture), s2 = valeurchiffres(saisie2, plafondlecture),
                       s3 = valeurchiffres(saisie3, plafondlecture);
    if (!saisie1.empty()) return borne32(s1 + s2 + s3);
    if (soustraction) return borne32(s2 - s3);
    return borne32(s2 + s3);
}

void Exercice::genereroperation() {
    hasard.reseed();
    for (Cel c : cellulesresultat) cel(c).texte.clear();

    if (e.modeperso != 0) {
        // The typed numbers are shown as typed; only the result is ours.
        e.resultatattendu = resultattype(e.saisie1, e.saisie2, e.saisie3, e.soustraction != 0);
        return;
    }

    const bool troislignes = e.nblignes == 3;
    // Operands of rows 2 and 3, and row 1 without carry, are never one-digit.
    auto tirer = [this] {
        std::int32_t n = hasard.Random(e.plafond);
        return n < 10 ? n + 10 : n;
    };
    if (e.avecretenue == 0) {
        do {
            e.nombre1 = troislignes ? tirer() : 0;
            e.nombre2 = tirer();
            e.nombre3 = tirer();
        } while (!sansretenue(e.nombre1, e.nombre2, e.nombre3));
    } else {
        // Row 1 is drawn once and may be a single digit. Only a units or tens
        // column summing to more than 10 makes the pair acceptable.
        e.nombre1 = troislignes ? hasard.Random(e.plafond) : 0;
        do {
            e.nombre2 = tirer();
            e.nombre3 = tirer();
        } while (!(sommecolonne(e.nombre1, e.nombre2, e.nombre3, 0) > 10 ||
                   sommecolonne(e.nombre1, e.nombre2, e.nombre3, 1) > 10));
    }

    if (troislignes) ca1 = std::to_string(e.nombre1);
    ca2 = std::to_string(e.nombre2);
    ca3 = std::to_string(e.nombre3);
    e.resultatattendu = troislignes ? e.nombre1 + e.nombre2 + e.nombre3 : e.nombre2 + e.nombre3;

    if (e.soustraction != 0) etapesoustraction(*this, e);
}

}  // namespace colonnix

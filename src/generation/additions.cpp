// Drawing an operation: the frame, the two addition draws, the texts and the
// expected result, and the result of an operation the child typed.
#include <cstdint>
#include <limits>
#include <string>

#include "generation/hasard.h"
#include "generation/soustractions.h"
#include "series/exercice.h"

namespace colonnix {

namespace {

// Digit sums of the units and tens columns, and whether no column of the
// three numbers (a zero stands for a missing row) sums to 10 or more.
int sommeunites(std::int32_t a, std::int32_t b, std::int32_t c) { return a % 10 + b % 10 + c % 10; }
int sommedizaines(std::int32_t a, std::int32_t b, std::int32_t c) {
    return a / 10 % 10 + b / 10 % 10 + c / 10 % 10;
}
bool sansretenue(std::int32_t a, std::int32_t b, std::int32_t c) {
    for (int k = 0; k < 5; ++k) {
        if (a % 10 + b % 10 + c % 10 >= 10) return false;
        a /= 10;
        b /= 10;
        c /= 10;
    }
    return true;
}

// The decimal value of an operand text, held at a ceiling far above any
// operand instead of overflowing, whatever the length of the text.
std::int64_t valeurtexte(const std::string& t) {
    constexpr std::int64_t plafondlecture = 10'000'000'000LL;
    std::int64_t v = 0;
    for (char ch : t) {
        if (ch < '0' || ch > '9') continue;
        v = v * 10 + (ch - '0');
        if (v > plafondlecture) v = plafondlecture;
    }
    return v;
}

std::int32_t borne32(std::int64_t v) {
    if (v > std::numeric_limits<std::int32_t>::max()) return std::numeric_limits<std::int32_t>::max();
    if (v < std::numeric_limits<std::int32_t>::min()) return std::numeric_limits<std::int32_t>::min();
    return static_cast<std::int32_t>(v);
}

}  // namespace

void Exercice::genereroperation() {
    hasard.reseed();
    for (Cel c : {Cel::ut, Cel::dt, Cel::ct, Cel::mt, Cel::dmt}) cel(c).texte.clear();

    if (e.modeperso != 0) {
        // The typed numbers are shown as typed; only the result is ours.
        const std::int64_t s1 = valeurtexte(e.saisie1), s2 = valeurtexte(e.saisie2),
                           s3 = valeurtexte(e.saisie3);
        if (!e.saisie1.empty()) e.resultatattendu = borne32(s1 + s2 + s3);
        else if (e.soustraction != 0) e.resultatattendu = borne32(s2 - s3);
        else e.resultatattendu = borne32(s2 + s3);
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
        } while (!(sommeunites(e.nombre1, e.nombre2, e.nombre3) > 10 ||
                   sommedizaines(e.nombre1, e.nombre2, e.nombre3) > 10));
    }

    if (troislignes) ca1 = std::to_string(e.nombre1);
    ca2 = std::to_string(e.nombre2);
    ca3 = std::to_string(e.nombre3);
    e.resultatattendu = troislignes ? e.nombre1 + e.nombre2 + e.nombre3 : e.nombre2 + e.nombre3;

    if (e.soustraction != 0) etapesoustraction(*this);
}

}  // namespace colonnix

#include "generation/hasardhorloge.h"

#include <chrono>

namespace colonnix {

namespace {
std::uint64_t grainehorloge() {
    return static_cast<std::uint64_t>(std::chrono::high_resolution_clock::now().time_since_epoch().count());
}
int tirer(std::mt19937& moteur, int n) {
    if (n <= 1) return 0;
    return std::uniform_int_distribution<int>(0, n - 1)(moteur);
}
// splitmix64: every state, clock readings that differ by one included, gives
// a well-mixed output.
std::uint32_t suivant(std::uint64_t& etat) {
    std::uint64_t z = (etat += 0x9E3779B97F4A7C15ULL);
    z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ULL;
    z = (z ^ (z >> 27)) * 0x94D049BB133111EBULL;
    return static_cast<std::uint32_t>((z ^ (z >> 31)) >> 32);
}
}  // namespace

HasardHorloge::HasardHorloge() : etat_(grainehorloge()) {}

// 0..n-1 without bias: multiply-and-shift, redrawing the few values that
// would favour the low results.
int HasardHorloge::Random(int n) {
    if (n <= 1) return 0;
    const auto borne = static_cast<std::uint32_t>(n);
    std::uint64_t m = std::uint64_t{suivant(etat_)} * borne;
    auto bas = static_cast<std::uint32_t>(m);
    if (bas < borne) {
        const std::uint32_t seuil = static_cast<std::uint32_t>(-borne) % borne;
        while (bas < seuil) {
            m = std::uint64_t{suivant(etat_)} * borne;
            bas = static_cast<std::uint32_t>(m);
        }
    }
    return static_cast<int>(m >> 32);
}

void HasardHorloge::ressemer() { etat_ = grainehorloge(); }

int HasardGraine::Random(int n) { return tirer(moteur_, n); }

}  // namespace colonnix

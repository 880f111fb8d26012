/*
 * Draws integers from a Mersenne Twister, which HasardHorloge seeds from the clock at construction
 * and again at each reseed.
 */
#include "generation/hasard.h"

#include <chrono>

namespace colonnix {

namespace {
std::uint32_t graineHorloge() {
    return static_cast<std::uint32_t>(
        std::chrono::high_resolution_clock::now().time_since_epoch().count());
}
int tirer(std::mt19937& moteur, int n) {
    // The distribution needs ordered bounds, and n = 0 would give 0 to -1; the engine does not
    // advance here.
    if (n <= 1) return 0;
    return std::uniform_int_distribution<int>(0, n - 1)(moteur);
}
}  // namespace

HasardHorloge::HasardHorloge() : moteur_(graineHorloge()) {}
int HasardHorloge::Random(int n) { return tirer(moteur_, n); }
void HasardHorloge::reseed() { moteur_.seed(graineHorloge()); }

int HasardGraine::Random(int n) { return tirer(moteur_, n); }

}  // namespace colonnix

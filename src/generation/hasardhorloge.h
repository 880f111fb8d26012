// The random sources: the program's own, seeded from the clock, and a seeded
// one whose runs repeat.
#pragma once

#include <cstdint>
#include <random>

#include "base/hasard.h"

namespace colonnix {

// Uniform generator seeded from the clock at every reseed. The program
// reseeds two or three times per operation, so the engine is one whose seeding
// is a single store (splitmix64) rather than a large state to rebuild.
class HasardHorloge : public Hasard {
public:
    HasardHorloge();
    int Random(int n) override;
    void ressemer() override;

private:
    std::uint64_t etat_ = 0;
};

// Same draws, but ressemer() only counts: runs are repeatable from one seed.
class HasardGraine : public Hasard {
public:
    explicit HasardGraine(std::uint32_t graine) : moteur_(graine) {}
    int Random(int n) override;
    void ressemer() override { ++ressemis; }
    int ressemis = 0;

private:
    std::mt19937 moteur_;
};

}  // namespace colonnix

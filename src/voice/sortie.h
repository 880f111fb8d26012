// Where the recorded voice's samples are heard: the platform's sound output,
// or a recording fake in the tests.
#pragma once

#include <cstdint>
#include <vector>

#include "base/voix.h"

namespace colonnix {

class Sortie {
public:
    virtual ~Sortie() = default;
    // Cuts what plays and starts these mono samples; returns at once, false
    // when no sound output took them.
    virtual bool jouer(std::vector<std::int16_t> echantillons, int frequence) = 0;
    // Stops at once; nothing more is heard.
    virtual void arreter() = 0;
    // Why the last samples were not heard, if the output knows better than
    // "no output answers".
    virtual Silence silence() const { return Silence::aucune; }
};

}  // namespace colonnix

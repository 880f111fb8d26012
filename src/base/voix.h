// The voice engine: each platform's speech behind one small interface, which
// the tests replace by a recording fake. Neither call waits for the sound:
// keys and clicks go on being handled while it speaks.
#pragma once

#include <string>

namespace colonnix {

class Voix {
public:
    virtual ~Voix() = default;
    // The engine made ready (its voice loaded) before the first sentence is
    // asked for, so that the first one is heard at once. May be called often.
    virtual void preparer() = 0;
    // Say this sentence now, cutting the one being said.
    virtual void dire(const std::string& texte) = 0;
    // Stop at once; nothing is said after.
    virtual void taire() = 0;
};

}  // namespace colonnix

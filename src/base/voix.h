// The voice engine: each platform's speech behind one small interface, which
// the tests replace by a recording fake. Neither call waits for the sound:
// keys and clicks go on being handled while it speaks.
#pragma once

#include <string>

namespace colonnix {

// Why this program has no voice now, told in the teacher's window: aucune
// while it speaks, or before it was first tried.
enum class Silence {
    aucune,
    sansserveur,
    sansvoixfrancaise,
    sanssynthetiseur,
    sansrecueil,  // the recorded voice's file is missing or damaged
    sanssortie,   // no sound output took the recorded voice
    // the browser's: no sound before the page's first gesture; the recorded
    // voice's file could not be downloaded
    sansgeste,
    voixpastelechargee,
};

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
    // What kept the last sentence from being heard, if anything.
    virtual Silence silence() const { return Silence::aucune; }
};

}  // namespace colonnix

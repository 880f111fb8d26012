// The voice's logic: on or off, the last sentence kept for "again", one
// sentence at a time. A build without an engine has no voice, and no speaker
// picture.
#pragma once

#include <string>

#include "base/voix.h"

namespace colonnix {

class Parole {
public:
    // sansvoix: why a build without an engine has none.
    explicit Parole(Voix* voix = nullptr, Silence sansvoix = Silence::aucune) : voix_(voix), sansvoix_(sansvoix) {}

    bool disponible() const { return voix_ != nullptr; }
    Silence silence() const { return voix_ ? voix_->silence() : sansvoix_; }
    bool active() const { return active_; }
    const std::string& derniere() const { return derniere_; }

    void activer(bool oui);
    // Said now, cutting the sentence being said; kept as the last one even
    // when the voice is off, so that turning it on can say it.
    void dire(const std::string& phrase);
    // Said now but not kept: a control's name, which "again" would not want.
    void nommer(const std::string& nom);
    void repeter();  // the last sentence again
    void taire();    // the series ended, the program quits: silence, nothing left to say

private:
    Voix* voix_;
    Silence sansvoix_;
    bool active_ = false;
    std::string derniere_;
};

}  // namespace colonnix

/*
 * Passes sentences to the voice only while active_ is true. activer never sets it without a voice,
 * so the other methods use voix_ untested.
 */
#include "voice/parole.h"

#include "base/voix.h"

namespace colonnix {

void Parole::activer(bool oui) {
    if (!voix_ || oui == active_) return;
    active_ = oui;
    if (active_)
        voix_->preparer();
    else
        voix_->taire();
}

void Parole::dire(const std::string& phrase) {
    if (phrase.empty()) return;
    derniere_ = phrase;
    if (active_) voix_->dire(phrase);
}

void Parole::nommer(const std::string& nom) {
    if (active_ && !nom.empty()) voix_->dire(nom);
}

void Parole::repeter() {
    if (active_ && !derniere_.empty()) voix_->dire(derniere_);
}

void Parole::taire() {
    // Cleared even when the voice is off, so that repeter cannot bring back an old sentence.
    derniere_.clear();
    if (active_) voix_->taire();
}

}  // namespace colonnix

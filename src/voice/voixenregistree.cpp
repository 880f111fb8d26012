/*
 * Has the pack turn a text into samples, hands them to the output and keeps in silence_ the reason
 * when they could not be played. A missing pack is told before a missing output.
 */
#include "voice/voixenregistree.h"

#include <utility>

namespace colonnix {

VoixEnregistree::VoixEnregistree(std::shared_ptr<const Recueil> recueil, std::unique_ptr<Sortie> sortie)
    : recueil_(std::move(recueil)), sortie_(std::move(sortie)) {}

void VoixEnregistree::dire(const std::string& texte) {
    if (!recueil_) {
        silence_ = Silence::sansrecueil;
        return;
    }
    if (!sortie_) {
        silence_ = Silence::sanssortie;
        return;
    }
    std::vector<std::int16_t> son = recueil_->dire(texte);
    // A sentence of none of its words still cuts the one being said.
    if (son.empty()) {
        // Nothing was offered to the output, so silence_ keeps its earlier value.
        sortie_->arreter();
        return;
    }
    if (sortie_->jouer(std::move(son), recueil_->frequence())) {
        silence_ = Silence::aucune;
    } else {
        // A refusal must not pass for success: an output that gives no reason is told as
        // sanssortie.
        const Silence s = sortie_->silence();
        silence_ = s == Silence::aucune ? Silence::sanssortie : s;
    }
}

void VoixEnregistree::taire() {
    if (sortie_) sortie_->arreter();
}

}  // namespace colonnix

// The voice that comes with the program: its recorded pieces, played through a
// sound output. Where the pack is missing or no output answers it stays
// silent and tells why.
#pragma once

#include <memory>
#include <string>

#include "base/voix.h"
#include "voice/recueil.h"
#include "voice/sortie.h"

namespace colonnix {

class VoixEnregistree final : public Voix {
public:
    // recueil null: the pack could not be read.
    VoixEnregistree(std::shared_ptr<const Recueil> recueil, std::unique_ptr<Sortie> sortie);

    void preparer() override {}
    void dire(const std::string& texte) override;
    void taire() override;
    Silence silence() const override { return silence_; }

private:
    std::shared_ptr<const Recueil> recueil_;
    std::unique_ptr<Sortie> sortie_;
    Silence silence_ = Silence::aucune;
};

}  // namespace colonnix

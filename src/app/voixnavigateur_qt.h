// The browser's voice: the browser's own French voice where it has one
// (speech synthesis), else the recorded voice that comes with the program,
// whose pack is fetched beside the page the first time the voice is wanted
// and played through Web Audio. The page's side is
// packaging/web/colonnix-voix.js; everything runs on the page's one thread.
#pragma once

#include <memory>
#include <string>

#include "base/voix.h"

namespace colonnix {

class VoixEnregistree;

class VoixNavigateur final : public Voix {
public:
    VoixNavigateur();
    ~VoixNavigateur() override;

    void preparer() override;
    void dire(const std::string& texte) override;
    void taire() override;
    Silence silence() const override;

    // The page has news: it found its French voice, or the pack arrived or
    // could not be fetched. The sentence waiting for either is said now.
    void reprendre();

private:
    // Takes the pack once the page has it; false while it is on its way.
    bool prendrerecueil();
    // A new reason for silence goes to the console once, as the Linux voice
    // says its own on the terminal.
    void direraison();

    std::unique_ptr<VoixEnregistree> enregistree_;
    std::string enattente_;              // asked for before the page knew which voice it has
    Silence silence_ = Silence::aucune;  // why the recorded voice could not be made
    bool recueilpris_ = false;
    Silence dite_ = Silence::aucune;
};

}  // namespace colonnix

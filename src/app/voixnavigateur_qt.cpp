/*
 * Speaks sentences in a browser, either through the page's own voice or from a recorded pack
 * played by the page. Each sentence asks the page which it is: above 0 the page speaks, below 0
 * the pack is used, and 0 means not known yet. A sentence that comes too early is kept, and the
 * page's later call to colonnix_voix_changee has it said from the event loop.
 */
#include "app/voixnavigateur_qt.h"

#include <QTimer>

#include <cstdint>
#include <cstdio>
#include <utility>
#include <vector>

#include <emscripten.h>

#include "base/paroles.h"

#include "voice/recueil.h"
#include "voice/sortie.h"
#include "voice/voixenregistree.h"

namespace colonnix {

namespace {

// The one voice of the program, which the page's news reaches.
VoixNavigateur* lavoix = nullptr;

}  // namespace

}  // namespace colonnix

extern "C" EMSCRIPTEN_KEEPALIVE void colonnix_voix_changee() {
    // Called from the page's promises: handled as any other event.
    QTimer::singleShot(0, [] {
        // Tested when the timer fires, not when it is set: the voice may have been destroyed in
        // between.
        if (colonnix::lavoix) colonnix::lavoix->reprendre();
    });
}

// clang-format off
EM_JS(void, colonnix_voix_preparer, (), { Module.colonnixVoix.preparer(); });
EM_JS(int, colonnix_voix_propre, (), { return Module.colonnixVoix.propre(); });
EM_JS(void, colonnix_voix_dire, (const char* texte), { Module.colonnixVoix.dire(UTF8ToString(texte)); });
EM_JS(void, colonnix_voix_taire, (), { Module.colonnixVoix.taire(); });
EM_JS(int, colonnix_voix_taillerecueil, (), { return Module.colonnixVoix.taillerecueil(); });
EM_JS(void, colonnix_voix_donnerrecueil, (char* octets), { Module.colonnixVoix.donnerrecueil(octets); });
EM_JS(int, colonnix_voix_jouer, (const std::int16_t* echantillons, int n, int frequence), {
    return Module.colonnixVoix.jouer(echantillons, n, frequence);
});
EM_JS(void, colonnix_voix_arreter, (), { Module.colonnixVoix.arreter(); });
// 0 heard, 1 no sound before a gesture, 2 no sound at all
EM_JS(int, colonnix_voix_refus, (), {
    var r = Module.colonnixVoix.refus();
    return r === "geste" ? 1 : r === "son" ? 2 : 0;
});
// clang-format on

namespace colonnix {

namespace {

Silence refusdelapage() {
    switch (colonnix_voix_refus()) {
    case 1: return Silence::sansgeste;
    case 2: return Silence::sanssortie;
    default: return Silence::aucune;
    }
}

// The recorded voice's sound: one buffer a sentence, the one playing stopped
// by the next.
class SortieWebAudio final : public Sortie {
public:
    // The samples live only until this call returns, so the page cannot go on reading them from
    // this address afterwards.
    bool jouer(std::vector<std::int16_t> echantillons, int frequence) override {
        return colonnix_voix_jouer(echantillons.data(), static_cast<int>(echantillons.size()), frequence) != 0;
    }
    void arreter() override { colonnix_voix_arreter(); }
    Silence silence() const override { return refusdelapage(); }
};

}  // namespace

VoixNavigateur::VoixNavigateur() { lavoix = this; }

VoixNavigateur::~VoixNavigateur() {
    lavoix = nullptr;
    colonnix_voix_taire();
}

void VoixNavigateur::preparer() { colonnix_voix_preparer(); }

// True means the question of the pack is settled, not that there is a voice: after a failed load
// or an unreadable pack enregistree_ stays null and silence_ holds the reason. A size of 0 leaves
// everything open for a later call.
bool VoixNavigateur::prendrerecueil() {
    if (recueilpris_) return true;
    const int taille = colonnix_voix_taillerecueil();
    if (taille == 0) return false;
    // Set before the outcome is known, so a failure is final and the pack is not asked for again.
    recueilpris_ = true;
    if (taille < 0) {
        silence_ = Silence::voixpastelechargee;
        return true;
    }
    std::string octets(static_cast<std::size_t>(taille), '\0');
    colonnix_voix_donnerrecueil(octets.data());
    auto recueil = Recueil::lire(octets);
    if (!recueil) {
        silence_ = Silence::sansrecueil;
        return true;
    }
    enregistree_ = std::make_unique<VoixEnregistree>(std::make_shared<const Recueil>(std::move(*recueil)),
                                                     std::make_unique<SortieWebAudio>());
    return true;
}

void VoixNavigateur::dire(const std::string& texte) {
    // At most one sentence waits: a newer one replaces it.
    enattente_.clear();
    const int propre = colonnix_voix_propre();
    if (propre > 0) {
        if (enregistree_) enregistree_->taire();
        colonnix_voix_dire(texte.c_str());
        return;
    }
    if (propre == 0 || !prendrerecueil()) {
        enattente_ = texte;
        return;
    }
    if (enregistree_) enregistree_->dire(texte);
    direraison();
}

// A reason is told again only after a different one: A, A, B, A prints A, B, A.
void VoixNavigateur::direraison() {
    const Silence s = silence();
    if (s == Silence::aucune || s == dite_) return;
    dite_ = s;
    std::fprintf(stderr, "colonnix : %s\n", paroles::pasdevoix(s).c_str());
}

void VoixNavigateur::taire() {
    enattente_.clear();
    if (enregistree_) enregistree_->taire();
    colonnix_voix_taire();
}

Silence VoixNavigateur::silence() const {
    if (colonnix_voix_propre() > 0) return refusdelapage();
    return enregistree_ ? enregistree_->silence() : silence_;
}

void VoixNavigateur::reprendre() {
    if (enattente_.empty()) {
        // The pack is taken as it comes, so that its reason is known at once.
        if (colonnix_voix_propre() < 0 && prendrerecueil()) direraison();
        return;
    }
    // The copy is needed: dire clears enattente_ before it reads its argument, so a reference to
    // the member would arrive empty.
    dire(std::string(enattente_));
}

}  // namespace colonnix

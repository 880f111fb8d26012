// The Windows voice: the system's own French voice through SAPI where Windows
// has one (French Windows does), else the voice that comes with the program,
// voix-fr.recueil beside colonnix.exe, played through waveOut. Chosen when the
// voice is first turned on, so that a child who never turns it on loads none
// of it.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "base/voix.h"
#include "voice/sortie.h"

namespace colonnix {

// The sound card through waveOut, one buffer a sentence; a reset cuts it.
class SortieWaveOut final : public Sortie {
public:
    ~SortieWaveOut() override;
    bool jouer(std::vector<std::int16_t> echantillons, int frequence) override;
    void arreter() override;

private:
    bool ouvrir(int frequence);
    void fermer();

    void* sortie_ = nullptr;  // HWAVEOUT
    int frequence_ = 0;
    std::vector<std::int16_t> tampon_;  // what plays, kept until it is cut
    struct Entete;
    std::unique_ptr<Entete> entete_;
};

class VoixWindows final : public Voix {
public:
    enum class Moteur { aucun, sapi, enregistre };

    // dossier: where voix-fr.recueil is looked for (the program's folder).
    // sapi false: the recorded voice even where Windows has a French one.
    explicit VoixWindows(std::string dossier, bool sapi = true);
    ~VoixWindows() override;

    void preparer() override;
    void dire(const std::string& texte) override;
    void taire() override;
    Silence silence() const override;

    // The engine chosen, once the voice was first turned on.
    Moteur moteur() const { return moteur_; }

private:
    std::string dossier_;
    bool sapi_;
    Moteur moteur_ = Moteur::aucun;
    std::unique_ptr<Voix> voix_;
};

}  // namespace colonnix

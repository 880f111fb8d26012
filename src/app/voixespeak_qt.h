// The Linux voice: espeak-ng's French voice, synthesised on a thread of its
// own in short pieces and played through the PulseAudio server (PipeWire's
// too). A new sentence or a cut stops the pieces at once and drops what the
// server still holds. Without a server or a voice it stays silent and says
// why once on the terminal.
#pragma once

#include <atomic>
#include <chrono>
#include <condition_variable>
#include <cstdint>
#include <functional>
#include <memory>
#include <mutex>
#include <string>
#include <thread>

#include "base/voix.h"

namespace colonnix {

class VoixEspeak final : public Voix {
public:
    VoixEspeak();
    ~VoixEspeak() override;

    void preparer() override;
    void dire(const std::string& texte) override;
    void taire() override;

    // Called on the voice's thread when the first sound of a sentence went to
    // the server, with the server's latency still ahead of it (benchmark).
    std::function<void(std::chrono::steady_clock::time_point, std::chrono::microseconds)> premierson;

    // It found no French voice or no sound server, and said so: silent until
    // a server answers a later sentence.
    bool muette() const { return muette_.load(); }
    Silence silence() const override { return silence_.load(); }

    struct Moteur;  // espeak-ng and the sound server, on the voice's thread only

private:
    void boucle();

    std::mutex m_;
    std::condition_variable cv_;
    std::string texte_;
    std::uint64_t demande_ = 0;  // raised by every sentence and every cut
    bool prete_ = false, fin_ = false;
    std::atomic<std::uint64_t> derniere_{0};  // the request the thread must serve
    std::atomic<bool> muette_{false};
    std::atomic<Silence> silence_{Silence::aucune};
    std::unique_ptr<Moteur> moteur_;
    std::thread fil_;
};

}  // namespace colonnix

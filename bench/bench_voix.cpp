// The Linux voice: from a sentence asked for to its first sound. Through a
// PulseAudio server of the benchmark's own with a null sink: the time until
// the first non-silent sample went to the server, plus the latency the
// server reported then (what it still held ahead of that sample).
#include <benchmark/benchmark.h>

#include <chrono>
#include <condition_variable>
#include <mutex>
#include <thread>

#include "app/voixespeak_qt.h"
#include "fixtures/serveurson_qt.h"

using namespace colonnix;

namespace {

using Horloge = std::chrono::steady_clock;

void BM_PremierSon(benchmark::State& state, const char* phrase) {
    ServeurSon son;
    if (const std::string pourquoi = son.demarrer(); !pourquoi.empty()) {
        state.SkipWithError(pourquoi.c_str());
        return;
    }
    VoixEspeak voix;
    std::mutex m;
    std::condition_variable cv;
    bool entendu = false;
    Horloge::time_point quand;
    std::chrono::microseconds attente{0};
    voix.premierson = [&](Horloge::time_point t, std::chrono::microseconds l) {
        std::lock_guard<std::mutex> g(m);
        quand = t;
        attente = l;
        entendu = true;
        cv.notify_one();
    };
    voix.preparer();
    double serveur = 0;
    for (auto _ : state) {
        std::unique_lock<std::mutex> g(m);
        entendu = false;
        const Horloge::time_point debut = Horloge::now();
        voix.dire(phrase);
        if (!cv.wait_for(g, std::chrono::seconds(5), [&] { return entendu; })) {
            state.SkipWithError("no sound");
            break;
        }
        const auto duree = std::chrono::duration<double>(quand - debut) + std::chrono::duration<double>(attente);
        state.SetIterationTime(duree.count());
        serveur += std::chrono::duration<double>(attente).count();
        g.unlock();
        voix.taire();
        std::this_thread::sleep_for(std::chrono::milliseconds(100));
    }
    state.counters["latence_serveur_ms"] = benchmark::Counter(
        serveur * 1000.0 / static_cast<double>(std::max<benchmark::IterationCount>(1, state.iterations())));
}

}  // namespace

BENCHMARK_CAPTURE(BM_PremierSon, operation, "quarante-cinq plus trente-sept")
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond)
    ->Iterations(30);
BENCHMARK_CAPTURE(BM_PremierSon, message, "Ce n'est pas juste : tu peux corriger.")
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond)
    ->Iterations(30);

BENCHMARK_MAIN();

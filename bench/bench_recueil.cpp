// The recorded voice: from a sentence asked for to its samples handed to the
// sound output, with the pack this build made (the part every build shares;
// the Windows output's own time is measured under Wine by tests/voix_wine.py).
// Also the pack read from its bytes, as a program does when the voice is
// first turned on.
#include <benchmark/benchmark.h>

#include <fstream>
#include <iterator>
#include <memory>
#include <string>

#include "base/paroles.h"
#include "voice/recueil.h"
#include "voice/voixenregistree.h"

using namespace colonnix;

namespace {

std::string octets() {
    std::ifstream f(COLONNIX_RECUEIL_FICHIER, std::ios::binary);
    return {std::istreambuf_iterator<char>(f), std::istreambuf_iterator<char>()};
}

// Takes the samples and keeps them, as a real output does.
class SortieMuette final : public Sortie {
public:
    bool jouer(std::vector<std::int16_t> e, int) override {
        tenus = std::move(e);
        return true;
    }
    void arreter() override {}
    std::vector<std::int16_t> tenus;
};

void BM_JusquALaSortie(benchmark::State& state, std::string phrase) {
    std::optional<Recueil> r = Recueil::lire(octets());
    if (!r) {
        state.SkipWithError("no pack: " COLONNIX_RECUEIL_FICHIER);
        return;
    }
    auto sortie = std::make_unique<SortieMuette>();
    SortieMuette* s = sortie.get();
    VoixEnregistree voix(std::make_shared<const Recueil>(std::move(*r)), std::move(sortie));
    for (auto _ : state) {
        voix.dire(phrase);
        benchmark::DoNotOptimize(s->tenus.data());
    }
    state.counters["secondes_dites"] = static_cast<double>(s->tenus.size()) / 16000.0;
}

void BM_LirePack(benchmark::State& state) {
    const std::string o = octets();
    for (auto _ : state) benchmark::DoNotOptimize(Recueil::lire(o));
    state.counters["octets"] = static_cast<double>(o.size());
}

}  // namespace

BENCHMARK_CAPTURE(BM_JusquALaSortie, juste, std::string(paroles::juste))->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_JusquALaSortie, coupe, std::string(paroles::coupe))->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_JusquALaSortie, operation, paroles::operation({1204, 378}, true, false))
    ->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_JusquALaSortie, message,
                  paroles::message("La fiche n'a pas pu être enregistrée : le disque est plein."))
    ->Unit(benchmark::kMillisecond);
BENCHMARK(BM_LirePack)->Unit(benchmark::kMillisecond);

BENCHMARK_MAIN();

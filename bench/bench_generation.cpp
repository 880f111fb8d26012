// Cost of drawing one operation of each kind, reseeds from the clock included.
#include <benchmark/benchmark.h>

#include <chrono>
#include <string>

#include "classroom/classe.h"
#include "fixtures/bureaufactice.h"

using namespace colonnix;

namespace {

// A series of that kind started by its button, started again until its first
// operation has the rows wanted (the row draw is the clock's).
bool commencer(Exercice& ex, Ctl bouton, std::uint8_t lignes) {
    for (int essai = 0; essai < 200; ++essai) {
        ex.clic(Ctl::Button6);
        ex.clic(bouton);
        if (ex.etat().nblignes == lignes) return true;
    }
    return false;
}

void genere(benchmark::State& state, Ctl bouton, std::uint8_t lignes, Methode methode) {
    BureauFactice bureau;
    HasardHorloge hasard;
    Exercice ex(bureau, hasard);
    ex.FormCreate(MiseAEchelle::identite(), 632, 470);
    ex.FormActivate();
    Classe classe;
    classe.methode = methode;
    ex.appliquerclasse(classe);
    if (!commencer(ex, bouton, lignes)) {
        state.SkipWithError("no series with those rows");
        return;
    }
    for (auto _ : state) {
        ex.genereroperation();
        benchmark::DoNotOptimize(ex.etat().resultatattendu);
    }
    state.SetItemsProcessed(state.iterations());
}

// A one-digit series takes its pairs out of a list of 54, and redraws a second
// equal pair or zero subtrahend: each series' nine draws after its first are
// timed, the series started again by its button between them.
void genereunchiffre(benchmark::State& state) {
    BureauFactice bureau;
    HasardHorloge hasard;
    Exercice ex(bureau, hasard);
    ex.FormCreate(MiseAEchelle::identite(), 632, 470);
    ex.FormActivate();
    for (auto _ : state) {
        ex.clic(Ctl::Button6);
        ex.clic(Ctl::Button8);
        const auto debut = std::chrono::steady_clock::now();
        for (int i = 0; i < 9; ++i) {
            ex.genereroperation();
            benchmark::DoNotOptimize(ex.etat().resultatattendu);
        }
        state.SetIterationTime(std::chrono::duration<double>(std::chrono::steady_clock::now() - debut).count());
    }
    state.SetItemsProcessed(state.iterations() * 9);
}

// Each kind by its button, with the rows of its first operation.
struct Cas {
    const char* nom;
    Ctl bouton;
    std::uint8_t lignes;
    Methode methode = Methode::compensation;
};

const Cas cas[] = {
    {"deux_chiffres_sans_retenue/2_lignes", Ctl::Button2, 2},
    {"deux_chiffres_sans_retenue/3_lignes", Ctl::Button2, 3},
    {"deux_chiffres_avec_retenue/2_lignes", Ctl::Button3, 2},
    {"deux_chiffres_avec_retenue/3_lignes", Ctl::Button3, 3},
    {"grands_nombres_sans_retenue/2_lignes", Ctl::Button4, 2},
    {"grands_nombres_sans_retenue/3_lignes", Ctl::Button4, 3},  // the slowest, ~430 attempts
    {"grands_nombres_avec_retenue/2_lignes", Ctl::Button5, 2},
    {"grands_nombres_avec_retenue/3_lignes", Ctl::Button5, 3},
    {"soustraction_sans_retenue", Ctl::Button7, 2},
    {"soustraction_avec_retenue", Ctl::opsoustracretenue, 2},
    // one draw in four redrawn until a 0 lends, ~20 pairs
    {"soustraction_avec_retenue/cassage", Ctl::opsoustracretenue, 2, Methode::cassage},
};

}  // namespace

int main(int argc, char** argv) {
    for (const Cas& s : cas)
        benchmark::RegisterBenchmark((std::string("genereroperation/") + s.nom).c_str(), genere, s.bouton, s.lignes,
                                     s.methode);
    benchmark::RegisterBenchmark("genereroperation/soustraction_un_chiffre", genereunchiffre)->UseManualTime();
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}

// Cost of drawing one operation of each kind, reseeds from the clock included.
#include <benchmark/benchmark.h>

#include <string>

#include "fixtures/bureaufactice.h"

using namespace colonnix;

namespace {

void genere(benchmark::State& state, Ctl bouton, std::uint8_t lignes) {
    BureauFactice bureau;
    HasardHorloge hasard;
    Exercice ex(bureau, hasard);
    ex.FormCreate(MiseAEchelle::identite(), 632, 470);
    ex.FormActivate();
    ex.Button2Click(bouton);
    ex.e.nblignes = lignes;
    int operations = 0;
    for (auto _ : state) {
        // A one-digit series takes its pairs out of a list of 54: start a new
        // series' list every ten operations, as the series button does.
        if (bouton == Ctl::Button8 && ++operations % 10 == 0) {
            ex.Listesoustraction = Listesourcesoustraction();
            ex.e.egalitevue = 0;
            ex.e.zerovu = 0;
        }
        ex.genereroperation();
        benchmark::DoNotOptimize(ex.e.resultatattendu);
    }
    state.SetItemsProcessed(state.iterations());
}

struct Sorte {
    const char* nom;
    Ctl bouton;
    std::uint8_t lignes;
};

const Sorte sortes[] = {
    {"deux_chiffres_sans_retenue/2_lignes", Ctl::Button2, 2},
    {"deux_chiffres_sans_retenue/3_lignes", Ctl::Button2, 3},
    {"deux_chiffres_avec_retenue/2_lignes", Ctl::Button3, 2},
    {"deux_chiffres_avec_retenue/3_lignes", Ctl::Button3, 3},
    {"grands_nombres_sans_retenue/2_lignes", Ctl::Button4, 2},
    {"grands_nombres_sans_retenue/3_lignes", Ctl::Button4, 3},  // the slowest, ~430 attempts
    {"grands_nombres_avec_retenue/2_lignes", Ctl::Button5, 2},
    {"grands_nombres_avec_retenue/3_lignes", Ctl::Button5, 3},
    {"soustraction_un_chiffre", Ctl::Button8, 2},
    {"soustraction_sans_retenue", Ctl::Button7, 2},
    {"soustraction_avec_retenue", Ctl::opsoustracretenue, 2},
};

}  // namespace

int main(int argc, char** argv) {
    for (const Sorte& s : sortes)
        benchmark::RegisterBenchmark((std::string("genereroperation/") + s.nom).c_str(), genere, s.bouton,
                                     s.lignes);
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}

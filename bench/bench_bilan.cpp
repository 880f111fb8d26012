// The class summary of a whole school's year: 100,000 journal lines (500
// children, 200 sheets each, of every kind, a wrong answer in some) read
// from a journal on disk, merged, and written as bilan.html.
#include <benchmark/benchmark.h>

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <string>

#include "app/bilan_qt.h"
#include "results/bilan.h"
#include "results/journal.h"

using namespace colonnix;

namespace {

constexpr int enfants = 500, fichesparenfant = 200;

std::string journalecole() {
    std::string s = debutjournal();
    std::uint32_t hasard = 12345;
    const auto tirer = [&](std::uint32_t n) {
        hasard = hasard * 1103515245u + 12345u;
        return (hasard >> 8) % n;
    };
    for (int e = 0; e < enfants; ++e)
        for (int k = 0; k < fichesparenfant; ++k) {
            const SorteSerie& sorte = sortes()[tirer(8)];
            FicheJournal f;
            f.date = datejournal(Horodatage{2026, 9 + k / 60, 1 + (k / 3) % 28, 1, 8 + k % 8, (7 * k) % 60});
            f.prenom = "Enfant " + std::to_string(e);
            f.serie = seriepropre(sorte.legende);
            f.sorte = sorte.mot;
            int justes = 0;
            for (int i = 0; i < 10; ++i) {
                const int a = 10 + static_cast<int>(tirer(89)), b = 10 + static_cast<int>(tirer(89));
                const bool juste = tirer(4) != 0;
                justes += juste;
                f.operations.push_back((juste ? "" : "[F] ") + std::to_string(a) + "+" + std::to_string(b) + "=" +
                                       std::to_string(a + b + (juste ? 0 : 1)) +
                                       (juste ? "" : " (" + std::to_string(a + b) + ")"));
            }
            f.note = std::to_string(justes) + " / 10";
            f.justes = justes;
            f.faites = 10;
            f.fichier = f.prenom + " " + f.date + ".bmp";
            s += lignejournal(f);
        }
    return s;
}

void BM_BilanEcole(benchmark::State& state) {
    QTemporaryDir d;
    const QString journal = QDir(d.path()).filePath("journal.csv");
    {
        QFile f(journal);
        const std::string contenu = journalecole();
        if (!f.open(QIODevice::WriteOnly) || f.write(contenu.data(), static_cast<qint64>(contenu.size())) < 0) {
            state.SkipWithError("journal not written");
            return;
        }
    }
    const QString page = QDir(d.path()).filePath(QString::fromLatin1(nombilan));
    std::size_t fiches = 0, octets = 0;
    for (auto _ : state) {
        const Bilan b = lirejournaux({journal});
        const std::string html = b.html(Horodatage{2027, 6, 30, 3, 17, 0});
        if (!ecrirebilan(page, html)) state.SkipWithError("summary not written");
        fiches = b.fiches();
        octets = html.size();
    }
    state.counters["lignes"] = static_cast<double>(fiches);
    state.counters["octets_html"] = static_cast<double>(octets);
}
BENCHMARK(BM_BilanEcole)->Unit(benchmark::kMillisecond)->MinTime(2.0);

// The two halves apart: reading the lines, and writing the page of them.
void BM_LectureSeule(benchmark::State& state) {
    const std::string contenu = journalecole();
    for (auto _ : state) {
        Bilan b;
        b.ajouter("journal.csv", contenu);
        benchmark::DoNotOptimize(b.fiches());
    }
}
BENCHMARK(BM_LectureSeule)->Unit(benchmark::kMillisecond);

void BM_PageSeule(benchmark::State& state) {
    Bilan b;
    b.ajouter("journal.csv", journalecole());
    for (auto _ : state) benchmark::DoNotOptimize(b.html(Horodatage{2027, 6, 30, 3, 17, 0}).size());
}
BENCHMARK(BM_PageSeule)->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv) {
    QCoreApplication appli(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}

// Reading a big class's file at start: 40 first names and 50 teacher's series
// of ten operations (about 12 KB), from the disk and from memory.
#include <benchmark/benchmark.h>

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <string>

#include "classroom/classe.h"

using namespace colonnix;

namespace {

// Builds one class in memory, has ecrireclasse turn it into text, and times lireclasse reading
// that text back, first from a string, then through a file opened anew at each pass. Both loops
// hand their result to verifier, which expects the counts put in here.
std::string grandeclasse() {
    Classe k;
    k.nomclasse = "CE2 A et B";
    for (int e = 0; e < 40; ++e) k.prenoms.push_back("Élève " + std::to_string(e) + " Müller-Séverine");
    for (int s = 0; s < 50; ++s) {
        SerieEnseignant serie{"Semaine " + std::to_string(s) + " : retenues et emprunts", {}};
        for (int o = 0; o < 10; ++o) {
            // a is at least 100 and b at most 73, so no subtraction goes below zero: s = 2, o = 3
            // gives "207 - 31".
            const int a = 100 + 37 * s + 11 * o, b = 10 + 7 * o;
            serie.operations.push_back(std::to_string(a) + (o % 2 ? " - " : " + ") + std::to_string(b));
        }
        k.series.push_back(std::move(serie));
    }
    return ecrireclasse(k);
}

// 40 and 50 repeat the loop bounds of grandeclasse and must change with them; the operations
// inside a series are not counted.
void verifier(benchmark::State& state, const LectureClasse& l) {
    if (!l.problemes.empty() || l.classe.prenoms.size() != 40 || l.classe.series.size() != 50)
        state.SkipWithError("the class file was not read whole");
}

void BM_LectureClasse(benchmark::State& state) {
    const std::string texte = grandeclasse();
    for (auto _ : state) {
        const LectureClasse l = lireclasse(texte);
        benchmark::DoNotOptimize(l.classe.series.data());
        verifier(state, l);
    }
    state.counters["octets"] = static_cast<double>(texte.size());
}
BENCHMARK(BM_LectureClasse)->Unit(benchmark::kMicrosecond);

// As start-up will: the file opened and read whole, then read.
void BM_LectureClasseDisque(benchmark::State& state) {
    QTemporaryDir d;
    const QString chemin = QDir(d.path()).filePath(QStringLiteral("classe.colonnix"));
    {
        // The inner block ends f's life before the timing: its destructor closes the file and
        // flushes what QFile still buffers, so the loop finds the text on disk.
        QFile f(chemin);
        const std::string texte = grandeclasse();
        if (!f.open(QIODevice::WriteOnly) || f.write(texte.data(), static_cast<qint64>(texte.size())) < 0) {
            state.SkipWithError("class file not written");
            return;
        }
    }
    for (auto _ : state) {
        QFile f(chemin);
        if (!f.open(QIODevice::ReadOnly)) {
            state.SkipWithError("class file not read");
            return;
        }
        const QByteArray octets = f.readAll();
        // The view borrows the bytes of octets without copying them, so octets must outlive the
        // call.
        const LectureClasse l =
            lireclasse(std::string_view(octets.constData(), static_cast<std::size_t>(octets.size())));
        benchmark::DoNotOptimize(l.classe.series.data());
        verifier(state, l);
    }
}
BENCHMARK(BM_LectureClasseDisque)->Unit(benchmark::kMicrosecond);

}  // namespace

int main(int argc, char** argv) {
    QCoreApplication appli(argc, argv);
    // Takes the benchmark flags out of argv, so it comes before the run they set up.
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}

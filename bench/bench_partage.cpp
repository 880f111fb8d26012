// A sheet saved with its journal line into a results folder of its own, then
// into one shared with eight other programs saving too: at a pace far above a
// computer room's (each a sheet every 100 ms), and as fast as they can. Wall
// time, since the shared save spends its extra time waiting for the lock.
//
// The other programs are this one, run with --occupe FOLDER PAUSE_MS.
#include <benchmark/benchmark.h>

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QProcess>
#include <QTemporaryDir>
#include <QThread>

#include <memory>
#include <string>
#include <vector>

#include "app/partage_qt.h"
#include "results/journal.h"

using namespace colonnix;

namespace {

constexpr int autres = 8;
QString executable;

// As large as a sheet's picture: 375 x 442 pixels at 8 bits, with its colours.
QByteArray imagefiche() {
    QByteArray octets(54 + 1024 + 376 * 442, '\0');
    for (qsizetype i = 0; i < octets.size(); ++i) octets[i] = static_cast<char>(i * 131 % 251);
    return octets;
}

std::string lignefiche(const std::string& fichier) {
    FicheJournal f;
    f.date = "2026-12-21 10:25";
    f.prenom = "Léa";
    f.serie = "nombres à 2 chiffres avec retenue";
    f.note = "9 / 10";
    f.justes = 9;
    f.faites = 10;
    f.sorte = "add2r";
    for (int i = 0; i < 10; ++i) f.operations.push_back("47+38=85");
    f.fichier = fichier;
    return lignejournal(f);
}

// One sheet under a name of its own; true when it was saved.
bool enregistrer(const QString& resultats, const QString& qui, int n) {
    static const QByteArray octets = imagefiche();
    const QString nom = QStringLiteral("Léa %1 %2.bmp").arg(qui).arg(n);
    return enregistrerresultat(resultats, nom, octets, false, lignefiche(nom.toStdString())) == Enregistrement::fait;
}

void seul(benchmark::State& state) {
    QTemporaryDir racine;
    const QString resultats = racine.filePath("RESULTATS");
    QDir().mkpath(resultats);
    int n = 0;
    for (auto _ : state)
        if (!enregistrer(resultats, "seul", ++n)) state.SkipWithError("save failed");
}
BENCHMARK(seul)->UseRealTime()->Unit(benchmark::kMillisecond);

void partage(benchmark::State& state) {
    QTemporaryDir racine;
    const QString resultats = racine.filePath("RESULTATS");
    QDir().mkpath(resultats);
    std::vector<std::unique_ptr<QProcess>> occupes;
    for (int k = 0; k < autres; ++k) {
        auto p = std::make_unique<QProcess>();
        p->start(executable, {"--occupe", resultats, QString::number(state.range(0))});
        p->waitForStarted();
        occupes.push_back(std::move(p));
    }
    // Measured once they all save.
    for (const auto& p : occupes) p->waitForReadyRead(30000);
    int n = 0;
    for (auto _ : state)
        if (!enregistrer(resultats, "mesure", ++n)) state.SkipWithError("save failed");
    for (const auto& p : occupes) {
        p->kill();
        p->waitForFinished();
    }
}
BENCHMARK(partage)->Arg(100)->Arg(0)->ArgName("pause_ms")->UseRealTime()->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv) {
    QCoreApplication appli(argc, argv);
    executable = QCoreApplication::applicationFilePath();
    if (argc == 4 && std::string(argv[1]) == "--occupe") {
        const QString resultats = QString::fromLocal8Bit(argv[2]);
        const int pause = std::atoi(argv[3]);
        const QString qui = QString::number(QCoreApplication::applicationPid());
        for (int n = 1;; ++n) {
            enregistrer(resultats, qui, n);
            if (n == 1) {
                std::fputs("occupe\n", stdout);
                std::fflush(stdout);
            }
            if (pause > 0) QThread::msleep(static_cast<unsigned long>(pause));
        }
    }
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}

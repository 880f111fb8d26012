// The class summary of a whole school's year: 100,000 journal lines (500
// children, 200 sheets each, of every kind, on ten machines, a wrong answer
// in some, of several mistakes, some corrected) read from a journal on disk,
// merged, its mistakes read, and written as bilan.html and bilan.csv; then ten such
// years in one journal (a million lines), and 10,000 small journals of five
// lines each in their folders, for the cost to stay in proportion; and the
// year read against its class list.
#include <benchmark/benchmark.h>

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>

#include <string>

#include "app/bilan_qt.h"
#include "results/bilan.h"
#include "results/erreurs.h"
#include "results/journal.h"

using namespace colonnix;

namespace {

// Builds one synthetic journal in memory and times three paths over it. The first goes from a file
// on disk through parsing and HTML to a written page; the other two time the parsing alone and the
// HTML alone, so a slow total can be traced to one half. The generator runs outside the timed
// loops.
constexpr int enfants = 500, fichesparenfant = 200;

std::string journalecole(int annees = 1, int premier = 0) {
    std::string s = debutjournal();
    std::uint32_t hasard = 12345;
    const auto tirer = [&](std::uint32_t n) {
        hasard = hasard * 1103515245u + 12345u;
        return (hasard >> 8) % n;
    };
    for (int e = premier; e < premier + enfants * annees; ++e)
        for (int k = 0; k < fichesparenfant; ++k) {
            const SorteSerie& sorte = sortes()[tirer(8)];
            FicheJournal f;
            f.date = datejournal(Horodatage{2026, 9 + k / 60, 1 + (k / 3) % 28, 1, 8 + k % 8, (7 * k) % 60});
            f.prenom = "Enfant " + std::to_string(e);
            f.serie = seriepropre(sorte.legende);
            f.sorte = sorte.mot;
            int justes = 0;
            f.machine = "poste-" + std::to_string(e % 10);
            for (int i = 0; i < 10; ++i) {
                const int a = 10 + static_cast<int>(tirer(89)), b = 10 + static_cast<int>(tirer(89));
                const bool juste = tirer(4) != 0;
                justes += juste;
                const std::string pose = std::to_string(a) + "+" + std::to_string(b) + "=";
                if (juste) {
                    f.operations.push_back(pose + std::to_string(a + b));
                    continue;
                }
                // A fact, a carry left out, a column missing; or corrected, right or wrong again.
                const int s = a + b, carry = a % 10 + b % 10 >= 10 ? 10 : -10;
                const int fausses[] = {s + 1, s - carry, s / 100 * 10 + s % 10, s + 2};
                const int faux = fausses[tirer(4)], cas = static_cast<int>(tirer(3));
                const std::string faute = "[F] " + pose + std::to_string(faux) + " (" + std::to_string(s) + ")";
                f.operations.push_back(cas == 0   ? faute
                                       : cas == 1 ? "[C] " + pose + std::to_string(s) + " (d'abord " +
                                                        std::to_string(s - carry) + ")"
                                                  : "[C] " + faute + " (d'abord " + std::to_string(s + 1) + ")");
            }
            f.note = std::to_string(justes) + " / 10";
            f.justes = justes;
            f.faites = 10;
            f.fichier = f.prenom + " " + f.date + ".bmp";
            s += lignejournal(f);
        }
    return s;
}

bool ecrire(const QString& chemin, const std::string& contenu) {
    QFile f(chemin);
    return f.open(QIODevice::WriteOnly) &&
           f.write(contenu.data(), static_cast<qint64>(contenu.size())) == static_cast<qint64>(contenu.size());
}

// Journals written into d: one of the given years, or many small ones.
QStringList preparer(const QTemporaryDir& d, int annees, int petits) {
    if (petits == 0) {
        const QString journal = QDir(d.path()).filePath("journal.csv");
        return ecrire(journal, journalecole(annees)) ? QStringList{journal} : QStringList{};
    }
    // Five lines each, each journal a child of its own machine.
    const std::string tout = journalecole();
    const std::string tete = debutjournal();
    std::size_t debut = tete.size();
    for (int i = 0; i < petits; ++i) {
        std::size_t fin = debut;
        for (int l = 0; l < 5; ++l) fin = tout.find('\n', fin) + 1;
        const QString dossier = QDir(d.path()).filePath(QStringLiteral("postes/%1/RESULTATS").arg(i));
        if (!QDir().mkpath(dossier) || !ecrire(dossier + "/journal.csv", tete + tout.substr(debut, fin - debut)))
            return {};
        debut = fin;
    }
    return {QDir(d.path()).filePath("postes")};
}

void BM_BilanEcole(benchmark::State& state) {
    QTemporaryDir d;
    const QStringList sources = preparer(d, static_cast<int>(state.range(0)), static_cast<int>(state.range(1)));
    if (sources.isEmpty()) {
        state.SkipWithError("journals not written");
        return;
    }
    const QString page = QDir(d.path()).filePath(QString::fromLatin1(nombilan));
    std::size_t fiches = 0, octets = 0, tableau = 0;
    for (auto _ : state) {
        const Bilan b = lirejournaux(sources);
        if (!ecrirebilan(page, b, Horodatage{2027, 6, 30, 3, 17, 0}) || !ecriretableau(tableaude(page), b))
            state.SkipWithError("summary not written");
        fiches = b.fiches();
        octets = static_cast<std::size_t>(QFileInfo(page).size());
        tableau = static_cast<std::size_t>(QFileInfo(tableaude(page)).size());
    }
    state.counters["lignes"] = static_cast<double>(fiches);
    state.counters["octets_html"] = static_cast<double>(octets);
    state.counters["octets_csv"] = static_cast<double>(tableau);
}
// {years in one journal, small journals}
BENCHMARK(BM_BilanEcole)->Unit(benchmark::kMillisecond)->MinTime(2.0)->Args({1, 0});
BENCHMARK(BM_BilanEcole)->Unit(benchmark::kMillisecond)->Iterations(3)->Args({10, 0})->Args({0, 10000});

// The same year read against its class: the 500 children listed as a
// teacher types them (in lower case, so that each name of the journals is
// matched through the list), found beside the journal.
void BM_BilanEcoleClasse(benchmark::State& state) {
    QTemporaryDir d;
    QStringList sources = preparer(d, 1, 0);
    std::string classe = "classe = CE1 B\n[prénoms]\n";
    for (int e = 0; e < enfants; ++e) classe += "enfant " + std::to_string(e) + "\n";
    if (sources.isEmpty() || !ecrire(QDir(d.path()).filePath("classe.colonnix"), classe)) {
        state.SkipWithError("journal or class file not written");
        return;
    }
    const QString page = QDir(d.path()).filePath(QString::fromLatin1(nombilan));
    std::size_t fiches = 0;
    for (auto _ : state) {
        const Bilan b = lirejournaux(sources);
        if (b.fichierclasse().empty() || !ecrirebilan(page, b, Horodatage{2027, 6, 30, 3, 17, 0}))
            state.SkipWithError("class not read or summary not written");
        fiches = b.fiches();
    }
    state.counters["lignes"] = static_cast<double>(fiches);
}
BENCHMARK(BM_BilanEcoleClasse)->Unit(benchmark::kMillisecond)->MinTime(2.0);

// Lines of the first journals, each of a series' name of its own (a
// spreadsheet's column pasted over the series'): the cost per line stays
// the same however many names.
void BM_SeriesNombreuses(benchmark::State& state) {
    std::string contenu =
        "Date et heure;Prénom;Série;Note;Fiche;Opération 1;Opération 2;Opération 3;Opération 4;Opération 5;"
        "Opération 6;Opération 7;Opération 8;Opération 9;Opération 10\r\n";
    for (std::int64_t i = 0; i < state.range(0); ++i)
        contenu += "2026-12-21 10:25;Enfant " + std::to_string(i % enfants) + ";série " + std::to_string(i) +
                   ";1 / 2;x.bmp;;;;;;;;;;\r\n";
    for (auto _ : state) {
        Bilan b;
        b.ajouter("journal.csv", contenu);
        benchmark::DoNotOptimize(b.fiches());
    }
    state.SetItemsProcessed(state.iterations() * state.range(0));
}
BENCHMARK(BM_SeriesNombreuses)->Unit(benchmark::kMillisecond)->Arg(10000)->Arg(100000)->Arg(300000);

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
    // Filled once before the loop, which leaves only the page building timed.
    b.ajouter("journal.csv", journalecole());
    for (auto _ : state) benchmark::DoNotOptimize(b.html(Horodatage{2027, 6, 30, 3, 17, 0}).size());
}
BENCHMARK(BM_PageSeule)->Unit(benchmark::kMillisecond);

void BM_TableauSeul(benchmark::State& state) {
    Bilan b;
    b.ajouter("journal.csv", journalecole());
    for (auto _ : state) benchmark::DoNotOptimize(b.tableau().size());
}
BENCHMARK(BM_TableauSeul)->Unit(benchmark::kMillisecond);

// What reading one wrong answer costs, by what it shows: a carry left out
// (two readings), a fact (the second pass), a subtraction's two readings,
// nothing that fits (both passes and the column test, to the end).
void BM_LireErreur(benchmark::State& state) {
    struct Cas {
        std::vector<long> termes;
        bool soustraction;
        long reponse;
    };
    const Cas cas[] = {{{456, 378}, false, 724}, {{27, 15}, false, 43}, {{52, 27}, true, 35}, {{38, 47}, false, 715}};
    const Cas& c = cas[state.range(0)];
    for (auto _ : state)
        benchmark::DoNotOptimize(lireerreur(c.termes, c.soustraction, Methode::compensation, c.reponse));
}
BENCHMARK(BM_LireErreur)->DenseRange(0, 3);

}  // namespace

int main(int argc, char** argv) {
    QCoreApplication appli(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}

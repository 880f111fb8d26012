// The main window at the full-screen scale of a 1920 x 1080 screen, on Qt's
// offscreen platform: one key press until the board is drawn again, one check
// with its thumbnail, one save of the results sheet.
//
// Events go the way the desktop's go: key and mouse events are sent to the
// widget that would receive them, so the application's event filter routes
// them to the exercise, and each measure ends with the window's pending
// drawing done (repaint paints every dirty region at once, then flushes).
#include <benchmark/benchmark.h>

#include <QApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QTemporaryDir>

#include <memory>
#include <string>

#ifdef Q_OS_UNIX
#include <unistd.h>
#endif

#include "app/classe_qt.h"
#include "app/dossier_qt.h"
#include "app/tform1_qt.h"

using namespace colonnix;

namespace {

// Counts the paint events a widget gets: proof that the board was drawn.
class Peintures : public QObject {
public:
    int n = 0;

protected:
    bool eventFilter(QObject*, QEvent* e) override {
        if (e->type() == QEvent::Paint) ++n;
        return false;
    }
};

// The window fitted to a 1920 x 1080 screen at 96 dpi, shown and active, in a
// program folder of its own made as start-up makes it.
struct Fenetre {
    QTemporaryDir dossier;
    std::unique_ptr<TForm1> f;
    std::string erreur;

    Fenetre() {
        if (!dossier.isValid()) {
            erreur = "no temporary folder";
            return;
        }
        preparerdossier(dossier.path());
        f = std::make_unique<TForm1>(dossier.path(), QSize(1920, 1080), 96);
        f->show();
        f->activateWindow();
        QElapsedTimer t;
        t.start();
        while (!f->isActiveWindow() && t.elapsed() < 5000) QCoreApplication::processEvents(QEventLoop::AllEvents, 50);
        QCoreApplication::processEvents();
        if (!f->isActiveWindow() || f->exercice().etat().gogo != 1) erreur = "the window did not become active";
        else if (f->size() != QSize(1920, 1080)) erreur = "the window is not 1920 x 1080";
    }
    ~Fenetre() {
        f.reset();
        QCoreApplication::processEvents();
    }

    Exercice& ex() { return f->exercice(); }
    QWidget* panneau() { return f->widget("Panel1"); }
    QRect plateau() { return f->widgetde(Cel::fondop)->geometry(); }

    // Where the keyboard sends keys: the focused widget, or the window.
    QWidget* focalise() {
        QWidget* c = QApplication::focusWidget();
        return c ? c : f.get();
    }
    // One stroke of a key, press and release, with the key code a main-row key
    // of an X11 keyboard reports.
    void touche(int cle, quint32 scancode, const QString& texte) {
        QKeyEvent appui(QEvent::KeyPress, cle, Qt::NoModifier, scancode, 0, 0, texte);
        QApplication::sendEvent(focalise(), &appui);
        QKeyEvent relache(QEvent::KeyRelease, cle, Qt::NoModifier, scancode, 0, 0, texte);
        QApplication::sendEvent(focalise(), &relache);
    }
    void chiffre(int d) {
        touche(Qt::Key_0 + d, d == 0 ? 19u : static_cast<quint32>(9 + d), QString::number(d));
    }
    void retour() { touche(Qt::Key_Backspace, 22, QStringLiteral("\b")); }
    // A left click in the middle of a control, as the mouse gives it.
    void clic(Ctl c) {
        QWidget* w = f->widgetde(c);
        const QPointF milieu = QRectF(w->rect()).center();
        const QPointF global = w->mapToGlobal(milieu);
        QMouseEvent appui(QEvent::MouseButtonPress, milieu, global, Qt::LeftButton, Qt::LeftButton, Qt::NoModifier);
        QApplication::sendEvent(w, &appui);
        QMouseEvent relache(QEvent::MouseButtonRelease, milieu, global, Qt::LeftButton, Qt::NoButton,
                            Qt::NoModifier);
        QApplication::sendEvent(w, &relache);
    }
    // The board drawn again, at once rather than at the next pass of the event
    // loop: the repaint paints every region of the window the event left dirty
    // (and what of the board is not covered by opaque cells), then flushes.
    void dessinerplateau() { panneau()->repaint(plateau()); }

    // A series of two-digit additions without carry started by its button.
    bool commencerserie() {
        clic(Ctl::Button2);
        f->repaint();
        return ex().etat().depop == 1 && ex().etat().nbop == 0;
    }
    // The expected result typed from its units up (no carry to type).
    void taperresultat() {
        const std::string r = std::to_string(ex().etat().resultatattendu);
        for (auto it = r.rbegin(); it != r.rend(); ++it) chiffre(*it - '0');
    }
};

// One key stroke until the board is drawn again. The board stays the same from
// one iteration to the next: a digit typed into the empty units cell, then
// taken back by Backspace outside the timing.
void touche_chiffre(benchmark::State& state) {
    Fenetre b;
    if (!b.erreur.empty() || !b.commencerserie()) {
        state.SkipWithError(b.erreur.empty() ? "the series did not start" : b.erreur.c_str());
        return;
    }
    b.chiffre(5);
    const bool tape = b.ex().cel(Cel::ut).texte == "5";
    b.retour();
    if (!tape || !b.ex().cel(Cel::ut).texte.empty()) {
        state.SkipWithError("the digit key did not reach the board");
        return;
    }
    b.f->repaint();
    // The units cell is opaque: a repaint of the board redraws it only when the
    // key changed it, so its paint events tell that the key was drawn.
    Peintures peintures;
    b.f->widgetde(Cel::ut)->installEventFilter(&peintures);
    for (auto _ : state) {
        b.chiffre(5);
        b.dessinerplateau();
        state.PauseTiming();
        b.retour();
        b.dessinerplateau();
        state.ResumeTiming();
    }
    if (!b.ex().cel(Cel::ut).texte.empty()) state.SkipWithError("the board did not come back to its state");
    else if (peintures.n < 2 * static_cast<int>(state.iterations()))
        state.SkipWithError("the units cell was not drawn again after each key");
}

// Backspace taking back the digit typed, until the board is drawn again.
void touche_retour(benchmark::State& state) {
    Fenetre b;
    if (!b.erreur.empty() || !b.commencerserie()) {
        state.SkipWithError(b.erreur.empty() ? "the series did not start" : b.erreur.c_str());
        return;
    }
    b.f->repaint();
    Peintures peintures;
    b.f->widgetde(Cel::ut)->installEventFilter(&peintures);
    for (auto _ : state) {
        state.PauseTiming();
        b.chiffre(5);
        b.dessinerplateau();
        state.ResumeTiming();
        b.retour();
        b.dessinerplateau();
    }
    if (!b.ex().cel(Cel::ut).texte.empty()) state.SkipWithError("Backspace did not empty the units cell");
    else if (peintures.n < 2 * static_cast<int>(state.iterations()))
        state.SkipWithError("the units cell was not drawn again after each key");
}

// A click on "vérifier" with a right answer on the board: the check, its
// repaint, the thumbnail grabbed from the widgets, the strip picture read from
// its file, the log line, and the board drawn again. Laying out the next
// operation (">", or a new series after the tenth) and typing its answer are
// outside the timing.
void verification(benchmark::State& state) {
    Fenetre b;
    if (!b.erreur.empty() || !b.commencerserie()) {
        state.SkipWithError(b.erreur.empty() ? "the series did not start" : b.erreur.c_str());
        return;
    }
    long verifiees = 0;
    for (auto _ : state) {
        state.PauseTiming();
        Exercice& ex = b.ex();
        if (ex.etat().nbop >= 10 || ex.etat().depop == 0) b.clic(Ctl::Button2);
        else if (ex.montre(Ctl::Button1)) b.clic(Ctl::Button1);
        b.taperresultat();
        const int avant = ex.etat().nbop;
        if (!ex.montre(Ctl::verif)) {
            state.SkipWithError("no \"vérifier\" after the answer");
            break;
        }
        b.f->repaint();
        state.ResumeTiming();

        b.clic(Ctl::verif);
        b.dessinerplateau();

        state.PauseTiming();
        if (ex.etat().nbop != avant + 1 || b.f->vignette(avant).isNull()) {
            state.SkipWithError("the check did not count or made no thumbnail");
            break;
        }
        ++verifiees;
        state.ResumeTiming();
    }
    state.counters["verifications"] = static_cast<double>(verifiees);
}

// The sheet of a whole series (ten thumbnails), open; false when it is not.
bool fichecomplete(Fenetre& b) {
    Exercice& ex = b.ex();
    for (int i = 0; i < 10; ++i) {
        if (ex.montre(Ctl::Button1)) b.clic(Ctl::Button1);
        b.taperresultat();
        b.clic(Ctl::verif);
    }
    b.clic(Ctl::Image13);
    b.f->repaint();
    return ex.etat().nbop == 10 && ex.montre(Ctl::Panelimpression) && !b.f->vignette(9).isNull();
}

// The window with the sheet of a whole series open, or the benchmark skipped.
bool ficheprete(Fenetre& b, benchmark::State& state) {
    if (!b.erreur.empty() || !b.commencerserie()) {
        state.SkipWithError(b.erreur.empty() ? "the series did not start" : b.erreur.c_str());
        return false;
    }
    if (!fichecomplete(b)) {
        state.SkipWithError("no sheet of a whole series to save");
        return false;
    }
    return true;
}

// A click on "enregistrer" on the sheet of a whole series, until the 8-bit
// BMP is written into RESULTATS. The same file is replaced at each save, as a
// second save of the same sheet does; the class journal takes the sheet once.
void enregistrement(benchmark::State& state) {
    Fenetre b;
    if (!ficheprete(b, state)) return;
    const QDir resultats(dossierresultats(b.dossier.path()));
    for (auto _ : state) {
        b.clic(Ctl::Btenregistrerresultat);
    }
    const QFileInfoList fichiers = resultats.entryInfoList({"*.bmp"}, QDir::Files);
    if (fichiers.size() != 1 || fichiers.first().size() < 1078) {
        state.SkipWithError("the sheet was not saved into RESULTATS");
        return;
    }
    state.counters["octets"] = static_cast<double>(fichiers.first().size());
}

// The same under a new first name each time: a new file, and a line appended
// to the class journal and flushed to the disk. The journal holds
// state.range(0) lines before the first save.
void enregistrement_journal(benchmark::State& state) {
    Fenetre b;
    if (!ficheprete(b, state)) return;
    const QString journal = QDir(dossierresultats(b.dossier.path())).filePath("journal.csv");
    const auto avant = static_cast<int>(state.range(0));
    {
        QFile f(journal);
        if (!f.open(QIODevice::WriteOnly)) {
            state.SkipWithError("the journal cannot be made");
            return;
        }
        f.write("\xEF\xBB\xBF" "Date et heure;Prénom;Série;Note;Fiche;Opération 1;Opération 2;Opération 3;"
                "Opération 4;Opération 5;Opération 6;Opération 7;Opération 8;Opération 9;Opération 10\r\n");
        const QByteArray ligne = "2026-12-21 14:05;Léa;nombres à  2 chiffres sans retenue;8 / 10;"
                                 "Léa lundi 21 décembre 2026  14 h 05.bmp;     47+25=72;[F] 35+12=48;;;;;;;;\r\n";
        QByteArray bloc;
        for (int i = 0; i < 1000; ++i) bloc += ligne;
        for (int i = 0; i < avant / 1000; ++i) f.write(bloc);
        for (int i = 0; i < avant % 1000; ++i) f.write(ligne);
    }
    int n = avant;
    for (auto _ : state) {
        state.PauseTiming();
        // a new first name, given as the child gives it
        b.clic(Ctl::Image28);
        b.ex().textemodifie(Ctl::Editidentification, "élève " + std::to_string(++n));
        b.clic(Ctl::btokidentification);
        state.ResumeTiming();
        b.clic(Ctl::Btenregistrerresultat);
    }
    QFile f(journal);
    if (!f.open(QIODevice::ReadOnly) || f.readAll().count('\n') != n + 1) {
        state.SkipWithError("the journal did not get one line per save");
        return;
    }
}

// A new sheet under a new first name each time, as in enregistrement_journal,
// into a RESULTATS that already holds state.range(0) sheets of earlier
// series: a class's year fills it.
void enregistrement_dossier(benchmark::State& state) {
    Fenetre b;
    if (!ficheprete(b, state)) return;
    const QDir resultats(dossierresultats(b.dossier.path()));
    const auto avant = static_cast<int>(state.range(0));
    {
        QFile modele(QDir(b.dossier.path()).filePath(QStringLiteral("VIDE.ICO")));
        const QByteArray octets = modele.open(QIODevice::ReadOnly) ? modele.readAll() : QByteArray("x");
        for (int i = 0; i < avant; ++i) {
            QFile f(resultats.filePath(QStringLiteral("élève %1 lundi 21 décembre 2026  14 h 05.bmp").arg(i)));
            if (!f.open(QIODevice::WriteOnly) || f.write(octets) != octets.size()) {
                state.SkipWithError("the earlier sheets cannot be made");
                return;
            }
        }
    }
#ifdef Q_OS_UNIX
    // Long on the disk, as a year's sheets are: their writing is not the save's.
    ::sync();
#endif
    int n = 0;
    for (auto _ : state) {
        state.PauseTiming();
        b.clic(Ctl::Image28);
        b.ex().textemodifie(Ctl::Editidentification, "Zoé " + std::to_string(++n));
        b.clic(Ctl::btokidentification);
        state.ResumeTiming();
        b.clic(Ctl::Btenregistrerresultat);
    }
    if (resultats.entryList({"*.bmp"}, QDir::Files).size() != avant + n) {
        state.SkipWithError("a save did not make its sheet");
        return;
    }
}

// What a class file of 40 first names and 50 teacher's series of ten
// operations adds to the start: found and read from the disk, handed to the
// window, its 50 buttons made, and the window drawn again.
void classe_au_demarrage(benchmark::State& state) {
    QTemporaryDir dossier;
    {
        QFile f(QDir(dossier.path()).filePath("classe.colonnix"));
        if (!f.open(QIODevice::WriteOnly)) {
            state.SkipWithError("no class file");
            return;
        }
        std::string t = "version = 1\nclasse = CE1 B\nsortes = add2 add2r sub1 subr perso\n\n[prénoms]\n";
        for (int n = 1; n <= 40; ++n) t += "Enfant " + std::to_string(n) + "\n";
        for (int s = 1; s <= 50; ++s) {
            t += "\n[série Série " + std::to_string(s) + " : retenues et emprunts]\n";
            for (int k = 0; k < 10; ++k)
                t += k % 2 ? std::to_string(10 + s + k) + " + " + std::to_string(20 + k) + "\n"
                           : std::to_string(90 + k) + " - " + std::to_string(10 + s % 9) + "\n";
        }
        f.write(t.data(), static_cast<qint64>(t.size()));
    }
    DossiersClasse dossiers;
    dossiers.programme = dossier.path().toStdString();
    for (auto _ : state) {
        state.PauseTiming();
        auto b = std::make_unique<Fenetre>();
        if (!b->erreur.empty()) {
            state.SkipWithError(b->erreur.c_str());
            return;
        }
        state.ResumeTiming();
        b->f->appliquerclasse(chargerclasse(dossiers));
        b->f->repaint();
        state.PauseTiming();
        if (b->f->boutonsenseignant().size() != 50) {
            state.SkipWithError("the 50 series have no buttons");
            return;
        }
        b.reset();
        state.ResumeTiming();
    }
}

void reglages(benchmark::internal::Benchmark* b) {
    b->Unit(benchmark::kMillisecond)->Repetitions(5)->ReportAggregatesOnly(true)->UseRealTime();
}

}  // namespace

BENCHMARK(touche_chiffre)->Apply(reglages);
BENCHMARK(touche_retour)->Apply(reglages);
BENCHMARK(verification)->Apply(reglages);
BENCHMARK(enregistrement)->Apply(reglages);
BENCHMARK(enregistrement_journal)->Apply(reglages)->Arg(0)->Arg(10000)->Arg(100000)->Arg(1000000);
BENCHMARK(enregistrement_dossier)->Apply(reglages)->Arg(16)->Arg(1000)->Arg(10000);
BENCHMARK(classe_au_demarrage)->Apply(reglages);

int main(int argc, char** argv) {
    // Drawn offscreen unless the caller chose a platform.
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    int qargc = 1;
    QApplication appli(qargc, argv);
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}

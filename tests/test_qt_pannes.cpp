// Faults met on a real machine, with the real main window on Qt's offscreen
// platform and the real program started as a process: a program folder that
// cannot be written, RESULTATS removed or blocked while the program runs,
// mark pictures deleted or damaged between two checks, the lock of a killed
// instance, no printer, first names that look like paths. Whatever happens,
// nothing crashes, nothing is written outside the program's folder, nothing
// saved before is lost and no busy cursor is left behind.
//
// Every case works in a private tree: the program folder lies two levels
// inside a temporary folder, and that whole temporary folder is listed before
// and after, so a write beside the program folder or a name climbing out of
// RESULTATS shows as a difference.

#include "app/dossier_qt.h"
#include "app/tform1_qt.h"
#include "fixtures/appli_qt.h"
#include "fixtures/disque.h"
#include "fixtures/fichiers_qt.h"
#include "widgets/boitemessage_qt.h"

#include <QAbstractButton>
#include <QBuffer>
#include <QClipboard>
#include <QCryptographicHash>
#include <QCursor>
#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QFileInfo>
#include <QGuiApplication>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QPrinterInfo>
#include <QProcess>
#include <QScopeGuard>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTimer>

#include <atomic>
#include <cstdio>
#include <chrono>
#include <functional>
#include <map>
#include <memory>
#include <random>
#include <string>
#include <thread>

#ifdef Q_OS_WIN
#include <windows.h>
#else
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>
#endif

// Paths and messages as text in failure reports.
void PrintTo(const QString& s, std::ostream* os) { *os << '"' << s.toStdString() << '"'; }

using namespace colonnix;

namespace {

// No print server can be reached from this executable, so "imprimer" meets a
// machine without a printer even where printers are installed, and nothing is
// ever sent to a real one. Set before the print plugin first asks.
[[maybe_unused]] const bool sansserveurimpression = [] {
    qputenv("CUPS_SERVER", "/nonexistent/colonnix-essai/cups.sock");
    qunsetenv("PRINTER");
    qunsetenv("LPDEST");
    return true;
}();

// ---------------------------------------------------------------- listing a tree

struct Entree {
    char sorte = '?';  // 'd' folder, 'f' regular file, 'a' anything else (pipe, link...)
    QByteArray empreinte;
    bool operator==(const Entree&) const = default;
};
using Arbre = std::map<QString, Entree>;

// Every entry below racine, with the contents of the regular files. Nothing
// but regular files is opened: a named pipe would block the reader.
Arbre lister(const QString& racine) {
    Arbre a;
    const QDir base(racine);
    QDirIterator it(racine, QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot,
                    QDirIterator::Subdirectories);
    while (it.hasNext()) {
        const QString chemin = it.next();
        const QFileInfo i = it.fileInfo();
        Entree e;
        if (i.isSymLink()) {
            e.sorte = 'a';
        } else if (i.isDir()) {
            e.sorte = 'd';
        } else if (i.isFile()) {
            e.sorte = 'f';
            QFile f(chemin);
            e.empreinte = f.open(QIODevice::ReadOnly) ? QCryptographicHash::hash(f.readAll(), QCryptographicHash::Sha1)
                                                      : QByteArray("illisible");
        } else {
            e.sorte = 'a';
        }
        a[base.relativeFilePath(chemin)] = e;
    }
    return a;
}

// What changed: "+path" new, "-path" gone, "~path" changed, in path order.
QStringList ecarts(const Arbre& avant, const Arbre& apres) {
    QStringList r;
    for (const auto& [chemin, e] : avant) {
        auto it = apres.find(chemin);
        if (it == apres.end()) r << "-" + chemin;
        else if (!(it->second == e)) r << "~" + chemin;
    }
    for (const auto& [chemin, e] : apres)
        if (!avant.count(chemin)) r << "+" + chemin;
    r.sort();
    return r;
}

using essai::ecrire;
using essai::lire;

// ---------------------------------------------------------------- pictures

bool videtransparente(const QImage& image) {
    if (image.size() != QSize(32, 32)) return false;
    const QImage i = image.convertToFormat(QImage::Format_ARGB32);
    for (int y = 0; y < 32; ++y)
        for (int x = 0; x < 32; ++x)
            if (qAlpha(i.pixel(x, y)) != 0) return false;
    return true;
}

QImage argb(const QImage& image) { return image.convertToFormat(QImage::Format_ARGB32); }

QByteArray icone(QColor couleur) {
    QImage i(32, 32, QImage::Format_ARGB32);
    i.fill(couleur);
    QByteArray octets;
    QBuffer tampon(&octets);
    tampon.open(QIODevice::WriteOnly);
    i.save(&tampon, "ICO");
    return octets;
}

quint32 crc32(const QByteArray& octets) {
    quint32 crc = 0xFFFFFFFFu;
    for (const char c : octets) {
        crc ^= static_cast<quint8>(c);
        for (int k = 0; k < 8; ++k) crc = (crc >> 1) ^ (0xEDB88320u & (0u - (crc & 1u)));
    }
    return ~crc;
}

void grandboutiste(QByteArray& o, quint32 v) {
    for (int k = 3; k >= 0; --k) o.append(static_cast<char>((v >> (8 * k)) & 0xFF));
}

// A well-formed PNG header announcing 60000 x 60000 pixels, with no pixels.
QByteArray pngdemesure() {
    QByteArray entete("IHDR");
    grandboutiste(entete, 60000);
    grandboutiste(entete, 60000);
    entete.append("\x08\x06\x00\x00\x00", 5);
    QByteArray png("\x89PNG\r\n\x1a\n", 8);
    grandboutiste(png, 13);
    png += entete;
    grandboutiste(png, crc32(entete));
    png += QByteArray("\0\0\0\x10IDAT", 8) + QByteArray(20, '\x5a');
    return png;
}

// An icon directory followed by noise.
QByteArray bruit() {
    std::mt19937 g(7);
    QByteArray o("\0\0\1\0\1\0", 6);
    for (int i = 0; i < 760; ++i) o.append(static_cast<char>(g() & 0xFF));
    return o;
}

// ---------------------------------------------------------------- the window

class Pannes : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(racine.isValid());
        programme = racine.filePath("ecole/programme");
        ASSERT_TRUE(QDir().mkpath(programme + "/RESULTATS"));
        // Installed with a picture of its own; a sheet saved long ago.
        ecrire(programme + "/JUST1.ICO", icone(Qt::blue));
        ecrire(programme + "/RESULTATS/ancienne.bmp", "BM ancienne");
        // The user's data folder, should the program need it, lies in the tree too.
        xdg_ = qgetenv("XDG_DATA_HOME");
        qputenv("XDG_DATA_HOME", racine.filePath("donnees").toUtf8());
        // Information boxes are answered with OK, as a child would, and
        // their texts kept for the test to check.
        QObject::connect(&guetteur, &QTimer::timeout, [this] {
            auto* boite = qobject_cast<BoiteMessage*>(QApplication::activeModalWidget());
            if (!boite || !boite->isVisible()) return;
            boites << boite->texte();
            QTest::mouseClick(boite->bouton(), Qt::LeftButton);
        });
        guetteur.start(10);
#ifdef Q_OS_WIN
        ASSERT_TRUE(QDir(utilisateur()).removeRecursively());
#endif
    }
    void TearDown() override {
        guetteur.stop();
        EXPECT_EQ(boites, QStringList{}) << "information boxes the test did not expect";
        f.reset();
        QFile::setPermissions(programme, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
        if (xdg_.isNull()) qunsetenv("XDG_DATA_HOME");
        else qputenv("XDG_DATA_HOME", xdg_);
#ifdef Q_OS_WIN
        QDir(utilisateur()).removeRecursively();
#endif
        EXPECT_EQ(QGuiApplication::overrideCursor(), nullptr) << "a busy cursor was left";
        while (QGuiApplication::overrideCursor()) QGuiApplication::restoreOverrideCursor();
    }

    void ouvrir(const QString& dossier) {
        preparerdossier(dossier);
        f = std::make_unique<TForm1>(dossier, QSize(1366, 768), 96);
        ASSERT_TRUE(essai::montreractive(f.get()));
    }
    Exercice& ex() { return f->exercice(); }
    QWidget* w(const char* nom) {
        QWidget* c = f->widget(nom);
        EXPECT_NE(c, nullptr) << nom;
        return c;
    }
    QString texte(const char* nom) {
        auto* l = qobject_cast<QLabel*>(w(nom));
        return l ? l->text() : QString();
    }
    void cliquer(const char* nom) {
        QWidget* c = w(nom);
        ASSERT_TRUE(c && c->isVisible()) << nom;
        QTest::mouseClick(c, Qt::LeftButton);
    }
    QWidget* focalise() {
        QWidget* c = QApplication::focusWidget();
        return c ? c : f.get();
    }
    void touche(Qt::Key k, Qt::KeyboardModifiers m = Qt::NoModifier) { QTest::keyClick(focalise(), k, m); }

    // Types the answer from its units up and has it checked with Enter; a
    // wrong answer has its units digit one higher.
    void repondre(bool juste) {
        std::string r = std::to_string(ex().etat().resultatattendu);
        if (!juste) r.back() = r.back() == '9' ? '0' : static_cast<char>(r.back() + 1);
        const int avant = ex().etat().nbop;
        for (auto it = r.rbegin(); it != r.rend(); ++it) touche(static_cast<Qt::Key>(Qt::Key_0 + (*it - '0')));
        ASSERT_TRUE(w("verif")->isVisible()) << r;
        touche(Qt::Key_Return);
        ASSERT_EQ(ex().etat().nbop, avant + 1);
    }
    // A click on ">" (Enter would correct a wrong answer): the next
    // operation is on the board, its answer still to type.
    void suivant() {
        cliquer("Button1");
        ASSERT_FALSE(w("Button1")->isVisible()) << "no next operation";
        ASSERT_TRUE(ex().vide(Cel::ut)) << "no next operation";
        ASSERT_EQ(ex().etat().suite, 0) << "no next operation";
    }
    // The name panel used as a child uses it; the line keeps garde, when
    // given, of what was typed or pasted.
    void nommer(const QString& prenom, bool coller, const QString& garde = {}) {
        cliquer("Image28");
        auto* ligne = qobject_cast<QLineEdit*>(w("Editidentification"));
        ASSERT_EQ(QApplication::focusWidget(), ligne);
        if (coller) {
            QGuiApplication::clipboard()->setText(prenom);
            touche(Qt::Key_V, Qt::ControlModifier);
        } else {
            QTest::keyClicks(ligne, prenom);
        }
        ASSERT_EQ(ligne->text(), garde.isNull() ? prenom : garde);
        cliquer("btokidentification");
        ASSERT_FALSE(w("Panelidentification")->isVisible());
    }
    // Opens the sheet unless it is open, then clicks "enregistrer"; returns
    // what changed in the whole tree but the class journal, whose change goes
    // into journal. The journal changes only with a sheet saved, and is never
    // taken away.
    QStringList enregistrer() {
        if (!w("Panelimpression")->isVisible()) QTest::mouseClick(w("Image13"), Qt::LeftButton);
        EXPECT_TRUE(w("Panelimpression")->isVisible());
        const Arbre avant = arbre();
        QTest::mouseClick(w("Btenregistrerresultat"), Qt::LeftButton);
        EXPECT_EQ(QGuiApplication::overrideCursor(), nullptr);
        EXPECT_TRUE(w("Panelimpression")->isVisible()) << "saving leaves the sheet open";
        QStringList e = ecarts(avant, arbre());
        journal.clear();
        for (auto it = e.begin(); it != e.end();) {
            if (it->endsWith("/RESULTATS/journal.csv")) {
                journal = *it;
                it = e.erase(it);
            } else {
                ++it;
            }
        }
        EXPECT_FALSE(journal.startsWith("-")) << journal.toStdString();
        bool fiche = false;
        for (const QString& c : e) fiche = fiche || (c.endsWith(".bmp") && !c.startsWith("-"));
        if (!fiche) {
            EXPECT_EQ(journal, "") << "the journal changed without a sheet saved";
        }
        return e;
    }
    QString journal;  // "+path" or "~path" when the last save changed the journal
    // The saved sheet, as Qt reads it: 8 bits, the sheet down to its buttons.
    void verifierbmp(const QString& chemin) {
        const QByteArray octets = lire(chemin);
        ASSERT_GT(octets.size(), 54) << chemin.toStdString();
        EXPECT_EQ(octets.left(2), "BM");
        EXPECT_EQ(static_cast<unsigned char>(octets[28]), 8);
        EXPECT_EQ(QImage::fromData(octets).size(), QSize(w("Panelimpression")->width() - 2, w("btannul")->y() - 2));
    }
#ifdef Q_OS_WIN
    // XDG_DATA_HOME does not move the user's folder on Windows: this test
    // program's own folder there is emptied around each case, and seen in the
    // tree under the name it has elsewhere.
    static QString utilisateur() { return QStandardPaths::writableLocation(QStandardPaths::AppDataLocation); }
    static QString nomutilisateur() { return "donnees/" + QFileInfo(utilisateur()).fileName(); }
#endif
    // The whole private tree, the user's data folder with it.
    Arbre arbre() {
        Arbre a = lister(racine.path());
#ifdef Q_OS_WIN
        if (QFileInfo(utilisateur()).isDir()) a[nomutilisateur()] = Entree{'d', {}};
        for (const auto& [chemin, e] : lister(utilisateur())) a[nomutilisateur() + "/" + chemin] = e;
#endif
        return a;
    }
    // Names in the tree, and back.
    QString relatif(const QString& chemin) {
#ifdef Q_OS_WIN
        const QString u = utilisateur();
        if (chemin == u || chemin.startsWith(u + "/")) return nomutilisateur() + chemin.mid(u.size());
#endif
        return QDir(racine.path()).relativeFilePath(chemin);
    }
    QString absolu(const QString& nom) {
#ifdef Q_OS_WIN
        const QString n = nomutilisateur();
        if (nom == n || nom.startsWith(n + "/")) return utilisateur() + nom.mid(n.size());
#endif
        return racine.filePath(nom);
    }
    // The texts of the information boxes shown since the last call.
    QStringList vues() {
        const QStringList r = boites;
        boites.clear();
        return r;
    }

    void verifierrepli(const QString& candidat);

    QTemporaryDir racine;
    QString programme;
    std::unique_ptr<TForm1> f;
    QByteArray xdg_;
    QTimer guetteur;
    QStringList boites;
};

const QString pleinmessage = "La fiche n'a pas pu être enregistrée : le disque est plein.";
const QString protegemessage = "La fiche n'a pas pu être enregistrée : on ne peut pas écrire dans le dossier RESULTATS.";
const QString absentmessage =
    "La fiche n'a pas pu être enregistrée : le dossier RESULTATS n'existe pas et ne peut pas être créé.";

// ---------------------------------------------------------------- program folder that cannot be written

// What the program entry does with a candidate folder it cannot write: the
// user's own data folder serves for the pictures, the strip and the saves,
// and nothing beside the program changes.
void Pannes::verifierrepli(const QString& candidat) {
    const QString repli = QStandardPaths::writableLocation(QStandardPaths::AppDataLocation);
    ASSERT_TRUE(relatif(repli).startsWith("donnees/")) << repli.toStdString();
    const Arbre avant = arbre();

    const QString dossier = dossierprogrammepour(candidat);
    EXPECT_EQ(dossier, repli);
    ouvrir(dossier);
    for (const char* n : {"JUST1.ICO", "FAUX1.ICO", "VIDE.ICO"})
        EXPECT_TRUE(QFileInfo(repli + "/" + n).isFile()) << n;
    EXPECT_TRUE(QFileInfo(repli + "/RESULTATS").isDir());

    // The strip reads the user's folder: the built-in face, not the blue one
    // beside the program.
    cliquer("Button2");
    repondre(true);
    EXPECT_EQ(argb(f->marque(0)), argb(QImage(":/pictures/just1.ico")));
    const QStringList enregistre = enregistrer();
    ASSERT_EQ(enregistre.size(), 1) << enregistre.join(' ').toStdString();
    EXPECT_TRUE(enregistre[0].startsWith("+" + relatif(repli) + "/RESULTATS/")) << enregistre[0].toStdString();
    verifierbmp(absolu(enregistre[0].mid(1)));

    for (const QString& e : ecarts(avant, arbre()))
        EXPECT_TRUE(e.startsWith("+donnees")) << e.toStdString();
    EXPECT_EQ(lire(programme + "/RESULTATS/ancienne.bmp"), "BM ancienne");
    EXPECT_EQ(lire(programme + "/JUST1.ICO"), icone(Qt::blue));
}

TEST_F(Pannes, ProgramFolderUnderARegularFileTheUsersFolderServes) {
    // Nothing can be made under a regular file, whoever runs the program.
    ecrire(racine.filePath("ecole/fichier"), "un fichier, pas un dossier");
    verifierrepli(racine.filePath("ecole/fichier/programme"));
    EXPECT_EQ(lire(racine.filePath("ecole/fichier")), "un fichier, pas un dossier");
}

TEST_F(Pannes, ReadOnlyProgramFolderTheUsersFolderServes) {
    ASSERT_TRUE(QFile::setPermissions(programme, QFile::ReadOwner | QFile::ExeOwner | QFile::ReadGroup |
                                                     QFile::ExeGroup | QFile::ReadOther | QFile::ExeOther));
    {
        QFile essai(programme + "/essai");
        if (essai.open(QIODevice::WriteOnly)) {
            essai.remove();
            GTEST_SKIP() << "this user writes into read-only folders (root): see the regular-file case";
        }
    }
    verifierrepli(programme);
}

// ---------------------------------------------------------------- RESULTATS while the program runs

TEST_F(Pannes, ResultatsRemovedOrBlockedWhileTheProgramRuns) {
    ouvrir(programme);
    const QString resultats = programme + "/RESULTATS";
    nommer("Léa", true);
    cliquer("Button2");
    repondre(true);
    const QString attendu = "+" + relatif(resultats) + "/Léa " + f->windowTitle() + ".bmp";
    EXPECT_EQ(enregistrer(), QStringList{attendu});

    // Removed: the next save makes it again and writes the sheet.
    ASSERT_TRUE(QDir(resultats).removeRecursively());
    EXPECT_EQ(enregistrer(), (QStringList{"+" + relatif(resultats), attendu}));
    verifierbmp(attendu.mid(1).prepend(racine.path() + "/"));

    EXPECT_EQ(vues(), QStringList{});

    // A file where the folder should be: nothing is written anywhere, the
    // file stays, and the child is told.
    const QByteArray sien("un fichier de l'utilisateur");
    ASSERT_TRUE(QDir(resultats).removeRecursively());
    ecrire(resultats, sien);
    EXPECT_EQ(enregistrer(), QStringList{});
    EXPECT_EQ(lire(resultats), sien);
    EXPECT_EQ(vues(), QStringList{absentmessage});
    ASSERT_TRUE(QFile::remove(resultats));

#ifdef Q_OS_UNIX
    // A dangling link where the folder should be: nothing is made at its target.
    ASSERT_TRUE(QFile::link(racine.filePath("ailleurs/RESULTATS"), resultats));
    ASSERT_TRUE(QDir().mkpath(racine.filePath("ailleurs")));
    EXPECT_EQ(enregistrer(), QStringList{});
    EXPECT_TRUE(QFileInfo(resultats).isSymLink());
    EXPECT_EQ(vues(), QStringList{absentmessage});
    ASSERT_TRUE(QFile::remove(resultats));
#endif

    // A folder where the sheet's file should be: it is in the way, so the
    // sheet takes the next name.
    const QString numero = "+" + relatif(resultats) + "/Léa " + f->windowTitle() + " (2).bmp";
    ASSERT_TRUE(QDir().mkpath(resultats + "/Léa " + f->windowTitle() + ".bmp/dedans"));
    EXPECT_EQ(enregistrer(), QStringList{numero});
    EXPECT_EQ(vues(), QStringList{});
    ASSERT_TRUE(QDir(resultats).removeRecursively());

    // The program went on all along: the series continues and saves again,
    // under the name it took last.
    suivant();
    repondre(false);
    EXPECT_EQ(ex().etat().nbop, 2);
    EXPECT_EQ(enregistrer(), (QStringList{"+" + relatif(resultats), numero}));
    EXPECT_EQ(vues(), QStringList{});
}

// ---------------------------------------------------------------- full disk, read-only folders

TEST_F(Pannes, AFullDiskNeverCutsASheetAndSaysSo) {
    const QString disque = racine.filePath("disque");
    essai::Montage montage(essai::Montage::tmpfs, disque, 2 * 1024 * 1024);
    if (!montage.pret()) GTEST_SKIP() << montage.raison();
    ouvrir(disque);
    nommer("Léa", true);
    cliquer("Button2");
    repondre(true);
    const QString fiche = disque + "/RESULTATS/Léa " + f->windowTitle() + ".bmp";
    EXPECT_EQ(enregistrer(), QStringList{"+" + relatif(fiche)});
    const QByteArray bonne = lire(fiche);
    ASSERT_GT(bonne.size(), 300 * 1000);

    // The disk fills up: less room left than a sheet takes.
    ASSERT_TRUE(essai::remplir(disque + "/plein", 100 * 1024));
    suivant();
    repondre(false);
    EXPECT_EQ(enregistrer(), QStringList{}) << "the good sheet was replaced";
    EXPECT_EQ(lire(fiche), bonne);
    EXPECT_EQ(vues(), QStringList{pleinmessage});

    // Another series on the full disk: nothing at all under its name.
    cliquer("Button6");
    cliquer("Button2");
    repondre(true);
    EXPECT_EQ(enregistrer(), QStringList{});
    EXPECT_EQ(vues(), QStringList{pleinmessage});

    // Room made again: its sheet is saved whole, beside the first one.
    ASSERT_TRUE(QFile::remove(disque + "/plein"));
    const QStringList e = enregistrer();
    ASSERT_EQ(e.size(), 1) << e.join(' ').toStdString();
    verifierbmp(racine.filePath(e[0].mid(1)));
    EXPECT_EQ(lire(fiche), bonne);
    EXPECT_EQ(vues(), QStringList{});
}

TEST_F(Pannes, AReadOnlyResultatsIsToldAndKeepsItsSheets) {
    ouvrir(programme);
    const QString resultats = programme + "/RESULTATS";
    cliquer("Button2");
    repondre(true);
    ASSERT_EQ(enregistrer().size(), 1);
    std::unique_ptr<essai::Montage> montage;
    {
        QFile::setPermissions(resultats, QFile::ReadOwner | QFile::ExeOwner);
        QFile essai(resultats + "/essai");
        if (essai.open(QIODevice::WriteOnly)) {
            // root writes into read-only folders: the folder made read-only by a mount
            essai.remove();
            QFile::setPermissions(resultats, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
            montage = std::make_unique<essai::Montage>(essai::Montage::lectureseule, resultats);
            if (!montage->pret()) GTEST_SKIP() << montage->raison();
        }
    }
    auto rendre = qScopeGuard([&] {
        montage.reset();
        QFile::setPermissions(resultats, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    });
    // Saved again, and a new series: neither its own file nor a new one can be written.
    suivant();
    repondre(false);
    EXPECT_EQ(enregistrer(), QStringList{});
    cliquer("Button6");
    cliquer("Button2");
    repondre(true);
    EXPECT_EQ(enregistrer(), QStringList{});
    EXPECT_EQ(vues(), (QStringList{protegemessage, protegemessage}));
    EXPECT_EQ(lire(resultats + "/ancienne.bmp"), "BM ancienne");
}

TEST_F(Pannes, ProgramFolderAndHomeBothUnwritableEverySaveIsTold) {
#ifdef Q_OS_WIN
    GTEST_SKIP() << "the user's folder cannot be moved under a file on Windows";
#endif
    // Nothing can be made under a regular file, whoever runs the program.
    ecrire(racine.filePath("maison"), "un fichier");
    qputenv("XDG_DATA_HOME", racine.filePath("maison/donnees").toUtf8());
    ecrire(racine.filePath("ecole/fichier"), "un fichier");
    const QString dossier = dossierprogrammepour(racine.filePath("ecole/fichier/programme"));
    EXPECT_TRUE(dossier.startsWith(racine.filePath("maison/"))) << dossier.toStdString();
    const Arbre avant = arbre();
    ouvrir(dossier);
    cliquer("Button2");
    repondre(true);
    EXPECT_EQ(enregistrer(), QStringList{});
    EXPECT_EQ(vues(), QStringList{absentmessage});
    // and the series goes on
    suivant();
    repondre(true);
    EXPECT_EQ(ecarts(avant, arbre()), QStringList{});
}

// ---------------------------------------------------------------- names already taken

TEST_F(Pannes, ASheetNeverTakesAnotherSeriesFileNorGoesThroughALink) {
    ouvrir(programme);
    const QString resultats = programme + "/RESULTATS";
    nommer("Léa", true);
    cliquer("Button2");
    repondre(true);
    const QString nom = resultats + "/Léa " + f->windowTitle();
    // A sheet of another series started in the same minute, saved before.
    ecrire(nom + ".bmp", "BM d'une autre série");
    const QString attendu = "+" + relatif(nom) + " (2).bmp";
    EXPECT_EQ(enregistrer(), QStringList{attendu});
    verifierbmp(nom + " (2).bmp");
    suivant();
    repondre(false);
    EXPECT_EQ(enregistrer(), QStringList{"~" + attendu.mid(1)}) << "its own file is replaced";
    EXPECT_EQ(lire(nom + ".bmp"), "BM d'une autre série");

#ifdef Q_OS_UNIX
    // Links under the names it would take, one to a file outside RESULTATS,
    // one dangling: neither is written through, nor replaced.
    ecrire(racine.filePath("dehors.bmp"), "hors de RESULTATS");
    ASSERT_TRUE(QFile::remove(nom + " (2).bmp"));
    ASSERT_TRUE(QFile::link(racine.filePath("dehors.bmp"), nom + " (2).bmp"));
    ASSERT_TRUE(QFile::link(racine.filePath("nulle-part.bmp"), nom + " (3).bmp"));
    EXPECT_EQ(enregistrer(), QStringList{"+" + relatif(nom) + " (4).bmp"});
    EXPECT_EQ(lire(racine.filePath("dehors.bmp")), "hors de RESULTATS");
    EXPECT_FALSE(QFileInfo::exists(racine.filePath("nulle-part.bmp")));
    EXPECT_TRUE(QFileInfo(nom + " (2).bmp").isSymLink());
    EXPECT_TRUE(QFileInfo(nom + " (3).bmp").isSymLink());
#endif

    // A new series in the same minute never takes the files of this one.
    cliquer("Button6");
    cliquer("Button2");
    repondre(true);
    const QString nouveau = resultats + "/Léa " + f->windowTitle();
    const QStringList e = enregistrer();
    ASSERT_EQ(e.size(), 1) << e.join(' ').toStdString();
    if (nouveau == nom) {
#ifdef Q_OS_UNIX
        EXPECT_EQ(e[0], "+" + relatif(nom) + " (5).bmp");
#else
        EXPECT_EQ(e[0], "+" + relatif(nom) + " (3).bmp");
#endif
    } else {
        EXPECT_EQ(e[0], "+" + relatif(nouveau) + ".bmp") << "the minute changed meanwhile";
    }
#ifdef Q_OS_UNIX
    EXPECT_EQ(lire(racine.filePath("dehors.bmp")), "hors de RESULTATS");
#endif
    EXPECT_EQ(vues(), QStringList{});
}

// ---------------------------------------------------------------- mark pictures while the program runs

TEST_F(Pannes, MarkPicturesDeletedOrDamagedBetweenChecks) {
    ouvrir(programme);
    const QImage visagejuste = argb(QImage(programme + "/JUST1.ICO"));
    const QImage visagefaux = argb(QImage(programme + "/FAUX1.ICO"));
    ASSERT_FALSE(videtransparente(visagejuste));
    ASSERT_FALSE(videtransparente(visagefaux));
    const QString juste = programme + "/JUST1.ICO", faux = programme + "/FAUX1.ICO";
    auto oter = [](const QString& p) {
        if (QFileInfo(p).isDir()) QDir(p).removeRecursively();
        else QFile::remove(p);
    };
    const QImage vert = argb(QImage::fromData(icone(Qt::green)));

#ifdef Q_OS_WIN
    // Windows has no named pipe in a folder. Its like: a picture that another
    // program holds open without sharing, which cannot be read meanwhile.
    const char* const piege = "JUST1.ICO held open by another program";
    HANDLE tenu = INVALID_HANDLE_VALUE;
    auto veiller = [&](const QString& p) {
        ecrire(p, icone(Qt::green));
        tenu = ::CreateFileW(reinterpret_cast<LPCWSTR>(QDir::toNativeSeparators(p).utf16()), GENERIC_READ, 0, nullptr,
                             OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr);
        ASSERT_NE(tenu, INVALID_HANDLE_VALUE);
    };
    auto finirveille = [&] {
        if (tenu != INVALID_HANDLE_VALUE) ::CloseHandle(tenu);
        tenu = INVALID_HANDLE_VALUE;
    };
#else
    // The named pipe: a program that opened it would wait for a writer
    // forever. This watcher writes to it when someone reads, which frees the
    // reader and tells the test.
    const char* const piege = "JUST1.ICO replaced by a named pipe";
    std::atomic<bool> veille{false}, ouvert{false};
    std::thread veilleur;
    auto veiller = [&](const QString& p) {
        ASSERT_EQ(::mkfifo(QFile::encodeName(p).constData(), 0600), 0);
        veille = true;
        veilleur = std::thread([&, chemin = QFile::encodeName(p)] {
            while (veille) {
                const int fd = ::open(chemin.constData(), O_WRONLY | O_NONBLOCK);
                if (fd >= 0) {
                    ouvert = true;
                    ::close(fd);
                }
                std::this_thread::sleep_for(std::chrono::milliseconds(20));
            }
        });
    };
    auto finirveille = [&] {
        veille = false;
        if (veilleur.joinable()) veilleur.join();
    };
#endif
    auto arret = qScopeGuard(finirveille);  // also when a step fails

    struct Etape {
        const char* quoi;
        std::function<void()> abimer;  // done before the check
        bool reponsejuste;
        QImage attendue;  // null: the empty picture
    };
    const Etape etapes[] = {
        {"pictures as found at start", [] {}, true, visagejuste},
        {"JUST1.ICO deleted", [&] { QFile::remove(juste); }, true, {}},
        {"FAUX1.ICO emptied", [&] { ecrire(faux, {}); }, false, {}},
        {"JUST1.ICO replaced by noise", [&] { ecrire(juste, bruit()); }, true, {}},
        {"FAUX1.ICO cut in the middle", [&] { ecrire(faux, lire(":/pictures/faux1.ico").left(400)); }, false, {}},
        {"JUST1.ICO replaced by a folder",
         [&] {
             oter(juste);
             QDir().mkpath(juste + "/dedans");
         },
         true, {}},
        {"JUST1.ICO announcing a picture too big to hold",
         [&] {
             oter(juste);
             ecrire(juste, pngdemesure());
         },
         true, {}},
        {piege,
         [&] {
             oter(juste);
             veiller(juste);
         },
         true, {}},
        {"a picture of one's own as just1.ico, in lower case",
         [&] {
             finirveille();
             oter(juste);
             ecrire(programme + "/just1.ico", icone(Qt::green));
         },
         true, vert},
        {"FAUX1.ICO put back", [&] { ecrire(faux, lire(":/pictures/faux1.ico")); }, false, visagefaux},
    };

    cliquer("Button2");
    int bons = 0;
    for (int i = 0; i < 10; ++i) {
        const Etape& etape = etapes[i];
        SCOPED_TRACE(etape.quoi);
        if (i > 0) {
            ASSERT_NO_FATAL_FAILURE(suivant());
        }
        ASSERT_NO_FATAL_FAILURE(etape.abimer());
        // After the damage the program writes nothing: deleted pictures come back at the next start only.
        const Arbre avant = arbre();
        ASSERT_NO_FATAL_FAILURE(repondre(etape.reponsejuste));
        bons += etape.reponsejuste;
        EXPECT_EQ(ecarts(avant, arbre()), QStringList{});
        EXPECT_EQ(QGuiApplication::overrideCursor(), nullptr);

        const QImage montree = f->marque(i);
        if (etape.attendue.isNull()) {
            EXPECT_TRUE(videtransparente(montree)) << montree.width();
        } else {
            EXPECT_EQ(argb(montree), etape.attendue);
        }
        // the check went to its end: the log line, the score, the thumbnail
        EXPECT_EQ(ex().etat().nbop, i + 1);
        ASSERT_EQ(qobject_cast<QListWidget*>(w("listeoperations"))->count(), i + 1);
        EXPECT_EQ(qobject_cast<QListWidget*>(w("listeoperations"))->item(i)->text().startsWith("[F] "),
                  !etape.reponsejuste);
        EXPECT_EQ(texte("Labelnote"), QString("%1 / %2").arg(bons).arg(i + 1));
        EXPECT_FALSE(f->vignette(i).isNull());
        // earlier places keep the picture they got
        EXPECT_EQ(argb(f->marque(0)), visagejuste);
    }
    finirveille();
#ifndef Q_OS_WIN
    EXPECT_FALSE(ouvert) << "the named pipe was opened as a picture";
#endif
    EXPECT_EQ(ex().etat().nbop, 10);
    EXPECT_FALSE(w("Button1")->isVisible()) << "the series is over";
    EXPECT_EQ(ex().etat().choixserie, 1);

    // The empty picture damaged, then the cancel bar blanks the strip.
    ecrire(programme + "/VIDE.ICO", bruit());
    const Arbre avant = arbre();
    cliquer("Button6");
    EXPECT_EQ(ecarts(avant, arbre()), QStringList{});
    for (int i = 0; i < 10; ++i) EXPECT_TRUE(videtransparente(f->marque(i))) << i;
    EXPECT_EQ(ex().etat().nbop, 0);
    EXPECT_EQ(qobject_cast<QListWidget*>(w("listeoperations"))->count(), 0);

    // And a new series runs as usual.
    cliquer("Button2");
    repondre(true);
    EXPECT_EQ(argb(f->marque(0)), vert);
}

// ---------------------------------------------------------------- no printer

TEST_F(Pannes, NoPrinterSaysSoLeavesTheSheetOpenAndGivesTheCursorBack) {
    if (!QPrinterInfo::availablePrinters().isEmpty())
        GTEST_SKIP() << "a printer is reachable even without a print server: not printing on it";
    ouvrir(programme);
    cliquer("Button2");
    repondre(true);
    cliquer("Image13");
    ASSERT_TRUE(w("Panelimpression")->isVisible());

    // The information box is read, with the cursor it is shown with, and
    // closed with its OK button as the child would.
    struct Boite {
        QString titre, texte;
        bool occupe = false;
    };
    std::vector<Boite> boites;
    guetteur.stop();  // this test reads its boxes itself
    QTimer lecteur;
    QObject::connect(&lecteur, &QTimer::timeout, [&] {
        if (auto* boite = qobject_cast<BoiteMessage*>(QApplication::activeModalWidget())) {
            const QCursor* c = QGuiApplication::overrideCursor();
            boites.push_back({boite->windowTitle(), boite->texte(), c && c->shape() == Qt::WaitCursor});
            QTest::mouseClick(boite->bouton(), Qt::LeftButton);
        }
    });
    lecteur.start(10);

    // A cursor someone else set stays the one shown: the busy cursor comes and goes.
    QGuiApplication::setOverrideCursor(Qt::CrossCursor);
    const Arbre avant = arbre();
    cliquer("btimprimer");
    ASSERT_NE(QGuiApplication::overrideCursor(), nullptr);
    EXPECT_EQ(QGuiApplication::overrideCursor()->shape(), Qt::CrossCursor);
    QGuiApplication::restoreOverrideCursor();
    EXPECT_EQ(QGuiApplication::overrideCursor(), nullptr);

    ASSERT_EQ(boites.size(), 1u);
    EXPECT_EQ(boites[0].texte, QString::fromUtf8("Aucune imprimante n'est installée sur cet ordinateur."));
    EXPECT_EQ(boites[0].titre, "Colonnix 4");  // as the refusals of an own operation
    EXPECT_FALSE(boites[0].occupe) << "the busy cursor ends before the message";
    EXPECT_EQ(ecarts(avant, arbre()), QStringList{});
    EXPECT_TRUE(w("Panelimpression")->isVisible()) << "nothing was printed: the sheet stays";
    EXPECT_EQ(ex().etat().modeenregistrer, 0);
    EXPECT_FALSE(f->imageresultat().isNull()) << "the sheet is captured before printing";

    // Printing again by the keyboard says it again; then the sheet closes and
    // the series goes on. The desktop gives the window back its activation
    // when the box closes; the offscreen platform needs telling.
    ASSERT_TRUE(essai::montreractive(f.get()));
    ex().focus() = Ctl::btimprimer;  // as Tab would put it
    f->rafraichir();
    ASSERT_EQ(QApplication::focusWidget(), w("btimprimer"));
    touche(Qt::Key_Space);  // Enter would go to ">", shown since the check
    EXPECT_EQ(boites.size(), 2u);
    EXPECT_TRUE(w("Panelimpression")->isVisible());
    EXPECT_EQ(QGuiApplication::overrideCursor(), nullptr);
    cliquer("btannul");
    suivant();
    repondre(true);
    EXPECT_EQ(ex().etat().nbop, 2);
}

// ---------------------------------------------------------------- first names

TEST_F(Pannes, FirstNamesLikePathsOrVeryLongAreSavedInsideResultats) {
    ouvrir(programme);
    const QString resultats = relatif(programme + "/RESULTATS");
    ecrire(programme + "/RESULTATS/fiche d'hier.bmp", "BM d'hier");

    QString long1000;
    for (int i = 0; i < 1000; ++i) long1000 += QChar(u'a' + i % 26);
    struct Cas {
        QString prenom;
        bool coller;  // pasted: accents and control characters come no other way here
        QString garde = {};  // what the line keeps, when not all of it
    };
    const Cas cas[] = {
        {"Léa", true},
        {long1000, false},
        {"../../x", false},
        {"a/b", false},
        {"..\\c", false},
        {"..", false},
        {QString::fromUtf8("Zo\x01\xc3\xa9\x1b"), true, QString::fromUtf8("Zo\xc3\xa9")},
    };
    cliquer("Button2");
    repondre(false);
    for (const Cas& c : cas) {
        SCOPED_TRACE(c.prenom.left(20).toStdString());
        nommer(c.prenom, c.coller, c.garde);
        const QString prenom = c.garde.isNull() ? c.prenom : c.garde;
        EXPECT_EQ(texte("Labelprenom"), prenom);
        cliquer("Image13");
        EXPECT_EQ(texte("Labelprenom"), prenom) << "the sheet shows the name as typed";

        // One new file, right inside RESULTATS; everything saved before keeps its bytes.
        const QStringList e = enregistrer();
        ASSERT_EQ(e.size(), 1) << e.join(' ').toStdString();
        ASSERT_TRUE(e[0].startsWith("+" + resultats + "/"));
        const QString nom = e[0].mid(resultats.size() + 2);
        EXPECT_FALSE(nom.contains('/'));
        EXPECT_LE(nom.toUtf8().size(), 255);
        // the caption that tells the series apart is kept, the name is cut instead
        EXPECT_TRUE(nom.endsWith(" " + f->windowTitle() + ".bmp")) << nom.toStdString();
        verifierbmp(programme + "/RESULTATS/" + nom);
        EXPECT_EQ(QGuiApplication::overrideCursor(), nullptr);
        cliquer("btannul");
    }
    EXPECT_EQ(lire(programme + "/RESULTATS/fiche d'hier.bmp"), "BM d'hier");
    EXPECT_EQ(lire(programme + "/RESULTATS/ancienne.bmp"), "BM ancienne");
}

TEST_F(Pannes, AVeryLongNameKeepsOneFilePerSeriesAndStillReplacesItsOwn) {
    ouvrir(programme);
    QString prenom;
    for (int i = 0; i < 1000; ++i) prenom += QChar(u'a' + i % 26);
    nommer(prenom, false);
    // Saved before any series, under the window's first caption...
    const QStringList premier = enregistrer();
    ASSERT_EQ(premier.size(), 1) << premier.join(' ').toStdString();
    ASSERT_TRUE(premier[0].startsWith("+"));
    const QString fichier1 = racine.filePath(premier[0].mid(1));
    const QByteArray octets1 = lire(fichier1);

    // ...then in a series, under its date and time: a second file.
    cliquer("Button2");
    ASSERT_NE(f->windowTitle(), "Colonnix 4- - opérations posées");
    repondre(true);
    const QStringList second = enregistrer();
    ASSERT_EQ(second.size(), 1) << second.join(' ').toStdString();
    EXPECT_TRUE(second[0].startsWith("+")) << "the first sheet was replaced: " << second[0].toStdString();

    // Saved again after one more check: the same file, now with two boards.
    suivant();
    repondre(false);
    const QStringList troisieme = enregistrer();
    EXPECT_EQ(troisieme, QStringList{"~" + second[0].mid(1)}) << "the newer sheet was not saved";
    verifierbmp(racine.filePath(second[0].mid(1)));
    EXPECT_EQ(lire(fichier1), octets1);
}

}  // namespace

// ---------------------------------------------------------------- the lock of a killed program

namespace {

// How long a start may take is the machine's: a loaded one, or Wine, takes
// many seconds. The waits end on what the program does, and only this bound,
// far beyond any start, or CTest's own timeout, ends them otherwise.
constexpr int sanslimite = 600000;

class Programme {
public:
    Programme(const QString& binaire, const QProcessEnvironment& env) {
        p_.setProgram(binaire);
        p_.setProcessEnvironment(env);
        p_.setStandardOutputFile(QProcess::nullDevice());
        p_.setStandardErrorFile(QProcess::nullDevice());
        p_.start();
    }
    ~Programme() {
        if (p_.state() != QProcess::NotRunning) {
            p_.kill();
            p_.waitForFinished(sanslimite);
        }
    }
    QProcess& p() { return p_; }

private:
    QProcess p_;
};

// The process id written in a lock file, 0 when there is none.
qint64 proprietaire(const QString& verrou) {
    const QList<QByteArray> lignes = lire(verrou).split('\n');
    return lignes.isEmpty() ? 0 : lignes.first().toLongLong();
}

}  // namespace

TEST(VerrouProgramme, TheLockOfAKilledProgramIsTakenByTheNextStart) {
#ifdef Q_OS_WIN
    const QString nomprogramme = QStringLiteral("colonnix.exe");
#else
    const QString nomprogramme = QStringLiteral("colonnix");
#endif
    const QString construit = QCoreApplication::applicationDirPath() + "/" + nomprogramme;
    if (!QFileInfo(construit).isExecutable()) GTEST_SKIP() << "the program is not built beside the tests";
    QTemporaryDir racine;
    ASSERT_TRUE(racine.isValid());
    // A copy of the program in a folder of its own: that is its program folder.
    const QString programme = racine.filePath("ecole/programme");
    ASSERT_TRUE(QDir().mkpath(programme + "/RESULTATS"));
    const QString binaire = programme + "/" + nomprogramme;
    ASSERT_TRUE(QFile::copy(construit, binaire));
    ecrire(programme + "/JUST1.ICO", icone(Qt::blue));
    ecrire(programme + "/RESULTATS/Léa lundi 21 décembre 2026  10 h 25.bmp", "BM de Léa");
    const QString run = racine.filePath("run");
    ASSERT_TRUE(QDir().mkpath(run));
    ASSERT_TRUE(QFile::setPermissions(run, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner));
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert("QT_QPA_PLATFORM", "offscreen");
    env.insert("XDG_RUNTIME_DIR", run);
    env.insert("HOME", racine.filePath("maison"));
    env.insert("XDG_DATA_HOME", racine.filePath("maison/donnees"));
    env.insert("XDG_CONFIG_HOME", racine.filePath("maison/config"));
    env.insert("XDG_CACHE_HOME", racine.filePath("maison/cache"));
    env.insert("TMPDIR", racine.filePath("maison/tmp"));
#ifdef Q_OS_WIN
    // There the lock lies in the user's temporary folder, named after the user.
    env.insert("TMP", run);
    env.insert("TEMP", run);
    const QString verrou = run + "/colonni001-" + qEnvironmentVariable("USERNAME") + ".lock";
#else
    const QString verrou = run + "/colonni001.lock";
#endif
    const Arbre avant = lister(racine.path());

    auto premier = std::make_unique<Programme>(binaire, env);
    ASSERT_TRUE(premier->p().waitForStarted(sanslimite));
    const qint64 pid1 = premier->p().processId();
    ASSERT_TRUE(QTest::qWaitFor([&] { return proprietaire(verrou) == pid1 && QFileInfo::exists(programme + "/VIDE.ICO"); },
                                sanslimite));

    // A second start while it runs: refused, silently.
    {
        Programme second(binaire, env);
        ASSERT_TRUE(second.p().waitForFinished(sanslimite));
        EXPECT_EQ(second.p().exitStatus(), QProcess::NormalExit);
        EXPECT_EQ(second.p().exitCode(), 0);
    }
    EXPECT_EQ(premier->p().state(), QProcess::Running);

    // Killed without a chance to clean up: its lock file stays behind.
    premier->p().kill();
    ASSERT_TRUE(premier->p().waitForFinished(sanslimite));
    EXPECT_EQ(premier->p().exitStatus(), QProcess::CrashExit);
    EXPECT_EQ(proprietaire(verrou), pid1);

    // The next start takes the lock over and runs, and itself refuses a further start.
    // It is past the lock once it has written the picture taken away here:
    // its process id alone cannot tell, as Windows gives a dead process's
    // id to the next one.
    ASSERT_TRUE(QFile::remove(programme + "/VIDE.ICO"));
    Programme suivant(binaire, env);
    ASSERT_TRUE(suivant.p().waitForStarted(sanslimite));
    const qint64 pid2 = suivant.p().processId();
    EXPECT_TRUE(QTest::qWaitFor(
        [&] { return QFileInfo::exists(programme + "/VIDE.ICO") || suivant.p().state() != QProcess::Running; },
        sanslimite));
    EXPECT_EQ(proprietaire(verrou), pid2);
    ASSERT_EQ(suivant.p().state(), QProcess::Running);
    {
        Programme encore(binaire, env);
        ASSERT_TRUE(encore.p().waitForFinished(sanslimite));
        EXPECT_EQ(encore.p().exitCode(), 0);
    }
    EXPECT_EQ(suivant.p().state(), QProcess::Running);
    suivant.p().kill();
    suivant.p().waitForFinished(sanslimite);

    // Written: the two missing pictures beside the program, the lock, the
    // toolkit's caches in the home folder. The picture of one's own and the
    // saved sheet are as they were; no user data folder was used.
    for (const QString& e : ecarts(avant, lister(racine.path()))) {
        const bool permis = e == "+ecole/programme/FAUX1.ICO" || e == "+ecole/programme/VIDE.ICO" ||
                            e.startsWith("+run/") ||
                            (e.startsWith("+maison") && !e.startsWith("+maison/donnees"));
        EXPECT_TRUE(permis) << e.toStdString();
    }
    EXPECT_EQ(lire(programme + "/JUST1.ICO"), icone(Qt::blue));
    EXPECT_EQ(lire(programme + "/RESULTATS/Léa lundi 21 décembre 2026  10 h 25.bmp"), "BM de Léa");
}

TEST(VerrouProgramme, OnlyALiveInstanceKeepsTheProgramFromStarting) {
    const QString construit = QCoreApplication::applicationDirPath() + "/colonnix";
    if (!QFileInfo(construit).isExecutable()) GTEST_SKIP() << "the program is not built beside the tests";
    struct Cas {
        const char* quoi;
        bool dossier;     // a folder in the lock's place, else a file of these bytes
        QByteArray octets;
        bool prend;       // the program takes the lock over, else it takes the second place
    };
    const Cas cas[] = {
        {"an empty lock", false, "", true},
        {"a lock from another host", false, "1\ncolonnix\nune-autre-machine\n", true},
        {"a lock that cannot be used: a folder in its place", true, {}, false},
    };
    for (const Cas& c : cas) {
        SCOPED_TRACE(c.quoi);
        QTemporaryDir racine;
        ASSERT_TRUE(racine.isValid());
        const QString programme = racine.filePath("programme");
        ASSERT_TRUE(QDir().mkpath(programme));
        const QString binaire = programme + "/colonnix";
        ASSERT_TRUE(QFile::copy(construit, binaire));
        const QString run = racine.filePath("run");
        ASSERT_TRUE(QDir().mkpath(run));
        ASSERT_TRUE(QFile::setPermissions(run, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner));
        const QString verrou = run + "/colonni001.lock";
        if (c.dossier) {
            ASSERT_TRUE(QDir().mkpath(verrou));
        } else {
            ecrire(verrou, c.octets);
        }
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        env.insert("QT_QPA_PLATFORM", "offscreen");
        env.insert("XDG_RUNTIME_DIR", run);
        env.insert("HOME", racine.filePath("maison"));
        env.insert("XDG_DATA_HOME", racine.filePath("maison/donnees"));

        Programme premier(binaire, env);
        ASSERT_TRUE(premier.p().waitForStarted(sanslimite));
        const qint64 pid = premier.p().processId();
        // Running with its window: the pictures it writes at start-up are there.
        EXPECT_TRUE(QTest::qWaitFor(
            [&] { return QFileInfo::exists(programme + "/VIDE.ICO") || premier.p().state() != QProcess::Running; },
            sanslimite));
        ASSERT_EQ(premier.p().state(), QProcess::Running) << "the start ended silently";
        if (c.prend) {
            EXPECT_TRUE(QTest::qWaitFor([&] { return proprietaire(verrou) == pid; }, sanslimite));
            // and from then on it guards
            Programme second(binaire, env);
            ASSERT_TRUE(second.p().waitForFinished(sanslimite));
            EXPECT_EQ(second.p().exitCode(), 0);
        } else {
            EXPECT_TRUE(QFileInfo(verrou).isDir());
            // the per-user data folder holds the lock instead, and guards
            const QString repli = racine.filePath("maison/donnees/colonnix/colonni001.lock");
            EXPECT_TRUE(QTest::qWaitFor([&] { return proprietaire(repli) == pid; }, 20000));
            Programme second(binaire, env);
            ASSERT_TRUE(second.p().waitForFinished(20000));
            EXPECT_EQ(second.p().exitCode(), 0);
        }
        EXPECT_EQ(premier.p().state(), QProcess::Running);
    }
}

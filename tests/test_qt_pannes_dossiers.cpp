// The program folder and RESULTATS in trouble, with the real window: a
// program folder that cannot be written (the user's folder serves), RESULTATS
// removed or blocked while the program runs, a full disk, read-only folders.

#include "fixtures/pannes_qt.h"
#include "fixtures/disque.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QScopeGuard>
#include <QStandardPaths>

#ifdef Q_OS_WIN
#include <windows.h>

#include "app/disque_qt.h"
#else
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>
#endif

using namespace colonnix;
using namespace colonnix::essai;

// What the program entry does with a candidate folder it cannot write: the
// user's own data folder serves for the pictures, the strip and the saves,
// and nothing beside the program changes.
void essai::Pannes::verifierrepli(const QString& candidat) {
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

namespace {

const QString pleinmessage = "La fiche n'a pas pu être enregistrée : le disque est plein.";
const QString protegemessage = "La fiche n'a pas pu être enregistrée : on ne peut pas écrire dans le dossier RESULTATS.";
const QString absentmessage =
    "La fiche n'a pas pu être enregistrée : le dossier RESULTATS n'existe pas et ne peut pas être créé.";

// ---------------------------------------------------------------- program folder that cannot be written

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

    // A link to a folder (as root, it may lead into a system folder): it is
    // not followed, and the child is told as for a folder that cannot be
    // written. A start leaves what lies behind it alone too.
    const QString ailleurs = racine.filePath("ailleurs");
    const QString restesemblable = ailleurs + "/.colonnix-2147483600-3.part";
    ecrire(restesemblable, "x");
    ASSERT_TRUE(QFile::link(ailleurs, resultats));
    EXPECT_EQ(enregistrer(), QStringList{});
    EXPECT_EQ(vues(), QStringList{protegemessage});
    preparerdossier(programme);
    EXPECT_TRUE(QFileInfo(resultats).isSymLink());
    EXPECT_EQ(lire(restesemblable), "x");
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

// A flush to the disk that fails is seen on Windows too: the intent's or the
// picture's makes no save, the journal's leaves the sheet saved without its
// line, each told.
TEST_F(Pannes, AFailedFlushToTheDiskIsTold) {
#ifndef Q_OS_WIN
    GTEST_SKIP() << "planted in the C library's fsync elsewhere (test_qt_coupures)";
#else
    static int appels = 0, echec = 0;  // the echec-th flush from now on fails
    const VidageFichier avant = remplacervidage(
        [](void* handle) { return ++appels != echec && ::FlushFileBuffers(static_cast<HANDLE>(handle)) != 0; });
    const auto retour = qScopeGuard([&] { remplacervidage(avant); });
    const QString disque = "La fiche n'a pas pu être enregistrée : erreur du disque.";
    const QString sansligne =
        "La fiche est enregistrée, mais elle n'a pas pu être ajoutée au journal de la classe (journal.csv).";
    ouvrir(programme);
    nommer("Léa", true);
    cliquer("Button2");
    repondre(true);
    const QString fiche = "ecole/programme/RESULTATS/Léa " + f->windowTitle() + ".bmp";
    struct Cas {
        const char* quoi;
        int rang;  // the intent's flush comes first, then the picture's, then the journal's
        QStringList ecarts;
        QString message;
    };
    const Cas cas[] = {
        {"the intent's", 1, {}, disque},
        {"the picture's", 2, {}, disque},
        {"the journal's", 3, {"+" + fiche}, sansligne},
    };
    for (const Cas& c : cas) {
        SCOPED_TRACE(c.quoi);
        appels = 0;
        echec = c.rang;
        EXPECT_EQ(enregistrer(), c.ecarts);
        EXPECT_EQ(journal, "") << "a line whose flush failed";
        EXPECT_EQ(vues(), QStringList{c.message});
    }
    // The disk mended: the sheet and its line.
    echec = 0;
    suivant();
    repondre(true);
    EXPECT_EQ(enregistrer(), QStringList{"~" + fiche});
    EXPECT_EQ(journal, "+ecole/programme/RESULTATS/journal.csv");
    EXPECT_EQ(vues(), QStringList{});
#endif
}

}  // namespace

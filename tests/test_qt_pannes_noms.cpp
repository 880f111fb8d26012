// The sheet's file name in trouble, with the real window: names already
// taken by another series' file or by a link, first names that look like
// paths or run very long. Every sheet is saved inside RESULTATS, and only
// ever replaces its own file.

#include "fixtures/pannes_qt.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLineEdit>

#ifdef Q_OS_WIN
#include <windows.h>
#else
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>
#endif

using namespace colonnix;
using namespace colonnix::essai;

namespace {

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
        {long1000, false, long1000.left(30)},  // the line takes 30 characters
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
    nommer(prenom, false, prenom.left(30));  // as far as the line takes it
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

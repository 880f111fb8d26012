// The program folder and its fallback, on disk: a candidate kept only when
// its RESULTATS can take the sheets, the user's data folder otherwise (and
// always for the installed program), a second account on the same machine,
// a file found whatever its case, RESULTATS made again when removed.

#include <gtest/gtest.h>

#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QStandardPaths>
#include <QTemporaryDir>

#include <memory>

#include "app/dossier_qt.h"
#include "fixtures/appligui_qt.h"
#include "fixtures/disque.h"
#include "fixtures/fichiers_qt.h"

using namespace colonnix;
using essai::ecrire;
using essai::lire;
using essai::root;

namespace {

// Every entry below racine, what it is and the bytes of the regular files,
// without following links.
QStringList lister(const QString& racine) {
    QStringList r;
    QDirIterator it(racine, QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot,
                    QDirIterator::Subdirectories);
    while (it.hasNext()) {
        const QString chemin = it.next();
        const QFileInfo i = it.fileInfo();
        const QString sorte = i.isSymLink() ? "lien " + i.symLinkTarget()
                              : i.isDir()   ? QStringLiteral("dossier")
                              : i.isFile()  ? "fichier " + QString::fromLatin1(lire(chemin).toHex())
                                            : QStringLiteral("autre");
        r << QDir(racine).relativeFilePath(chemin) + " " + sorte;
    }
    r.sort();
    return r;
}

}  // namespace

// ---------------------------------------------------------------- program folder

TEST(DossierProgramme, WritableCandidateIsKept) {
    QTemporaryDir d;
    ASSERT_TRUE(d.isValid());
    EXPECT_EQ(dossierprogrammepour(d.path()), QDir::cleanPath(d.path()));
    EXPECT_EQ(QDir(d.path()).entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot).size(), 0)
        << "the trial file must be removed";
    EXPECT_FALSE(dossierprogramme().isEmpty());
}

TEST(DossierProgramme, FolderThatCannotBeWrittenFallsBackToTheUsersDataFolder) {
    // Under a regular file nothing can be created, whoever runs the test.
    QTemporaryDir d;
    ecrire(d.filePath("fichier"), "x");
    const QString repli = QStandardPaths::writableLocation(QStandardPaths::AppDataLocation);
    ASSERT_FALSE(repli.isEmpty());
    const QString choisi = dossierprogrammepour(d.filePath("fichier/programme"));
    EXPECT_EQ(choisi, repli);
    EXPECT_TRUE(QDir(choisi).exists());
    EXPECT_EQ(dossierprogrammepour(QString()), repli);
}

TEST(DossierProgramme, ReadOnlyFolderFallsBack) {
    QTemporaryDir d;
    ASSERT_TRUE(QFile::setPermissions(d.path(), QFile::ReadOwner | QFile::ExeOwner));
    {
        QFile essai(d.filePath("essai"));
        if (essai.open(QIODevice::WriteOnly)) {
            essai.close();
            essai.remove();
            QFile::setPermissions(d.path(), QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
            GTEST_SKIP() << "this user writes into read-only folders (root): covered by the regular-file case";
        }
    }
    EXPECT_EQ(dossierprogrammepour(d.path()), QStandardPaths::writableLocation(QStandardPaths::AppDataLocation));
    QFile::setPermissions(d.path(), QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
}

TEST(DossierProgramme, KeptOnlyWhenItsResultatsCanTakeTheSheets) {
    const QString repli = QStandardPaths::writableLocation(QStandardPaths::AppDataLocation);
    enum Sorte { sienne, fichier, lienmort, lienversdossier, lectureseule };
    struct Cas {
        const char* quoi;
        Sorte sorte;
    };
    for (const Cas& c :
         {Cas{"a RESULTATS of one's own", sienne}, Cas{"a regular file", fichier}, Cas{"a dangling link", lienmort},
          Cas{"a link to a folder of one's own", lienversdossier}, Cas{"a read-only folder", lectureseule}}) {
        SCOPED_TRACE(c.quoi);
        QTemporaryDir d;
        const QString resultats = d.filePath("RESULTATS");
        std::unique_ptr<essai::Montage> montage;
        switch (c.sorte) {
        case sienne: ASSERT_TRUE(QDir().mkdir(resultats)); break;
        case fichier: ecrire(resultats, "x"); break;
        case lienmort:
#ifdef Q_OS_UNIX
            ASSERT_TRUE(QFile::link(d.filePath("ailleurs/RESULTATS"), resultats));
            break;
#else
            continue;
#endif
        case lienversdossier:
#ifdef Q_OS_UNIX
            ASSERT_TRUE(QDir().mkpath(d.filePath("ailleurs/RESULTATS")));
            ASSERT_TRUE(QFile::link(d.filePath("ailleurs/RESULTATS"), resultats));
            break;
#else
            continue;
#endif
        case lectureseule:
#ifdef Q_OS_WIN
            continue;  // a folder's read-only mark does not stop writing there
#endif
            ASSERT_TRUE(QDir().mkdir(resultats));
            if (root()) {
                montage = std::make_unique<essai::Montage>(essai::Montage::lectureseule, resultats);
                if (!montage->pret()) {
                    std::printf("read-only case skipped: %s\n", montage->raison().c_str());
                    continue;
                }
            } else {
                ASSERT_TRUE(QFile::setPermissions(resultats, QFile::ReadOwner | QFile::ExeOwner));
            }
            break;
        }
        const QStringList avant = lister(d.path());
        EXPECT_EQ(dossierprogrammepour(d.path()), c.sorte == sienne ? QDir::cleanPath(d.path()) : repli);
        EXPECT_EQ(lister(d.path()), avant) << "nothing there is replaced or removed";
        montage.reset();
        QFile::setPermissions(resultats, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    }
}

#ifdef Q_OS_UNIX
TEST(DossierProgramme, DISABLED_ChoiceOfASecondAccount) {
    // Run by DossierProgramme.ASecondAccountLeavesTheFirstOnesResultatsAlone as another user.
    const QString candidat = qEnvironmentVariable("COLONNIX_CANDIDAT");
    if (candidat.isEmpty()) GTEST_SKIP();
    std::printf("choisi:%s\n", qPrintable(dossierprogrammepour(candidat)));
}

TEST(DossierProgramme, ASecondAccountLeavesTheFirstOnesResultatsAlone) {
    if (!root()) GTEST_SKIP() << "acting as a second account needs root";
    if (QStandardPaths::findExecutable("setpriv").isEmpty()) GTEST_SKIP() << "setpriv is missing";
    // Under /tmp: the second account must reach it.
    QTemporaryDir d(QStringLiteral("/tmp/colonnix-comptes-XXXXXX"));
    ASSERT_TRUE(d.isValid());
    ASSERT_TRUE(QFile::setPermissions(d.path(), QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner |
                                                    QFile::ReadOther | QFile::ExeOther));
    const QString programme = d.filePath("programme"), maison = d.filePath("maison");
    ASSERT_TRUE(QDir().mkpath(programme + "/RESULTATS"));
    ASSERT_TRUE(QDir().mkpath(maison));
    ecrire(programme + "/RESULTATS/Léa.bmp", "BM de Léa");
    // A program folder everybody may write into; RESULTATS made by the first account.
    const auto tous = QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner | QFile::ReadOther |
                      QFile::WriteOther | QFile::ExeOther;
    ASSERT_TRUE(QFile::setPermissions(programme, tous));
    const int nobody = 65534;
    ASSERT_EQ(::chown(QFile::encodeName(maison).constData(), nobody, nobody), 0);

    auto choix = [&] {
        QProcess enfant;
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        env.insert("COLONNIX_CANDIDAT", programme);
        env.insert("HOME", maison);
        env.insert("XDG_RUNTIME_DIR", maison);
        enfant.setProcessEnvironment(env);
        enfant.start("setpriv", {"--reuid=65534", "--regid=65534", "--clear-groups", "--",
                                 QCoreApplication::applicationFilePath(), "--gtest_also_run_disabled_tests",
                                 "--gtest_filter=DossierProgramme.DISABLED_ChoiceOfASecondAccount"});
        EXPECT_TRUE(enfant.waitForFinished(30000));
        const QByteArray sortie = enfant.readAllStandardOutput();
        const qsizetype i = sortie.indexOf("choisi:");
        EXPECT_GE(i, 0) << sortie.constData() << enfant.readAllStandardError().constData();
        return i < 0 ? QString() : QString::fromUtf8(sortie.mid(i + 7, sortie.indexOf('\n', i) - i - 7));
    };
    const QString autre = choix();
    EXPECT_TRUE(autre.startsWith(maison + "/")) << autre.toStdString();
    EXPECT_EQ(lire(programme + "/RESULTATS/Léa.bmp"), "BM de Léa");
    // The same folder, once its RESULTATS lets everybody in, serves the second account too.
    ASSERT_TRUE(QFile::setPermissions(programme + "/RESULTATS", tous));
    EXPECT_EQ(choix(), programme);
}
#endif

TEST(DossierProgramme, TheInstalledProgramAlwaysUsesTheUsersFolder) {
    QTemporaryDir d;
    const QString bin = QDir::cleanPath(d.filePath("usr/bin"));
    ASSERT_TRUE(QDir().mkpath(bin));
    // A copy outside an installation keeps its own folder.
    EXPECT_EQ(dossierprogrammepour(bin), bin);
    // Installed: the desktop entry lies in the data folder beside the binary folder.
    const QString entree = QDir(bin).filePath(QStringLiteral(COLONNIX_VERS_DONNEES "/applications/colonnix.desktop"));
    ASSERT_TRUE(QDir().mkpath(QFileInfo(entree).absolutePath()));
    ecrire(entree, "[Desktop Entry]\n");
    EXPECT_EQ(dossierprogrammepour(bin), QStandardPaths::writableLocation(QStandardPaths::AppDataLocation));
    EXPECT_EQ(QDir(bin).entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot), QStringList{});
}

#ifdef Q_OS_WIN
// Installed by the installer, even into a folder every user can write (an
// administrator, or a folder chosen so): the uninstaller beside the program
// tells it, and the sheets go to each user's own folder, not to Program Files.
TEST(DossierProgramme, TheWindowsInstalledCopyIsKnownByItsUninstaller) {
    QTemporaryDir d;
    const QString dossier = QDir::cleanPath(d.filePath("Program Files/Colonnix"));
    ASSERT_TRUE(QDir().mkpath(dossier));
    ecrire(dossier + "/colonnix.exe", "MZ");
    EXPECT_EQ(dossierprogrammepour(dossier), dossier);  // the zip's folder: its own
    ecrire(dossier + "/desinstaller.exe", "MZ");
    EXPECT_EQ(dossierprogrammepour(dossier), QStandardPaths::writableLocation(QStandardPaths::AppDataLocation));
    EXPECT_EQ(QDir(dossier).entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot),
              (QStringList{"colonnix.exe", "desinstaller.exe"}));
}
#endif

// ---------------------------------------------------------------- files beside the program

TEST(TrouverFichier, MatchesWithoutRegardToCaseExactNameFirst) {
    QTemporaryDir d;
    ecrire(d.filePath("vide.ico"), "a");
#ifdef Q_OS_WIN
    // Both names are one file there: the path found reads it.
    EXPECT_EQ(lire(trouverfichier(d.path(), "VIDE.ICO")), "a");
    ecrire(d.filePath("VIDE.ICO"), "b");
    EXPECT_EQ(QDir(d.path()).entryList(QDir::Files), QStringList{"vide.ico"});
    EXPECT_EQ(lire(trouverfichier(d.path(), "VIDE.ICO")), "b");
#else
    EXPECT_EQ(trouverfichier(d.path(), "VIDE.ICO"), d.filePath("vide.ico"));
    ecrire(d.filePath("VIDE.ICO"), "b");
    EXPECT_EQ(trouverfichier(d.path(), "VIDE.ICO"), d.filePath("VIDE.ICO"));
#endif
    EXPECT_EQ(trouverfichier(d.path(), "JUST1.ICO"), QString());
    ASSERT_TRUE(QDir(d.path()).mkdir("just1.ico"));  // a folder is no picture file
    EXPECT_EQ(trouverfichier(d.path(), "JUST1.ICO"), QString());
}

TEST(DossierResultats, CreatedAgainWhenRemoved) {
    QTemporaryDir d;
    preparerdossier(d.path());
    ASSERT_TRUE(QDir(d.filePath("RESULTATS")).removeRecursively());
    const QString r = dossierresultats(d.path());
    EXPECT_EQ(r, d.filePath("RESULTATS"));
    EXPECT_TRUE(QFileInfo(r).isDir());
}

// The single-instance lock with the real program started as processes: the
// lock of a killed program is taken by the next start, and only a live
// instance keeps another from starting.

#include "fixtures/pannes_qt.h"

#include <QCoreApplication>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QTemporaryDir>

#include <memory>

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

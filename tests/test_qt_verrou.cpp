// The single-instance lock across processes: taken over from no live
// instance, held against a second one, left by a killed owner, never
// anything but a regular file of this user, and the program let run
// unguarded where no lock can be written.

#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QSysInfo>
#include <QTemporaryDir>

#include <chrono>
#include <cstdio>
#include <functional>
#include <future>
#include <memory>
#include <thread>

#include <unistd.h>
#ifndef Q_OS_WIN
#include <fcntl.h>
#include <sys/stat.h>
#endif

#include "app/instance_qt.h"
#include "fixtures/appligui_qt.h"
#include "fixtures/disque.h"
#include "fixtures/fichiers_qt.h"

using namespace colonnix;
using essai::ecrire;
using essai::lire;
using essai::root;

TEST(Verrou, DISABLED_HeldByAChildProcess) {
    // Run by Verrou.KilledOwnerDoesNotBlock in a process of its own.
    const QString nom = qEnvironmentVariable("COLONNIX_VERROU_ENFANT");
    if (nom.isEmpty()) GTEST_SKIP();
    VerrouInstance verrou(nom);
    if (!verrou.acquerir()) return;
    std::printf("tenu\n");
    std::fflush(stdout);
    std::this_thread::sleep_for(std::chrono::seconds(60));  // until killed
}

TEST(Verrou, ALockNoLiveInstanceOfThisUserHoldsIsTakenOver) {
    const QByteArray moi = QByteArray::number(QCoreApplication::applicationPid());
    const QByteArray appli = QFileInfo(QCoreApplication::applicationFilePath()).fileName().toUtf8();
    const QByteArray hote = QSysInfo::machineHostName().toUtf8();
    struct Cas {
        const char* quoi;
        QByteArray contenu;
        bool illisible;
    };
    const Cas cas[] = {
        {"empty", "", false},
        {"not a lock", "pas un verrou\n\x01\x02", false},
        {"unreadable", "", true},
        {"from another host, with a process id that runs here", moi + "\n" + appli + "\nune-autre-machine\n", false},
        {"held by a process of another user", "1\n" + appli + "\n" + hote + "\n", false},
        // a lock left before a restart by a process whose id this one now has
        {"naming this very process", moi + "\n" + appli + "\n" + hote + "\n", false},
    };
    for (const Cas& c : cas) {
        SCOPED_TRACE(c.quoi);
#ifdef Q_OS_WIN
        // Windows' locks name the computer otherwise than the host name a
        // test can write: the cases that plant one are Unix's.
        if (c.contenu.contains(hote) || c.contenu.contains("une-autre-machine")) continue;
#endif
        QTemporaryDir d;
        const QString chemin = d.filePath("colonnix-essai.lock");
        ecrire(chemin, c.contenu);
        if (c.illisible) {
#ifdef Q_OS_WIN
            continue;  // no file is unreadable to its owner there
#endif
            ASSERT_TRUE(QFile::setPermissions(chemin, {}));
        }
        {
            VerrouInstance verrou(QStringLiteral("colonnix-essai"), d.path());
            ASSERT_EQ(verrou.chemin(), chemin);
            EXPECT_TRUE(verrou.acquerir());
            EXPECT_TRUE(verrou.tenu());
            EXPECT_EQ(lire(chemin).split('\n').value(0), moi);
            // and it guards from now on
            VerrouInstance second(QStringLiteral("colonnix-essai"), d.path());
            EXPECT_FALSE(second.acquerir());
        }
        EXPECT_FALSE(QFileInfo::exists(chemin));
    }
}

TEST(Verrou, ALockThatCannotBeWrittenLetsTheProgramRunUnguarded) {
    // A folder in the lock's place: it is left alone. (Wine opens a folder
    // as if it were the lock file.)
#ifndef Q_OS_WIN
    {
        QTemporaryDir d;
        ASSERT_TRUE(QDir().mkpath(d.filePath("colonnix-essai.lock/dedans")));
        VerrouInstance verrou(QStringLiteral("colonnix-essai"), d.path());
        EXPECT_TRUE(verrou.acquerir());
        EXPECT_FALSE(verrou.tenu());
        EXPECT_TRUE(QFileInfo(d.filePath("colonnix-essai.lock/dedans")).isDir());
    }
#endif
    // A runtime folder that cannot be written into (a folder's read-only
    // mark does not stop writing on Windows).
#ifndef Q_OS_WIN
    {
        QTemporaryDir d;
        const QString dossier = d.filePath("lecture");
        ASSERT_TRUE(QDir().mkpath(dossier));
        std::unique_ptr<essai::Montage> montage;
        if (root()) {
            montage = std::make_unique<essai::Montage>(essai::Montage::lectureseule, dossier);
        } else {
            ASSERT_TRUE(QFile::setPermissions(dossier, QFile::ReadOwner | QFile::ExeOwner));
        }
        if (montage && !montage->pret()) {
            std::printf("read-only folder skipped: %s\n", montage->raison().c_str());
        } else {
            VerrouInstance verrou(QStringLiteral("colonnix-essai"), dossier);
            EXPECT_TRUE(verrou.acquerir());
            EXPECT_FALSE(verrou.tenu());
        }
        montage.reset();
        QFile::setPermissions(dossier, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    }
#endif
    // A full one: the lock is the system's and takes no room, so it still guards.
    QTemporaryDir d;
    const QString disque = d.filePath("plein");
    essai::Montage montage(essai::Montage::tmpfs, disque, 64 * 1024);
    if (!montage.pret()) GTEST_SKIP() << "the full-folder case: " << montage.raison();
    ASSERT_TRUE(essai::remplir(disque + "/remplissage", 0));
    VerrouInstance verrou(QStringLiteral("colonnix-essai"), disque);
    EXPECT_TRUE(verrou.acquerir());
    if (verrou.tenu()) {
        VerrouInstance second(QStringLiteral("colonnix-essai"), disque);
        EXPECT_FALSE(second.acquerir());
    }
}

#ifndef Q_OS_WIN
namespace {

// acquerir() on another thread, so that a lock that blocks fails the test
// instead of hanging it: a pipe in the way is then given a writer, which
// lets the blocked open go.
bool acquerirsansattendre(VerrouInstance& v, const QString& tuyau, bool* bloque) {
    auto fin = std::async(std::launch::async, [&] { return v.acquerir(); });
    *bloque = fin.wait_for(std::chrono::seconds(10)) != std::future_status::ready;
    if (*bloque) {
        const int fd = ::open(QFile::encodeName(tuyau).constData(), O_WRONLY | O_NONBLOCK);
        if (fd >= 0) ::close(fd);
    }
    return fin.get();
}

}  // namespace

TEST(Verrou, DISABLED_TakenAsAnotherAccount) {
    // Run by Verrou.NothingButARegularFileOfTheUserIsALock as a second account.
    const QString dossier = qEnvironmentVariable("COLONNIX_VERROU_DOSSIER");
    if (dossier.isEmpty()) GTEST_SKIP();
    VerrouInstance verrou(QStringLiteral("colonnix-essai"), dossier, qEnvironmentVariable("COLONNIX_VERROU_REPLI"));
    bool bloque = false;
    const bool pris = acquerirsansattendre(verrou, verrou.chemin(), &bloque);
    VerrouInstance second(QStringLiteral("colonnix-essai"), dossier, qEnvironmentVariable("COLONNIX_VERROU_REPLI"));
    std::printf("pris:%d tenu:%d bloque:%d chemin:%s second:%d\n", pris, verrou.tenu(), bloque,
                qPrintable(verrou.chemin()), second.acquerir());
}

// A named pipe, a folder, a link planted as the lock, or a runtime folder
// that cannot be written: the start never waits, and the lock is a regular
// file of this user, in its place or in the second place, that guards.
TEST(Verrou, NothingButARegularFileOfTheUserIsALock) {
    struct Cas {
        const char* quoi;
        std::function<void(const QString& verrou, const QString& ailleurs)> planter;
        bool enplace;  // taken in its own place, else in the second one
    };
    const Cas cas[] = {
        {"a named pipe", [](const QString& v, const QString&) {
             ASSERT_EQ(::mkfifo(QFile::encodeName(v).constData(), 0666), 0);
         }, true},
        {"a dangling link", [](const QString& v, const QString& a) { ASSERT_TRUE(QFile::link(a, v)); }, true},
        {"a link to a file", [](const QString& v, const QString& a) {
             ecrire(a, "à quelqu'un d'autre");
             ASSERT_TRUE(QFile::link(a, v));
         }, true},
        {"a folder", [](const QString& v, const QString&) { ASSERT_TRUE(QDir().mkpath(v + "/dedans")); }, false},
    };
    for (const Cas& c : cas) {
        SCOPED_TRACE(c.quoi);
        QTemporaryDir d;
        const QString run = d.filePath("run"), repli = d.filePath("donnees"), ailleurs = d.filePath("ailleurs");
        ASSERT_TRUE(QDir().mkpath(run));
        const QString chemin = run + "/colonnix-essai.lock";
        c.planter(chemin, ailleurs);
        const QByteArray avant = lire(ailleurs);
        VerrouInstance verrou(QStringLiteral("colonnix-essai"), run, repli);
        bool bloque = false;
        EXPECT_TRUE(acquerirsansattendre(verrou, chemin, &bloque));
        EXPECT_FALSE(bloque) << "the start waited on the lock";
        EXPECT_TRUE(verrou.tenu());
        EXPECT_EQ(verrou.chemin(), c.enplace ? chemin : repli + "/colonnix-essai.lock");
        const QFileInfo pris(verrou.chemin());
        EXPECT_TRUE(pris.isFile() && !pris.isSymLink());
        EXPECT_EQ(lire(ailleurs), avant) << "written through the link";
        if (!c.enplace) {
            EXPECT_TRUE(QFileInfo(chemin + "/dedans").isDir()) << "a folder is never removed";
        }
        VerrouInstance second(QStringLiteral("colonnix-essai"), run, repli);
        EXPECT_FALSE(second.acquerir()) << "two instances at once";
    }

    // A runtime folder that cannot be written: the second place.
    {
        QTemporaryDir d;
        const QString run = d.filePath("lecture"), repli = d.filePath("donnees");
        ASSERT_TRUE(QDir().mkpath(run));
        std::unique_ptr<essai::Montage> montage;
        if (root()) montage = std::make_unique<essai::Montage>(essai::Montage::lectureseule, run);
        else ASSERT_TRUE(QFile::setPermissions(run, QFile::ReadOwner | QFile::ExeOwner));
        if (montage && !montage->pret()) {
            std::printf("read-only runtime folder skipped: %s\n", montage->raison().c_str());
        } else {
            VerrouInstance verrou(QStringLiteral("colonnix-essai"), run, repli);
            EXPECT_TRUE(verrou.acquerir());
            EXPECT_TRUE(verrou.tenu());
            EXPECT_EQ(verrou.chemin(), repli + "/colonnix-essai.lock");
            VerrouInstance second(QStringLiteral("colonnix-essai"), run, repli);
            EXPECT_FALSE(second.acquerir());
        }
        montage.reset();
        QFile::setPermissions(run, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    }

    // Without a runtime folder, in the shared temporary folder: another
    // account's pipe there cannot be removed, and the second place serves.
    if (!root()) GTEST_SKIP() << "planting another account's pipe needs root";
    if (QStandardPaths::findExecutable("setpriv").isEmpty()) GTEST_SKIP() << "setpriv is missing";
    QTemporaryDir d(QStringLiteral("/tmp/colonnix-verrou-XXXXXX"));
    ASSERT_TRUE(d.isValid());
    const auto tous = QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner | QFile::ReadOther |
                      QFile::WriteOther | QFile::ExeOther;
    ASSERT_TRUE(QFile::setPermissions(d.path(), tous));
    const QString partage = d.filePath("tmp"), repli = d.filePath("donnees");
    ASSERT_TRUE(QDir().mkpath(partage));
    ASSERT_EQ(::chmod(QFile::encodeName(partage).constData(), 01777), 0);  // as /tmp
    ASSERT_TRUE(QDir().mkpath(repli));
    const int nobody = 65534;
    ASSERT_EQ(::chown(QFile::encodeName(repli).constData(), nobody, nobody), 0);
    const QByteArray tuyau = QFile::encodeName(partage + "/colonnix-essai.lock");
    ASSERT_EQ(::mkfifo(tuyau.constData(), 0666), 0);
    ASSERT_EQ(::chown(tuyau.constData(), 4242, 4242), 0);  // an account of its own

    QProcess enfant;
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert("COLONNIX_VERROU_DOSSIER", partage);
    env.insert("COLONNIX_VERROU_REPLI", repli);
    env.insert("HOME", repli);
    enfant.setProcessEnvironment(env);
    enfant.start("setpriv", {"--reuid=65534", "--regid=65534", "--clear-groups", "--",
                             QCoreApplication::applicationFilePath(), "--gtest_also_run_disabled_tests",
                             "--gtest_filter=Verrou.DISABLED_TakenAsAnotherAccount"});
    ASSERT_TRUE(enfant.waitForFinished(60000));
    const QString sortie = QString::fromUtf8(enfant.readAllStandardOutput());
    EXPECT_TRUE(sortie.contains(QString("pris:1 tenu:1 bloque:0 chemin:%1/colonnix-essai.lock second:0").arg(repli)))
        << sortie.toStdString();
    EXPECT_TRUE(QFileInfo(QString::fromUtf8(tuyau)).exists()) << "another account's pipe is left alone";
}
#endif

TEST(Verrou, SecondAcquisitionRefusedUntilTheFirstEnds) {
    const QString nom = QStringLiteral("colonnix-essai-%1-a").arg(::getpid());
    auto premier = std::make_unique<VerrouInstance>(nom);
    EXPECT_TRUE(premier->acquerir());
    EXPECT_TRUE(premier->acquerir());  // already held
    VerrouInstance second(nom);
    EXPECT_FALSE(second.acquerir());
    premier.reset();
    EXPECT_TRUE(second.acquerir());
}

TEST(Verrou, KilledOwnerDoesNotBlock) {
    const QString nom = QStringLiteral("colonnix-essai-%1-b").arg(::getpid());
    QProcess enfant;
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert("COLONNIX_VERROU_ENFANT", nom);
    enfant.setProcessEnvironment(env);
    enfant.start(QCoreApplication::applicationFilePath(),
                 {"--gtest_also_run_disabled_tests", "--gtest_filter=Verrou.DISABLED_HeldByAChildProcess"});
    ASSERT_TRUE(enfant.waitForStarted(10000));
    QByteArray sortie;
    // On Windows the child's text output ends its lines with "\r\n".
    while (!sortie.contains("tenu\n") && enfant.waitForReadyRead(20000))
        sortie += enfant.readAllStandardOutput().replace("\r\n", "\n");
    ASSERT_TRUE(sortie.contains("tenu\n")) << sortie.constData();

    // another process holds it: refused
    VerrouInstance moi(nom);
    EXPECT_FALSE(moi.acquerir());

    enfant.kill();  // SIGKILL: no clean-up in the child
    ASSERT_TRUE(enfant.waitForFinished(10000));
    EXPECT_EQ(enfant.exitStatus(), QProcess::CrashExit);
    EXPECT_TRUE(QFileInfo::exists(moi.chemin())) << "the killed process leaves its lock file behind";
    EXPECT_TRUE(moi.acquerir());
}

// Saves cut short and system calls that fail, with the real main window on
// Qt's offscreen platform: the program killed before each step of a save
// (and in the middle of each write), then started again; failures planted in
// open, write, the flush and rename; the tests of the program folder failing
// once; the leftovers of unfinished saves. The failures come from
// tests/pannes, linked in front of the C library.

#include <gtest/gtest.h>

#include <QtGlobal>

#ifdef Q_OS_LINUX

#include <QCryptographicHash>
#include <QDesktopServices>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QImage>
#include <QProcess>
#include <QStandardPaths>
#include <QSysInfo>
#include <QTemporaryDir>
#include <QUrl>

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <memory>
#include <string>

#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include "app/reprise_qt.h"
#include "fixtures/fenetre_qt.h"
#include "fixtures/fichiers_qt.h"
#include "fixtures/lecturecsv.h"
#include "pannes/panne.h"
#include "results/journal.h"

using namespace colonnix;
using essai::ecrire;
using essai::Ligne;
using essai::lire;
using essai::lirecsv;
namespace panne = essai::panne;

namespace {

// The main window on a program folder, worked as a child does; the folder
// is left as the test made it.
class Poste : public essai::FenetreQt {
public:
    explicit Poste(const QString& programme) { afficher(programme); }
    QString fiche() const { return "Léa " + f->windowTitle() + ".bmp"; }
};

// A program folder of its own, made as at start, and its window with Léa's
// first operation of a series checked right.
struct Banc {
    QTemporaryDir racine;
    QString programme = racine.filePath("programme"), resultats = programme + "/RESULTATS";
    std::unique_ptr<Poste> p;
    Banc() {
        preparerdossier(programme);
        p = std::make_unique<Poste>(programme);
        p->nommer("Léa");
        p->cliquer("Button2");
        p->repondreetpasser(true);
    }
};

QByteArray empreinte(const QString& chemin) {
    return QCryptographicHash::hash(lire(chemin), QCryptographicHash::Sha256).toHex();
}

// What a folder holds, hidden files included.
QStringList contenu(const QString& dossier) {
    return QDir(dossier).entryList(QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot, QDir::Name);
}

}  // namespace

// ---------------------------------------------------------------- killed at each step

TEST(Coupures, DISABLED_UneSauvegarde) {
    // Run by Coupures.AKillAtEveryStepLeavesASheetWithItsLineOrNeither in a process of its own.
    const QString programme = qEnvironmentVariable("COLONNIX_COUPURE_PROGRAMME");
    if (programme.isEmpty()) GTEST_SKIP();
    Poste p(programme);
    p.nommer("Léa");
    p.cliquer("Button2");
    p.repondreetpasser(true);
    const QString image = programme + "/RESULTATS/" + p.fiche();
    if (qEnvironmentVariableIsSet("COLONNIX_COUPURE_REMPLACER")) {
        ASSERT_EQ(p.enregistrer(), QStringList{});
        std::printf("premier:%s\n", empreinte(image).constData());
        p.repondreetpasser(false);
    }
    std::printf("fiche:%s\n", p.fiche().toUtf8().constData());
    std::fflush(stdout);
    panne::surveiller(programme);
    panne::tuer(qEnvironmentVariableIntValue("COLONNIX_COUPURE_PAS"), qEnvironmentVariableIsSet("COLONNIX_COUPURE_MOITIE"));
    const QStringList boites = p.enregistrer();
    std::printf("fini:%d boites:%d\n", panne::pas(), static_cast<int>(boites.size()));
}

// Killed before any step of a save, or in the middle of any write, and
// started again: the sheet and its journal line are both there or both
// missing, the earlier sheet stays whole, and nothing of the save is left.
TEST(Coupures, AKillAtEveryStepLeavesASheetWithItsLineOrNeither) {
    for (const bool remplacer : {false, true}) {
        for (const bool moitie : {false, true}) {
            SCOPED_TRACE(std::string(remplacer ? "a new state of a saved sheet" : "a first save") +
                         (moitie ? ", killed inside a write" : ", killed before a call"));
            int total = 0;
            for (int pas = 1; pas < 100 && total == 0; ++pas) {
                SCOPED_TRACE("step " + std::to_string(pas));
                QTemporaryDir racine;
                ASSERT_TRUE(racine.isValid());
                const QString programme = racine.filePath("programme"), resultats = programme + "/RESULTATS";
                preparerdossier(programme);
                QProcess enfant;
                QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
                env.insert("QT_QPA_PLATFORM", "offscreen");
                env.insert("COLONNIX_COUPURE_PROGRAMME", programme);
                env.insert("COLONNIX_COUPURE_PAS", QString::number(pas));
                if (remplacer) env.insert("COLONNIX_COUPURE_REMPLACER", "1");
                if (moitie) env.insert("COLONNIX_COUPURE_MOITIE", "1");
                enfant.setProcessEnvironment(env);
                enfant.start(QCoreApplication::applicationFilePath(),
                             {"--gtest_also_run_disabled_tests", "--gtest_filter=Coupures.DISABLED_UneSauvegarde"});
                ASSERT_TRUE(enfant.waitForFinished(60000));
                const QString sortie = QString::fromUtf8(enfant.readAllStandardOutput());
                const auto valeur = [&](const QString& cle) {
                    const qsizetype i = sortie.indexOf(cle + ":");
                    return i < 0 ? QString() : sortie.mid(i + cle.size() + 1).section('\n', 0, 0).section(' ', 0, 0);
                };
                const QString fiche = sortie.section("fiche:", 1).section('\n', 0, 0);
                ASSERT_FALSE(fiche.isEmpty()) << sortie.toStdString();
                if (enfant.exitStatus() == QProcess::NormalExit) {
                    ASSERT_FALSE(valeur("fini").isEmpty()) << sortie.toStdString();
                    EXPECT_EQ(valeur("boites"), "0");
                    total = valeur("fini").toInt();
                }
                // The next start.
                preparerdossier(programme);
                EXPECT_EQ(contenu(programme), (QStringList{"FAUX1.ICO", "JUST1.ICO", "RESULTATS", "VIDE.ICO"}));
                const QStringList reste = contenu(resultats);
                const QString image = resultats + "/" + fiche;
                const std::vector<Ligne> lignes = lirecsv(lire(resultats + "/journal.csv").toStdString());
                // The header's eighteen columns; a line's two more when the machine has a name.
                for (const Ligne& l : lignes)
                    EXPECT_EQ(l.size(), &l == &lignes.front() || QSysInfo::machineHostName().isEmpty() ? 18u : 20u);
                if (!lignes.empty()) {
                    const QByteArray journal = lire(resultats + "/journal.csv");
                    EXPECT_TRUE(journal.startsWith("\xEF\xBB\xBF" "Date et heure;"));
                    EXPECT_EQ(journal.count("Date et heure"), 1);
                }
                const bool nouveau = reste.contains(fiche) && empreinte(image) != valeur("premier").toUtf8();
                if (reste.contains(fiche)) {
                    EXPECT_FALSE(QImage(image).isNull()) << "a sheet cut short";
                    EXPECT_EQ(reste, (QStringList{fiche, "journal.csv"}));
                } else {
                    EXPECT_FALSE(remplacer) << "the earlier sheet is gone";
                    EXPECT_TRUE(reste.isEmpty() || reste == QStringList{"journal.csv"}) << reste.join(", ").toStdString();
                }
                // One line for each state of the sheet on disk, the last one that of the file.
                const std::size_t attendues = 2 + (nouveau && remplacer ? 1 : 0);
                if (!reste.contains(fiche)) {
                    EXPECT_LE(lignes.size(), 1u) << "a line for a sheet that is not there";
                } else {
                    ASSERT_EQ(lignes.size(), attendues) << "the sheet's line";
                    EXPECT_EQ(QString::fromStdString(lignes.back()[4]), fiche);
                    EXPECT_EQ(lignes.back()[3], nouveau && remplacer ? "1 / 2" : "1 / 1");
                }
            }
            EXPECT_GT(total, 5) << "the save was never seen to its end";
        }
    }
}

// ---------------------------------------------------------------- a USB stick

// Saves on a folder without second names: a new sheet is put in place
// otherwise, and nothing is left beside the sheets.
void sansdeuxiemesnoms(const QString& programme) {
    const QString resultats = programme + "/RESULTATS";
    preparerdossier(programme);
    Poste p(programme);
    p.nommer("Léa");
    p.cliquer("Button2");
    p.repondreetpasser(true);
    EXPECT_EQ(p.enregistrer(), QStringList{});  // a new file
    p.repondreetpasser(false);
    EXPECT_EQ(p.enregistrer(), QStringList{});  // its own file replaced
    p.nommer("Tom");
    EXPECT_EQ(p.enregistrer(), QStringList{});
    QStringList attendu = {p.fiche(), "Tom " + p.f->windowTitle() + ".bmp", "journal.csv"};
    attendu.sort(Qt::CaseInsensitive);
    QStringList vu = contenu(resultats);
    vu.sort(Qt::CaseInsensitive);
    EXPECT_EQ(vu.join(" | ").toStdString(), attendu.join(" | ").toStdString());
    EXPECT_FALSE(QImage(resultats + "/" + p.fiche()).isNull());
    const std::vector<Ligne> lignes = lirecsv(lire(resultats + "/journal.csv").toStdString());
    ASSERT_EQ(lignes.size(), 4u);
    EXPECT_EQ(lignes[2][3], "1 / 2");
    EXPECT_EQ(lignes[3][1], "Tom");
}

// vfat and exFAT sticks, which the README offers, have no second names
// (link() answers EPERM there).
TEST(Coupures, WithoutSecondNamesSavesLeaveNothingBehind) {
    QTemporaryDir racine;
    ASSERT_TRUE(racine.isValid());
    panne::surveiller(racine.path());
    panne::echouertoujours(panne::Appel::link, EPERM);  // as vfat answers
    sansdeuxiemesnoms(racine.filePath("Colonnix"));
    panne::surveiller({});
}

TEST(Coupures, OnARealVfatStickSavesLeaveNothingBehind) {
    if (::geteuid() != 0) GTEST_SKIP() << "mounting a vfat image needs root";
    if (QStandardPaths::findExecutable("mkfs.vfat").isEmpty()) GTEST_SKIP() << "mkfs.vfat (dosfstools) is missing";
    QFile systemes("/proc/filesystems");
    if (!systemes.open(QIODevice::ReadOnly) || !systemes.readAll().contains("vfat"))
        GTEST_SKIP() << "this machine's kernel has no vfat: the real stick is not tried";
    QTemporaryDir racine;
    ASSERT_TRUE(racine.isValid());
    const QString image = racine.filePath("cle.img"), cle = racine.filePath("cle");
    ASSERT_TRUE(QDir().mkpath(cle));
    {
        QFile f(image);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        ASSERT_TRUE(f.resize(16 * 1024 * 1024));
    }
    ASSERT_EQ(QProcess::execute("mkfs.vfat", {"-n", "CLE", image}), 0);
    if (QProcess::execute("mount", {"-t", "vfat", "-o", "loop", image, cle}) != 0)
        GTEST_SKIP() << "this machine cannot mount a loop image";
    struct Demontage {
        QString point;
        ~Demontage() { QProcess::execute("umount", {"-l", point}); }
    } demontage{cle};
    sansdeuxiemesnoms(cle + "/Colonnix");
}

// ---------------------------------------------------------------- leftovers

// What unfinished saves leave goes at start, matched exactly by names no
// person types: nothing else is ever removed, beside the program or in
// RESULTATS, however much it looks like a copy or a leftover. A save reads
// no folder: it puts right only what this run knows of.
TEST(Coupures, LeftoversOfUnfinishedSavesGoAndNothingElse) {
    QTemporaryDir racine;
    ASSERT_TRUE(racine.isValid());
    const QString programme = racine.filePath("programme"), resultats = programme + "/RESULTATS";
    ASSERT_TRUE(QDir().mkpath(resultats));
    QProcess vivant;  // a process of this user that runs: its files are in use
    vivant.start("sleep", {"60"});
    ASSERT_TRUE(vivant.waitForStarted());
    const QString enfant = QString::number(vivant.processId());
    const QString mort = "2147483600";  // no such process
    const QStringList restes = {
        ".colonnix-" + mort + "-3.part",
        ".colonnix-" + QString::number(QCoreApplication::applicationPid()) + "-1.part",
        ".colonnix-" + mort + ".intention",  // cut short before its end: never acted on
        ".colonnix-essai-Ab12Cd",
    };
    const QStringList gardes = {
        ".colonnix-" + enfant + "-1.part",
        "fiche lundi.bmp.backup",
        "ancienne.bmp.copie1",
        "Léa lundi 21 décembre 2026  10 h 25.bmp.QyasrA",
        "Léa.bmp.QyasrAB",
        "notes.txt.QyasrA",
        "Léa.bmp",
        "journal.csv",
        ".colonnix-essai-Ab12Cd.old",
        "colonnix-" + mort + "-3.part",
    };
    // Beside the program: the copies a teacher keeps there stay, what a
    // mark picture's write left goes.
    const QStringList gardesprogramme = {"vacances.bmp.backup", "VIDE.ICO.aBcDeF", "JUST1.ICO.copie1"};
    const QString resteprogramme = ".colonnix-" + mort + "-2.part";
    const auto planter = [&] {
        for (const QString& n : restes + gardes) ecrire(resultats + "/" + n, n == ".colonnix-essai-Ab12Cd" ? "" : "x");
        for (const QString& n : gardesprogramme + QStringList{resteprogramme}) ecrire(programme + "/" + n, "x");
        ASSERT_TRUE(QDir().mkpath(resultats + "/Tom.bmp.abcdef"));  // a folder
        QFile::remove(resultats + "/.colonnix-" + mort + "-4.part");
        ASSERT_TRUE(QFile::link(resultats + "/Léa.bmp", resultats + "/.colonnix-" + mort + "-4.part"));  // a link
    };
    QStringList attendu = gardes + QStringList{"Tom.bmp.abcdef", ".colonnix-" + mort + "-4.part"};
    attendu.sort();
    QStringList attenduprogramme = gardesprogramme + QStringList{"FAUX1.ICO", "JUST1.ICO", "RESULTATS", "VIDE.ICO"};
    attenduprogramme.sort();

    planter();
    preparerdossier(programme);  // the start
    EXPECT_EQ(contenu(resultats).join(" | ").toStdString(), attendu.join(" | ").toStdString());
    EXPECT_EQ(contenu(programme).join(" | ").toStdString(), attenduprogramme.join(" | ").toStdString());
    EXPECT_EQ(lire(resultats + "/Léa.bmp"), "x");

    Poste p(programme);
    planter();
    p.nommer("Zoé");
    ASSERT_EQ(p.enregistrer(), QStringList{});  // a save: every file kept stays
    const QString zoe = "Zoé " + p.f->windowTitle() + ".bmp";
    for (const QString& n : gardes) EXPECT_TRUE(QFileInfo::exists(resultats + "/" + n)) << n.toStdString();
    for (const QString& n : gardesprogramme) EXPECT_TRUE(QFileInfo::exists(programme + "/" + n)) << n.toStdString();
    EXPECT_TRUE(QFileInfo::exists(resultats + "/" + zoe));

    // The process that held its file at start has ended: the next save
    // removes that file, which this run noted then.
    vivant.kill();
    vivant.waitForFinished();
    ASSERT_EQ(p.enregistrer(), QStringList{});
    EXPECT_FALSE(QFileInfo::exists(resultats + "/.colonnix-" + enfant + "-1.part"));

    // What was left meanwhile goes at the next start, and only that.
    preparerdossier(programme);
    QStringList apres = attendu;
    apres.removeAll(".colonnix-" + enfant + "-1.part");
    apres << zoe;
    apres.sort();
    EXPECT_EQ(contenu(resultats).join(" | ").toStdString(), apres.join(" | ").toStdString());
    EXPECT_EQ(contenu(programme).join(" | ").toStdString(), attenduprogramme.join(" | ").toStdString());
}

// A save whose temporary file could not be removed after a failure: the
// run's record of it lets the next save remove it, the folder unread.
TEST(Coupures, ATemporaryFileThatCouldNotBeRemovedGoesAtTheNextSave) {
    QTemporaryDir racine;
    ASSERT_TRUE(racine.isValid());
    const QString programme = racine.filePath("programme"), resultats = programme + "/RESULTATS";
    preparerdossier(programme);
    Poste p(programme);
    p.nommer("Léa");
    panne::surveiller(resultats);
    panne::echouer(panne::Appel::link, EIO, 1);
    panne::echouer(panne::Appel::rename, EIO, 1);  // the other way of putting it in place
    panne::echouer(panne::Appel::unlink, EIO, 2);  // the first clears the intent's place
    EXPECT_EQ(p.enregistrer(), QStringList{"La fiche n'a pas pu être enregistrée : erreur du disque."});
    panne::surveiller({});
    const QStringList reste = contenu(resultats);
    ASSERT_EQ(reste.size(), 1) << reste.join(", ").toStdString();
    EXPECT_TRUE(reste[0].startsWith(".colonnix-" + QString::number(QCoreApplication::applicationPid()) + "-"));

    EXPECT_EQ(p.enregistrer(), QStringList{});
    EXPECT_EQ(contenu(resultats), (QStringList{p.fiche(), "journal.csv"}));
}

// ---------------------------------------------------------------- failures told

// A save counts only when every write and the flush to the disk succeeded;
// otherwise the earlier file and the journal stay as they were, and the
// cause is told.
TEST(Coupures, AFailedWriteOrFlushIsNoSaveAndItsCauseIsTold) {
    struct Cas {
        const char* quoi;
        panne::Appel appel;
        int erreur, rang;  // the rang-th such call of the save fails (the intent comes first)
        QString message;
    };
    const QString debut = "La fiche n'a pas pu être enregistrée : ";
    const Cas cas[] = {
        {"the flush of the picture", panne::Appel::fsync, EIO, 2, debut + "erreur du disque."},
        {"the flush of the intent", panne::Appel::fsync, EIO, 1, debut + "erreur du disque."},
        {"the flush of the folder's names after the intent", panne::Appel::fsyncdossier, EIO, 1,
         debut + "erreur du disque."},
        {"a write, over quota", panne::Appel::write, EDQUOT, 2, debut + "quota dépassé."},
        {"a write, disk full", panne::Appel::write, ENOSPC, 2, debut + "le disque est plein."},
        {"the picture's file refused", panne::Appel::open, EACCES, 2, debut + "accès refusé."},
        {"putting the picture in place", panne::Appel::rename, EIO, 1, debut + "erreur du disque."},
    };
    for (const Cas& c : cas) {
        SCOPED_TRACE(c.quoi);
        Banc b;
        ASSERT_TRUE(b.racine.isValid());
        Poste& p = *b.p;
        const QString& resultats = b.resultats;
        ASSERT_EQ(p.enregistrer(), QStringList{});
        const QString image = resultats + "/" + p.fiche();
        const QByteArray avant = lire(image), journal = lire(resultats + "/journal.csv");
        p.repondreetpasser(false);  // a new state: its save replaces the file

        panne::surveiller(resultats);
        panne::echouer(c.appel, c.erreur, c.rang);
        EXPECT_EQ(p.enregistrer(), QStringList{c.message});
        panne::surveiller({});
        EXPECT_EQ(lire(image), avant) << "the earlier sheet was replaced";
        EXPECT_EQ(lire(resultats + "/journal.csv"), journal);
        EXPECT_EQ(contenu(resultats), (QStringList{p.fiche(), "journal.csv"}));

        // the disk mended, the save goes through
        EXPECT_EQ(p.enregistrer(), QStringList{});
        EXPECT_NE(lire(image), avant);
        EXPECT_EQ(lirecsv(lire(resultats + "/journal.csv").toStdString()).size(), 3u);
    }
}

// The flush of the folder's names after the picture was put in place fails:
// no save either, told as a failed flush of the picture. A first save leaves
// no sheet behind, so that the next try takes the same name; a new state of
// a saved sheet leaves its picture (the earlier one is gone by then) but no
// line.
TEST(Coupures, AFailedFlushOfTheFolderAfterThePictureIsNoSave) {
    for (const bool remplacer : {false, true}) {
        SCOPED_TRACE(remplacer ? "a new state of a saved sheet" : "a first save");
        Banc b;
        ASSERT_TRUE(b.racine.isValid());
        Poste& p = *b.p;
        const QString& resultats = b.resultats;
        if (remplacer) {
            ASSERT_EQ(p.enregistrer(), QStringList{});
            p.repondreetpasser(false);
        }
        const QByteArray journal = lire(resultats + "/journal.csv");

        panne::surveiller(resultats);
        panne::echouer(panne::Appel::fsyncdossier, EIO, 2);  // the intent's comes first
        EXPECT_EQ(p.enregistrer(), QStringList{"La fiche n'a pas pu être enregistrée : erreur du disque."});
        panne::surveiller({});
        EXPECT_EQ(lire(resultats + "/journal.csv"), journal);
        const QStringList reste = remplacer ? QStringList{p.fiche(), "journal.csv"} : QStringList{};
        EXPECT_EQ(contenu(resultats), reste);

        EXPECT_EQ(p.enregistrer(), QStringList{});
        EXPECT_EQ(contenu(resultats), (QStringList{p.fiche(), "journal.csv"}));
        const std::vector<Ligne> lignes = lirecsv(lire(resultats + "/journal.csv").toStdString());
        ASSERT_EQ(lignes.size(), remplacer ? 3u : 2u);
        EXPECT_EQ(QString::fromStdString(lignes.back()[4]), p.fiche());
    }
}

// ---------------------------------------------------------------- whose intent

namespace {

// Another process holds a lock on chemin.
bool verrouille(const QString& chemin) {
    const int fd = ::open(QFile::encodeName(chemin).constData(), O_RDONLY | O_CLOEXEC);
    if (fd < 0) return false;
    const bool pris = ::flock(fd, LOCK_EX | LOCK_NB) != 0 && errno == EWOULDBLOCK;
    ::close(fd);
    return pris;
}

}  // namespace

// An intent is its owner's for as long as the owner holds its lock, whatever
// id its name gives: one named after a process that runs now but holds
// nothing (the id went to another after a restart) is settled at once; one
// whose owner runs and holds it waits, even under an id that no process has.
TEST(Coupures, AnIntentIsSettledOnceNoProcessHoldsItWhateverItsId) {
    const QString python = QStandardPaths::findExecutable("python3");
    if (python.isEmpty()) GTEST_SKIP() << "python3 holds the lock of a live owner";
    QTemporaryDir racine;
    ASSERT_TRUE(racine.isValid());
    const QString resultats = racine.filePath("RESULTATS"), journal = resultats + "/journal.csv";
    ASSERT_TRUE(QDir().mkpath(resultats));
    const QByteArray image = "BM une fiche";
    ecrire(resultats + "/Léa.bmp", image);
    FicheJournal fiche;
    fiche.prenom = "Léa";
    fiche.fichier = "Léa.bmp";
    const std::string ligne = lignejournal(fiche);
    const QByteArray attendu = QByteArray::fromStdString(debutjournal() + ligne);
    // What a save left once its picture was in place, its line not yet written.
    const auto intention = [&](const QString& pid) {
        const QString chemin = resultats + "/.colonnix-" + pid + ".intention";
        ecrire(chemin, "colonnix-intention 1\nLéa.bmp\n" +
                           QCryptographicHash::hash(image, QCryptographicHash::Sha256).toHex() + "\n" +
                           QByteArray::fromStdString(ligne) + "fin\n");
        return chemin;
    };

    QProcess autre;  // not the owner: it only took the owner's id
    autre.start("sleep", {"60"});
    ASSERT_TRUE(autre.waitForStarted());
    const QString reprise = intention(QString::number(autre.processId()));
    reprendre(resultats);
    EXPECT_FALSE(QFileInfo::exists(reprise));
    EXPECT_EQ(lire(journal), attendu);
    autre.kill();
    autre.waitForFinished();

    ASSERT_TRUE(QFile::remove(journal));
    const QString tenue = intention("2147483600");
    QProcess proprietaire;
    proprietaire.start(python, {"-c",
                                "import fcntl, sys, time\n"
                                "f = open(sys.argv[1])\n"
                                "fcntl.flock(f, fcntl.LOCK_EX)\n"
                                "time.sleep(60)\n",
                                tenue});
    ASSERT_TRUE(proprietaire.waitForStarted());
    ASSERT_TRUE(QTest::qWaitFor([&] { return verrouille(tenue); }, 10000));
    reprendre(resultats);
    EXPECT_TRUE(QFileInfo::exists(tenue)) << "taken from a live owner";
    EXPECT_FALSE(QFileInfo::exists(journal));
    // The owner dies: its intent is settled.
    proprietaire.kill();
    proprietaire.waitForFinished();
    reprendre(resultats);
    EXPECT_FALSE(QFileInfo::exists(tenue));
    EXPECT_EQ(lire(journal), attendu);
}

// ---------------------------------------------------------------- the folder used

// One failing test of the program folder or of RESULTATS is tried again
// before the folder is given up; a lasting one sends the sheets to the
// per-user folder, and the first save there says so.
TEST(Coupures, OneFailedTestOfTheFolderIsTriedAgainALastingOneIsTold) {
    QTemporaryDir racine;
    ASSERT_TRUE(racine.isValid());
    const QString programme = racine.filePath("programme");
    ASSERT_TRUE(QDir().mkpath(programme + "/RESULTATS"));
    for (const int erreur : {EACCES, EIO, ENOSPC, EDQUOT}) {
        for (const int rang : {1, 2}) {  // the program folder's test, then RESULTATS'
            SCOPED_TRACE(std::string(std::strerror(erreur)) + (rang == 1 ? " in the program folder" : " in RESULTATS"));
            panne::surveiller(programme);
            panne::echouer(panne::Appel::open, erreur, rang);
            bool ailleurs = true;
            EXPECT_EQ(dossierprogrammepour(programme, &ailleurs), QDir::cleanPath(programme));
            EXPECT_FALSE(ailleurs);
        }
    }

    // RESULTATS refuses every file: the per-user folder, told at the first save.
    const QString maison = racine.filePath("maison");
    qputenv("XDG_DATA_HOME", QFile::encodeName(maison));
    panne::surveiller(programme + "/RESULTATS");
    panne::echouertoujours(panne::Appel::open, EACCES);
    bool ailleurs = false;
    const QString dossier = dossierprogrammepour(programme, &ailleurs);
    panne::surveiller({});
    qunsetenv("XDG_DATA_HOME");
    EXPECT_TRUE(ailleurs);
    EXPECT_TRUE(dossier.startsWith(maison)) << dossier.toStdString();
    preparerdossier(dossier);
    Poste p(dossier);
    p.f->dossierailleurs(ailleurs);
    p.nommer("Léa");
    const QString resultats = QDir::toNativeSeparators(dossier + "/RESULTATS");
    EXPECT_EQ(p.enregistrer(), QStringList{"La fiche est enregistrée dans le dossier " + resultats +
                                           " (le dossier RESULTATS à côté du programme ne peut pas être utilisé)."});
    EXPECT_TRUE(QFileInfo::exists(dossier + "/RESULTATS/" + p.fiche()));
    EXPECT_TRUE(QFileInfo::exists(dossier + "/RESULTATS/journal.csv"));
    EXPECT_EQ(p.enregistrer(), QStringList{}) << "told once";

    // Alt+F9 opens the folder really used: the desktop's xdg-open is given it.
    QTemporaryDir outils;
    ASSERT_TRUE(outils.isValid());
    const QString script = outils.filePath("xdg-open"), appel = outils.filePath("appel");
    // Written aside, then renamed: the test reads the file as soon as it is there.
    ecrire(script, QStringLiteral("#!/bin/sh\nprintf '%s' \"$1\" > '%1.part' && mv '%1.part' '%1'\n").arg(appel).toUtf8());
    ASSERT_TRUE(QFile::setPermissions(script, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner));
    const QByteArray chemin = qgetenv("PATH");
    qputenv("PATH", (outils.path() + ":").toUtf8() + chemin);
    p.touche(Qt::Key_F9, Qt::AltModifier);
    EXPECT_TRUE(QTest::qWaitFor([&] { return QFile::exists(appel); }, 5000));
    qputenv("PATH", chemin);
    EXPECT_EQ(QString::fromUtf8(lire(appel)), QDir::cleanPath(dossier + "/RESULTATS"));
}


#endif  // Q_OS_LINUX

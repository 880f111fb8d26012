// A results folder shared by several computers: many programs saving into it
// at once, from one folder and from two network mounts of it, lose nothing
// (every sheet its own file, every journal line whole and there once), and
// the folder's lock is taken over from a program that died holding it, and
// told to the child when another one keeps it.
//
// The test program is also the saving program: run with --enregistrer, it
// opens the real window on a program folder and saves sheets through it.

#include "app/partage_qt.h"
#include "fixtures/fenetre_qt.h"
#include "fixtures/fichiers_qt.h"
#include "fixtures/lecturecsv.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QImage>
#include <QMap>
#include <QProcess>
#include <QSet>
#include <QStandardPaths>
#include <QSysInfo>
#include <QTemporaryDir>
#include <QThread>

#include <memory>
#include <string>
#include <vector>

#ifndef Q_OS_WIN
#include <unistd.h>
#endif
#ifdef Q_OS_LINUX
#include <arpa/inet.h>
#include <netinet/in.h>
#include <pwd.h>
#include <sys/socket.h>
#endif

using namespace colonnix;
using essai::Ligne;
using essai::lire;
using essai::lirecsv;

namespace {

// Set by --enregistrer: this run is one of the saving programs.
struct Enfant {
    QString programme;
    int nombre = 0;
    int decalage = 0;
};
Enfant enfant;
QString executable;

// The first names the saving programs take in turn: the same names at the
// same minute on every computer, so that every free name is fought over.
const QStringList prenoms = {"Léa", "Tom", "Inès", "Noé", "Zoé", "Léo", "Jade", "Hugo"};

QString lignebrute(const Ligne& l) {
    QStringList c;
    for (const auto& champ : l) c << QString::fromStdString(champ);
    return c.join(';');
}

// Starts one saving program per folder given, each saving nombre sheets,
// and waits for them all.
void enregistrerensemble(const QStringList& programmes, int nombre) {
    std::vector<std::unique_ptr<QProcess>> enfants;
    for (int k = 0; k < programmes.size(); ++k) {
        auto p = std::make_unique<QProcess>();
        p->setProcessChannelMode(QProcess::MergedChannels);
        p->start(executable, {"--enregistrer", programmes[k], QString::number(nombre), QString::number(k)});
        ASSERT_TRUE(p->waitForStarted()) << p->errorString().toStdString();
        enfants.push_back(std::move(p));
    }
    for (auto& p : enfants) {
        ASSERT_TRUE(p->waitForFinished(15 * 60 * 1000));
        EXPECT_EQ(p->exitStatus(), QProcess::NormalExit);
        EXPECT_EQ(p->exitCode(), 0) << p->readAll().toStdString();
    }
}

// Every sheet saved is there whole under a name of its own, named by exactly
// one whole journal line, and the journal reads the same in Calc.
void toutestla(const QString& resultats, int programmes, int nombre, const QString& travail) {
    const QString journal = resultats + "/journal.csv";
    const QByteArray octets = lire(journal);
    const QByteArray bom = "\xEF\xBB\xBF";
    ASSERT_TRUE(octets.startsWith(bom + "Date et heure;Prénom;"));
    EXPECT_EQ(octets.count("Date et heure"), 1);
    const int total = programmes * nombre;
    EXPECT_EQ(octets.count("\r\n"), total + 1) << "one line break a line: no line cut, none written twice";
    const std::vector<Ligne> lignes = lirecsv(octets.toStdString());
    ASSERT_EQ(lignes.size(), static_cast<std::size_t>(total + 1));

    QSet<QString> nommees;
    QMap<QString, int> parprenom;
    for (std::size_t i = 1; i < lignes.size(); ++i) {
        const Ligne& l = lignes[i];
        // the ten operations, the numbers, no method field, then the machine's name
        ASSERT_EQ(l.size(), 20u) << i << ": " << lignebrute(l).toStdString();
        EXPECT_FALSE(l[19].empty()) << i;
        const QString fichier = QString::fromStdString(l[4]);
        EXPECT_FALSE(nommees.contains(fichier)) << "two lines for " << l[4];
        nommees.insert(fichier);
        ++parprenom[QString::fromStdString(l[1])];
        EXPECT_TRUE(fichier.startsWith(QString::fromStdString(l[1]) + " ")) << l[4];
    }
    for (const QString& p : prenoms) EXPECT_EQ(parprenom.value(p), total / prenoms.size()) << p.toStdString();

    const QStringList images = QDir(resultats).entryList({"*.bmp"}, QDir::Files);
    EXPECT_EQ(QSet<QString>(images.begin(), images.end()), nommees);
    for (const QString& i : images) {
        const QImage image(resultats + "/" + i);
        EXPECT_FALSE(image.isNull()) << i.toStdString();
    }
    EXPECT_EQ(QDir(resultats).entryList({".colonnix*"}, QDir::Files | QDir::Hidden | QDir::System), QStringList{})
        << "no lock, temporary file or intent left";

#ifdef Q_OS_WIN  // no Calc under Wine: the Linux build reads the same journal with it
    Q_UNUSED(travail);
#else
    const QString calc = QStandardPaths::findExecutable("soffice");
    // Last, so that a build without Calc (the package's) still checks the rest.
    if (calc.isEmpty())
        GTEST_SKIP() << "the journal was not read by Calc: LibreOffice Calc is not installed "
                        "(libreoffice-calc-nogui; tools/installer installs it)";
    QProcess p;
    p.start(calc,
            {"--headless", "--norestore", "-env:UserInstallation=file://" + travail + "/profil",
             "--infilter=CSV:59,34,76,1", "--convert-to",
             "csv:Text - txt - csv (StarCalc):59,34,76,1,,0,false,true,true", "--outdir", travail + "/calc", journal});
    ASSERT_TRUE(p.waitForFinished(180000));
    ASSERT_EQ(p.exitCode(), 0) << p.readAllStandardError().toStdString();
    const std::vector<Ligne> lu = lirecsv(lire(travail + "/calc/journal.csv").toStdString());
    ASSERT_EQ(lu.size(), lignes.size()) << "Calc reads as many rows";
    QSet<QString> danscalc;
    for (std::size_t i = 1; i < lu.size(); ++i) danscalc.insert(QString::fromStdString(lu[i].at(4)));
    EXPECT_EQ(danscalc, nommees);
#endif
}

TEST(Partage, EightProgramsSavingAtOnceIntoOneFolderLoseNothing) {
    QTemporaryDir racine;
    ASSERT_TRUE(racine.isValid());
#ifdef Q_OS_WIN
    // Under Wine: two programs at once are the Windows path's test.
    const int programmes = 2, nombre = 64;
#else
    const int programmes = 8, nombre = 200;
#endif
    // Each program has a folder of its own, as each computer has, with the
    // one RESULTATS that all of them share.
    const QString partage = racine.filePath("partage");
    ASSERT_TRUE(QDir().mkpath(partage + "/RESULTATS"));
    QStringList dossiers;
    for (int k = 0; k < programmes; ++k) dossiers << partage;
    enregistrerensemble(dossiers, nombre);
    toutestla(partage + "/RESULTATS", programmes, nombre, racine.path());
}

#ifdef Q_OS_LINUX
// A port of the loopback that no one listens on now (0 when none).
quint16 portlibre() {
    const int s = ::socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
    sockaddr_in a{};
    a.sin_family = AF_INET;
    a.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    socklen_t n = sizeof a;
    quint16 port = 0;
    if (::bind(s, reinterpret_cast<sockaddr*>(&a), sizeof a) == 0 &&
        ::getsockname(s, reinterpret_cast<sockaddr*>(&a), &n) == 0)
        port = ntohs(a.sin_port);
    ::close(s);
    return port;
}
// What the server on that port of the loopback says first.
QByteArray accueil(quint16 port) {
    const int s = ::socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
    sockaddr_in a{};
    a.sin_family = AF_INET;
    a.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    a.sin_port = htons(port);
    timeval t{1, 0};
    ::setsockopt(s, SOL_SOCKET, SO_RCVTIMEO, &t, sizeof t);
    char octets[64] = {};
    ssize_t lus = 0;
    if (::connect(s, reinterpret_cast<sockaddr*>(&a), sizeof a) == 0) lus = ::recv(s, octets, sizeof octets, 0);
    ::close(s);
    return QByteArray(octets, lus > 0 ? static_cast<int>(lus) : 0);
}

// An SSH server of the test's own on the loopback, for sshfs to mount.
class ServeurSsh {
public:
    explicit ServeurSsh(const QString& dossier) : dossier_(dossier) {}
    ~ServeurSsh() {
        if (sshd_.state() != QProcess::NotRunning) {
            sshd_.terminate();
            if (!sshd_.waitForFinished(5000)) sshd_.kill();
            sshd_.waitForFinished(5000);
        }
    }

    // Empty when it runs, else why not.
    QString demarrer() {
        if (!cle("hote") || !cle("client")) return "ssh-keygen failed";
        QFile::copy(dossier_ + "/client.pub", dossier_ + "/autorisees");
        // The privilege separation folder the service's own start makes.
        QDir().mkpath("/run/sshd");
        port_ = portlibre();
        if (port_ == 0) return "no free port";
        QFile conf(dossier_ + "/sshd_config");
        if (!conf.open(QIODevice::WriteOnly)) return "cannot write sshd_config";
        conf.write(QString("Port %1\nListenAddress 127.0.0.1\nHostKey %2/hote\nAuthorizedKeysFile %2/autorisees\n"
                           "PidFile %2/sshd.pid\nStrictModes no\nPasswordAuthentication no\n"
                           "KbdInteractiveAuthentication no\nPermitRootLogin prohibit-password\nUsePAM no\n"
                           "Subsystem sftp internal-sftp\n")
                       .arg(port_)
                       .arg(dossier_)
                       .toUtf8());
        conf.close();
        sshd_.setProcessChannelMode(QProcess::MergedChannels);
        sshd_.start("/usr/sbin/sshd", {"-D", "-e", "-f", conf.fileName()});
        if (!sshd_.waitForStarted()) return "sshd did not start";
        // Answering once it greets.
        for (int i = 0; i < 100; ++i) {
            if (accueil(port_).startsWith("SSH-")) return {};
            if (sshd_.state() == QProcess::NotRunning) break;
            QThread::msleep(50);
        }
        return "sshd does not answer: " + QString::fromUtf8(sshd_.readAll());
    }

    // dossier of the server mounted at point, as another computer mounts
    // the school's share; empty when it is, else why not.
    QString monter(const QString& dossier, const QString& point) {
        QDir().mkpath(point);
        const passwd* moi = ::getpwuid(::getuid());
        QProcess p;
        p.setProcessChannelMode(QProcess::MergedChannels);
        // Nothing kept in this client's caches: the other mount changes the
        // files behind its back, as another computer would. No second names
        // (hard links), as on a Windows share or a FAT disk: a file's name is
        // taken by exclusive creation or not at all.
        p.start("sshfs", {QString("%1@127.0.0.1:%2").arg(moi ? moi->pw_name : "root", dossier),
                          point,
                          "-p",
                          QString::number(port_),
                          "-o",
                          "IdentityFile=" + dossier_ + "/client",
                          "-o",
                          "StrictHostKeyChecking=no",
                          "-o",
                          "UserKnownHostsFile=/dev/null",
                          "-o",
                          "BatchMode=yes",
                          "-o",
                          "dir_cache=no",
                          "-o",
                          "attr_timeout=0",
                          "-o",
                          "entry_timeout=0",
                          "-o",
                          "negative_timeout=0",
                          "-o",
                          "direct_io",
                          "-o",
                          "disable_hardlink"});
        if (!p.waitForFinished(30000) || p.exitCode() != 0) return QString::fromUtf8(p.readAll());
        montes_ << point;
        return {};
    }
    void demonter() {
        for (const QString& m : montes_) QProcess::execute("fusermount3", {"-u", m});
        montes_.clear();
    }

private:
    bool cle(const QString& nom) {
        return QProcess::execute("ssh-keygen", {"-q", "-t", "ed25519", "-N", "", "-f", dossier_ + "/" + nom}) == 0;
    }

    QString dossier_;
    quint16 port_ = 0;
    QProcess sshd_;
    QStringList montes_;
};

TEST(Partage, TwoMountsOfOneFolderStandingForTwoComputersLoseNothing) {
    if (!QFileInfo::exists("/dev/fuse")) GTEST_SKIP() << "no /dev/fuse here: FUSE mounts cannot be made";
    if (QStandardPaths::findExecutable("sshfs").isEmpty() || !QFileInfo::exists("/usr/sbin/sshd"))
        GTEST_SKIP() << "sshfs or openssh-server is not installed: tools/installer installs them";
    QTemporaryDir racine;
    ASSERT_TRUE(racine.isValid());
    const QString serveur = racine.filePath("serveur"), partage = racine.filePath("partage");
    ASSERT_TRUE(QDir().mkpath(serveur));
    ASSERT_TRUE(QDir().mkpath(partage + "/RESULTATS"));
    ServeurSsh ssh(serveur);
    const QString pret = ssh.demarrer();
    ASSERT_TRUE(pret.isEmpty()) << pret.toStdString();
    const QString a = racine.filePath("ordinateur-a"), b = racine.filePath("ordinateur-b");
    for (const QString& point : {a, b}) {
        const QString monte = ssh.monter(partage, point);
        ASSERT_TRUE(monte.isEmpty()) << monte.toStdString();
    }
    // Four programs on each "computer".
    enregistrerensemble({a, a, a, a, b, b, b, b}, 100);
    ssh.demonter();
    toutestla(partage + "/RESULTATS", 8, 100, racine.path());
}
#endif

// A lock file as a save would have left it.
QByteArray verrou(const QByteArray& machine, const QByteArray& demarrage, qint64 pid) {
    return "colonnix-verrou 1\nmachine=" + machine + "\ndemarrage=" + demarrage +
           "\nprocessus=" + QByteArray::number(pid) +
           "\nheure=2026-12-21T10:25:00Z\njeton=0123456789abcdef0123456789abcdef\n";
}
QByteArray cetordinateur() { return ordinateurverrou(); }

// A lock held by a saving program that runs: started, and told ready.
class Tenant {
public:
    explicit Tenant(const QString& dossier) {
        p.start(executable, {"--tenir", dossier});
        EXPECT_TRUE(p.waitForStarted());
        EXPECT_TRUE(p.waitForReadyRead(30000));
        EXPECT_EQ(p.readAll().trimmed(), "tenu");
    }
    ~Tenant() {
        p.kill();
        p.waitForFinished();
    }
    QProcess p;
};

TEST(Partage, ALockIsTakenOverFromAProgramGoneOrStoppedButNotFromOneThatRuns) {
    QTemporaryDir dossier;
    ASSERT_TRUE(dossier.isValid());
    const QString chemin = dossier.filePath(QString::fromLatin1(nomverrou));

    // Killed while it held the lock: taken over at once, on this computer.
    qint64 mort = 0;
    {
        Tenant tenant(dossier.path());
        mort = tenant.p.processId();
        ASSERT_TRUE(QFileInfo::exists(chemin));
        EXPECT_TRUE(VerrouPartage(dossier.path(), {300, 60000}).occupe()) << "its program runs";
        EXPECT_TRUE(QFileInfo::exists(chemin)) << "and its lock stays";
        tenant.p.kill();
        ASSERT_TRUE(tenant.p.waitForFinished());
        const VerrouPartage repris(dossier.path(), {300, 60000});
        EXPECT_FALSE(repris.occupe());
        EXPECT_TRUE(
            lire(chemin).contains("\nprocessus=" + QByteArray::number(QCoreApplication::applicationPid()) + "\n"));
    }
    EXPECT_FALSE(QFileInfo::exists(chemin)) << "gone with its holder";

    struct Cas {
        const char* quoi;
        QByteArray contenu;
        VerrouPartage::Bornes bornes;
        bool repris;
    };
    const QByteArray entier = verrou(cetordinateur(), QSysInfo::bootUniqueId(), mort);
    const QByteArray coupe = entier.left(entier.indexOf("heure="));
    const Cas cas[] = {
        {"from before this computer's last start", verrou(cetordinateur(), "autre-demarrage", 1), {300, 60000}, true},
        {"from another computer, seen for less than the bound", verrou("autre 1234", "x", 1), {300, 60000}, false},
        {"from another computer, seen unchanged past the bound", verrou("autre 1234", "x", 1), {3000, 200}, true},
        {"empty: its maker stopped before writing it", "", {3000, 200}, true},
        {"not ours at all", "quelque chose\n", {300, 60000}, false},
        {"read while its maker writes it: its process's line there, not the rest", coupe, {300, 60000}, false},
#ifndef Q_OS_WIN
        {"of a program that runs on this computer",
         verrou(cetordinateur(), QSysInfo::bootUniqueId(), static_cast<qint64>(::getppid())),
         {300, 60000},
         false},
#endif
    };
    for (const Cas& c : cas) {
        SCOPED_TRACE(c.quoi);
        essai::ecrire(chemin, c.contenu);
        {
            const VerrouPartage v(dossier.path(), c.bornes);
            EXPECT_EQ(!v.occupe(), c.repris);
        }
        EXPECT_EQ(QFileInfo::exists(chemin), !c.repris) << "a lock not taken stays as it was";
        if (!c.repris) {
            EXPECT_EQ(lire(chemin), c.contenu);
        }
        QFile::remove(chemin);
    }
    EXPECT_EQ(QDir(dossier.path()).entryList(QDir::Files | QDir::Hidden | QDir::NoDotAndDotDot), QStringList{})
        << "nothing left aside";
}

class PartageFenetre : public ::testing::Test, protected essai::FenetreQt {
protected:
    void TearDown() override {
        f.reset();
        VerrouPartage::bornes() = {};
    }
};

TEST_F(PartageFenetre, ASaveWhileAnotherProgramKeepsTheFolderIsToldAndNothingWritten) {
    QTemporaryDir racine;
    ASSERT_TRUE(racine.isValid());
    const QString programme = racine.filePath("programme"), resultats = programme + "/RESULTATS";
    ouvrir(programme);
    nommer("Léa");
    VerrouPartage::bornes() = {500, 60000};
    {
        Tenant tenant(resultats);
        EXPECT_EQ(enregistrer(),
                  QStringList{"La fiche n'a pas pu être enregistrée : un autre ordinateur occupe le dossier RESULTATS. "
                              "Attends un moment, puis clique encore sur « enregistrer »."});
        EXPECT_EQ(QDir(resultats).entryList(QDir::Files | QDir::Hidden | QDir::NoDotAndDotDot),
                  QStringList{QString::fromLatin1(nomverrou)});
    }
    // Its holder killed: the next save takes the lock over, and leaves none.
    EXPECT_EQ(enregistrer(), QStringList{});
    EXPECT_EQ(QDir(resultats).entryList(QDir::Files | QDir::Hidden | QDir::NoDotAndDotDot),
              (QStringList{"journal.csv", "Léa " + f->windowTitle() + ".bmp"}));
}

// One saving program: a new sheet for each save, the first names in turn.
class Enregistreur : public ::testing::Test, protected essai::FenetreQt {};

TEST_F(Enregistreur, Enregistre) {
    ouvrir(enfant.programme);
    for (int i = 0; i < enfant.nombre; ++i) {
        SCOPED_TRACE(i);
        cliquer("Button2");
        cliquer("Button6");  // a new sheet
        nommer(prenoms[(i + enfant.decalage) % prenoms.size()]);
        ASSERT_EQ(enregistrer(), QStringList{});
    }
}

}  // namespace

int main(int argc, char** argv) {
    ::testing::InitGoogleTest(&argc, argv);
    executable = QString::fromLocal8Bit(argv[0]);
    const std::string mode = argc > 1 ? argv[1] : "";
    if (mode == "--tenir" && argc == 3) {
        QCoreApplication appli(argc, argv);
        const VerrouPartage v(QString::fromLocal8Bit(argv[2]));
        if (v.occupe()) return 1;
        std::fputs("tenu\n", stdout);
        std::fflush(stdout);
        QThread::sleep(600);
        return 0;
    }
    std::string filtre = ::testing::GTEST_FLAG(filter);
    if (mode == "--enregistrer" && argc == 5) {
        enfant = {QString::fromLocal8Bit(argv[2]), std::atoi(argv[3]), std::atoi(argv[4])};
        filtre = "Enregistreur.*";
    } else {
        filtre += filtre.find('-') == std::string::npos ? "-Enregistreur.*" : ":Enregistreur.*";
    }
    ::testing::GTEST_FLAG(filter) = filtre;
    return RUN_ALL_TESTS();
}

// The files beside the program, on disk: the program folder and its fallback,
// the mark pictures, RESULTATS, the built-in pictures, the saved sheet as Qt
// reads it, the single-instance lock across processes, the fonts that travel
// with the program, and printing through Qt's PDF output.
#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QGuiApplication>
#include <QImage>
#include <QImageReader>
#include <QPageLayout>
#include <QPrinter>
#include <QPrinterInfo>
#include <QProcess>
#include <QStandardPaths>
#include <QSysInfo>
#include <QTemporaryDir>
#include <QVector>

#include <chrono>
#include <cstdio>
#include <functional>
#include <future>
#include <thread>

#include <unistd.h>
#ifndef Q_OS_WIN
#include <fcntl.h>
#include <sys/stat.h>
#endif

#include "app/dossier_qt.h"
#include "app/impression_qt.h"
#include "fixtures/disque.h"
#include "fixtures/fichiers_qt.h"
#include "app/instance_qt.h"
#include "app/polices_qt.h"
#include "results/ajustement.h"
#include "results/bmp8.h"

// Paths and messages as text in failure reports.
void PrintTo(const QString& s, std::ostream* os) { *os << '"' << s.toStdString() << '"'; }

using namespace colonnix;

namespace {

// GoogleTest runs SetUp once before the first test and TearDown after the last, so all the tests
// share one QGuiApplication, which Qt needs for its fonts, cursors and printers.
class Application : public ::testing::Environment {
public:
    void SetUp() override {
        // A platform chosen by the caller is kept. The variable is read when the application
        // object is built, so it must be set before that.
        if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
        // Keeps the fallback folder away from the real user's data.
        QStandardPaths::setTestModeEnabled(true);
        // The name becomes part of AppDataLocation, the folder the tests expect as fallback, so it
        // has to be set before any test asks for that folder.
        QCoreApplication::setApplicationName(QStringLiteral("colonnix-essais"));
        app_ = new QGuiApplication(argc_, argv_);
    }
    void TearDown() override { delete app_; }

private:
    // QGuiApplication keeps a reference to argc and uses argv for as long as it lives, so both are
    // members rather than locals of SetUp. The name is a writable array because argv points to
    // char, not const char.
    int argc_ = 1;
    char nom_[32] = "test_qt_fichiers";
    char* argv_[2] = {nom_, nullptr};
    QGuiApplication* app_ = nullptr;
};

// The variable exists for its initialiser, which registers the environment before main() runs.
// GoogleTest takes ownership of the object and deletes it, so nothing here may do so.
const auto* const application = ::testing::AddGlobalTestEnvironment(new Application);

using essai::ecrire;
using essai::lire;

// Root writes into read-only folders: its cases need a read-only mount.
bool root() {
#ifdef Q_OS_UNIX
    return ::getuid() == 0;
#else
    return false;
#endif
}

// Every entry below racine, what it is and the bytes of the regular files,
// without following links.
QStringList lister(const QString& racine) {
    QStringList r;
    // On Unix, QDir::System is what makes Qt list links whose target is missing, as well as pipes.
    // Without it the dangling link of the RESULTATS cases would not show in the list, and its
    // removal would go unseen.
    QDirIterator it(racine, QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot,
                    QDirIterator::Subdirectories);
    while (it.hasNext()) {
        const QString chemin = it.next();
        const QFileInfo i = it.fileInfo();
        // The link is looked for first because isDir() and isFile() answer for the target of a
        // link. A file RESULTATS holding "x" becomes the entry "RESULTATS fichier 78".
        const QString sorte = i.isSymLink() ? "lien " + i.symLinkTarget()
                              : i.isDir()   ? QStringLiteral("dossier")
                              : i.isFile()  ? "fichier " + QString::fromLatin1(lire(chemin).toHex())
                                            : QStringLiteral("autre");
        r << QDir(racine).relativeFilePath(chemin) + " " + sorte;
    }
    // A folder is read in no fixed order. Sorted, two lists of an unchanged folder are equal and
    // can be compared whole.
    r.sort();
    return r;
}

// Little-endian, low byte first. Each byte is made unsigned before it is widened, or a byte of
// 0x80 and above could become negative and fill the upper bits. The caller must make sure that i +
// 1 is inside the array.
quint32 lire16(const QByteArray& f, int i) {
    return static_cast<quint8>(f[i]) | static_cast<quint8>(f[i + 1]) << 8;
}
// Two halves of 16 bits, the low one first: the bytes E8 02 00 00 give 0x02E8, or 744, the size
// lireicone4bits expects for its picture.
quint32 lire32(const QByteArray& f, int i) { return lire16(f, i) | lire16(f, i + 2) << 16; }

// A mark picture as start-up writes it: one 32 x 32 picture of 4 bits per pixel
// with a 16-entry palette and an AND mask. Returns the mask (true = transparent),
// rows from the top.
std::vector<std::vector<bool>> lireicone4bits(const QByteArray& f) {
    std::vector<std::vector<bool>> masque;
    // The sum is 766 bytes: 22 for the file header and its one directory entry, 40 for the bitmap
    // header, 64 for the palette, 512 for the rows of 16 bytes and 128 for the mask rows of 4
    // bytes.
    EXPECT_EQ(f.size(), 22 + 40 + 16 * 4 + 32 * 16 + 32 * 4);
    // EXPECT_EQ does not stop the function, and the reads below have no bounds check of their own.
    // A file of another size gives back an empty mask, which callers notice by its number of rows.
    if (f.size() != 766) return masque;
    EXPECT_EQ(lire16(f, 0), 0u);
    EXPECT_EQ(lire16(f, 2), 1u);  // icon
    EXPECT_EQ(lire16(f, 4), 1u);  // one picture
    EXPECT_EQ(static_cast<quint8>(f[6]), 32);
    EXPECT_EQ(static_cast<quint8>(f[7]), 32);
    EXPECT_EQ(static_cast<quint8>(f[8]), 16);
    EXPECT_EQ(lire16(f, 12), 4u);
    EXPECT_EQ(lire32(f, 14), 766u - 22);
    EXPECT_EQ(lire32(f, 18), 22u);
    EXPECT_EQ(lire32(f, 22), 40u);
    EXPECT_EQ(lire32(f, 26), 32u);
    EXPECT_EQ(lire32(f, 30), 64u);  // picture and mask
    EXPECT_EQ(lire16(f, 36), 4u);
    EXPECT_EQ(lire32(f, 38), 0u);
    EXPECT_EQ(lire32(f, 62) & 0xFFFFFF, 0u);  // entry 0, the colour under the mask, is black
    // The colours start at 62 + 64 = 126 and the mask at 126 + 512 = 638; its 128 bytes end at
    // 766, the end of the file.
    const int xor0 = 62 + 64, and0 = xor0 + 32 * 16;
    for (int y = 0; y < 32; ++y) {
        const int rang = 31 - y;  // bottom-up
        std::vector<bool> ligne;
        for (int x = 0; x < 32; ++x) {
            // Eight pixels to a byte, the leftmost in the highest bit. For x 10, y 0 the row is
            // 31, the byte 638 + 124 + 1 = 763 and the bit 0x80 >> 2 = 0x20.
            const bool transparent = static_cast<quint8>(f[and0 + rang * 4 + x / 8]) & (0x80 >> (x % 8));
            // Two pixels to a byte, the even x in the high half. For x 10, y 0 that is byte 126 +
            // 496 + 5 = 627, shifted by 4. The shift binds tighter than the &, so no brackets are
            // needed.
            const int index = static_cast<quint8>(f[xor0 + rang * 16 + x / 2]) >> (x % 2 ? 0 : 4) & 0xF;
            // Icons are drawn by an AND with the mask, then an XOR with the colours. Anything but
            // black under a transparent pixel would change the background instead of leaving it.
            if (transparent) {
                EXPECT_EQ(index, 0) << x << "," << y;
            }
            ligne.push_back(transparent);
        }
        masque.push_back(ligne);
    }
    return masque;
}

// Average colour of the opaque pixels; their bounding box.
struct Opaques {
    // While the pixels are counted, r, g and b hold sums; afterwards they hold averages from 0 to
    // 255. With no opaque pixel they stay 0 and the box stays null.
    int nombre = 0;
    double r = 0, g = 0, b = 0;
    QRect boite;
};

Opaques opaques(const QImage& image) {
    Opaques o;
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x) {
            const QRgb p = image.pixel(x, y);
            // Half transparent or more counts as transparent. An image without an alpha channel
            // gives 255 everywhere, so all its pixels are counted.
            if (qAlpha(p) < 128) continue;
            ++o.nombre;
            o.r += qRed(p);
            o.g += qGreen(p);
            o.b += qBlue(p);
            // Uniting a null rectangle with another gives the other, so the first opaque pixel
            // starts the box and the following ones widen it.
            o.boite |= QRect(x, y, 1, 1);
        }
    if (o.nombre) {
        o.r /= o.nombre;
        o.g /= o.nombre;
        o.b /= o.nombre;
    }
    return o;
}

// True for a null image as well, since it has no pixels. Where the difference matters, the size
// must be checked beside it, as ChargerMarque does.
bool toutransparent(const QImage& image) { return opaques(image).nombre == 0; }

// RGB32 has no transparency, so every pixel counts as opaque: 32 x 32 gives 1024 in opaques().
QImage unie(int l, int h, QColor c) {
    QImage i(l, h, QImage::Format_RGB32);
    i.fill(c);
    return i;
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
    // With an empty location, the comparison for an empty candidate further down would be
    // satisfied by an empty answer.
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
        // Tried out rather than worked out from the user id: whoever can create a file here
        // despite the permissions cannot run this case. The file is removed and the permissions
        // are put back before the skip.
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
    enum Sorte { sienne, fichier, lienmort, lectureseule };
    struct Cas {
        const char* quoi;
        Sorte sorte;
    };
    for (const Cas& c : {Cas{"a RESULTATS of one's own", sienne}, Cas{"a regular file", fichier},
                         Cas{"a dangling link", lienmort}, Cas{"a read-only folder", lectureseule}}) {
        SCOPED_TRACE(c.quoi);
        QTemporaryDir d;
        const QString resultats = d.filePath("RESULTATS");
        // Declared after d, so it is destroyed before it on every way out, the continue and the
        // failed ASSERT included: the mount's owner goes before the folder it was set on is
        // deleted.
        std::unique_ptr<essai::Montage> montage;
        switch (c.sorte) {
        case sienne: ASSERT_TRUE(QDir().mkdir(resultats)); break;
        case fichier: ecrire(resultats, "x"); break;
        case lienmort:
#ifdef Q_OS_UNIX
            // The folder ailleurs does not exist either, so a program that followed the link could
            // not create RESULTATS through it.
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
            // Permission bits do not stop root, so a read-only mount takes their place. Where
            // mounting is not possible, continue gives up this one case and the loop goes on.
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
        // Taken once the case is planted and compared after the choice. It catches a trial file
        // left behind as well as a RESULTATS that was replaced, emptied or removed.
        const QStringList avant = lister(d.path());
        EXPECT_EQ(dossierprogrammepour(d.path()), c.sorte == sienne ? QDir::cleanPath(d.path()) : repli);
        EXPECT_EQ(lister(d.path()), avant) << "nothing there is replaced or removed";
        // The mount goes first, since a read-only file system would refuse the change of
        // permissions. The result of that change is ignored: it runs for every kind, and a
        // dangling link has no target to change.
        montage.reset();
        QFile::setPermissions(resultats, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    }
}

#ifdef Q_OS_UNIX
// Left out of a normal run. The parent test starts this same program again under another account,
// names the candidate in an environment variable and looks for the answer after "choisi:" among
// the other lines of the output.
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
    // QTemporaryDir makes the folder for its owner alone. The second account needs to read and
    // enter it to reach programme and maison below.
    ASSERT_TRUE(QFile::setPermissions(d.path(), QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner |
                                                    QFile::ReadOther | QFile::ExeOther));
    const QString programme = d.filePath("programme"), maison = d.filePath("maison");
    ASSERT_TRUE(QDir().mkpath(programme + "/RESULTATS"));
    ASSERT_TRUE(QDir().mkpath(maison));
    ecrire(programme + "/RESULTATS/Léa.bmp", "BM de Léa");
    // A program folder everybody may write into; RESULTATS made by the first account.
    const auto tous = QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner | QFile::ReadOther |
                      QFile::WriteOther | QFile::ExeOther;
    // Only programme itself is opened to everybody. RESULTATS keeps the owner and permissions it
    // was created with, which is the case under test: a folder that can be written around a
    // RESULTATS that cannot.
    ASSERT_TRUE(QFile::setPermissions(programme, tous));
    // The same number is given to setpriv below. The fallback folder lies under HOME, so that
    // account must own maison to be able to create it.
    const int nobody = 65534;
    ASSERT_EQ(::chown(QFile::encodeName(maison).constData(), nobody, nobody), 0);

    auto choix = [&] {
        QProcess enfant;
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        env.insert("COLONNIX_CANDIDAT", programme);
        // HOME and XDG_RUNTIME_DIR would otherwise be inherited and still point to the folders of
        // the first account.
        env.insert("HOME", maison);
        env.insert("XDG_RUNTIME_DIR", maison);
        enfant.setProcessEnvironment(env);
        // --clear-groups also drops the extra groups of root, through which the child could keep
        // rights that a real second account does not have.
        enfant.start("setpriv", {"--reuid=65534", "--regid=65534", "--clear-groups", "--",
                                 QCoreApplication::applicationFilePath(), "--gtest_also_run_disabled_tests",
                                 "--gtest_filter=DossierProgramme.DISABLED_ChoiceOfASecondAccount"});
        EXPECT_TRUE(enfant.waitForFinished(30000));
        const QByteArray sortie = enfant.readAllStandardOutput();
        const qsizetype i = sortie.indexOf("choisi:");
        EXPECT_GE(i, 0) << sortie.constData() << enfant.readAllStandardError().constData();
        // "choisi:" is 7 characters long, and the answer ends at the next line break. In
        // "choisi:/a" with i = 0 the break is at 9, so 9 - 0 - 7 = 2 characters are taken. Without
        // the marker an empty string comes back.
        return i < 0 ? QString() : QString::fromUtf8(sortie.mid(i + 7, sortie.indexOf('\n', i) - i - 7));
    };
    const QString autre = choix();
    // The start of the path is all that can be compared: AppDataLocation asked for in this process
    // would name the folder of the first account, not the one under maison.
    EXPECT_TRUE(autre.startsWith(maison + "/")) << autre.toStdString();
    EXPECT_EQ(lire(programme + "/RESULTATS/Léa.bmp"), "BM de Léa");
    // The same folder, once its RESULTATS lets everybody in, serves the second account too.
    ASSERT_TRUE(QFile::setPermissions(programme + "/RESULTATS", tous));
    // What decides is whether RESULTATS can be written, not who owns it: it still belongs to the
    // first account here.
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
    // The folder is as writable as it was for the first answer. The desktop entry is all that has
    // changed, so it takes precedence over a successful trial.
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
    // Asked twice about the same writable folder, before and after the uninstaller appears, so the
    // difference can have no other cause.
    EXPECT_EQ(dossierprogrammepour(dossier), dossier);  // the zip's folder: its own
    ecrire(dossier + "/desinstaller.exe", "MZ");
    EXPECT_EQ(dossierprogrammepour(dossier), QStandardPaths::writableLocation(QStandardPaths::AppDataLocation));
    EXPECT_EQ(QDir(dossier).entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot),
              (QStringList{"colonnix.exe", "desinstaller.exe"}));
}
#endif

// ---------------------------------------------------------------- mark pictures and RESULTATS

TEST(PreparerDossier, WritesTheThreeMarkPicturesAndResultats) {
    QTemporaryDir d;
    const QString dossier = d.filePath("un/programme");  // missing parents too
    preparerdossier(dossier);
    QStringList attendus{"FAUX1.ICO", "JUST1.ICO", "RESULTATS", "VIDE.ICO"};
    EXPECT_EQ(QDir(dossier).entryList(QDir::AllEntries | QDir::NoDotAndDotDot, QDir::Name), attendus);
    EXPECT_TRUE(QFileInfo(dossier + "/RESULTATS").isDir());

    struct Marque3 {
        const char* fichier;
        const char* ressource;
    };
    for (const Marque3& m : {Marque3{"JUST1.ICO", ":/pictures/just1.ico"}, Marque3{"FAUX1.ICO", ":/pictures/faux1.ico"},
                             Marque3{"VIDE.ICO", ":/pictures/vide.ico"}}) {
        const QByteArray octets = lire(dossier + "/" + m.fichier);
        EXPECT_EQ(octets, lire(m.ressource)) << m.fichier;
        const auto masque = lireicone4bits(octets);
        // The comparison below reads masque[y][x] without bounds checks, so a mask that could not
        // be read must stop the test.
        ASSERT_EQ(masque.size(), 32u) << m.fichier;
        // what Qt reads agrees with the mask
        const QImage image(dossier + "/" + m.fichier);
        ASSERT_EQ(image.size(), QSize(32, 32)) << m.fichier;
        for (int y = 0; y < 32; ++y)
            for (int x = 0; x < 32; ++x) EXPECT_EQ(qAlpha(image.pixel(x, y)) == 0, masque[y][x]) << x << "," << y;
    }

    // the faces lie within columns 5..28 and rows 1..20, in their colours
    const Opaques juste = opaques(QImage(dossier + "/JUST1.ICO"));
    const Opaques faux = opaques(QImage(dossier + "/FAUX1.ICO"));
    for (const Opaques& o : {juste, faux}) {
        EXPECT_GT(o.nombre, 300);
        // QRect takes a corner and a size: columns 5 to 5 + 24 - 1 = 28 and rows 1 to 1 + 20 - 1 =
        // 20. The box of the opaque pixels has to lie inside.
        EXPECT_TRUE(QRect(5, 1, 24, 20).contains(o.boite)) << o.boite.x() << "," << o.boite.y() << " "
                                                           << o.boite.width() << "x" << o.boite.height();
    }
    // Bounds on an average, not exact shades: much red and green with little blue is a yellow
    // face, much red alone is a red one.
    EXPECT_GT(juste.r, 180);
    EXPECT_GT(juste.g, 140);
    EXPECT_LT(juste.b, 80);
    EXPECT_GT(faux.r, 150);
    EXPECT_LT(faux.g, 80);
    EXPECT_LT(faux.b, 80);
    EXPECT_TRUE(toutransparent(QImage(dossier + "/VIDE.ICO")));
}

TEST(PreparerDossier, ExistingFilesAreLeftAloneWhateverTheCase) {
    QTemporaryDir d;
    ecrire(d.filePath("just1.ico"), "not even a picture");
    ecrire(d.filePath("Faux1.Ico"), "mine");
    ASSERT_TRUE(QDir(d.path()).mkdir("RESULTATS"));
    ecrire(d.filePath("RESULTATS/Léa.bmp"), "kept");
    preparerdossier(d.path());
    EXPECT_EQ(lire(d.filePath("just1.ico")), "not even a picture");
    EXPECT_EQ(lire(d.filePath("Faux1.Ico")), "mine");
    EXPECT_EQ(lire(d.filePath("RESULTATS/Léa.bmp")), "kept");
    EXPECT_EQ(lire(d.filePath("VIDE.ICO")), lire(":/pictures/vide.ico"));
    // The list shows that no JUST1.ICO or FAUX1.ICO was written beside the names in other letters.
    // QDir::Name sorts capitals before small letters, which puts just1.ico last.
    EXPECT_EQ(QDir(d.path()).entryList(QDir::Files, QDir::Name), (QStringList{"Faux1.Ico", "VIDE.ICO", "just1.ico"}));
}

TEST(PreparerDossier, AnEmptyPictureIsWrittenAgainAnythingButAFileIsLeftAlone) {
    QTemporaryDir d;
    ecrire(d.filePath("JUST1.ICO"), "");  // cut short by a full disk
    // A folder under the name of a picture, with something inside. It must be neither replaced nor
    // emptied, so this mark has no picture file and the start still goes on to the others.
    ASSERT_TRUE(QDir().mkpath(d.filePath("FAUX1.ICO/dedans")));
    ecrire(d.filePath("vide.ico"), "mine");
    preparerdossier(d.path());
    EXPECT_EQ(lire(d.filePath("JUST1.ICO")), lire(":/pictures/just1.ico"));
    EXPECT_TRUE(QFileInfo(d.filePath("FAUX1.ICO/dedans")).isDir());
    EXPECT_EQ(lire(d.filePath("vide.ico")), "mine");
    EXPECT_EQ(QDir(d.path()).entryList(QDir::AllEntries | QDir::NoDotAndDotDot, QDir::Name),
              (QStringList{"FAUX1.ICO", "JUST1.ICO", "RESULTATS", "vide.ico"}));
}

#ifdef Q_OS_UNIX
TEST(PreparerDossier, LinksAreNeitherWrittenThroughNorRead) {
    QTemporaryDir d;
    const QString dossier = d.filePath("programme");
    ASSERT_TRUE(QDir().mkpath(dossier));
    // one dangling, one to a picture outside the folder
    ASSERT_TRUE(QFile::link(d.filePath("ailleurs.ico"), dossier + "/JUST1.ICO"));
    ASSERT_TRUE(unie(32, 32, Qt::blue).save(d.filePath("bleue.ico"), "ICO"));
    // The link has the name in small letters, so the exact name FAUX1.ICO is still free and a
    // regular file can be written there. JUST1.ICO above is taken by the link itself.
    ASSERT_TRUE(QFile::link(d.filePath("bleue.ico"), dossier + "/faux1.ico"));
    const QByteArray bleue = lire(d.filePath("bleue.ico"));
    preparerdossier(dossier);
    // Opening a dangling link for writing creates its target, so an ailleurs.ico here would mean
    // that the link had been followed.
    EXPECT_FALSE(QFileInfo::exists(d.filePath("ailleurs.ico")));
    EXPECT_TRUE(QFileInfo(dossier + "/JUST1.ICO").isSymLink());
    EXPECT_EQ(lire(d.filePath("bleue.ico")), bleue);
    EXPECT_TRUE(toutransparent(chargermarque(dossier, Marque::juste)));
    // the picture behind the link is not read: the built-in one is written beside it
    EXPECT_EQ(trouverfichier(dossier, "FAUX1.ICO"), dossier + "/FAUX1.ICO");
    EXPECT_GT(opaques(chargermarque(dossier, Marque::faux)).r, 150);
    // With the regular file gone, only the link faux1.ico is left. It matches but for the case,
    // and still must not be returned, so the mark falls back to the empty picture.
    ASSERT_TRUE(QFile::remove(dossier + "/FAUX1.ICO"));
    EXPECT_EQ(trouverfichier(dossier, "FAUX1.ICO"), QString());
    EXPECT_TRUE(toutransparent(chargermarque(dossier, Marque::faux)));
}
#endif

TEST(PreparerDossier, AFullDiskLeavesNoCutPictureAndTheNextStartWritesThem) {
    QTemporaryDir d;
    const QString disque = d.filePath("disque");
    essai::Montage montage(essai::Montage::tmpfs, disque, 64 * 1024);
    if (!montage.pret()) GTEST_SKIP() << montage.raison();
    ecrire(disque + "/VIDE.ICO", "");  // left by an earlier start on a full disk
    ASSERT_TRUE(essai::remplir(disque + "/plein", 0));
    preparerdossier(disque);
    // A picture cut short would do lasting harm: a file that is not empty is taken for the user's
    // own and left alone by later starts. Either the whole picture is there or no file at all.
    for (const char* n : {"JUST1.ICO", "FAUX1.ICO"}) EXPECT_FALSE(QFileInfo::exists(disque + "/" + n)) << n;
    EXPECT_EQ(lire(disque + "/VIDE.ICO"), "");

    // Room again: the second call writes the two missing pictures and also replaces the VIDE.ICO
    // of zero bytes.
    ASSERT_TRUE(QFile::remove(disque + "/plein"));
    preparerdossier(disque);
    for (const char* n : {"JUST1.ICO", "FAUX1.ICO", "VIDE.ICO"})
        EXPECT_EQ(lire(disque + "/" + n), lire(QString(":/pictures/") + QString(n).toLower())) << n;
}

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
    // The path comes back with the name as it is on disk, not as it was asked for. Once both names
    // exist, the exact one wins.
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
    // Removed while the program could be running: dossierresultats() has to create the folder, not
    // merely compose its path.
    ASSERT_TRUE(QDir(d.filePath("RESULTATS")).removeRecursively());
    const QString r = dossierresultats(d.path());
    EXPECT_EQ(r, d.filePath("RESULTATS"));
    EXPECT_TRUE(QFileInfo(r).isDir());
}

TEST(ChargerMarque, ReadsTheFileAfreshAndFallsBackToTheEmptyPicture) {
    QTemporaryDir d;
    preparerdossier(d.path());
    // Compared by the number of opaque pixels, so the picture may come back in another pixel
    // format than the one Qt reads from the file.
    EXPECT_EQ(opaques(chargermarque(d.path(), Marque::juste)).nombre, opaques(QImage(d.filePath("JUST1.ICO"))).nombre);
    EXPECT_GT(opaques(chargermarque(d.path(), Marque::faux)).r, 150);
    EXPECT_TRUE(toutransparent(chargermarque(d.path(), Marque::vide)));
    EXPECT_TRUE(toutransparent(chargermarque(d.path(), Marque::rien)));

    // a picture of one's own, under a lower-case name, is shown as it is
    ASSERT_TRUE(QFile::remove(d.filePath("JUST1.ICO")));
    ASSERT_TRUE(unie(32, 32, Qt::blue).save(d.filePath("just1.ico"), "ICO"));
    const Opaques bleu = opaques(chargermarque(d.path(), Marque::juste));
    EXPECT_EQ(bleu.nombre, 32 * 32);
    EXPECT_GT(bleu.b, 250);

    // deleted, emptied, damaged: the empty picture, never a null one
    ASSERT_TRUE(QFile::remove(d.filePath("FAUX1.ICO")));
    ecrire(d.filePath("VIDE.ICO"), "");
    // The length is given because the text contains zero bytes: 6 of header, 7 of "garbage" and
    // the closing zero make 14. The start looks like an icon file with one picture, so the damage
    // shows only further on.
    ecrire(d.filePath("just1.ico"), QByteArray("\0\0\1\0\1\0garbage", 14) + QByteArray(100, '\xff'));
    for (Marque m : {Marque::juste, Marque::faux, Marque::vide}) {
        const QImage i = chargermarque(d.path(), m);
        // The size tells the empty picture from a null image, which toutransparent() would accept
        // too.
        EXPECT_EQ(i.size(), QSize(32, 32));
        EXPECT_TRUE(toutransparent(i));
    }
}

// ---------------------------------------------------------------- built-in pictures

TEST(ImagesIntegrees, SizesDepthsAndLooks) {
    struct Cas {
        const char* ressource;
        QSize taille;
        bool huitbits;
    };
    for (const Cas& c : {Cas{":/pictures/fond.bmp", {179, 140}, true}, Cas{":/pictures/fiche.bmp", {48, 48}, true},
                         Cas{":/pictures/coupe.bmp", {63, 86}, true}, Cas{":/pictures/enveloppe.bmp", {50, 25}, true},
                         Cas{":/pictures/icone.bmp", {64, 64}, true}, Cas{":/pictures/personne.ico", {32, 32}, false},
                         Cas{":/pictures/colonnix.ico", {64, 64}, false}}) {
        const QImage i(c.ressource);
        ASSERT_EQ(i.size(), c.taille) << c.ressource;
        if (c.huitbits) {
            EXPECT_EQ(i.format(), QImage::Format_Indexed8) << c.ressource;
            // The bits per pixel lie 14 bytes into the bitmap header, which follows a file header
            // of 14 bytes: offset 28. It shows that the file itself has 8 bits, and not just the
            // image Qt made of it.
            EXPECT_EQ(lire16(lire(c.ressource), 28), 8u) << c.ressource;
        }
    }
    const QByteArray personne = lire(":/pictures/personne.ico");
    // The returned mask is not needed here; the checks inside the function are the point of the
    // call.
    lireicone4bits(personne);
    const QImage p(":/pictures/personne.ico");
    EXPECT_EQ(qAlpha(p.pixel(0, 0)), 0);
    EXPECT_EQ(qAlpha(p.pixel(16, 10)), 255);
    EXPECT_NEAR(qRed(p.pixel(16, 10)), qBlue(p.pixel(16, 10)), 8);  // grey
    EXPECT_NEAR(qRed(p.pixel(16, 10)), qGreen(p.pixel(16, 10)), 8);

    const Opaques fond = opaques(QImage(":/pictures/fond.bmp"));
    // The average runs over the whole picture, so it holds the general tone without fixing single
    // pixels.
    EXPECT_NEAR(fond.r, 64, 1);
    EXPECT_NEAR(fond.g, 100, 1);
    EXPECT_NEAR(fond.b, 129, 1);
    EXPECT_EQ(QImage(":/pictures/fiche.bmp").pixel(47, 47), qRgb(255, 0, 255));
    EXPECT_EQ(QImage(":/pictures/coupe.bmp").pixel(0, 0), qRgb(255, 255, 102));
    EXPECT_EQ(QImage(":/pictures/icone.bmp").pixel(63, 0), qRgb(0, 0, 0));
    EXPECT_EQ(QImage(":/pictures/colonnix.ico").pixel(30, 55), QImage(":/pictures/icone.bmp").pixel(30, 55));
}

// ---------------------------------------------------------------- the saved sheet

TEST(FicheEnregistree, QtReadsThe8BitFileBackWithItsColours) {
    // An odd width on purpose: rows of a BMP file are filled up to a multiple of 4, so 377 bytes
    // become 380. A wrong row length would slant the picture when read back.
    QImage feuille(377, 442, QImage::Format_RGB32);
    feuille.fill(Qt::white);
    for (int y = 30; y < 130; ++y)
        for (int x = 40; x < 125; ++x) feuille.setPixel(x, y, (x + y) % 2 ? qRgb(0, 255, 255) : qRgb(255, 0, 0));
    // One pixel of a fourth colour in the bottom left corner. It would be lost if rare colours
    // were dropped from the palette, and would move to the top if the rows were stored upside
    // down.
    feuille.setPixel(0, 441, qRgb(0, 0, 128));
    // The row length in bytes goes along with the width, since Qt may store rows longer than their
    // pixels.
    const auto octets = encoderbmp8(reinterpret_cast<const std::uint32_t*>(feuille.constBits()), feuille.width(),
                                    feuille.height(), static_cast<int>(feuille.bytesPerLine()));
    QTemporaryDir d;
    ecrire(d.filePath("Léa.bmp"), QByteArray(reinterpret_cast<const char*>(octets.data()),
                                             static_cast<qsizetype>(octets.size())));
    QImageReader lecteur(d.filePath("Léa.bmp"));
    EXPECT_EQ(lecteur.format(), "bmp");
    const QImage relue = lecteur.read();
    ASSERT_EQ(relue.size(), feuille.size());
    EXPECT_EQ(relue.format(), QImage::Format_Indexed8);
    EXPECT_EQ(relue.colorCount(), 256);
    // White, red, cyan and dark blue fit easily into 256 entries, so the picture must come back
    // exactly and not merely close to it.
    EXPECT_EQ(relue.convertToFormat(QImage::Format_RGB32), feuille);
}

// ---------------------------------------------------------------- single instance

TEST(Verrou, DISABLED_HeldByAChildProcess) {
    // Run by Verrou.KilledOwnerDoesNotBlock in a process of its own.
    const QString nom = qEnvironmentVariable("COLONNIX_VERROU_ENFANT");
    if (nom.isEmpty()) GTEST_SKIP();
    VerrouInstance verrou(nom);
    // If the lock is refused the child ends without a word; the parent then misses "tenu" and
    // fails on its own assertion.
    if (!verrou.acquerir()) return;
    std::printf("tenu\n");
    // Output to a pipe is kept in a buffer, and a killed process does not write its buffer out.
    // Without this the parent would wait for a line that does not come.
    std::fflush(stdout);
    std::this_thread::sleep_for(std::chrono::seconds(60));  // until killed
}

TEST(Verrou, ALockNoLiveInstanceOfThisUserHoldsIsTakenOver) {
    // The planted locks consist of three lines: process id, program name and host name. They are
    // built from the values of this very process, so a case can differ from a true lock in one of
    // them.
    const QByteArray moi = QByteArray::number(QCoreApplication::applicationPid());
    const QByteArray appli = QFileInfo(QCoreApplication::applicationFilePath()).fileName().toUtf8();
    const QByteArray hote = QSysInfo::machineHostName().toUtf8();
    struct Cas {
        const char* quoi;
        QByteArray contenu;
        bool illisible;
    };
    // Two of the planted ids belong to running processes, this one and process 1, so asking
    // whether the id is alive is not enough: host and owner have to be considered too.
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
            // The first line must now hold this process's id: the old content was replaced, not
            // just overlooked.
            EXPECT_EQ(lire(chemin).split('\n').value(0), moi);
            // and it guards from now on
            VerrouInstance second(QStringLiteral("colonnix-essai"), d.path());
            // A second object in the same process is refused like a second program would be.
            EXPECT_FALSE(second.acquerir());
        }
        // Both objects are gone at the end of the block, and the lock file with them, so a normal
        // end leaves nothing to take over.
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
        // No second place is given here, so a lock that cannot be created has nowhere to go.
        // acquerir() then answers true, meaning that the program may run, while tenu() answers
        // false, meaning that nothing keeps a second instance out.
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
        // Without a mount the permissions do the work; with one it must have succeeded. The folder
        // is made writable again below, after the mount has been undone.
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
    // The refusal of a second instance can be asked for only if the lock is truly held; acquerir()
    // alone does not say so.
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
    // std::launch::async forces a thread of its own. Without it the call could be put off until
    // get() and would then block this thread.
    auto fin = std::async(std::launch::async, [&] { return v.acquerir(); });
    *bloque = fin.wait_for(std::chrono::seconds(10)) != std::future_status::ready;
    if (*bloque) {
        // Opening the writing end lets a reader waiting in open() go on. O_NONBLOCK keeps this
        // open from waiting in turn: with no reader it fails at once, and there is nothing to
        // close.
        const int fd = ::open(QFile::encodeName(tuyau).constData(), O_WRONLY | O_NONBLOCK);
        if (fd >= 0) ::close(fd);
    }
    // get() waits for the thread to end, as would the destructor of the future, so a blocked open
    // has to be released before this line.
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
    // The parent looks for this line word for word, so the format has to change in both places
    // together. The second object is tried here while the first still exists.
    std::printf("pris:%d tenu:%d bloque:%d chemin:%s second:%d\n", pris, verrou.tenu(), bloque,
                qPrintable(verrou.chemin()), second.acquerir());
}

// A named pipe, a folder, a link planted as the lock, or a runtime folder
// that cannot be written: the start never waits, and the lock is a regular
// file of this user, in its place or in the second place, that guards.
TEST(Verrou, NothingButARegularFileOfTheUserIsALock) {
    struct Cas {
        const char* quoi;
        // Plants the obstacle at the lock's path; ailleurs is a place outside, for the target of a
        // link. An ASSERT inside leaves the lambda alone, and the test continues after it.
        std::function<void(const QString& verrou, const QString& ailleurs)> planter;
        bool enplace;  // taken in its own place, else in the second one
    };
    const Cas cas[] = {
        {"a named pipe", [](const QString& v, const QString&) {
             // Opening a pipe to read waits until someone opens it to write. This is the obstacle
             // that could hang a start.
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
        // Only run is created. The second folder does not exist yet, so in the last case the lock
        // has to create it as well.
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
        // The pipe and both links are cleared away and the lock takes their place. The folder
        // stays, and the lock goes to donnees instead.
        EXPECT_EQ(verrou.chemin(), c.enplace ? chemin : repli + "/colonnix-essai.lock");
        const QFileInfo pris(verrou.chemin());
        // isFile() follows links and would accept one that leads to a file, so the link has to be
        // excluded separately.
        EXPECT_TRUE(pris.isFile() && !pris.isSymLink());
        EXPECT_EQ(lire(ailleurs), avant) << "written through the link";
        if (!c.enplace) {
            EXPECT_TRUE(QFileInfo(chemin + "/dedans").isDir()) << "a folder is never removed";
        }
        VerrouInstance second(QStringLiteral("colonnix-essai"), run, repli);
        // Given the same two places, the second object must come to the same lock, wherever the
        // first one ended up.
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
    // The leading 1 is the sticky bit: everybody may create files, but removing one is left to its
    // owner, the folder's owner or root. Qt's permission flags cannot express it, hence chmod().
    ASSERT_EQ(::chmod(QFile::encodeName(partage).constData(), 01777), 0);  // as /tmp
    ASSERT_TRUE(QDir().mkpath(repli));
    const int nobody = 65534;
    ASSERT_EQ(::chown(QFile::encodeName(repli).constData(), nobody, nobody), 0);
    const QByteArray tuyau = QFile::encodeName(partage + "/colonnix-essai.lock");
    ASSERT_EQ(::mkfifo(tuyau.constData(), 0666), 0);
    // chown() takes any number, so the account need not exist. It differs from the child's 65534,
    // which therefore has no right to remove the pipe.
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
    // Longer than the 10 seconds the child may spend on a blocked lock, so it can still print its
    // line with bloque:1.
    ASSERT_TRUE(enfant.waitForFinished(60000));
    const QString sortie = QString::fromUtf8(enfant.readAllStandardOutput());
    // Taken, held, without waiting, in the second place, and refused to a second object: one text
    // checks the five together.
    EXPECT_TRUE(sortie.contains(QString("pris:1 tenu:1 bloque:0 chemin:%1/colonnix-essai.lock second:0").arg(repli)))
        << sortie.toStdString();
    EXPECT_TRUE(QFileInfo(QString::fromUtf8(tuyau)).exists()) << "another account's pipe is left alone";
}
#endif

TEST(Verrou, SecondAcquisitionRefusedUntilTheFirstEnds) {
    // The process id keeps two runs of the tests on one machine apart, and the letter at the end
    // keeps this test apart from the next.
    const QString nom = QStringLiteral("colonnix-essai-%1-a").arg(::getpid());
    auto premier = std::make_unique<VerrouInstance>(nom);
    EXPECT_TRUE(premier->acquerir());
    EXPECT_TRUE(premier->acquerir());  // already held
    VerrouInstance second(nom);
    EXPECT_FALSE(second.acquerir());
    // Destroying the first object releases the lock. The object that was refused can ask again; it
    // need not be built anew.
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
    // GoogleTest prints its own lines before the child does, and the output arrives in pieces, so
    // it is gathered until the marker appears. The wait gives up after 20 seconds of silence or
    // when the child ends.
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
    // A child that had ended by itself would have released its lock normally, and the test would
    // prove nothing.
    EXPECT_EQ(enfant.exitStatus(), QProcess::CrashExit);
    EXPECT_TRUE(QFileInfo::exists(moi.chemin())) << "the killed process leaves its lock file behind";
    // The file is still there, but its owner no longer runs. The same object that was refused
    // above now takes the lock over.
    EXPECT_TRUE(moi.acquerir());
}

// ---------------------------------------------------------------- fonts beside the program

TEST(Polices, EveryFontFileOfTheFolderIsRegisteredAnythingElseIsPassedOver) {
    // These fonts have to be installed in this folder on the machine that runs the tests, or the
    // copy below fails.
    const QString liberation = QStringLiteral("/usr/share/fonts/truetype/liberation");
    QTemporaryDir d;
    const QString polices = d.filePath("fonts");
    ASSERT_TRUE(QDir().mkpath(polices));
    for (const char* nom : {"LiberationSans-Regular.ttf", "LiberationSerif-Bold.ttf"})
        ASSERT_TRUE(QFile::copy(liberation + "/" + nom, polices + "/" + nom)) << nom;
    ecrire(polices + "/abimee.ttf", "not a font at all");
    ecrire(polices + "/lisezmoi.txt", "Liberation");
    // Four files lie in the folder and two are counted: a .ttf name is not enough if the content
    // is no font, and the text file is passed over without spoiling the result.
    EXPECT_EQ(enregistrerpolices(polices), 2);
    EXPECT_EQ(enregistrerpolices(d.filePath("absent")), 0);
}

// ---------------------------------------------------------------- printing

namespace {

// Where the pictures of a PDF page are drawn, in points from the top-left
// corner of the page: each content stream is inflated and its graphics
// state followed (q, Q, cm) up to each picture drawn (Do).
QVector<QRectF> imagesdupdf(const QByteArray& pdf, double hauteurpage) {
    struct M {
        double a = 1, b = 0, c = 0, d = 1, e = 0, f = 0;
        // Applies this matrix first and n after it, as PDF does with row vectors. A scale by 2
        // followed by a shift of (10, 5) gives a = d = 2, e = 10, f = 5, which takes the point (1,
        // 1) to (12, 7).
        M fois(const M& n) const {
            return {a * n.a + b * n.c, a * n.b + b * n.d, c * n.a + d * n.c, c * n.b + d * n.d,
                    e * n.a + f * n.c + n.e, e * n.b + f * n.d + n.f};
        }
    };
    QVector<QRectF> images;
    qsizetype debut = 0;
    while ((debut = pdf.indexOf("stream", debut)) >= 0) {
        // The word is also the end of "endstream"; such a hit starts no data and is skipped.
        if (debut >= 3 && pdf.mid(debut - 3, 3) == "end") {
            debut += 6;
            continue;
        }
        // The line break after the keyword is not part of the data. Left in, it would stand before
        // the first compressed byte and the test for 0x78 would fail.
        qsizetype donnees = debut + 6;
        if (pdf.mid(donnees, 2) == "\r\n") donnees += 2;
        else if (pdf[donnees] == '\n') donnees += 1;
        const qsizetype fin = pdf.indexOf("endstream", donnees);
        if (fin < 0) break;
        const QByteArray z = pdf.mid(donnees, fin - donnees);
        debut = fin + 9;
        if (z.isEmpty() || static_cast<quint8>(z[0]) != 0x78) continue;  // not deflated: a JPEG picture
        // qUncompress() wants the expected length in front of the data, in 4 bytes, highest first.
        // The true length is not known here, so 1 << 20 is given, as the bytes 00 10 00 00.
        const quint32 taille = 1 << 20;
        QByteArray avecentete;
        avecentete.append(static_cast<char>(taille >> 24)).append(static_cast<char>(taille >> 16));
        avecentete.append(static_cast<char>(taille >> 8)).append(static_cast<char>(taille));
        const QByteArray contenu = qUncompress(avecentete + z);
        if (!contenu.contains(" Do")) continue;

        QVector<M> pile;
        M ctm;
        // Operands come before their operator in PDF, so numbers are collected until a word
        // arrives that uses them.
        QVector<double> nombres;
        for (const QByteArray& mot : contenu.simplified().split(' ')) {
            bool nombre = false;
            const double v = mot.toDouble(&nombre);
            if (nombre) {
                nombres.append(v);
                continue;
            }
            if (mot == "q") pile.append(ctm);
            else if (mot == "Q" && !pile.isEmpty()) ctm = pile.takeLast();
            else if (mot == "cm" && nombres.size() >= 6) {
                const auto n = nombres.mid(nombres.size() - 6);
                ctm = M{n[0], n[1], n[2], n[3], n[4], n[5]}.fois(ctm);
            } else if (mot == "Do") {
                // A PDF picture fills the square from (0, 0) to (1, 1), which the matrix puts in
                // place: one corner lands at (e, f), the opposite one at (a + c + e, b + d + f).
                // Qt may flip the axis, so either corner can be the lower one.
                const double x0 = ctm.e, y0 = ctm.f, x1 = ctm.a + ctm.c + ctm.e, y1 = ctm.b + ctm.d + ctm.f;
                // PDF counts y upwards from the bottom. On a page 288 high, corners at y 288 and y
                // 0 give a top of 288 - 288 = 0 and a bottom of 288.
                images.append(QRectF(QPointF(std::min(x0, x1), hauteurpage - std::max(y0, y1)),
                                     QPointF(std::max(x0, x1), hauteurpage - std::min(y0, y1))));
            }
            // A name such as the one before Do is an operand, not an operator, so it does not
            // clear the numbers.
            if (!mot.startsWith('/')) nombres.clear();
        }
    }
    return images;
}

// Prints the picture into a PDF page and returns where it landed, in points,
// with the printable area.
struct PageImprimee {
    bool ok = false;
    QVector<QRectF> images;
    // In points like the pictures, 72 to the inch, so the two can be compared directly.
    QRectF zone;
};

PageImprimee imprimerpdf(const QImage& image, const QPageSize& taille, QPageLayout::Orientation sens,
                         const QMarginsF* marges = nullptr) {
    QTemporaryDir d;
    QPrinter imprimante(QPrinter::HighResolution);
    imprimante.setOutputFormat(QPrinter::PdfFormat);
    imprimante.setOutputFileName(d.filePath("page.pdf"));
    imprimante.setPageSize(taille);
    // The page laid out as the program lays out the default printer's.
    mettreenpage(imprimante, sens);
    // Set after mettreenpage(), so that nothing it lays out can replace the margins the caller
    // asked for.
    if (marges) imprimante.setPageMargins(*marges, QPageLayout::Point);
    PageImprimee r;
    r.zone = imprimante.pageLayout().paintRect(QPageLayout::Point);
    r.ok = imprimerimagesur(imprimante, image);
    // The height is taken from the finished layout, orientation included, since a landscape page
    // is as high as the paper is wide. The file has to be read before d is destroyed and deletes
    // it.
    r.images = imagesdupdf(lire(d.filePath("page.pdf")), imprimante.pageLayout().fullRect(QPageLayout::Point).height());
    return r;
}

}  // namespace

TEST(Impression, TheSheetIsFittedToThePageWidthInPortraitAndToItsHeightInLandscape) {
    struct Cas {
        const char* quoi;
        QPageLayout::Orientation sens;
        bool enlargeur;  // fitted to the width of the printable area, else to its height
    };
    // The sheet is 442 / 375, about 1.18 times as high as wide, and A4 upright about 1.41 times.
    // So the width is reached first in portrait, and the height when the page is turned.
    const QImage feuille = unie(375, 442, Qt::red);
    for (const Cas& c : {Cas{"portrait", QPageLayout::Portrait, true}, Cas{"landscape", QPageLayout::Landscape, false}}) {
        SCOPED_TRACE(c.quoi);
        const PageImprimee r = imprimerpdf(feuille, QPageSize(QPageSize::A4), c.sens);
        ASSERT_TRUE(r.ok);
        ASSERT_EQ(r.images.size(), 1);
        const QRectF& i = r.images[0];
        // at the top-left corner of the printable area, proportions kept
        EXPECT_NEAR(i.left(), r.zone.left(), 0.1);
        EXPECT_NEAR(i.top(), r.zone.top(), 0.1);
        if (c.enlargeur) {
            EXPECT_NEAR(i.width(), r.zone.width(), 0.2);
            // Worked out from the width measured in the file, so it checks the proportions
            // separately from the fit to the page.
            EXPECT_NEAR(i.height(), i.width() * 442 / 375, 0.2);
            EXPECT_LT(i.bottom(), r.zone.bottom());
        } else {
            EXPECT_NEAR(i.height(), r.zone.height(), 0.2);
            EXPECT_NEAR(i.width(), i.height() * 375 / 442, 0.2);
            EXPECT_LT(i.right(), r.zone.right());
        }
    }
}

TEST(Impression, EqualProportionsFillThePrintableArea) {
    // 3 x 4 inches without margins: 3600 x 4800 printer pixels, as 300 x 400
    const QMarginsF aucune(0, 0, 0, 0);
    // 216 x 288 points are 3 x 4 inches. Both directions are enlarged by 3600 / 300 = 4800 / 400 =
    // 12, so neither side leaves a strip.
    const PageImprimee r = imprimerpdf(unie(300, 400, Qt::blue), QPageSize(QSizeF(216, 288), QPageSize::Point),
                                     QPageLayout::Portrait, &aucune);
    ASSERT_TRUE(r.ok);
    ASSERT_EQ(r.images.size(), 1);
    EXPECT_NEAR(r.images[0].left(), 0, 0.1);
    EXPECT_NEAR(r.images[0].top(), 0, 0.1);
    EXPECT_NEAR(r.images[0].width(), 216, 0.1);
    EXPECT_NEAR(r.images[0].height(), 288, 0.1);
}

TEST(Impression, NoPictureNoPage) {
    QTemporaryDir d;
    QPrinter imprimante(QPrinter::HighResolution);
    imprimante.setOutputFormat(QPrinter::PdfFormat);
    imprimante.setOutputFileName(d.filePath("page.pdf"));
    // The null image has to be refused before any painting starts: starting it would already
    // create the PDF file that the next line looks for.
    EXPECT_FALSE(imprimerimagesur(imprimante, QImage()));
    EXPECT_FALSE(QFileInfo::exists(d.filePath("page.pdf")));
}

TEST(Impression, WithoutAnyPrinterNothingIsPrintedAndTheCursorComesBack) {
    if (!QPrinterInfo::availablePrinters().isEmpty()) GTEST_SKIP() << "a printer is installed: not printing on it";
    EXPECT_EQ(imprimerimage(unie(375, 442, Qt::white)), colonnix::Impression::sansimprimante);
    // Qt gives null when no override cursor is set, so a waiting cursor left behind on this early
    // way out would show here.
    EXPECT_EQ(QGuiApplication::overrideCursor(), nullptr);
}

// The page takes the printer's own orientation, as CUPS gives it: a printer
// that prints landscape unless told otherwise gets the sheet fitted to the
// height of a landscape page.
TEST(Impression, ThePrintersOwnOrientationDecidesThePage) {
    struct Cas {
        // Null stands for an option the printer does not have, which is different from an empty
        // text.
        const char *paysage, *orientation;
        QPageLayout::Orientation sens;
    };
    // The first option decides whenever it is present: empty or "true" is landscape, "false" is
    // portrait, whatever the second one says. Without it, "4" and "5" turn the page, and every
    // other value tried, an unreadable one included, leaves it upright.
    const Cas cas[] = {
        {nullptr, nullptr, QPageLayout::Portrait},
        {nullptr, "3", QPageLayout::Portrait},
        {nullptr, "4", QPageLayout::Landscape},
        {nullptr, "5", QPageLayout::Landscape},
        {nullptr, "6", QPageLayout::Portrait},
        {nullptr, "n'importe quoi", QPageLayout::Portrait},
        {"", nullptr, QPageLayout::Landscape},  // lpoptions -o landscape
        {"true", "3", QPageLayout::Landscape},
        {"false", "4", QPageLayout::Portrait},
    };
    for (const Cas& c : cas) {
        SCOPED_TRACE(std::string(c.paysage ? c.paysage : "-") + " / " + (c.orientation ? c.orientation : "-"));
        const QPageLayout::Orientation sens = sensdecups(c.paysage, c.orientation);
        EXPECT_EQ(sens, c.sens);
        // The answer is used for a real page too, so the test covers the way from the printer's
        // options to the place of the sheet on the paper.
        const PageImprimee r = imprimerpdf(unie(375, 442, Qt::red), QPageSize(QPageSize::A4), sens);
        ASSERT_TRUE(r.ok);
        ASSERT_EQ(r.images.size(), 1);
        // A4 landscape is wider in proportion than the sheet: fitted to its height.
        if (c.sens == QPageLayout::Landscape) {
            EXPECT_GT(r.zone.width(), r.zone.height());
            EXPECT_NEAR(r.images[0].height(), r.zone.height(), 0.2);
        } else {
            EXPECT_NEAR(r.images[0].width(), r.zone.width(), 0.2);
        }
    }
}

// A printer whose default is grey still gets the sheet in colour.
TEST(Impression, TheSheetIsPrintedInColour) {
    QTemporaryDir d;
    QPrinter imprimante(QPrinter::HighResolution);
    imprimante.setOutputFormat(QPrinter::PdfFormat);
    imprimante.setOutputFileName(d.filePath("page.pdf"));
    // Grey is set first, so that the colour mode read after mettreenpage() can come from that call
    // alone.
    imprimante.setColorMode(QPrinter::GrayScale);
    mettreenpage(imprimante, QPageLayout::Portrait);
    EXPECT_EQ(imprimante.colorMode(), QPrinter::Color);
    ASSERT_TRUE(imprimerimagesur(imprimante, unie(375, 442, Qt::red)));
    // The picture goes into the page in its colours, not in shades of grey.
    const QByteArray pdf = lire(d.filePath("page.pdf"));
    // The dictionary that describes a picture is plain text in the file, even where the data after
    // it is compressed, so it can be searched for directly. The spacing is the one Qt writes.
    EXPECT_TRUE(pdf.contains("/ColorSpace /DeviceRGB"));
    EXPECT_FALSE(pdf.contains("/ColorSpace /DeviceGray"));
}

// The files beside the program, on disk: the program folder and its fallback,
// the mark pictures, RESULTATS, the built-in pictures, the saved sheet as Qt
// reads it, the single-instance lock across processes, the fonts that travel
// with the program, and printing through Qt's PDF output.
#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QGuiApplication>
#include <QImage>
#include <QImageReader>
#include <QPageLayout>
#include <QPrinter>
#include <QPrinterInfo>
#include <QProcess>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QVector>

#include <chrono>
#include <cstdio>
#include <thread>

#include <unistd.h>

#include "app/dossier_qt.h"
#include "app/instance_qt.h"
#include "app/polices_qt.h"
#include "results/ajustement.h"
#include "results/bmp8.h"
#include "results/impression_qt.h"

using namespace colonnix;

namespace {

class Application : public ::testing::Environment {
public:
    void SetUp() override {
        if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
        // Keeps the fallback folder away from the real user's data.
        QStandardPaths::setTestModeEnabled(true);
        QCoreApplication::setApplicationName(QStringLiteral("colonnix-essais"));
        app_ = new QGuiApplication(argc_, argv_);
    }
    void TearDown() override { delete app_; }

private:
    int argc_ = 1;
    char nom_[32] = "test_qt_fichiers";
    char* argv_[2] = {nom_, nullptr};
    QGuiApplication* app_ = nullptr;
};

const auto* const application = ::testing::AddGlobalTestEnvironment(new Application);

QByteArray lire(const QString& chemin) {
    QFile f(chemin);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

void ecrire(const QString& chemin, const QByteArray& octets) {
    QFile f(chemin);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
    f.write(octets);
}

quint32 lire16(const QByteArray& f, int i) {
    return static_cast<quint8>(f[i]) | static_cast<quint8>(f[i + 1]) << 8;
}
quint32 lire32(const QByteArray& f, int i) { return lire16(f, i) | lire16(f, i + 2) << 16; }

// A mark picture as start-up writes it: one 32 x 32 picture of 4 bits per pixel
// with a 16-entry palette and an AND mask. Returns the mask (true = transparent),
// rows from the top.
std::vector<std::vector<bool>> lireicone4bits(const QByteArray& f) {
    std::vector<std::vector<bool>> masque;
    EXPECT_EQ(f.size(), 22 + 40 + 16 * 4 + 32 * 16 + 32 * 4);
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
    const int xor0 = 62 + 64, and0 = xor0 + 32 * 16;
    for (int y = 0; y < 32; ++y) {
        const int rang = 31 - y;  // bottom-up
        std::vector<bool> ligne;
        for (int x = 0; x < 32; ++x) {
            const bool transparent = static_cast<quint8>(f[and0 + rang * 4 + x / 8]) & (0x80 >> (x % 8));
            const int index = static_cast<quint8>(f[xor0 + rang * 16 + x / 2]) >> (x % 2 ? 0 : 4) & 0xF;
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
    int nombre = 0;
    double r = 0, g = 0, b = 0;
    QRect boite;
};

Opaques opaques(const QImage& image) {
    Opaques o;
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x) {
            const QRgb p = image.pixel(x, y);
            if (qAlpha(p) < 128) continue;
            ++o.nombre;
            o.r += qRed(p);
            o.g += qGreen(p);
            o.b += qBlue(p);
            o.boite |= QRect(x, y, 1, 1);
        }
    if (o.nombre) {
        o.r /= o.nombre;
        o.g /= o.nombre;
        o.b /= o.nombre;
    }
    return o;
}

bool toutransparent(const QImage& image) { return opaques(image).nombre == 0; }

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
        EXPECT_TRUE(QRect(5, 1, 24, 20).contains(o.boite)) << o.boite.x() << "," << o.boite.y() << " "
                                                           << o.boite.width() << "x" << o.boite.height();
    }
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
    EXPECT_EQ(QDir(d.path()).entryList(QDir::Files, QDir::Name), (QStringList{"Faux1.Ico", "VIDE.ICO", "just1.ico"}));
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

TEST(ChargerMarque, ReadsTheFileAfreshAndFallsBackToTheEmptyPicture) {
    QTemporaryDir d;
    preparerdossier(d.path());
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
    ecrire(d.filePath("just1.ico"), QByteArray("\0\0\1\0\1\0garbage", 14) + QByteArray(100, '\xff'));
    for (Marque m : {Marque::juste, Marque::faux, Marque::vide}) {
        const QImage i = chargermarque(d.path(), m);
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
            EXPECT_EQ(lire16(lire(c.ressource), 28), 8u) << c.ressource;
        }
    }
    const QByteArray personne = lire(":/pictures/personne.ico");
    lireicone4bits(personne);
    const QImage p(":/pictures/personne.ico");
    EXPECT_EQ(qAlpha(p.pixel(0, 0)), 0);
    EXPECT_EQ(qAlpha(p.pixel(16, 10)), 255);
    EXPECT_NEAR(qRed(p.pixel(16, 10)), qBlue(p.pixel(16, 10)), 8);  // grey
    EXPECT_NEAR(qRed(p.pixel(16, 10)), qGreen(p.pixel(16, 10)), 8);

    const Opaques fond = opaques(QImage(":/pictures/fond.bmp"));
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
    QImage feuille(377, 442, QImage::Format_RGB32);
    feuille.fill(Qt::white);
    for (int y = 30; y < 130; ++y)
        for (int x = 40; x < 125; ++x) feuille.setPixel(x, y, (x + y) % 2 ? qRgb(0, 255, 255) : qRgb(255, 0, 0));
    feuille.setPixel(0, 441, qRgb(0, 0, 128));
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
    EXPECT_EQ(relue.convertToFormat(QImage::Format_RGB32), feuille);
}

// ---------------------------------------------------------------- single instance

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

// ---------------------------------------------------------------- fonts beside the program

TEST(Polices, EveryFontFileOfTheFolderIsRegisteredAnythingElseIsPassedOver) {
    const QString liberation = QStringLiteral("/usr/share/fonts/truetype/liberation");
    QTemporaryDir d;
    const QString polices = d.filePath("fonts");
    ASSERT_TRUE(QDir().mkpath(polices));
    for (const char* nom : {"LiberationSans-Regular.ttf", "LiberationSerif-Bold.ttf"})
        ASSERT_TRUE(QFile::copy(liberation + "/" + nom, polices + "/" + nom)) << nom;
    ecrire(polices + "/abimee.ttf", "not a font at all");
    ecrire(polices + "/lisezmoi.txt", "Liberation");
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
        M fois(const M& n) const {
            return {a * n.a + b * n.c, a * n.b + b * n.d, c * n.a + d * n.c, c * n.b + d * n.d,
                    e * n.a + f * n.c + n.e, e * n.b + f * n.d + n.f};
        }
    };
    QVector<QRectF> images;
    qsizetype debut = 0;
    while ((debut = pdf.indexOf("stream", debut)) >= 0) {
        if (debut >= 3 && pdf.mid(debut - 3, 3) == "end") {
            debut += 6;
            continue;
        }
        qsizetype donnees = debut + 6;
        if (pdf.mid(donnees, 2) == "\r\n") donnees += 2;
        else if (pdf[donnees] == '\n') donnees += 1;
        const qsizetype fin = pdf.indexOf("endstream", donnees);
        if (fin < 0) break;
        const QByteArray z = pdf.mid(donnees, fin - donnees);
        debut = fin + 9;
        if (z.isEmpty() || static_cast<quint8>(z[0]) != 0x78) continue;  // not deflated: a JPEG picture
        const quint32 taille = 1 << 20;
        QByteArray avecentete;
        avecentete.append(static_cast<char>(taille >> 24)).append(static_cast<char>(taille >> 16));
        avecentete.append(static_cast<char>(taille >> 8)).append(static_cast<char>(taille));
        const QByteArray contenu = qUncompress(avecentete + z);
        if (!contenu.contains(" Do")) continue;

        QVector<M> pile;
        M ctm;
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
                const double x0 = ctm.e, y0 = ctm.f, x1 = ctm.a + ctm.c + ctm.e, y1 = ctm.b + ctm.d + ctm.f;
                images.append(QRectF(QPointF(std::min(x0, x1), hauteurpage - std::max(y0, y1)),
                                     QPointF(std::max(x0, x1), hauteurpage - std::min(y0, y1))));
            }
            if (!mot.startsWith('/')) nombres.clear();
        }
    }
    return images;
}

// Prints the picture into a PDF page and returns where it landed, in points,
// with the printable area.
struct Impression {
    bool ok = false;
    QVector<QRectF> images;
    QRectF zone;
};

Impression imprimerpdf(const QImage& image, const QPageSize& taille, QPageLayout::Orientation sens,
                       const QMarginsF* marges = nullptr) {
    QTemporaryDir d;
    QPrinter imprimante(QPrinter::HighResolution);
    imprimante.setOutputFormat(QPrinter::PdfFormat);
    imprimante.setOutputFileName(d.filePath("page.pdf"));
    imprimante.setPageSize(taille);
    imprimante.setPageOrientation(sens);
    if (marges) imprimante.setPageMargins(*marges, QPageLayout::Point);
    Impression r;
    r.zone = imprimante.pageLayout().paintRect(QPageLayout::Point);
    r.ok = imprimerimagesur(imprimante, image);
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
    const QImage feuille = unie(375, 442, Qt::red);
    for (const Cas& c : {Cas{"portrait", QPageLayout::Portrait, true}, Cas{"landscape", QPageLayout::Landscape, false}}) {
        SCOPED_TRACE(c.quoi);
        const Impression r = imprimerpdf(feuille, QPageSize(QPageSize::A4), c.sens);
        ASSERT_TRUE(r.ok);
        ASSERT_EQ(r.images.size(), 1);
        const QRectF& i = r.images[0];
        // at the top-left corner of the printable area, proportions kept
        EXPECT_NEAR(i.left(), r.zone.left(), 0.1);
        EXPECT_NEAR(i.top(), r.zone.top(), 0.1);
        if (c.enlargeur) {
            EXPECT_NEAR(i.width(), r.zone.width(), 0.2);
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
    const Impression r = imprimerpdf(unie(300, 400, Qt::blue), QPageSize(QSizeF(216, 288), QPageSize::Point),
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
    EXPECT_FALSE(imprimerimagesur(imprimante, QImage()));
    EXPECT_FALSE(QFileInfo::exists(d.filePath("page.pdf")));
}

TEST(Impression, WithoutAnyPrinterNothingIsPrintedAndTheCursorComesBack) {
    if (!QPrinterInfo::availablePrinters().isEmpty()) GTEST_SKIP() << "a printer is installed: not printing on it";
    EXPECT_FALSE(imprimerimage(unie(375, 442, Qt::white)));
    EXPECT_EQ(QGuiApplication::overrideCursor(), nullptr);
}

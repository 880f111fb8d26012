// The pictures, on disk: the three mark pictures and RESULTATS written at
// start (never over what is there, never cut by a full disk), a mark read
// afresh at each check with the empty picture in place of a bad one, the
// built-in pictures, and the saved 8-bit sheet as Qt reads it back.

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QImage>
#include <QImageReader>
#include <QTemporaryDir>

#include <cstdint>
#include <vector>

#include "app/dossier_qt.h"
#include "fixtures/appligui_qt.h"
#include "fixtures/disque.h"
#include "fixtures/fichiers_qt.h"
#include "results/bmp8.h"

using namespace colonnix;
using essai::ecrire;
using essai::lire;

namespace {

// Least significant byte first, as ICO and BMP store their numbers: bytes 0x10 0x01 give 0x0110 =
// 272. The casts matter where char is signed, since 0xFF would otherwise become -1 and set every
// upper bit. The caller keeps i + 1 inside the array.
quint32 lire16(const QByteArray& f, int i) {
    return static_cast<quint8>(f[i]) | static_cast<quint8>(f[i + 1]) << 8;
}
// The low half comes first, and lire16 returns an unsigned value, so the high half can move up to
// bit 31 without meeting a sign.
quint32 lire32(const QByteArray& f, int i) { return lire16(f, i) | lire16(f, i + 2) << 16; }

// A mark picture as start-up writes it: one 32 x 32 picture of 4 bits per pixel
// with a 16-entry palette and an AND mask. Returns the mask (true = transparent),
// rows from the top.
std::vector<std::vector<bool>> lireicone4bits(const QByteArray& f) {
    std::vector<std::vector<bool>> masque;
    // 22 bytes of icon header (6, and 16 for the one entry), 40 of bitmap header, 16 colours of 4
    // bytes, 32 rows of 16 bytes, 32 mask rows of 4: 22 + 40 + 64 + 512 + 128 = 766.
    EXPECT_EQ(f.size(), 22 + 40 + 16 * 4 + 32 * 16 + 32 * 4);
    // EXPECT_EQ does not stop the function, and the fixed offsets below would run past the end of
    // a shorter file. The empty mask then fails a caller's check on 32 rows.
    if (f.size() != 766) return masque;
    EXPECT_EQ(lire16(f, 0), 0u);
    EXPECT_EQ(lire16(f, 2), 1u);  // icon
    EXPECT_EQ(lire16(f, 4), 1u);  // one picture
    EXPECT_EQ(static_cast<quint8>(f[6]), 32);
    EXPECT_EQ(static_cast<quint8>(f[7]), 32);
    EXPECT_EQ(static_cast<quint8>(f[8]), 16);
    EXPECT_EQ(lire16(f, 12), 4u);
    // The data length counts everything after the 22-byte icon header, 744 bytes, and the next
    // field says that it begins at byte 22.
    EXPECT_EQ(lire32(f, 14), 766u - 22);
    EXPECT_EQ(lire32(f, 18), 22u);
    EXPECT_EQ(lire32(f, 22), 40u);
    EXPECT_EQ(lire32(f, 26), 32u);
    // An icon's bitmap header gives twice the height, because the 32 colour rows and the 32 mask
    // rows are stacked.
    EXPECT_EQ(lire32(f, 30), 64u);  // picture and mask
    EXPECT_EQ(lire16(f, 36), 4u);
    EXPECT_EQ(lire32(f, 38), 0u);
    // The & drops the fourth byte of the palette entry, which is no colour. Black matters because
    // icons are classically drawn by XOR over the background: a masked pixel of any other colour
    // would tint it.
    EXPECT_EQ(lire32(f, 62) & 0xFFFFFF, 0u);  // entry 0, the colour under the mask, is black
    // The colour rows begin at 62 + 64 = 126 and the mask rows at 126 + 512 = 638, and 638 + 128
    // ends the file at 766.
    const int xor0 = 62 + 64, and0 = xor0 + 32 * 16;
    for (int y = 0; y < 32; ++y) {
        const int rang = 31 - y;  // bottom-up
        std::vector<bool> ligne;
        for (int x = 0; x < 32; ++x) {
            // The leftmost pixel is the highest bit: x = 10 reads byte 1 of the row with 0x80 >> 2
            // = 0x20.
            const bool transparent = static_cast<quint8>(f[and0 + rang * 4 + x / 8]) & (0x80 >> (x % 8));
            // Two pixels share a byte, the left one in the high half. The shift is done before the
            // &: x = 4 takes byte 2 shifted by 4, x = 5 the same byte unshifted.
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
    // Sums while opaques() runs, averages from 0 to 255 once it returns; they stay 0 when no pixel
    // is opaque.
    double r = 0, g = 0, b = 0;
    QRect boite;
};

Opaques opaques(const QImage& image) {
    Opaques o;
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x) {
            const QRgb p = image.pixel(x, y);
            // Half-transparent pixels count from alpha 128 up; fainter ones enter neither the
            // average nor the box.
            if (qAlpha(p) < 128) continue;
            ++o.nombre;
            o.r += qRed(p);
            o.g += qGreen(p);
            o.b += qBlue(p);
            // Uniting with a null rectangle gives the other one, so the first opaque pixel sets
            // the box and later ones stretch it.
            o.boite |= QRect(x, y, 1, 1);
        }
    // Without opaque pixels the division would be 0 / 0 and the averages NaN.
    if (o.nombre) {
        o.r /= o.nombre;
        o.g /= o.nombre;
        o.b /= o.nombre;
    }
    return o;
}

// A null image has no pixels either and gives true, so a caller that must rule it out checks the
// size as well.
bool toutransparent(const QImage& image) { return opaques(image).nombre == 0; }

// RGB32 carries no transparency, so opaques() counts every pixel of such a picture.
QImage unie(int l, int h, QColor c) {
    QImage i(l, h, QImage::Format_RGB32);
    i.fill(c);
    return i;
}

}  // namespace

// ---------------------------------------------------------------- mark pictures and RESULTATS

TEST(PreparerDossier, WritesTheThreeMarkPicturesAndResultats) {
    QTemporaryDir d;
    const QString dossier = d.filePath("un/programme");  // missing parents too
    preparerdossier(dossier);
    QStringList attendus{"FAUX1.ICO", "JUST1.ICO", "RESULTATS", "VIDE.ICO"};
    // The whole listing is compared, so a temporary file left behind would fail here too.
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
        // Stops the test before masque[y][x] is indexed on an empty mask.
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
        // More than 300 of the 24 x 20 = 480 pixels of the frame checked next.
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
    // The content is deliberately no picture: being there is enough to keep a file, whether or not
    // it can be read.
    ecrire(d.filePath("just1.ico"), "not even a picture");
    ecrire(d.filePath("Faux1.Ico"), "mine");
    ASSERT_TRUE(QDir(d.path()).mkdir("RESULTATS"));
    ecrire(d.filePath("RESULTATS/Léa.bmp"), "kept");
    preparerdossier(d.path());
    EXPECT_EQ(lire(d.filePath("just1.ico")), "not even a picture");
    EXPECT_EQ(lire(d.filePath("Faux1.Ico")), "mine");
    EXPECT_EQ(lire(d.filePath("RESULTATS/Léa.bmp")), "kept");
    EXPECT_EQ(lire(d.filePath("VIDE.ICO")), lire(":/pictures/vide.ico"));
    // Names sort by character code, so capital V comes before small j. No second JUST1.ICO or
    // FAUX1.ICO has appeared beside the differently spelled ones.
    EXPECT_EQ(QDir(d.path()).entryList(QDir::Files, QDir::Name), (QStringList{"Faux1.Ico", "VIDE.ICO", "just1.ico"}));
}

TEST(PreparerDossier, AnEmptyPictureIsWrittenAgainAnythingButAFileIsLeftAlone) {
    QTemporaryDir d;
    ecrire(d.filePath("JUST1.ICO"), "");  // cut short by a full disk
    // A folder bearing a picture's name, with something inside to show afterwards that it was not
    // replaced.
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
    ASSERT_TRUE(QFile::link(d.filePath("bleue.ico"), dossier + "/faux1.ico"));
    // Taken before preparerdossier runs, to show later that nothing was written through the link.
    const QByteArray bleue = lire(d.filePath("bleue.ico"));
    preparerdossier(dossier);
    // Writing through the dangling link would have created this target.
    EXPECT_FALSE(QFileInfo::exists(d.filePath("ailleurs.ico")));
    EXPECT_TRUE(QFileInfo(dossier + "/JUST1.ICO").isSymLink());
    EXPECT_EQ(lire(d.filePath("bleue.ico")), bleue);
    EXPECT_TRUE(toutransparent(chargermarque(dossier, Marque::juste)));
    // the picture behind the link is not read: the built-in one is written beside it
    EXPECT_EQ(trouverfichier(dossier, "FAUX1.ICO"), dossier + "/FAUX1.ICO");
    // The linked picture is pure blue, with a red average near 0, so a value above 150 can only
    // come from the built-in face.
    EXPECT_GT(opaques(chargermarque(dossier, Marque::faux)).r, 150);
    // Only the link faux1.ico is left under that name now, and it must count as no file at all.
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
    // Made before the disk is filled, so that the empty file is already there when preparerdossier
    // finds no room.
    ecrire(disque + "/VIDE.ICO", "");  // left by an earlier start on a full disk
    ASSERT_TRUE(essai::remplir(disque + "/plein", 0));
    preparerdossier(disque);
    for (const char* n : {"JUST1.ICO", "FAUX1.ICO"}) EXPECT_FALSE(QFileInfo::exists(disque + "/" + n)) << n;
    EXPECT_EQ(lire(disque + "/VIDE.ICO"), "");

    // Frees the space; the second call then has two missing pictures and one empty one to write.
    ASSERT_TRUE(QFile::remove(disque + "/plein"));
    preparerdossier(disque);
    for (const char* n : {"JUST1.ICO", "FAUX1.ICO", "VIDE.ICO"})
        EXPECT_EQ(lire(disque + "/" + n), lire(QString(":/pictures/") + QString(n).toLower())) << n;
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
    // The folder's own empty picture is spoilt as well, so the fallback cannot be coming from it.
    ecrire(d.filePath("VIDE.ICO"), "");
    // The explicit length keeps the zero bytes, at the first of which the literal would otherwise
    // end: 6 header bytes, 7 letters and the closing zero make 14. The header announces one icon,
    // but what follows is no usable entry.
    ecrire(d.filePath("just1.ico"), QByteArray("\0\0\1\0\1\0garbage", 14) + QByteArray(100, '\xff'));
    for (Marque m : {Marque::juste, Marque::faux, Marque::vide}) {
        const QImage i = chargermarque(d.path(), m);
        // Needed beside the next check, which a null image would also pass.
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
            // Bits per pixel, 14 bytes into the info header that follows the 14-byte file header.
            // Qt loads 4-bit BMP files as Indexed8 too, so the format alone does not prove the
            // depth.
            EXPECT_EQ(lire16(lire(c.ressource), 28), 8u) << c.ressource;
        }
    }
    const QByteArray personne = lire(":/pictures/personne.ico");
    // The mask returned is not needed here; the checks made while reading are the point.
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
    // One pixel compared at the same place ties the icon to the bitmap of the same drawing.
    EXPECT_EQ(QImage(":/pictures/colonnix.ico").pixel(30, 55), QImage(":/pictures/icone.bmp").pixel(30, 55));
}

// ---------------------------------------------------------------- the saved sheet

TEST(FicheEnregistree, QtReadsThe8BitFileBackWithItsColours) {
    // 377 is not a multiple of 4, so each 8-bit row of the BMP needs 3 bytes of padding to reach
    // 380.
    QImage feuille(377, 442, QImage::Format_RGB32);
    feuille.fill(Qt::white);
    for (int y = 30; y < 130; ++y)
        for (int x = 40; x < 125; ++x) feuille.setPixel(x, y, (x + y) % 2 ? qRgb(0, 255, 255) : qRgb(255, 0, 0));
    // A lone pixel in the bottom-left corner, so that a lost last row or a picture turned over
    // shows up.
    feuille.setPixel(0, 441, qRgb(0, 0, 128));
    // The row length is passed in bytes, not pixels: 377 pixels of 4 bytes make 1508.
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
    // Converted back so that colours are compared and not palette indices. The match is exact, so
    // white, cyan, red and dark blue must all survive the palette unchanged.
    EXPECT_EQ(relue.convertToFormat(QImage::Format_RGB32), feuille);
}

// Printing through Qt's PDF output: the sheet fitted to the page's width in
// portrait and to its height in landscape, the printer's own orientation, in
// colour, its pixels as they are; no page without a picture, nothing printed
// without a printer. tests/impression_cups.py prints through a real CUPS.

#include <gtest/gtest.h>

#include <QFileInfo>
#include <QGuiApplication>
#include <QImage>
#include <QPageLayout>
#include <QPrinter>
#include <QPrinterInfo>
#include <QTemporaryDir>
#include <QVector>

#include <algorithm>
#include <string>

#include "app/impression_qt.h"
#include "fixtures/appligui_qt.h"
#include "fixtures/fichiers_qt.h"
#include "results/ajustement.h"

using namespace colonnix;
using essai::lire;

namespace {

QImage unie(int l, int h, QColor c) {
    QImage i(l, h, QImage::Format_RGB32);
    i.fill(c);
    return i;
}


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
struct PageImprimee {
    bool ok = false;
    QVector<QRectF> images;
    QRectF zone, feuille;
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
    if (marges) imprimante.setPageMargins(*marges, QPageLayout::Point);
    PageImprimee r;
    r.zone = imprimante.pageLayout().paintRect(QPageLayout::Point);
    r.feuille = imprimante.pageLayout().fullRect(QPageLayout::Point);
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
        const PageImprimee r = imprimerpdf(feuille, QPageSize(QPageSize::A4), c.sens);
        ASSERT_TRUE(r.ok);
        ASSERT_EQ(r.images.size(), 1);
        // Qt's PDF output prints to the edge: no margins of Qt's own are kept.
        EXPECT_EQ(r.zone, r.feuille) << "printable area at " << r.zone.left() << ", " << r.zone.top() << ", "
                                     << r.zone.width() << " x " << r.zone.height() << " pt";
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
    EXPECT_FALSE(imprimerimagesur(imprimante, QImage()));
    EXPECT_FALSE(QFileInfo::exists(d.filePath("page.pdf")));
}

TEST(Impression, WithoutAnyPrinterNothingIsPrintedAndTheCursorComesBack) {
    if (!QPrinterInfo::availablePrinters().isEmpty()) GTEST_SKIP() << "a printer is installed: not printing on it";
    EXPECT_EQ(imprimerimage(unie(375, 442, Qt::white)), colonnix::Impression::sansimprimante);
    EXPECT_EQ(QGuiApplication::overrideCursor(), nullptr);
}

// The page takes the printer's own orientation, as CUPS gives it: a printer
// that prints landscape unless told otherwise gets the sheet fitted to the
// height of a landscape page.
TEST(Impression, ThePrintersOwnOrientationDecidesThePage) {
    struct Cas {
        const char *paysage, *orientation;
        QPageLayout::Orientation sens;
    };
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
    imprimante.setColorMode(QPrinter::GrayScale);
    mettreenpage(imprimante, QPageLayout::Portrait);
    EXPECT_EQ(imprimante.colorMode(), QPrinter::Color);
    ASSERT_TRUE(imprimerimagesur(imprimante, unie(375, 442, Qt::red)));
    // The picture goes into the page in its colours, not in shades of grey,
    // and its pixels as they are, not as a JPEG.
    const QByteArray pdf = lire(d.filePath("page.pdf"));
    EXPECT_TRUE(pdf.contains("/ColorSpace /DeviceRGB"));
    EXPECT_FALSE(pdf.contains("/ColorSpace /DeviceGray"));
    EXPECT_FALSE(pdf.contains("/DCTDecode"));
}

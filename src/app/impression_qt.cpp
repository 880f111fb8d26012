#include "app/impression_qt.h"

#include <QCursor>
#include <QGuiApplication>
#include <QPainter>
#include <QPrinter>
#include <QPrinterInfo>

#ifdef COLONNIX_CUPS
#include <cups/cups.h>
#endif

#include <cstdlib>
#include <cstring>
#include <string>

#include "results/ajustement.h"

namespace colonnix {

namespace {

// The busy cursor, back to normal however printing ends.
class CurseurOccupe {
public:
    CurseurOccupe() { QGuiApplication::setOverrideCursor(Qt::WaitCursor); }
    ~CurseurOccupe() { QGuiApplication::restoreOverrideCursor(); }
    CurseurOccupe(const CurseurOccupe&) = delete;
    CurseurOccupe& operator=(const CurseurOccupe&) = delete;
};

}  // namespace

bool imprimerimagesur(QPrinter& imprimante, const QImage& image) {
    if (image.isNull()) return false;
    QPainter page;
    if (!page.begin(&imprimante)) return false;  // starts the job
    // The painter's origin is the top-left corner of the printable area, and
    // the device's size is that area in printer pixels.
    const Rect r = ajusterpage(image.width(), image.height(), imprimante.width(), imprimante.height());
    page.drawImage(QRect(r.gauche, r.haut, r.largeur, r.hauteur), image);
    return page.end();  // sends the page
}

void mettreenpage(QPrinter& imprimante, QPageLayout::Orientation sens) {
    // Qt takes the printer's default colour mode, grey on some printers: the
    // sheet's colours are asked for.
    imprimante.setColorMode(QPrinter::Color);
    imprimante.setPageOrientation(sens);
}

QPageLayout::Orientation sensdecups(const char* paysage, const char* orientation) {
    if (paysage) {
        const bool non = !std::strcmp(paysage, "false") || !std::strcmp(paysage, "no") || !std::strcmp(paysage, "off");
        return non ? QPageLayout::Portrait : QPageLayout::Landscape;
    }
    if (orientation) {
        const int v = std::atoi(orientation);
        if (v == 4 || v == 5) return QPageLayout::Landscape;  // landscape, reverse landscape
    }
    return QPageLayout::Portrait;
}

#ifdef COLONNIX_CUPS
QPageLayout::Orientation sensdelimprimante(const QString& nom) {
    const QByteArray n = nom.toLocal8Bit();
    cups_dest_t* dest = cupsGetNamedDest(CUPS_HTTP_DEFAULT, n.constData(), nullptr);
    if (!dest) return QPageLayout::Portrait;
    const char* paysage = cupsGetOption("landscape", dest->num_options, dest->options);
    const char* orientation = cupsGetOption(CUPS_ORIENTATION, dest->num_options, dest->options);
    std::string defaut;
    if (!paysage && !orientation) {
        // Not chosen by the user: the printer's own default.
        if (cups_dinfo_t* info = cupsCopyDestInfo(CUPS_HTTP_DEFAULT, dest)) {
            if (ipp_attribute_t* a = cupsFindDestDefault(CUPS_HTTP_DEFAULT, dest, info, CUPS_ORIENTATION)) {
                defaut = std::to_string(ippGetInteger(a, 0));
                orientation = defaut.c_str();
            }
            cupsFreeDestInfo(info);
        }
    }
    const QPageLayout::Orientation sens = sensdecups(paysage, orientation);
    cupsFreeDests(1, dest);
    return sens;
}
#endif

Impression imprimerimage(const QImage& image) {
    CurseurOccupe occupe;
    QPrinterInfo imprimante = QPrinterInfo::defaultPrinter();
    // Printers installed but none chosen as the default: the first one.
    if (imprimante.isNull() && !QPrinterInfo::availablePrinters().isEmpty())
        imprimante = QPrinterInfo::availablePrinters().first();
    if (imprimante.isNull()) return Impression::sansimprimante;

    QPrinter page(imprimante, QPrinter::HighResolution);
    page.setDocName(QStringLiteral("Colonnix"));
#ifdef COLONNIX_CUPS
    mettreenpage(page, sensdelimprimante(imprimante.printerName()));
#else
    // The printer's driver has given the page its own default layout.
    mettreenpage(page, page.pageLayout().orientation());
#endif
    if (!imprimerimagesur(page, image) || page.printerState() == QPrinter::Error) return Impression::echec;
#ifdef COLONNIX_CUPS
    // Qt hands the page to the print server when the painter ends, without
    // saying whether the server took the job: the status of this thread's last
    // CUPS request is that job's.
    if (cupsLastError() > IPP_STATUS_OK_EVENTS_COMPLETE) return Impression::echec;
#endif
    return Impression::imprimee;
}

}  // namespace colonnix

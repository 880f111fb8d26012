#include "app/impression_qt.h"

#include <QCursor>
#include <QGuiApplication>
#include <QPainter>
#include <QPrinter>
#include <QPrintEngine>
#include <QPrinterInfo>
#include <QStringList>

#ifdef COLONNIX_CUPS
#include <cups/cups.h>
#include <dlfcn.h>
#endif

#include <cstdlib>
#include <cstring>
#include <string>
#include <type_traits>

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

#ifdef COLONNIX_CUPS
// The print server's library, opened at the first print rather than at start:
// with what it needs it is about 3.5 MiB of memory that a program which never
// prints would carry. It is the library Qt's own print plugin uses, so the
// status of the last request is the one of Qt's job.
struct Cups {
    decltype(&::cupsGetNamedDest) getnameddest = nullptr;
    decltype(&::cupsGetOption) getoption = nullptr;
    decltype(&::cupsCopyDestInfo) copydestinfo = nullptr;
    decltype(&::cupsFindDestDefault) finddestdefault = nullptr;
    decltype(&::ippGetInteger) getinteger = nullptr;
    decltype(&::cupsFreeDestInfo) freedestinfo = nullptr;
    decltype(&::cupsFreeDests) freedests = nullptr;
    decltype(&::cupsLastError) lasterror = nullptr;

    // nullptr when the library or one of its functions is missing.
    static const Cups* ouvrir() {
        static const Cups cups = [] {
            Cups c;
            void* b = dlopen("libcups.so.2", RTLD_NOW | RTLD_LOCAL);
            if (!b) return c;
            const auto prendre = [b](auto& f, const char* nom) {
                f = reinterpret_cast<std::remove_reference_t<decltype(f)>>(dlsym(b, nom));
            };
            prendre(c.getnameddest, "cupsGetNamedDest");
            prendre(c.getoption, "cupsGetOption");
            prendre(c.copydestinfo, "cupsCopyDestInfo");
            prendre(c.finddestdefault, "cupsFindDestDefault");
            prendre(c.getinteger, "ippGetInteger");
            prendre(c.freedestinfo, "cupsFreeDestInfo");
            prendre(c.freedests, "cupsFreeDests");
            prendre(c.lasterror, "cupsLastError");
            return c;
        }();
        const bool complet = cups.getnameddest && cups.getoption && cups.copydestinfo && cups.finddestdefault &&
                             cups.getinteger && cups.freedestinfo && cups.freedests && cups.lasterror;
        return complet ? &cups : nullptr;
    }
};
#endif

}  // namespace

bool imprimerimagesur(QPrinter& imprimante, const QImage& image) {
    if (image.isNull()) return false;
    QPainter page;
    if (!page.begin(&imprimante)) return false;  // starts the job
    // The painter's origin is the top-left corner of the printable area, and
    // the device's size is that area in printer pixels.
    const Rect r = ajusterpage(image.width(), image.height(), imprimante.width(), imprimante.height());
    // Qt would put the picture into the print server's PDF as a JPEG, which
    // smears the sheet's thin red and blue digits: its pixels go as they are.
    page.setRenderHint(QPainter::LosslessImageRendering);
    page.drawImage(QRect(r.gauche, r.haut, r.largeur, r.hauteur), image);
    return page.end();  // sends the page
}

void mettreenpage(QPrinter& imprimante, QPageLayout::Orientation sens) {
    // Qt takes the printer's default colour mode, grey on some printers: the
    // sheet's colours are asked for.
    imprimante.setColorMode(QPrinter::Color);
#ifdef COLONNIX_CUPS
    // Qt draws the page in colour but does not tell the print server, which
    // then prints in grey on a printer whose default is grey. The key is the
    // one Qt's own print dialog hands its CUPS options under; other engines
    // ignore it, and CUPS takes the request from a printer without colour too.
    if (QPrintEngine* moteur = imprimante.printEngine())
        moteur->setProperty(QPrintEngine::PrintEnginePropertyKey(0xfe00),
                            QStringList{QStringLiteral("print-color-mode"), QStringLiteral("color")});
#endif
    imprimante.setPageOrientation(sens);
    // Qt keeps margins of its own (10 points) where the printer can print
    // nearer the edge: the printable area is the printer's.
    const QPageLayout mise = imprimante.pageLayout();
    imprimante.setPageMargins(mise.minimumMargins(), mise.units());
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
    const Cups* cups = Cups::ouvrir();
    if (!cups) return QPageLayout::Portrait;
    const QByteArray n = nom.toLocal8Bit();
    cups_dest_t* dest = cups->getnameddest(CUPS_HTTP_DEFAULT, n.constData(), nullptr);
    if (!dest) return QPageLayout::Portrait;
    const char* paysage = cups->getoption("landscape", dest->num_options, dest->options);
    const char* orientation = cups->getoption(CUPS_ORIENTATION, dest->num_options, dest->options);
    std::string defaut;
    if (!paysage && !orientation) {
        // Not chosen by the user: the printer's own default.
        if (cups_dinfo_t* info = cups->copydestinfo(CUPS_HTTP_DEFAULT, dest)) {
            if (ipp_attribute_t* a = cups->finddestdefault(CUPS_HTTP_DEFAULT, dest, info, CUPS_ORIENTATION)) {
                defaut = std::to_string(cups->getinteger(a, 0));
                orientation = defaut.c_str();
            }
            cups->freedestinfo(info);
        }
    }
    const QPageLayout::Orientation sens = sensdecups(paysage, orientation);
    cups->freedests(1, dest);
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
    if (const Cups* cups = Cups::ouvrir(); cups && cups->lasterror() > IPP_STATUS_OK_EVENTS_COMPLETE)
        return Impression::echec;
#endif
    return Impression::imprimee;
}

}  // namespace colonnix

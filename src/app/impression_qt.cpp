#include "app/impression_qt.h"

#include <QCursor>
#include <QGuiApplication>
#include <QPainter>
#include <QPrinter>
#include <QPrinterInfo>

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
    page.drawImage(QRect(r.left, r.top, r.width, r.height), image);
    return page.end();  // sends the page
}

bool imprimerimage(const QImage& image) {
    CurseurOccupe occupe;
    const QPrinterInfo defaut = QPrinterInfo::defaultPrinter();
    if (defaut.isNull()) return false;
    QPrinter imprimante(defaut, QPrinter::HighResolution);
    imprimante.setDocName(QStringLiteral("Colonnix"));
    return imprimerimagesur(imprimante, image);
}

}  // namespace colonnix

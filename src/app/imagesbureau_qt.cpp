#include "app/imagesbureau_qt.h"

#include <QPainter>

#include <algorithm>
#include <vector>

#include "app/tform1_qt.h"
#include "base/disposition.h"
#include "board/retenuesmoins.h"
#include "widgets/qcouleur_qt.h"

namespace colonnix {

// The board as its own widgets draw it now, mark and carry colours included,
// from the top of fondop down to 10 pixels above its bottom. Drawn widget by
// widget rather than copied from the screen: a panel lying over the board
// (the name panel, the reward) never enters a thumbnail.
QImage imageplateau(const TForm1& f) {
    QRect zone = f.widgetde(Cel::fondop)->geometry();
    zone.setHeight(std::max(0, zone.height() - 10));
    const qreal ratio = f.devicePixelRatioF();
    QImage image(zone.size() * ratio, QImage::Format_RGB32);
    image.setDevicePixelRatio(ratio);
    image.fill(Qt::white);
    QPainter p(&image);
    // Bottom to top, as the window stacks them: the cells (fondop first),
    // the rule line, the mark and its circle, the borrow marks of either method.
    std::vector<QWidget*> plateau;
    for (int i = 0; i < nombrecellules; ++i) plateau.push_back(f.widgetde(static_cast<Cel>(i)));
    for (Ctl c : {Ctl::Shape1, Ctl::Shapejustefaux, Ctl::Labeljustefaux}) plateau.push_back(f.widgetde(c));
    for (const RetenueMoins& r : retenuesmoins()) plateau.push_back(f.widgetde(r.marque));
    plateau.push_back(f.vuecassage());
    for (QWidget* w : plateau) {
        if (!w || w->isHidden() || !w->geometry().intersects(zone)) continue;
        const QWidget::RenderFlags fond =
            w->autoFillBackground() ? QWidget::DrawWindowBackground : QWidget::RenderFlags();
        w->render(&p, w->pos() - zone.topLeft(), QRegion(), fond | QWidget::DrawChildren);
    }
    return image;
}

// The sheet down to just above its row of buttons.
QImage imagefiche(const TForm1& f) {
    QWidget* fiche = f.widgetde(Ctl::Panelimpression);
    QWidget* fermer = f.widgetde(Ctl::btannul);
    if (!fiche || !fermer) return QImage();
    const QRect zone(0, 0, std::max(0, fiche->width() - 2), std::max(0, fermer->y() - 2));
    QImage image = fiche->grab(zone).toImage();
    // "refaire mes erreurs" lies in the grid's free places, on the plain
    // sheet: the picture shows the sheet beneath it, as buttons never print.
    if (QWidget* refaire = f.widgetde(Ctl::btrefaire); refaire && refaire->isVisible()) {
        // In the sheet's own coordinates: the painter takes the grab's pixel ratio.
        QPainter p(&image);
        p.fillRect(refaire->geometry(), qcouleur(controle(Ctl::Panelimpression).fond).value_or(Qt::white));
    }
    // On a high-density screen the grab holds more pixels than the sheet has:
    // the saved and printed picture keeps the sheet's own size.
    if (image.size() != zone.size()) image = image.scaled(zone.size(), Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
    image.setDevicePixelRatio(1);
    return image;
}

}  // namespace colonnix

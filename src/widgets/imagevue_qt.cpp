#include "widgets/imagevue_qt.h"

#include <QPainter>

namespace colonnix {

void ImageVue::mettre(const QImage& image) {
    image_ = image;
    // drawn in the raster engine's own format: a stretched 8-bit picture
    // would be converted pixel by pixel at every paint
    dessin_ = image.convertToFormat(image.hasAlphaChannel() ? QImage::Format_ARGB32_Premultiplied : QImage::Format_RGB32);
    update();
}

void ImageVue::agrandir(bool oui) {
    if (lisse_ == oui) return;
    lisse_ = oui;
    etiree_ = oui || etireeaudepart_;
    update();
}

void ImageVue::paintEvent(QPaintEvent*) {
    if (image_.isNull()) return;
    QPainter p(this);
    if (lisse_) p.setRenderHint(QPainter::SmoothPixmapTransform);
    if (etiree_)
        p.drawImage(rect(), dessin_);
    else
        p.drawImage(0, 0, dessin_);
}

}  // namespace colonnix

// A picture box: the picture stretched to its box, or at its own size from
// the top-left corner and cut at the box's edges.
#pragma once

#include <QImage>
#include <QWidget>

namespace colonnix {

class ImageVue : public QWidget {
public:
    ImageVue(QWidget* parent, bool etiree) : QWidget(parent), etiree_(etiree) {}
    void mettre(const QImage& image);
    // Stretched to its box and smoothed (a small picture grown), or as built.
    void agrandir(bool oui);
    const QImage& image() const { return image_; }

protected:
    void paintEvent(QPaintEvent*) override;

private:
    bool etiree_;
    const bool etireeaudepart_ = etiree_;
    bool lisse_ = false;
    QImage image_;
    QImage dessin_;  // the picture in the raster engine's own format
};

}  // namespace colonnix

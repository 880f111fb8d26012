#pragma once
// XiButton: the program's gradient push button, painted the same way in every window,
// with one colour scheme per kind of button.

#include <QAbstractButton>
#include <QImage>
#include <QPixmap>
#include <QRgb>

#include <algorithm>

#include "base/apparence.h"

namespace colonnix {

class XiButton : public QAbstractButton {
    Q_OBJECT
public:
    using Schema = colonnix::Schema;
    // The state whose colours are painted: disabled wins over pressed, pressed over mouse-over.
    enum class Etat { normal, survol, enfonce, inactif };

    struct Teintes {
        QRgb face;     // top row of the face
        QRgb degrade;  // bottom row of the face
        QRgb clair;    // line inside the border, left and top
        QRgb sombre;   // line inside the border, right and bottom
        QRgb bord;     // 1-pixel border
        QRgb texte;    // caption, whatever the font colour
    };

    XiButton(const QString& legende, Schema schema, QWidget* parent = nullptr);

    Schema schema() const { return schema_; }

    // A small picture drawn left of the caption, its transparent pixels letting the face through.
    void mettreimage(const QImage& image);

    // A caption too long for one line is broken at its spaces (a teacher's
    // series' name); the program's own captions stay on one line.
    void mettreplusieurslignes(bool oui) {
        plusieurslignes_ = oui;
        update();
    }

    // The focus rectangle's lines this many pixels wide, for a button a child
    // must find from afar among many (the name grid); 1 for the others.
    void mettreepaisseurfocus(int pixels) {
        epaisseurfocus_ = std::max(1, pixels);
        update();
    }

    // Reached by Tab (and focused by a mouse press) or skipped by Tab (leaves the focus where it is).
    void mettrearrettab(bool arret);

    Etat etat() const;
    bool survole() const { return survole_; }

    static const Teintes& teintes(Schema schema, Etat etat);
    static QRgb teintefocus(Schema schema);

    QSize sizeHint() const override;
    QSize minimumSizeHint() const override;

protected:
    void paintEvent(QPaintEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void enterEvent(QEnterEvent* event) override;
    void leaveEvent(QEvent* event) override;
    void hideEvent(QHideEvent* event) override;

private:
    const Schema schema_;
    bool survole_ = false;
    bool plusieurslignes_ = false;
    int epaisseurfocus_ = 1;
    QPixmap image_;
};

}  // namespace colonnix

/*
 * Draws a push button by hand and adds hover tracking and the Enter key to what QAbstractButton
 * does. The mouse, focus and enabled state feed etat(), which picks a row of the constant colour
 * table; paintEvent() then lays down the face, border, inner lines, picture with caption, and
 * focus rectangle, each over the last. Setters that change the look only store a value and call
 * update().
 */
#include "widgets/xibutton_qt.h"

#include <QEnterEvent>
#include <QKeyEvent>
#include <QPainter>

#include <algorithm>
#include <array>
#include <cmath>

namespace colonnix {

namespace {

using Teintes = XiButton::Teintes;

constexpr QRgb noir = qRgb(0, 0, 0);
constexpr QRgb blanc = qRgb(255, 255, 255);
constexpr QRgb gris = qRgb(128, 128, 128);

// Every scheme greys out the same way.
constexpr Teintes inactif{qRgb(238, 238, 238), blanc, blanc, qRgb(210, 210, 210), gris, gris};

// The focus colour stands outside the states because the rectangle is drawn in the same colour
// whether the button is normal, hovered or pressed.
struct Jeu {
    std::array<Teintes, 4> etats;  // indexed by XiButton::Etat
    QRgb focus;
};

// Rows: normal, mouse over, pressed, disabled. Columns: face, gradient, light, dark, border, text.
constexpr std::array<Jeu, 4> jeux{{
    // sable
    {{{{qRgb(255, 236, 198), qRgb(255, 190, 55), qRgb(255, 231, 185), qRgb(232, 156, 0), qRgb(128, 86, 0), noir},
       {qRgb(255, 231, 179), qRgb(240, 163, 0), qRgb(255, 218, 149), qRgb(210, 142, 0), qRgb(128, 86, 0), noir},
       {qRgb(255, 186, 43), qRgb(255, 210, 119), qRgb(183, 119, 0), qRgb(255, 217, 138), qRgb(166, 112, 0), noir},
       inactif}},
     qRgb(255, 128, 64)},
    // rouge
    {{{{qRgb(255, 0, 0), qRgb(255, 149, 149), qRgb(255, 221, 221), qRgb(255, 130, 130), qRgb(157, 0, 0), noir},
       {qRgb(255, 223, 223), qRgb(255, 119, 119), qRgb(255, 215, 215), qRgb(255, 106, 106), qRgb(157, 0, 0), noir},
       {qRgb(255, 166, 166), qRgb(255, 185, 185), qRgb(255, 94, 94), qRgb(255, 206, 206), qRgb(157, 0, 0), noir},
       inactif}},
     qRgb(255, 94, 94)},
    // ciel
    {{{{qRgb(221, 238, 255), qRgb(108, 182, 255), qRgb(217, 236, 255), qRgb(81, 168, 255), qRgb(0, 89, 179), noir},
       {qRgb(215, 235, 255), qRgb(70, 163, 255), qRgb(202, 228, 255), qRgb(62, 158, 255), qRgb(0, 89, 179), noir},
       {qRgb(102, 179, 255), qRgb(157, 206, 255), qRgb(62, 158, 255), qRgb(168, 211, 255), qRgb(0, 89, 179), noir},
       inactif}},
     qRgb(83, 169, 255)},
    // argent
    {{{{qRgb(243, 243, 243), qRgb(188, 188, 188), qRgb(247, 247, 247), qRgb(167, 167, 167), qRgb(98, 98, 98), noir},
       {qRgb(240, 240, 240), qRgb(166, 166, 166), qRgb(238, 238, 238), qRgb(162, 162, 162), qRgb(117, 117, 117), noir},
       {qRgb(202, 202, 202), qRgb(218, 218, 218), qRgb(124, 124, 124), qRgb(233, 233, 233), qRgb(78, 78, 78), noir},
       inactif}},
     qRgb(173, 173, 173)},
}};

// Step pas of pas_total between two channel values, halves rounded away from zero: from 198 to 55
// at step 10 of 20, the change of -71.5 becomes -72 and gives 126.
int melange(int de, int vers, int pas, int pas_total) {
    return de + static_cast<int>(std::lround(double(vers - de) * pas / pas_total));
}

QColor entre(QRgb de, QRgb vers, int pas, int pas_total) {
    // A button 5 pixels high or less has no room for a gradient; this keeps the division above
    // from a zero total and gives the plain face colour.
    if (pas_total <= 0)
        return QColor(de);
    return QColor(melange(qRed(de), qRed(vers), pas, pas_total), melange(qGreen(de), qGreen(vers), pas, pas_total),
                  melange(qBlue(de), qBlue(vers), pas, pas_total));
}

}  // namespace

XiButton::XiButton(const QString& legende, Schema schema, QWidget* parent)
    : QAbstractButton(parent), schema_(schema) {
    setText(legende);
    setFocusPolicy(Qt::StrongFocus);
    // Qt then does not erase the button before a paint, so paintEvent() must cover every pixel
    // itself; its loop over the rows does.
    setAttribute(Qt::WA_OpaquePaintEvent);
}

void XiButton::mettrearrettab(bool arret) {
    setFocusPolicy(arret ? Qt::StrongFocus : Qt::NoFocus);
}

// Worked out afresh at each call, so there is no stored state to keep in step with Qt's own flags.
XiButton::Etat XiButton::etat() const {
    if (!isEnabled())
        return Etat::inactif;
    if (isDown())
        return Etat::enfonce;
    if (survole_)
        return Etat::survol;
    return Etat::normal;
}

// The enum values serve as indexes, unchecked: reordering Schema or Etat means reordering the
// table too. The reference points into constant data and stays valid for the whole run.
const XiButton::Teintes& XiButton::teintes(Schema schema, Etat etat) {
    return jeux[static_cast<std::size_t>(schema)].etats[static_cast<std::size_t>(etat)];
}

QRgb XiButton::teintefocus(Schema schema) {
    return jeux[static_cast<std::size_t>(schema)].focus;
}

// The "&" that marks a shortcut letter is not drawn as a character, so it is taken out before
// measuring: "&OK" is as wide as "OK".
QSize XiButton::sizeHint() const {
    const QFontMetrics fm = fontMetrics();
    QString nu = text();
    nu.remove(QLatin1Char('&'));
    return QSize(fm.horizontalAdvance(nu) + 16, fm.height() + 10);
}

// At this size the border and inner lines leave a face of 3 by 3 pixels, and the focus rectangle,
// which needs at least 8 by 8, is not drawn.
QSize XiButton::minimumSizeHint() const {
    return QSize(7, 7);
}

void XiButton::paintEvent(QPaintEvent*) {
    const Teintes& t = teintes(schema_, etat());
    const int l = width();
    const int h = height();
    QPainter p(this);

    // Face: one colour per row, from the first visible face row (below the light line)
    // to the last one (above the dark line); the rows under the lines are overdrawn below.
    const int premiere = 2;
    // Rows h - 1 and h - 2 hold the border and the dark line. For a height of 25 the gradient runs
    // from row 2 to row 22, in 20 steps.
    const int derniere = h - 3;
    for (int y = 0; y < h; ++y) {
        // The inner max keeps the upper bound from falling below zero on a very low button, where
        // clamp would have undefined behaviour.
        const int pas = std::clamp(y - premiere, 0, std::max(derniere - premiere, 0));
        p.fillRect(0, y, l, 1, entre(t.face, t.degrade, pas, derniere - premiere));
    }

    if (l >= 2 && h >= 2) {
        p.fillRect(0, 0, l, 1, QColor(t.bord));
        p.fillRect(0, h - 1, l, 1, QColor(t.bord));
        p.fillRect(0, 0, 1, h, QColor(t.bord));
        p.fillRect(l - 1, 0, 1, h, QColor(t.bord));
    }
    // Below 4 pixels either way the two inner lines would run into the border, so only the border
    // is kept.
    if (l >= 4 && h >= 4) {
        // Light along left and top, dark along right and bottom; the dark line owns the
        // top-right and bottom-left corners.
        p.fillRect(1, 1, 1, h - 3, QColor(t.clair));
        p.fillRect(1, 1, l - 3, 1, QColor(t.clair));
        p.fillRect(l - 2, 1, 1, h - 2, QColor(t.sombre));
        p.fillRect(1, h - 2, l - 2, 1, QColor(t.sombre));
    }

    if (!text().isEmpty() || !image_.isNull()) {
        QRect zone = rect();
        if (etat() == Etat::enfonce)
            zone.translate(1, 1);
        p.setFont(font());
        // The picture and the caption are centred together, the picture first.
        const int ecart = image_.isNull() || text().isEmpty() ? 0 : 4;
        const int largeurtexte = p.fontMetrics().horizontalAdvance(QString(text()).remove(QLatin1Char('&')));
        const int largeurimage = image_.isNull() ? 0 : image_.width();
        // In a width of 100, a picture of 16, the gap of 4 and a text of 40 start at x = 20, which
        // puts the text at 40. When pressed, zone has already moved by one pixel, so both parts
        // shift together.
        int x = zone.left() + (zone.width() - largeurimage - ecart - largeurtexte) / 2;
        if (!image_.isNull()) {
            p.drawPixmap(x, zone.top() + (zone.height() - image_.height()) / 2, image_);
            x += largeurimage + ecart;
            // setLeft() keeps the right edge and so alters the width; setWidth() has to come after
            // it.
            zone.setLeft(x);
            zone.setWidth(largeurtexte + 2);
        }
        p.setPen(QColor(t.texte));
        if (plusieurslignes_)
            p.drawText(zone.adjusted(3, 2, -3, -2), Qt::AlignCenter | Qt::TextWordWrap | Qt::TextShowMnemonic, text());
        else
            p.drawText(zone, Qt::AlignCenter | Qt::TextSingleLine | Qt::TextShowMnemonic, text());
    }

    const int e = epaisseurfocus_;
    // The size test leaves room for two opposite bands side by side: with e = 3 and a width of 12,
    // they cover columns 3 to 5 and 6 to 8.
    if (hasFocus() && isEnabled() && l >= 6 + 2 * e && h >= 6 + 2 * e) {
        const QColor c(teintefocus(schema_));
        p.fillRect(3, 3, l - 6, e, c);
        p.fillRect(3, h - 3 - e, l - 6, e, c);
        p.fillRect(3, 3, e, h - 6, c);
        p.fillRect(l - 3 - e, 3, e, h - 6, c);
    }
}

// A null image gives a null pixmap, which takes the picture away and centres the caption alone.
void XiButton::mettreimage(const QImage& image) {
    image_ = QPixmap::fromImage(image);
    update();
}

void XiButton::keyPressEvent(QKeyEvent* event) {
    // Space is handled by QAbstractButton (pressed on key-down, clicked on key-up); Enter clicks at once.
    const bool entree = event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter;
    // The keypad's Enter carries KeypadModifier, so that one is ignored; with Ctrl, Shift or Alt
    // the key goes to the base class.
    if (entree && (event->modifiers() & ~Qt::KeypadModifier) == Qt::NoModifier) {
        // A key held down clicks once. Its repeats are still accepted, so they do not climb to the
        // parent and set off something there.
        if (!event->isAutoRepeat())
            click();
        event->accept();
        return;
    }
    QAbstractButton::keyPressEvent(event);
}

// The hover flag changes the result of etat(), hence the repaint here and on leaving.
void XiButton::enterEvent(QEnterEvent* event) {
    survole_ = true;
    update();
    QAbstractButton::enterEvent(event);
}

void XiButton::leaveEvent(QEvent* event) {
    survole_ = false;
    update();
    QAbstractButton::leaveEvent(event);
}

void XiButton::hideEvent(QHideEvent* event) {
    // A hidden button gets no leave event; it must not come back painted as under the pointer.
    survole_ = false;
    QAbstractButton::hideEvent(event);
}

}  // namespace colonnix

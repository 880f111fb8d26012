// A secondary window placed in the middle of the screen as it shows: the
// program is full screen, and a window the window manager puts in a corner
// is one a child does not see.
#pragma once

#include <QGuiApplication>
#include <QRect>
#include <QScreen>
#include <QWidget>

namespace colonnix {

inline void centrersurecran(QWidget& fenetre) {
    if (const QScreen* ecran = QGuiApplication::primaryScreen()) {
        const QRect r = ecran->geometry();
        const QRect f = fenetre.frameGeometry();
        fenetre.move(r.x() + (r.width() - f.width()) / 2, r.y() + (r.height() - f.height()) / 2);
    }
}

}  // namespace colonnix

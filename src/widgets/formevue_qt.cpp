/*
 * Each widget paints one figure, picked by the Forme given to its constructor and fitted to the
 * current width and height at every paint. Qt centres a stroke on its path, so the antialiased
 * figures are inset by half their pen's width; otherwise the outer half would be cut off at the
 * widget's edge. Nothing is cached between paints.
 */
#include "widgets/formevue_qt.h"

#include <QPainter>

#include <algorithm>

#include "widgets/qcouleur_qt.h"

namespace colonnix {

FormeVue::FormeVue(QWidget* parent, Forme forme) : QWidget(parent), forme_(forme) {
    setAttribute(Qt::WA_TransparentForMouseEvents);
}

void FormeVue::paintEvent(QPaintEvent*) {
    QPainter p(this);
    const int l = width(), h = height();
    switch (forme_) {
    case Forme::cadre: {
        const int epaisseur = 10;
        // For a widget of 100 by 60, cote is 60 - 10 + 1 = 51 and rayon 51 / 8 = 6.375.
        const double cote = std::min(l, h) - epaisseur + 1;
        const double rayon = cote / 4 / 2;  // the corner ellipse is a quarter of the shorter side
        p.setRenderHint(QPainter::Antialiasing);
        p.setPen(QPen(QColor(242, 201, 123), epaisseur, Qt::SolidLine, Qt::SquareCap, Qt::MiterJoin));
        p.setBrush(Qt::NoBrush);
        p.drawRoundedRect(QRectF(epaisseur / 2.0, epaisseur / 2.0, l - epaisseur, h - epaisseur), rayon, rayon);
        break;
    }
    case Forme::barre: {
        const double rayon = std::min(l, h) / 4.0 / 2;
        p.setRenderHint(QPainter::Antialiasing);
        p.setPen(QPen(Qt::black, 1));
        p.setBrush(QColor(128, 128, 255));
        p.drawRoundedRect(QRectF(0.5, 0.5, l - 1, h - 1), rayon, rayon);
        break;
    }
    case Forme::jeton: {
        const int cote = std::min(l, h);
        p.setRenderHint(QPainter::Antialiasing);
        p.setPen(QPen(Qt::black, 1));
        p.setBrush(qcouleur(Couleur::citron));
        // The circle keeps to a centred square: at 31 by 20, cote is 20 and the path starts at x =
        // 5.5.
        p.drawEllipse(QRectF((l - cote) / 2 + 0.5, (h - cote) / 2 + 0.5, cote - 1, cote - 1));
        break;
    }
    case Forme::cercle: {
        const int cote = std::min(l, h);
        p.setRenderHint(QPainter::Antialiasing);
        p.setPen(QPen(Qt::black, 2));
        p.setBrush(Qt::NoBrush);
        p.drawEllipse(QRectF((l - cote) / 2 + 1, (h - cote) / 2 + 1, cote - 2, cote - 2));
        break;
    }
    case Forme::regle:
        p.fillRect(rect(), qcouleur(Couleur::argent));
        p.setPen(QPen(Qt::black, 1));
        p.setBrush(Qt::NoBrush);
        // Without antialiasing a one-pixel pen covers one column and row more than the size given,
        // hence the - 1.
        p.drawRect(0, 0, l - 1, h - 1);
        break;
    case Forme::aucune:
        break;
    }
}

}  // namespace colonnix

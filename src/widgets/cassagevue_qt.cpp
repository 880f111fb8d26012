/*
 * Paints crossing strokes and small digits as a see-through layer over a parent widget. mettre()
 * keeps a copy of the marks and asks for a repaint; paintEvent() later draws from that copy,
 * strokes first and digits on top.
 */
#include "widgets/cassagevue_qt.h"

#include <QPainter>
#include <QPen>

#include "base/disposition.h"
#include "widgets/qcouleur_qt.h"

namespace colonnix {

CassageVue::CassageVue(QWidget* parent) : QWidget(parent) {
    setAttribute(Qt::WA_TransparentForMouseEvents);
    setAttribute(Qt::WA_NoSystemBackground);
    setAutoFillBackground(false);
    setFocusPolicy(Qt::NoFocus);
}

// Giving the same marks again returns before update(), so a caller may do so at each refresh
// without a repaint.
void CassageVue::mettre(const DessinCassage& dessin) {
    if (dessin == dessin_) return;
    dessin_ = dessin;
    update();
}

// With this widget at (10, 20) in its parent, a stroke end given as (50, 60) is painted at (40,
// 40) here.
void CassageVue::paintEvent(QPaintEvent*) {
    QPainter p(this);
    // The marks are in the panel's pixels, as the cells are.
    p.translate(-pos());
    p.setRenderHint(QPainter::Antialiasing);
    for (const Rature& r : dessin_.ratures) {
        p.setPen(QPen(qcouleur(r.couleur), dessin_.epaisseur, Qt::SolidLine, Qt::RoundCap));
        p.drawLine(r.x1, r.y1, r.x2, r.y2);
    }
    // The same font, size and centring as compensation's "1" labels.
    QFont f(QString::fromUtf8(famillepolice(Police::sansetroite)));
    f.setPixelSize(dessin_.taille);
    p.setFont(f);
    for (const PetitChiffre& c : dessin_.chiffres) {
        p.setPen(qcouleur(c.couleur));
        p.drawText(QRect(c.place.gauche, c.place.haut, c.place.largeur, c.place.hauteur), Qt::AlignCenter,
                   QString(QChar::fromLatin1(c.chiffre)));
    }
}

}  // namespace colonnix

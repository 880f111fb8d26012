/*
 * Paints a panel from the outside in: the fill, an outer bevel, a plain border, then an inner
 * bevel, all read from the Habit held by the widget. fondsecondaire() builds one with a fixed look
 * and lays it out over a whole window.
 */
#include "widgets/panneaubiseaute_qt.h"

#include <QPainter>
#include <QVBoxLayout>

namespace colonnix {

namespace {

// Lines one pixel thick, just inside r. The bottom and right lines are painted last and so own the
// top-right and bottom-left corners. Any value but releve is drawn as sunken, so callers test for
// aucun first.
void biseau(QPainter& p, const QRect& r, Biseau sorte, const QColor& clair, const QColor& sombre) {
    const QColor& hautgauche = sorte == Biseau::releve ? clair : sombre;
    const QColor& basdroite = sorte == Biseau::releve ? sombre : clair;
    p.fillRect(r.left(), r.top(), r.width(), 1, hautgauche);
    p.fillRect(r.left(), r.top(), 1, r.height(), hautgauche);
    p.fillRect(r.left(), r.bottom(), r.width(), 1, basdroite);
    p.fillRect(r.right(), r.top(), 1, r.height(), basdroite);
}

}  // namespace

void PanneauBiseaute::habiller(const Habit& habit) {
    habit_ = habit;
    update();
}

void PanneauBiseaute::paintEvent(QPaintEvent*) {
    QPainter p(this);
    const QColor clair = habit_.teintessysteme ? palette().color(QPalette::Light) : QColor(255, 255, 255);
    const QColor sombre = habit_.teintessysteme ? palette().color(QPalette::Dark) : QColor(160, 160, 160);
    QRect r = rect();
    if (habit_.fond) p.fillRect(r, *habit_.fond);
    if (habit_.exterieur != Biseau::aucun) {
        biseau(p, r, habit_.exterieur, clair, sombre);
        r.adjust(1, 1, -1, -1);
    }
    // With an outer bevel and a bordure of 3, the inner bevel starts 4 pixels from the edge;
    // without the outer one, 3.
    r.adjust(habit_.bordure, habit_.bordure, -habit_.bordure, -habit_.bordure);
    if (habit_.interieur != Biseau::aucun) biseau(p, r, habit_.interieur, clair, sombre);
}

// The panel is a child of fenetre, which deletes it. fenetre must not have a layout yet, since a
// widget takes only one.
PanneauBiseaute* fondsecondaire(QWidget* fenetre) {
    auto* fond = new PanneauBiseaute(fenetre, {.fond = QColor(123, 172, 183),
                                               .exterieur = Biseau::enfonce,
                                               .interieur = Biseau::releve,
                                               .teintessysteme = true});
    QPalette pal = fond->palette();
    pal.setColor(QPalette::WindowText, QColor(64, 0, 64));
    fond->setPalette(pal);
    auto* cadre = new QVBoxLayout(fenetre);
    cadre->setContentsMargins(0, 0, 0, 0);
    cadre->addWidget(fond);
    return fond;
}

}  // namespace colonnix

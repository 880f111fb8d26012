#include "widgets/boitemessage_qt.h"

#include <QKeyEvent>
#include <QPainter>
#include <QScreen>
#include <QTextLayout>

#include <algorithm>
#include <cmath>

#include "base/disposition.h"
#include "widgets/panneaubiseaute_qt.h"
#include "widgets/xibutton_qt.h"

namespace colonnix {

namespace {

// At design size: the message at the height of the log's lines, "OK" the
// size of the pad's "valider", the lines no wider than the name panel.
constexpr int tailletexte = 16;
constexpr int tailleok = 19;
constexpr int largeurok = 83, hauteurok = 31;
constexpr int largeurlignes = 330;
constexpr int marge = 16, ecart = 14, margebas = 12;
constexpr QRgb fond = qRgb(254, 235, 169);

QTextOption optionstexte() {
    // A long folder path has no space to break at: it breaks where it must.
    QTextOption o;
    o.setWrapMode(QTextOption::WrapAtWordBoundaryOrAnywhere);
    return o;
}

// The lines of the text laid out within largeur; the height they take.
qreal disposer(QTextLayout& mise, qreal largeur) {
    qreal hauteur = 0;
    mise.beginLayout();
    for (QTextLine l = mise.createLine(); l.isValid(); l = mise.createLine()) {
        l.setLineWidth(largeur);
        l.setPosition(QPointF(0, hauteur));
        hauteur += l.height();
    }
    mise.endLayout();
    return hauteur;
}

}  // namespace

// The message, wrapped at the words, black on the panel.
class TexteBoite : public QWidget {
public:
    TexteBoite(const QString& texte, const QFont& police, QWidget* parent)
        : QWidget(parent), texte_(texte) {
        texte_.replace(QLatin1Char('\n'), QChar::LineSeparator);  // a line of its own
        setFont(police);
        setAttribute(Qt::WA_TransparentForMouseEvents);
    }
    // The width the widest line needs and the height of all lines, within largeur.
    QSize taille(int largeur) const {
        QTextLayout mise(texte_, font());
        mise.setTextOption(optionstexte());
        const qreal hauteur = disposer(mise, largeur);
        qreal large = 0;
        for (int i = 0; i < mise.lineCount(); ++i) large = std::max(large, mise.lineAt(i).naturalTextWidth());
        return {static_cast<int>(std::ceil(large)), static_cast<int>(std::ceil(hauteur))};
    }

protected:
    void paintEvent(QPaintEvent*) override {
        QPainter p(this);
        p.setPen(Qt::black);
        QTextLayout mise(texte_, font());
        mise.setTextOption(optionstexte());
        disposer(mise, width());
        mise.draw(&p, QPointF(0, 0));
    }

private:
    QString texte_;
};

BoiteMessage::BoiteMessage(const QString& texte, const MiseAEchelle& echelle, QWidget* parent)
    : QDialog(parent, Qt::Dialog | Qt::FramelessWindowHint), texte_(texte) {
    setWindowTitle(QStringLiteral("Colonnix 4"));
    setModal(true);
    const auto px = [&](int v) { return std::max(1, echelle.valeur(v)); };

    auto* panneau = new PanneauBiseaute(
        this, {.fond = QColor(fond), .exterieur = Biseau::releve, .bordure = 2, .interieur = Biseau::enfonce});
    QFont police(QString::fromUtf8(famillepolice(Police::sans)));
    police.setPixelSize(px(tailletexte));
    zone_ = new TexteBoite(texte, police, panneau);
    const QSize lignes = zone_->taille(px(largeurlignes));

    ok_ = new XiButton(QStringLiteral("OK"), Schema::sable, panneau);
    QFont policeok(QString::fromUtf8(famillepolice(Police::sans)));
    policeok.setPixelSize(px(tailleok));
    ok_->setFont(policeok);
    ok_->setAccessibleName(QStringLiteral("OK"));
    ok_->setCursor(Qt::PointingHandCursor);
    connect(ok_, &QAbstractButton::clicked, this, &QDialog::accept);

    const int largeur = std::max(lignes.width(), px(largeurok)) + 2 * px(marge);
    const int hautok = px(marge) + lignes.height() + px(ecart);
    const QSize taille(largeur, hautok + px(hauteurok) + px(margebas));
    zone_->setGeometry((largeur - lignes.width()) / 2, px(marge), lignes.width(), lignes.height());
    ok_->setGeometry((largeur - px(largeurok)) / 2, hautok, px(largeurok), px(hauteurok));
    panneau->setGeometry(QRect(QPoint(0, 0), taille));
    setFixedSize(taille);
}

QFont BoiteMessage::policetexte() const { return zone_->font(); }

void BoiteMessage::showEvent(QShowEvent* evenement) {
    // Over the middle of the window it speaks for, or of the screen.
    const QWidget* fenetre = parentWidget() ? parentWidget()->window() : nullptr;
    QPoint milieu;
    if (fenetre)
        milieu = fenetre->mapToGlobal(fenetre->rect().center());
    else if (const QScreen* s = screen())
        milieu = s->geometry().center();
    move(milieu - rect().center());
    ok_->setFocus(Qt::OtherFocusReason);
    QDialog::showEvent(evenement);
}

void BoiteMessage::keyPressEvent(QKeyEvent* evenement) {
    switch (evenement->key()) {
    case Qt::Key_Return:
    case Qt::Key_Enter:
    case Qt::Key_Escape:
        accept();
        return;
    default:
        QDialog::keyPressEvent(evenement);
    }
}

}  // namespace colonnix

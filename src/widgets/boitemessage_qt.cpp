#include "widgets/boitemessage_qt.h"

#include <QAccessible>
#include <QAccessibleWidget>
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

// The lines of the text laid out within largeur, wrapped as the box wraps
// them; the height they take.
qreal disposer(QTextLayout& mise, qreal largeur) {
    mise.setTextOption(optionstexte());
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
        const qreal hauteur = disposer(mise, largeur);
        qreal large = 0;
        for (int i = 0; i < mise.lineCount(); ++i) large = std::max(large, mise.lineAt(i).naturalTextWidth());
        return {static_cast<int>(std::ceil(large)), static_cast<int>(std::ceil(hauteur))};
    }
    // Where the character at position lies, in this widget; empty outside the text.
    QRect rectangle(int position) const {
        if (position < 0 || position >= texte_.size()) return {};
        QTextLayout mise(texte_, font());
        disposer(mise, width());
        const QTextLine l = mise.lineForTextPosition(position);
        if (!l.isValid()) return {};
        const qreal x0 = l.cursorToX(position), x1 = l.cursorToX(position + 1);
        return QRectF(QPointF(std::min(x0, x1), l.y()), QPointF(std::max(x0, x1), l.y() + l.height())).toAlignedRect();
    }
    // The character painted at point of this widget, -1 where none is.
    int position(QPoint point) const {
        QTextLayout mise(texte_, font());
        disposer(mise, width());
        for (int i = 0; i < mise.lineCount(); ++i) {
            const QTextLine l = mise.lineAt(i);
            if (point.y() < l.y() || point.y() >= l.y() + l.height()) continue;
            if (point.x() < 0 || point.x() >= l.naturalTextWidth()) return -1;
            const int p = l.xToCursor(point.x(), QTextLine::CursorOnCharacter);
            return p < l.textStart() + l.textLength() ? p : -1;
        }
        return -1;
    }

protected:
    void paintEvent(QPaintEvent*) override {
        QPainter p(this);
        p.setPen(Qt::black);
        QTextLayout mise(texte_, font());
        disposer(mise, width());
        mise.draw(&p, QPointF(0, 0));
    }

private:
    QString texte_;
};

#if QT_CONFIG(accessibility)
namespace {

// What a screen reader is given of the box: an alert whose name and text are
// the message, as the desktop's own message boxes give theirs. The text is
// painted by hand, so nothing else would tell it; "Colonnix 4", the title
// every box shares, stays the window's title.
class BoiteAccessible : public QAccessibleWidget, public QAccessibleTextInterface {
public:
    explicit BoiteAccessible(BoiteMessage* boite) : QAccessibleWidget(boite, QAccessible::AlertMessage) {}

    void* interface_cast(QAccessible::InterfaceType type) override {
        if (type == QAccessible::TextInterface) return static_cast<QAccessibleTextInterface*>(this);
        return QAccessibleWidget::interface_cast(type);
    }
    QString text(QAccessible::Text quoi) const override {
        if (quoi == QAccessible::Name) return boite()->texte();
        return QAccessibleWidget::text(quoi);
    }

    // The message, read only: no selection, no cursor to move.
    QString text(int debut, int fin) const override { return boite()->texte().mid(debut, fin - debut); }
    int characterCount() const override { return boite()->texte().size(); }
    int cursorPosition() const override { return 0; }
    void setCursorPosition(int) override {}
    int selectionCount() const override { return 0; }
    void selection(int, int* debut, int* fin) const override { *debut = *fin = 0; }
    void addSelection(int, int) override {}
    void removeSelection(int) override {}
    void setSelection(int, int, int) override {}
    void scrollToSubstring(int, int) override {}  // always shown whole
    QString attributes(int, int* debut, int* fin) const override {
        // One run of one look: the whole message.
        *debut = 0;
        *fin = characterCount();
        return {};
    }
    // On the screen, where magnifiers and braille displays look for them.
    QRect characterRect(int position) const override {
        const TexteBoite* zone = boite()->zonetexte();
        const QRect r = zone ? zone->rectangle(position) : QRect();
        return r.isEmpty() ? QRect() : r.translated(zone->mapToGlobal(QPoint(0, 0)));
    }
    int offsetAtPoint(const QPoint& point) const override {
        const TexteBoite* zone = boite()->zonetexte();
        return zone ? zone->position(zone->mapFromGlobal(point)) : -1;
    }

private:
    BoiteMessage* boite() const { return static_cast<BoiteMessage*>(widget()); }
};

QAccessibleInterface* fabriqueaccessible(const QString& classe, QObject* objet) {
    if (classe == QLatin1String(BoiteMessage::staticMetaObject.className()))
        if (auto* boite = qobject_cast<BoiteMessage*>(objet)) return new BoiteAccessible(boite);
    return nullptr;
}

// Known before the first box exists: Qt keeps the interface it first made for
// an object, and a box tells of its title as it is built.
void installerfabrique() { QAccessible::installFactory(fabriqueaccessible); }
Q_CONSTRUCTOR_FUNCTION(installerfabrique)

}  // namespace
#endif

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
#if QT_CONFIG(accessibility)
    // Read aloud as it shows, as the desktop's message boxes are.
    QAccessibleEvent alerte(this, QAccessible::Alert);
    QAccessible::updateAccessibility(&alerte);
#endif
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

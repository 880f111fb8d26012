/*
 * Turns the rows of disposition() into live Qt widgets, in two walks of the table. The first makes
 * each row's widget under its parent, files it in w_ by key and then dresses it; the second raises
 * the widgets into their stacking order. Parents are looked up in the same array that the first
 * walk fills, so a parent's row has to come before its children's. Sizes go through the exercise's
 * scale, and clicks and typing leave through copies of the callbacks in Rappels. Qt's parent links
 * own the widgets, while the returned Widgets holds plain pointers.
 */
#include "app/fabrique_qt.h"

#include <QFontMetrics>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>

#include <algorithm>
#include <map>
#include <string>

#ifdef Q_OS_WASM
#include "app/navigateur_qt.h"
#endif
#include "base/apparence.h"
#include "base/disposition.h"
#include "exercise/exercice.h"
#include "widgets/cliquable_qt.h"
#include "widgets/formevue_qt.h"
#include "widgets/hauteurligne_qt.h"
#include "widgets/imagevue_qt.h"
#include "widgets/panneaubiseaute_qt.h"
#include "widgets/qcouleur_qt.h"
#include "widgets/xibutton_qt.h"

namespace colonnix {

// The text colour, and the background that fills the widget when there is one.
void couleurs(QWidget* w, std::optional<QColor> fond, std::optional<QColor> texte) {
    QPalette pal = w->palette();
    if (texte) pal.setColor(QPalette::WindowText, *texte);
    if (fond) pal.setColor(QPalette::Window, *fond);
    w->setPalette(pal);
    // Set both ways: a call without a background also switches off a fill that an earlier call had
    // switched on.
    w->setAutoFillBackground(fond.has_value());
}

namespace {

Qt::Alignment qalignement(Alignement a) {
    switch (a) {
    case Alignement::centrehaut: return Qt::AlignHCenter | Qt::AlignTop;
    case Alignement::gauchecentre: return Qt::AlignLeft | Qt::AlignVCenter;
    case Alignement::centre: return Qt::AlignCenter;
    case Alignement::gauchehaut: break;
    }
    return Qt::AlignLeft | Qt::AlignTop;
}

// A built-in picture whose magenta pixels stand for transparency.
QImage imagesansmagenta(const QString& chemin) {
    // 32-bit pixels let each scan line be read as QRgb and give it an alpha byte to clear. A
    // picture that fails to load has height 0 and skips the loop.
    QImage image = QImage(chemin).convertToFormat(QImage::Format_ARGB32);
    for (int y = 0; y < image.height(); ++y) {
        auto* ligne = reinterpret_cast<QRgb*>(image.scanLine(y));
        // The mask drops alpha before comparing: 0xffff00ff becomes 0xff00ff and is written as 0,
        // fully transparent, while 0xfffe00ff stays as it is.
        for (int x = 0; x < image.width(); ++x)
            if ((ligne[x] & 0xffffff) == 0xff00ff) ligne[x] = 0;
    }
    return image;
}

// A built-in picture of a row, read once however many rows show it.
QImage imageintegree(const Controle& c) {
    static std::map<std::string, QImage> lues;
    // The same picture may be wanted with and without its magenta, so the "#" keeps the two
    // versions under separate keys.
    const std::string cle = std::string(c.image) + (c.sansmagenta ? "#" : "");
    auto it = lues.find(cle);
    if (it == lues.end()) {
        const QString chemin = QString::fromUtf8(c.image);
        it = lues.emplace(cle, c.sansmagenta ? imagesansmagenta(chemin) : QImage(chemin)).first;
    }
    return it->second;
}

QFont police(Police famille, int pixels, bool gras = false, bool italique = false) {
    QFont f(QString::fromUtf8(famillepolice(famille)));
    // Qt refuses a pixel size of 0 or less, which a small size scaled down could reach.
    f.setPixelSize(std::max(1, pixels));
    f.setBold(gras);
    f.setItalic(italique);
    return f;
}

QRect qrect(const Rect& r) { return QRect(r.gauche, r.haut, r.largeur, r.hauteur); }

// Builder for a single use: fabriquer() moves w_ out at its end. It keeps references to the
// exercise and the callbacks, so both must outlive it.
class Fabrique {
public:
    Fabrique(QWidget* fenetre, const Exercice& ex, const Rappels& rappels)
        : fenetre_(fenetre), ex_(ex), rappels_(rappels) {}
    Widgets fabriquer();

private:
    QWidget* creer(const Controle& c, QWidget* parent);
    void habiller(const Controle& c, QWidget* w);
    void creerplateau(QWidget* panneau);
    void empiler();
    // Null until the row's widget has been made, as parctl starts zeroed.
    QWidget* widgetde(Ctl c) const { return w_.parctl[static_cast<std::size_t>(c)]; }
    int pixels(int taille) const;

    QWidget* fenetre_;
    const Exercice& ex_;
    const Rappels& rappels_;
    Widgets w_;
};

}  // namespace

Widgets fabriquer(QWidget* fenetre, const Exercice& ex, const Rappels& rappels) {
    return Fabrique(fenetre, ex, rappels).fabriquer();
}

namespace {

int Fabrique::pixels(int taille) const { return ex_.echelle().valeur(taille); }

Widgets Fabrique::fabriquer() {
    for (const Controle& c : disposition()) {
        QWidget* parent = c.parent == Ctl::aucun ? fenetre_ : widgetde(c.parent);
        // A row whose parent was not made is passed over; its own slot stays null, so its children
        // are passed over in turn.
        if (!parent) continue;
        // The board is no widget of its own: its cells go straight into the parent and nothing is
        // filed under the row's key.
        if (c.genre == Genre::plateau) {
            creerplateau(parent);
            continue;
        }
        QWidget* w = creer(c, parent);
        habiller(c, w);
        // A caption set at its left grows its box to the text, whatever the
        // substituted font's widths.
        if (auto* l = qobject_cast<QLabel*>(w); l && *c.legende && (l->alignment() & Qt::AlignLeft))
            l->resize(std::max(l->width(), l->sizeHint().width()), l->height());
        // Keeps the address of the table's row, not a copy, so the table must live as long as the
        // returned Widgets.
        if (w && (ex_.placede(c.cle) || ex_.textede(c.cle))) w_.deslogique.push_back(&c);
    }
    empiler();
    // w_ is a member, not a local, so a plain return would copy it.
    return std::move(w_);
}

QWidget* Fabrique::creer(const Controle& c, QWidget* parent) {
    QString legende = QString::fromUtf8(c.legende);
#ifdef Q_OS_WASM
    if (const char* l = navigateur::legende(c.cle)) legende = QString::fromUtf8(l);
#endif
    const Ctl cle = c.cle;
    QWidget* w = nullptr;
    switch (c.genre) {
    case Genre::imageetiree:
    case Genre::imagenaturelle: {
        auto* image = new Cliquable<ImageVue>(parent, c.genre == Genre::imageetiree);
        if (c.clic != Action::aucune) {
            // The callback is copied into the lambda, so a click still works once the caller's
            // Rappels is gone. Without an action, clic is left unset.
            image->clic = [clic = rappels_.clic, cle] { clic(cle); };
        }
        // indice is used unchecked and must lie in 0 to 9, the size of both arrays.
        if (c.rangee == Rangee::bande) w_.bande[static_cast<std::size_t>(c.indice)] = image;
        if (c.rangee == Rangee::vignettes) w_.imapr[static_cast<std::size_t>(c.indice)] = image;
        w = image;
        break;
    }
    case Genre::forme:
        w = new FormeVue(parent, c.forme);
        break;
    case Genre::etiquette:
        w = new QLabel(legende, parent);
        break;
    case Genre::panneau:
        w = new PanneauBiseaute(parent);
        break;
    case Genre::bouton: {
        auto* b = new XiButton(legende, c.schema, parent);
        // The access letters are the exercise's routing, not Qt shortcuts.
        b->setShortcut(QKeySequence());
        b->mettrearrettab(c.rangtab > 0);
        // Name for screen readers: "&Fin" is read as "Fin", and a button with no caption takes its
        // tooltip text instead.
        QString nu = legende;
        nu.remove(QLatin1Char('&'));
        b->setAccessibleName(nu.isEmpty() ? QString::fromUtf8(c.bulle) : nu);
        QObject::connect(b, &QAbstractButton::clicked, b, [clic = rappels_.clic, cle] { clic(cle); });
        w = b;
        break;
    }
    case Genre::liste:
        w = new QListWidget(parent);
        w->setFocusPolicy(Qt::ClickFocus);  // skipped by Tab, focused by a click
        break;
    case Genre::ligne: {
        auto* ligne = new QLineEdit(parent);
        ligne->setContextMenuPolicy(Qt::NoContextMenu);
        ligne->setAcceptDrops(false);
        ligne->setFocusPolicy(Qt::StrongFocus);
        if (c.longueurmax > 0) ligne->setMaxLength(c.longueurmax);
        // textEdited comes only from the user's edits, not from setText, so text written by the
        // program does not come back through this callback.
        QObject::connect(ligne, &QLineEdit::textEdited, ligne,
                         [edite = rappels_.texteedite, cle, ligne](const QString& texte) { edite(cle, ligne, texte); });
        // The cursor moved by the user; nothing to draw again, and the text
        // may not yet have reached the exercise.
        auto curseur = [bouge = rappels_.curseurbouge, cle, ligne] { bouge(cle, ligne); };
        QObject::connect(ligne, &QLineEdit::cursorPositionChanged, ligne, curseur);
        QObject::connect(ligne, &QLineEdit::selectionChanged, ligne, curseur);
        w = ligne;
        break;
    }
    case Genre::plateau:
        break;
    }
    // Only a board row gets here without a widget; habiller accepts the null.
    if (!w) return nullptr;

    w->setObjectName(QString::fromUtf8(c.nom));
    w_.parctl[static_cast<std::size_t>(cle)] = w;
    if (c.genre != Genre::bouton && c.genre != Genre::liste && c.genre != Genre::ligne)
        w->setFocusPolicy(Qt::NoFocus);
    // The font comes before the geometry because adjustSize below measures the text with it.
    if (c.police != Police::aucune) w->setFont(police(c.police, pixels(c.taille), c.gras, c.italique));
    // A filling widget copies its parent's present size, already scaled, and does not follow later
    // resizes. A width of 0 in the table means natural size, with only the corner used. A
    // rectangle from placede is applied last, so it wins, and it is taken without scaling here.
    if (c.remplit)
        w->setGeometry(parent->rect());
    else if (c.place.largeur == 0) {
        w->move(qrect(ex_.echelle().rect(c.place)).topLeft());
        w->adjustSize();
    } else
        w->setGeometry(qrect(ex_.echelle().rect(c.place)));
    // The exercise fits or moves some of them.
    if (const Rect* r = ex_.placede(cle)) w->setGeometry(qrect(*r));
    if (*c.bulle) {
        w->setToolTip(QString::fromUtf8(c.bulle));
        if (c.genre != Genre::bouton) w->setAccessibleName(QString::fromUtf8(c.bulle));
    }
    if (c.main) w->setCursor(Qt::PointingHandCursor);
    return w;
}

void Fabrique::habiller(const Controle& c, QWidget* w) {
    if (!w) return;
    // The static casts below rely on creer having made the matching class for each genre.
    switch (c.genre) {
    case Genre::imageetiree:
    case Genre::imagenaturelle:
        if (*c.image) static_cast<ImageVue*>(w)->mettre(imageintegree(c));
        break;
    case Genre::panneau:
        static_cast<PanneauBiseaute*>(w)->habiller(
            {.fond = qcouleur(c.fond), .exterieur = c.exterieur, .bordure = c.bordure, .interieur = c.interieur});
        break;
    case Genre::etiquette:
        if (c.fond || c.texte) couleurs(w, qcouleur(c.fond), qcouleur(c.texte));
        static_cast<QLabel*>(w)->setAlignment(qalignement(c.alignement));
        break;
    case Genre::bouton:
        if (c.texte) {
            QPalette pal = w->palette();
            pal.setColor(QPalette::ButtonText, *qcouleur(c.texte));
            w->setPalette(pal);
        }
        if (*c.image) {
            // The picture is forced into a square whatever its shape: one of 32 by 16 is stretched
            // to cote by cote.
            const int cote = pixels(c.coteimage);
            static_cast<XiButton*>(w)->mettreimage(
                imageintegree(c).scaled(cote, cote, Qt::IgnoreAspectRatio, Qt::FastTransformation));
        }
        break;
    case Genre::liste: {
        auto* liste = static_cast<QListWidget*>(w);
        liste->setFrameShape(QFrame::NoFrame);
        liste->setSelectionMode(QAbstractItemView::SingleSelection);
        liste->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
        // setItemDelegate does not take ownership, so the list is made the delegate's parent to
        // have it deleted along with the list.
        if (c.hauteurligne > 0) liste->setItemDelegate(new HauteurLigne(pixels(c.hauteurligne), liste));
        // Lets the view measure one item and apply its size to the rest, which holds only while
        // the rows share one height.
        liste->setUniformItemSizes(true);
        QPalette pal = liste->palette();
        if (c.fond) pal.setColor(QPalette::Base, *qcouleur(c.fond));
        if (c.texte) pal.setColor(QPalette::Text, *qcouleur(c.texte));
        liste->setPalette(pal);
        break;
    }
    case Genre::ligne:
        if (c.filtree) w->setAttribute(Qt::WA_InputMethodEnabled, false);
        break;
    case Genre::forme:
    case Genre::plateau:
        break;
    }
    // A promise to Qt that the widget paints all of its area: Qt no longer clears it first, so
    // unpainted pixels would show leftovers.
    if (c.opaque) w->setAttribute(Qt::WA_OpaquePaintEvent);
    // Mouse events pass to whatever lies beneath, for this widget and its children alike.
    if (c.traversable) w->setAttribute(Qt::WA_TransparentForMouseEvents);
}

// Gives the cells their name, font, alignment and click, but no geometry. empiler raises them
// without a null test, so placescellules() needs a row for each Cel value.
void Fabrique::creerplateau(QWidget* panneau) {
    for (const PlaceCellule& p : placescellules()) {
        const Cel cel = p.cel;
        auto* c = new Cliquable<QLabel>(panneau);
        c->setObjectName(QString::fromUtf8(p.nom));
        c->setFocusPolicy(Qt::NoFocus);
        c->setAlignment(Qt::AlignHCenter | Qt::AlignTop);
        c->setAutoFillBackground(true);
        // A size of 0 leaves the cell the font it inherits.
        if (p.taille > 0) c->setFont(police(Police::sans, pixels(p.taille)));
        c->clic = [clic = rappels_.cliccellule, cel] { clic(cel); };
        w_.cellules[static_cast<std::size_t>(cel)] = c;
    }
}

// Pictures, shapes and labels lie below the panels, lists, lines and buttons of
// the same parent; within each group, later rows of the table lie above.
void Fabrique::empiler() {
    // raise() puts a widget above its siblings, so the last one raised ends on top. With a panel's
    // row followed by a label's, the first pass raises the label and the second the panel, which
    // ends above it despite its earlier row.
    for (bool graphique : {true, false}) {
        for (const Controle& c : disposition()) {
            if (estgraphique(c.genre) != graphique) continue;
            if (c.genre == Genre::plateau)
                for (QLabel* cellule : w_.cellules) cellule->raise();
            else if (QWidget* w = widgetde(c.cle))
                w->raise();
        }
    }
}

}  // namespace

}  // namespace colonnix

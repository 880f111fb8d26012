#include "app/tform1_qt.h"

#include <QApplication>
#include <QFontMetrics>
#include <QGuiApplication>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMouseEvent>
#include <QPainter>
#include <QScreen>
#include <QTouchEvent>
#include <QWindow>

#include <algorithm>
#include <cmath>
#include <memory>
#include <optional>
#include <string>

#include "app/touche_qt.h"
#ifdef Q_OS_WASM
#include "app/navigateur_qt.h"
#endif
#include "board/retenuesmoins.h"
#include "base/aspect.h"
#include "base/disposition.h"
#include "screens/taboutbox_qt.h"
#include "screens/tform4_qt.h"
#include "widgets/cliquable_qt.h"
#include "widgets/formevue_qt.h"
#include "widgets/hauteurligne_qt.h"
#include "widgets/imagevue_qt.h"
#include "widgets/panneaubiseaute_qt.h"
#include "widgets/xibutton_qt.h"

namespace colonnix {

namespace {

QColor qcouleur(Couleur c) {
    const Rgb v = aspect::rgb(c);
    return QColor(v.r, v.g, v.b);
}

std::optional<QColor> qcouleur(const std::optional<Rgb>& v) {
    if (!v) return std::nullopt;
    return QColor(v->r, v->g, v->b);
}

// The text colour, and the background that fills the widget when there is one.
void couleurs(QWidget* w, std::optional<QColor> fond, std::optional<QColor> texte) {
    QPalette pal = w->palette();
    if (texte) pal.setColor(QPalette::WindowText, *texte);
    if (fond) pal.setColor(QPalette::Window, *fond);
    w->setPalette(pal);
    w->setAutoFillBackground(fond.has_value());
}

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
    QImage image = QImage(chemin).convertToFormat(QImage::Format_ARGB32);
    for (int y = 0; y < image.height(); ++y) {
        auto* ligne = reinterpret_cast<QRgb*>(image.scanLine(y));
        for (int x = 0; x < image.width(); ++x)
            if ((ligne[x] & 0xffffff) == 0xff00ff) ligne[x] = 0;
    }
    return image;
}

// A built-in picture of a row, read once however many rows show it.
QImage imageintegree(const Controle& c) {
    static std::map<std::string, QImage> lues;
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
    f.setPixelSize(std::max(1, pixels));
    f.setBold(gras);
    f.setItalic(italique);
    return f;
}

// The cursor of an entry line and the other end of its selection.
std::pair<int, int> curseuretancre(const QLineEdit& ligne) {
    const int curseur = ligne.cursorPosition();
    if (!ligne.hasSelectedText()) return {curseur, curseur};
    const int debut = ligne.selectionStart(), fin = ligne.selectionEnd();
    return {curseur, curseur == debut ? fin : debut};
}

// The label's font at the largest pixel height, from taille down to minimum,
// at which its text fits its width.
void ajusterpolice(QLabel* l, int taille, int minimum) {
    QFont f = l->font();
    const int place = l->contentsRect().width();
    int hauteur = std::max(1, taille);
    for (; hauteur > std::max(1, minimum); --hauteur) {
        f.setPixelSize(hauteur);
        if (QFontMetrics(f).horizontalAdvance(l->text()) <= place) break;
    }
    f.setPixelSize(hauteur);
    if (l->font() != f) l->setFont(f);
}

// Picture box i of the ten of the strip or of the sheet, nullptr beyond them.
ImageVue* imageparmi(const std::array<ImageVue*, 10>& dix, int i) {
    return i >= 0 && i < 10 ? dix[static_cast<std::size_t>(i)] : nullptr;
}

QSize tailleecran() {
    const QScreen* s = QGuiApplication::primaryScreen();
    return s ? s->geometry().size() : QSize(largeurdesign, hauteurdesign);
}

int dpiecran() {
    const QScreen* s = QGuiApplication::primaryScreen();
    return s ? static_cast<int>(std::lround(s->logicalDotsPerInchX())) : 96;
}

}  // namespace

TForm1::TForm1(const QString& dossier, QWidget* parent) : TForm1(dossier, tailleecran(), dpiecran(), parent) {
    if (const QScreen* s = QGuiApplication::primaryScreen()) move(s->geometry().topLeft());
}

TForm1::TForm1(const QString& dossier, QSize ecran, int dpi, QWidget* parent)
    : QWidget(parent, Qt::Window | Qt::FramelessWindowHint),
      dossier_(dossier),
      bureau_(*this),
      exercice_(bureau_, hasard_) {
    exercice_.FormCreate(MiseAEchelle::pour(ecran.width(), ecran.height(), dpi), ecran.width(), ecran.height());
    setWindowTitle(QString::fromStdString(exercice_.serie().titre()));
    setGeometry(QRect(QPoint(0, 0), ecran));
    setFocusPolicy(Qt::NoFocus);
    couleurs(this, QColor(Qt::black), QColor(Qt::black));
    construire();
    finavis_.setSingleShot(true);
    // Windows makes a coarse timer's message only when nothing else waits in
    // the queue: a busy window could keep the notice up.
    finavis_.setTimerType(Qt::PreciseTimer);
    connect(&finavis_, &QTimer::timeout, this, [this] {
        exercice_.finavisenregistrement();
        rafraichir();
    });
    qApp->installEventFilter(this);
    connect(qApp, &QApplication::focusChanged, this, [this](QWidget*, QWidget* nouveau) { focuschange(nouveau); });
    rafraichir();
}

TForm1::~TForm1() {
    // The children go now, while the exercise still lives, and nothing they do
    // while dying reaches it.
    disconnect(qApp, &QApplication::focusChanged, this, nullptr);
    qApp->removeEventFilter(this);
    ++dessin_;
    const QObjectList enfants = children();
    qDeleteAll(enfants);
}

void TForm1::fenetressecondaires(TAboutBox* apropos, TForm4* presentation) {
    apropos_ = apropos;
    presentation_ = presentation;
}

// A page cannot wait in a nested loop: there the windows are window-modal
// without one.
void TForm1::ouvrirapropos() {
    if (!apropos_) apropos_ = new TAboutBox(this);
#ifdef Q_OS_WASM
    apropos_->open();
#else
    apropos_->exec();
#endif
}

void TForm1::dossierfichesinjoignable() {
    exercice_.dossierfichesinjoignable();
    rafraichir();
}

void TForm1::ouvrirpresentation() {
    if (!presentation_) presentation_ = new TForm4(this);
#ifdef Q_OS_WASM
    presentation_->open();
#else
    presentation_->exec();
#endif
}

void TForm1::remettreaechelle(QSize ecran, int dpi) {
    if (ecran.isEmpty() || (ecran == QSize(exercice_.largeurfenetre(), exercice_.hauteurfenetre()))) return;
    // What only the widgets hold: the pictures of the strip and the sheet.
    std::array<QImage, 10> vignettes, marques;
    for (int i = 0; i < 10; ++i) {
        vignettes[static_cast<std::size_t>(i)] = vignette(i);
        marques[static_cast<std::size_t>(i)] = marque(i);
    }
    ++dessin_;
    const QObjectList enfants = children();
    for (QObject* o : enfants)
        if (o->isWidgetType() && !static_cast<QWidget*>(o)->isWindow()) delete o;
    parctl_.fill(nullptr);
    cellules_.fill(nullptr);
    bande_.fill(nullptr);
    imapr_.fill(nullptr);
    deslogique_.clear();
    lignesmontrees_.clear();
    appuislivres_.clear();
    exercice_.FormResize(MiseAEchelle::pour(ecran.width(), ecran.height(), dpi), ecran.width(), ecran.height());
    setGeometry(QRect(geometry().topLeft(), ecran));
    construire();
    for (int i = 0; i < 10; ++i) {
        mettrevignette(i, vignettes[static_cast<std::size_t>(i)]);
        mettremarque(i, marques[static_cast<std::size_t>(i)]);
    }
    // New children of a shown window stay hidden until told otherwise; the
    // drawing below shows the controls, the board's cells are always there.
    for (QLabel* c : cellules_) c->show();
    --dessin_;
    rafraichir();
}

int TForm1::pixels(int taille) const { return exercice_.echelle().valeur(taille); }

QRect TForm1::qrect(const Rect& r) const { return QRect(r.gauche, r.haut, r.largeur, r.hauteur); }

// ---- building the widgets from the layout table ----

void TForm1::construire() {
    for (const Controle& c : disposition()) {
        QWidget* parent = c.parent == Ctl::aucun ? this : widgetde(c.parent);
        if (!parent) continue;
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
        if (w && (exercice_.placede(c.cle) || exercice_.textede(c.cle))) deslogique_.push_back(&c);
    }
    empiler();
}

QWidget* TForm1::creer(const Controle& c, QWidget* parent) {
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
            image->clic = [this, cle] {
                exercice_.clic(cle);
                rafraichir();
            };
        }
        if (c.rangee == Rangee::bande) bande_[static_cast<std::size_t>(c.indice)] = image;
        if (c.rangee == Rangee::vignettes) imapr_[static_cast<std::size_t>(c.indice)] = image;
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
        QString nu = legende;
        nu.remove(QLatin1Char('&'));
        b->setAccessibleName(nu.isEmpty() ? QString::fromUtf8(c.bulle) : nu);
        connect(b, &QAbstractButton::clicked, this, [this, cle] {
            exercice_.clic(cle);
            rafraichir();
        });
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
        connect(ligne, &QLineEdit::textEdited, this, [this, cle, ligne](const QString& texte) {
            exercice_.textemodifie(cle, texte.toStdString());
            curseurligne(cle, ligne);
            rafraichir();
        });
        // The cursor moved by the user; nothing to draw again, and the text
        // may not yet have reached the exercise.
        auto curseur = [this, cle, ligne] {
            if (dessin_ == 0) curseurligne(cle, ligne);
        };
        connect(ligne, &QLineEdit::cursorPositionChanged, this, curseur);
        connect(ligne, &QLineEdit::selectionChanged, this, curseur);
        w = ligne;
        break;
    }
    case Genre::plateau:
        break;
    }
    if (!w) return nullptr;

    w->setObjectName(QString::fromUtf8(c.nom));
    parctl_[static_cast<std::size_t>(cle)] = w;
    if (c.genre != Genre::bouton && c.genre != Genre::liste && c.genre != Genre::ligne)
        w->setFocusPolicy(Qt::NoFocus);
    if (c.police != Police::aucune) w->setFont(police(c.police, pixels(c.taille), c.gras, c.italique));
    if (c.remplit)
        w->setGeometry(parent->rect());
    else if (c.place.largeur == 0) {
        w->move(qrect(exercice_.echelle().rect(c.place)).topLeft());
        w->adjustSize();
    } else
        w->setGeometry(qrect(exercice_.echelle().rect(c.place)));
    // The exercise fits or moves some of them.
    if (const Rect* r = exercice_.placede(cle)) w->setGeometry(qrect(*r));
    if (*c.bulle) {
        w->setToolTip(QString::fromUtf8(c.bulle));
        if (c.genre != Genre::bouton) w->setAccessibleName(QString::fromUtf8(c.bulle));
    }
    if (c.main) w->setCursor(Qt::PointingHandCursor);
    return w;
}

void TForm1::habiller(const Controle& c, QWidget* w) {
    if (!w) return;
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
        if (c.hauteurligne > 0) liste->setItemDelegate(new HauteurLigne(pixels(c.hauteurligne), liste));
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
    if (c.opaque) w->setAttribute(Qt::WA_OpaquePaintEvent);
    if (c.traversable) w->setAttribute(Qt::WA_TransparentForMouseEvents);
}

void TForm1::creerplateau(QWidget* panneau) {
    for (const PlaceCellule& p : placescellules()) {
        const Cel cel = p.cel;
        auto* c = new Cliquable<QLabel>(panneau);
        c->setObjectName(QString::fromUtf8(p.nom));
        c->setFocusPolicy(Qt::NoFocus);
        c->setAlignment(Qt::AlignHCenter | Qt::AlignTop);
        c->setAutoFillBackground(true);
        if (p.taille > 0) c->setFont(police(Police::sans, pixels(p.taille)));
        c->clic = [this, cel] {
            exercice_.cliccellule(cel);
            rafraichir();
        };
        cellules_[static_cast<std::size_t>(cel)] = c;
    }
}

// Pictures, shapes and labels lie below the panels, lists, lines and buttons of
// the same parent; within each group, later rows of the table lie above.
void TForm1::empiler() {
    for (bool graphique : {true, false}) {
        for (const Controle& c : disposition()) {
            if (estgraphique(c.genre) != graphique) continue;
            if (c.genre == Genre::plateau)
                for (QLabel* cellule : cellules_) cellule->raise();
            else if (QWidget* w = widgetde(c.cle))
                w->raise();
        }
    }
}

QWidget* TForm1::widget(std::string_view nom) const {
    for (const Controle& c : disposition())
        if (nom == c.nom) return widgetde(c.cle);
    for (const PlaceCellule& p : placescellules())
        if (nom == p.nom) return widgetde(p.cel);
    return nullptr;
}

QWidget* TForm1::widgetde(Cel c) const { return cellules_[static_cast<std::size_t>(c)]; }

// The board as its own widgets draw it now, mark and carry colours included,
// from the top of fondop down to 10 pixels above its bottom. Drawn widget by
// widget rather than copied from the screen: a panel lying over the board
// (the name panel, the reward) never enters a thumbnail.
QImage TForm1::imageplateau() const {
    QRect zone = widgetde(Cel::fondop)->geometry();
    zone.setHeight(std::max(0, zone.height() - 10));
    const qreal ratio = devicePixelRatioF();
    QImage image(zone.size() * ratio, QImage::Format_RGB32);
    image.setDevicePixelRatio(ratio);
    image.fill(Qt::white);
    QPainter p(&image);
    // Bottom to top, as the window stacks them: the cells (fondop first),
    // the rule line, the mark and its circle, the borrow marks.
    std::vector<QWidget*> plateau(cellules_.begin(), cellules_.end());
    for (Ctl c : {Ctl::Shape1, Ctl::Shapejustefaux, Ctl::Labeljustefaux}) plateau.push_back(widgetde(c));
    for (const RetenueMoins& r : retenuesmoins()) plateau.push_back(widgetde(r.marque));
    for (QWidget* w : plateau) {
        if (!w || w->isHidden() || !w->geometry().intersects(zone)) continue;
        const QWidget::RenderFlags fond =
            w->autoFillBackground() ? QWidget::DrawWindowBackground : QWidget::RenderFlags();
        w->render(&p, w->pos() - zone.topLeft(), QRegion(), fond | QWidget::DrawChildren);
    }
    return image;
}

// The sheet down to just above its row of buttons.
QImage TForm1::imagefiche() const {
    QWidget* fiche = widgetde(Ctl::Panelimpression);
    QWidget* fermer = widgetde(Ctl::btannul);
    if (!fiche || !fermer) return QImage();
    const QRect zone(0, 0, std::max(0, fiche->width() - 2), std::max(0, fermer->y() - 2));
    QImage image = fiche->grab(zone).toImage();
    // On a high-density screen the grab holds more pixels than the sheet has:
    // the saved and printed picture keeps the sheet's own size.
    if (image.size() != zone.size()) image = image.scaled(zone.size(), Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
    image.setDevicePixelRatio(1);
    return image;
}

QImage TForm1::vignette(int i) const {
    const ImageVue* v = imageparmi(imapr_, i);
    return v ? v->image() : QImage();
}

QImage TForm1::marque(int place) const {
    const ImageVue* v = imageparmi(bande_, place);
    return v ? v->image() : QImage();
}

void TForm1::mettrevignette(int i, const QImage& image) {
    if (ImageVue* v = imageparmi(imapr_, i)) v->mettre(image);
}

void TForm1::mettremarque(int place, const QImage& image) {
    if (ImageVue* v = imageparmi(bande_, place)) v->mettre(image);
}

// ---- drawing the exercise's data ----

void TForm1::rafraichir() {
    ++dessin_;
    const Exercice& ex = exercice_;
    const QString titre = QString::fromStdString(ex.serie().titre());
    if (windowTitle() != titre) setWindowTitle(titre);

    for (std::size_t i = 0; i < cellules_.size(); ++i) {
        const Cellule& c = ex.plateau().toutes()[i];
        QLabel* v = cellules_[i];
        v->setGeometry(qrect(c.place));
        const QString texte = QString::fromStdString(c.texte);
        if (v->text() != texte) v->setText(texte);
        const QColor fond = qcouleur(aspect::fond(c.etat));
        const QColor police = qcouleur(aspect::chiffre(placescellules()[i].police, c.surfaux));
        const QPalette& pal = v->palette();
        if (pal.color(QPalette::Window) != fond || pal.color(QPalette::WindowText) != police) {
            QPalette nouvelle = pal;
            nouvelle.setColor(QPalette::Window, fond);
            nouvelle.setColor(QPalette::WindowText, police);
            v->setPalette(nouvelle);
        }
    }

    // The places the exercise moves and the texts it writes.
    for (const Controle* pc : deslogique_) {
        const Controle& c = *pc;
        QWidget* w = widgetde(c.cle);
        if (const Rect* r = ex.placede(c.cle); r && w->geometry() != qrect(*r)) w->setGeometry(qrect(*r));
        if (c.grandit) static_cast<ImageVue*>(w)->agrandir(ex.pave().imageslegendees());
        if (const std::string* valeur = ex.textede(c.cle)) {
            const QString t = QString::fromStdString(*valeur);
            if (auto* l = qobject_cast<QLabel*>(w)) {
                if (l->text() != t) {
                    l->setText(t);
                    if (c.taillemin > 0) ajusterpolice(l, pixels(c.taille), pixels(c.taillemin));
                }
            } else if (auto* ligne = qobject_cast<QLineEdit*>(w)) {
                if (ligne->text() != t) ligne->setText(t);
            }
        }
    }
    if (auto* ligne = qobject_cast<QLineEdit*>(widgetde(Ctl::saisieoperation))) {
        // the pad types at the exercise's cursor
        const int n = static_cast<int>(ligne->text().size());
        const int curseur = std::clamp(ex.saisie().curseursaisie(), 0, n),
                  ancre = std::clamp(ex.saisie().ancresaisie(), 0, n);
        const auto [c, a] = curseuretancre(*ligne);
        if (c != curseur || a != ancre) {
            if (curseur == ancre)
                ligne->setCursorPosition(curseur);
            else
                ligne->setSelection(ancre, curseur - ancre);
        }
    }
    const QColor couleurmarque = qcouleur(aspect::marque(ex.plateau().marquejuste()));
    if (QWidget* marque = widgetde(Ctl::Labeljustefaux);
        marque && marque->palette().color(QPalette::WindowText) != couleurmarque)
        couleurs(marque, std::nullopt, couleurmarque);

    if (auto* liste = qobject_cast<QListWidget*>(widgetde(Ctl::listeoperations));
        liste && lignesmontrees_ != ex.verification().listeoperations()) {
        liste->clear();
        for (const std::string& l : ex.verification().listeoperations()) liste->addItem(QString::fromStdString(l));
        lignesmontrees_ = ex.verification().listeoperations();
    }

    for (std::size_t i = 1; i < parctl_.size(); ++i)
        if (QWidget* w = parctl_[i]) {
            const bool montre = ex.montre(static_cast<Ctl>(i));
            if (w->isHidden() == montre) w->setVisible(montre);
        }

    // Each save that succeeds shows its notice for the whole time again.
    if (ex.fiche().avisenregistrement() != avisvu_) {
        avisvu_ = ex.fiche().avisenregistrement();
        if (ex.montre(Ctl::Panelenregistree)) finavis_.start(ex.fiche().dureeavis());
    }
    if (!ex.montre(Ctl::Panelenregistree)) finavis_.stop();

    QWidget* cible = ex.focus() == Ctl::aucun ? this : widgetde(ex.focus());
    if (!cible || cible->isHidden()) cible = this;
    if (focusWidget() != cible) cible->setFocus(Qt::OtherFocusReason);
    --dessin_;
}

// ---- events handed to the exercise ----


bool TForm1::event(QEvent* evenement) {
    if (evenement->type() == QEvent::WindowActivate) {
        exercice_.FormActivate();
        rafraichir();
    }
    return QWidget::event(evenement);
}

void TForm1::resizeEvent(QResizeEvent* evenement) {
    for (const Controle& c : disposition())
        if (c.remplit && c.parent == Ctl::aucun)
            if (QWidget* w = widgetde(c.cle)) w->setGeometry(rect());
    QWidget::resizeEvent(evenement);
}

bool TForm1::eventFilter(QObject* objet, QEvent* evenement) {
    const QEvent::Type type = evenement->type();
    if (type == QEvent::TouchBegin) {
        toucher(objet, static_cast<const QTouchEvent&>(*evenement));
        return false;  // the touch goes on, and becomes the mouse click it stands for
    }
    const bool clavier = type == QEvent::KeyPress || type == QEvent::KeyRelease;
    const bool souris = type == QEvent::MouseButtonPress || type == QEvent::MouseButtonRelease ||
                        type == QEvent::MouseButtonDblClick;
    if ((!clavier && !souris) || relivraison_ || !objet->isWidgetType()) return false;
    auto* w = static_cast<QWidget*>(objet);
    if (souris) {
        // The middle button pastes the selection on X11: no text may reach the
        // entry lines but through their key filter.
        const auto* me = static_cast<QMouseEvent*>(evenement);
        return me->button() == Qt::MiddleButton && controle(ctlde(w)).genre == Genre::ligne;
    }
    if (w->window() != this) return false;
    return touche(static_cast<QKeyEvent*>(evenement));
}

bool TForm1::touche(QKeyEvent* evenement) {
    const Touche t = traduiretouche(*evenement);
    const int cle = evenement->nativeScanCode() ? static_cast<int>(evenement->nativeScanCode()) : evenement->key();
    if (evenement->type() == QEvent::KeyPress) {
        const Livraison livraison = exercice_.toucheenfoncee(t);
        rafraichir();
        QWidget* cible = focusWidget();
        if (livraison == Livraison::controle && cible && cible != this && isVisible()) {
            appuislivres_[cle] = cible;
            relivrer(cible, evenement);
            rafraichir();
        } else {
            appuislivres_.erase(cle);
        }
    } else {
        exercice_.toucherelachee(t);
        auto it = appuislivres_.find(cle);
        if (it != appuislivres_.end()) {
            QPointer<QWidget> cible = it->second;
            appuislivres_.erase(it);
            if (cible) relivrer(cible, evenement);
        }
        rafraichir();
    }
    return true;
}

// The window saw the key first; now the focused widget gets its own copy. The
// copy goes past this filter, so the key is never handed to the exercise twice
// while Qt offers it to the widget's parents.
void TForm1::relivrer(QWidget* cible, QKeyEvent* evenement) {
    std::unique_ptr<QEvent> copie(evenement->clone());
    const bool avant = relivraison_;
    relivraison_ = true;
    QCoreApplication::sendEvent(cible, copie.get());
    relivraison_ = avant;
}

// A touch of the screen reaches the window first as a touch event to its
// native window, then as the mouse events Qt makes of it. The exercise hears
// of it once the press has gone to the control under the finger, so that a pad
// shown by this touch never takes the touch as a key.
void TForm1::toucher(QObject* objet, const QTouchEvent& evenement) {
    const bool ici = objet == static_cast<QObject*>(windowHandle()) ||
                     (objet->isWidgetType() && static_cast<QWidget*>(objet)->window() == this);
    if (!ici || exercice_.pave().touchervu() || evenement.points().isEmpty() || !evenement.device() ||
        evenement.device()->type() != QInputDevice::DeviceType::TouchScreen)
        return;
    const QPoint point = mapFromGlobal(evenement.points().first().globalPosition().toPoint());
    Ctl sous = Ctl::aucun;
    for (QWidget* w = childAt(point); w && w != this && sous == Ctl::aucun; w = w->parentWidget()) sous = ctlde(w);
    QMetaObject::invokeMethod(this, [this, sous] {
        exercice_.toucherecran(sous);
        rafraichir();
    }, Qt::QueuedConnection);
}

void TForm1::curseurligne(Ctl ctl, const QLineEdit* ligne) {
    const auto [curseur, ancre] = curseuretancre(*ligne);
    exercice_.curseurdeplace(ctl, curseur, ancre);
}

void TForm1::focuschange(QWidget* nouveau) {
    if (dessin_ > 0 || !nouveau || nouveau->window() != this) return;
    const Ctl c = ctlde(nouveau);
    if (c == exercice_.focus()) return;
    exercice_.focusdonne(c);
    rafraichir();
}

Ctl TForm1::ctlde(const QWidget* w) const {
    for (std::size_t i = 1; i < parctl_.size(); ++i)
        if (parctl_[i] == w) return static_cast<Ctl>(i);
    return Ctl::aucun;
}

}  // namespace colonnix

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
#include <QPainterPath>
#include <QScreen>
#include <QStyledItemDelegate>
#include <QTouchEvent>
#include <QWindow>

#include <algorithm>
#include <cmath>
#include <functional>
#include <memory>
#include <optional>
#include <string>

#include "app/disposition.h"
#include "app/xibutton_qt.h"
#include "board/retenuesmoins.h"
#include "screens/taboutbox_qt.h"
#include "screens/tform4_qt.h"

namespace colonnix {

namespace {

QColor qcouleur(Couleur c) {
    const Rgb v = rgb(c);
    return QColor(v.r, v.g, v.b);
}

// A widget that answers a left click (press and release inside it), and
// otherwise lets the mouse through to its parent like any picture or label.
template <class Base>
class Cliquable : public Base {
public:
    using Base::Base;
    std::function<void()> clic;

protected:
    void mousePressEvent(QMouseEvent* e) override {
        if (!clic || e->button() != Qt::LeftButton) {
            Base::mousePressEvent(e);
            return;
        }
        appui_ = true;
        e->accept();
    }
    void mouseReleaseEvent(QMouseEvent* e) override {
        if (!appui_ || e->button() != Qt::LeftButton) {
            Base::mouseReleaseEvent(e);
            return;
        }
        appui_ = false;
        e->accept();
        if (this->rect().contains(e->position().toPoint())) clic();
    }
    // The second press of a double click is no second click: a digit clicked
    // twice quickly toggles its borrow mark once.
    void mouseDoubleClickEvent(QMouseEvent* e) override {
        if (!clic || e->button() != Qt::LeftButton) {
            Base::mouseDoubleClickEvent(e);
            return;
        }
        e->accept();
    }

private:
    bool appui_ = false;
};

// A picture box: stretched to its box, or at its own size from the top-left
// corner and cut at the box's edges.
class ImageVue : public QWidget {
public:
    ImageVue(QWidget* parent, bool etiree) : QWidget(parent), etiree_(etiree) {}
    void mettre(const QImage& image) {
        image_ = image;
        // drawn in the raster engine's own format: a stretched 8-bit picture
        // would be converted pixel by pixel at every paint
        dessin_ = image.convertToFormat(image.hasAlphaChannel() ? QImage::Format_ARGB32_Premultiplied : QImage::Format_RGB32);
        update();
    }
    const QImage& image() const { return image_; }

protected:
    void paintEvent(QPaintEvent*) override {
        if (image_.isNull()) return;
        QPainter p(this);
        if (etiree_)
            p.drawImage(rect(), dessin_);
        else
            p.drawImage(0, 0, dessin_);
    }

private:
    bool etiree_;
    QImage image_;
    QImage dessin_;
};

// Picture box i of the ten of the strip or of the sheet, nullptr beyond them.
ImageVue* imageparmi(const std::array<QWidget*, 10>& dix, int i) {
    return i >= 0 && i < 10 ? static_cast<ImageVue*>(dix[static_cast<std::size_t>(i)]) : nullptr;
}

// The shapes of the window, drawn as the layout describes them.
class FormeVue : public QWidget {
public:
    enum class Sorte {
        cadre,   // Shape3: rounded frame, 10-pixel outline inside the box, not filled
        barre,   // Shape2: rounded bar, filled, black 1-pixel outline
        jeton,   // correction tokens: lime circle as wide as the box, centred
        cercle,  // Shapejustefaux: black circle of pen 2, not filled
        regle,   // Shape1: silver rectangle, black 1-pixel outline
    };
    FormeVue(QWidget* parent, Sorte sorte) : QWidget(parent), sorte_(sorte) {
        setAttribute(Qt::WA_TransparentForMouseEvents);
    }

protected:
    void paintEvent(QPaintEvent*) override {
        QPainter p(this);
        const int l = width(), h = height();
        switch (sorte_) {
        case Sorte::cadre: {
            const int epaisseur = 10;
            const double cote = std::min(l, h) - epaisseur + 1;
            const double rayon = cote / 4 / 2;  // the corner ellipse is a quarter of the shorter side
            p.setRenderHint(QPainter::Antialiasing);
            p.setPen(QPen(QColor(242, 201, 123), epaisseur, Qt::SolidLine, Qt::SquareCap, Qt::MiterJoin));
            p.setBrush(Qt::NoBrush);
            p.drawRoundedRect(QRectF(epaisseur / 2.0, epaisseur / 2.0, l - epaisseur, h - epaisseur), rayon, rayon);
            break;
        }
        case Sorte::barre: {
            const double rayon = std::min(l, h) / 4.0 / 2;
            p.setRenderHint(QPainter::Antialiasing);
            p.setPen(QPen(Qt::black, 1));
            p.setBrush(QColor(128, 128, 255));
            p.drawRoundedRect(QRectF(0.5, 0.5, l - 1, h - 1), rayon, rayon);
            break;
        }
        case Sorte::jeton: {
            const int cote = std::min(l, h);
            p.setRenderHint(QPainter::Antialiasing);
            p.setPen(QPen(Qt::black, 1));
            p.setBrush(qcouleur(Couleur::citron));
            p.drawEllipse(QRectF((l - cote) / 2 + 0.5, (h - cote) / 2 + 0.5, cote - 1, cote - 1));
            break;
        }
        case Sorte::cercle: {
            const int cote = std::min(l, h);
            p.setRenderHint(QPainter::Antialiasing);
            p.setPen(QPen(Qt::black, 2));
            p.setBrush(Qt::NoBrush);
            p.drawEllipse(QRectF((l - cote) / 2 + 1, (h - cote) / 2 + 1, cote - 2, cote - 2));
            break;
        }
        case Sorte::regle:
            p.fillRect(rect(), qcouleur(Couleur::argent));
            p.setPen(QPen(Qt::black, 1));
            p.setBrush(Qt::NoBrush);
            p.drawRect(0, 0, l - 1, h - 1);
            break;
        }
    }

private:
    Sorte sorte_;
};

// A panel: filled with its colour, with an outer bevel, a border and an inner bevel.
class PanneauVue : public QWidget {
public:
    enum class Biseau { aucun, releve, enfonce };
    explicit PanneauVue(QWidget* parent) : QWidget(parent) {}
    void habiller(std::optional<QColor> fond, Biseau exterieur, int bordure = 0, Biseau interieur = Biseau::aucun) {
        fond_ = fond;
        exterieur_ = exterieur;
        bordure_ = bordure;
        interieur_ = interieur;
        update();
    }

protected:
    void paintEvent(QPaintEvent*) override {
        QPainter p(this);
        QRect r = rect();
        if (fond_) p.fillRect(r, *fond_);
        if (exterieur_ != Biseau::aucun) {
            biseau(p, r, exterieur_);
            r.adjust(1, 1, -1, -1);
        }
        r.adjust(bordure_, bordure_, -bordure_, -bordure_);
        if (interieur_ != Biseau::aucun) biseau(p, r, interieur_);
    }

private:
    static void biseau(QPainter& p, const QRect& r, Biseau sorte) {
        const QColor clair(255, 255, 255), sombre(160, 160, 160);
        const QColor& hautgauche = sorte == Biseau::releve ? clair : sombre;
        const QColor& basdroite = sorte == Biseau::releve ? sombre : clair;
        p.fillRect(r.left(), r.top(), r.width(), 1, hautgauche);
        p.fillRect(r.left(), r.top(), 1, r.height(), hautgauche);
        p.fillRect(r.left(), r.bottom(), r.width(), 1, basdroite);
        p.fillRect(r.right(), r.top(), 1, r.height(), basdroite);
    }

    std::optional<QColor> fond_;
    Biseau exterieur_ = Biseau::aucun;
    int bordure_ = 0;
    Biseau interieur_ = Biseau::aucun;
};

// Lines of the log at a fixed height.
class HauteurLigne : public QStyledItemDelegate {
public:
    HauteurLigne(int hauteur, QObject* parent) : QStyledItemDelegate(parent), hauteur_(hauteur) {}
    QSize sizeHint(const QStyleOptionViewItem& option, const QModelIndex& index) const override {
        QSize s = QStyledItemDelegate::sizeHint(option, index);
        s.setHeight(hauteur_);
        return s;
    }

private:
    int hauteur_;
};

void couleurs(QWidget* w, std::optional<QColor> fond, QColor texte) {
    QPalette pal = w->palette();
    pal.setColor(QPalette::WindowText, texte);
    if (fond) pal.setColor(QPalette::Window, *fond);
    w->setPalette(pal);
    w->setAutoFillBackground(fond.has_value());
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

// A first name too wide for its place on the sheet is drawn in a smaller
// font so that it shows whole; below this design height it would no longer
// read well, on the screen or on paper, and is cut instead.
constexpr int taillelisibleprenom = 6;

// The design character height of a control of the layout table.
int tailledesign(std::string_view nom) {
    for (const PlaceControle& p : disposition())
        if (nom == p.nom) return p.taille;
    return 0;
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

// The main-row digit a key stands for, told by the physical key where the
// platform says which one it is: X11 and Wayland keycodes 10..19 are the keys
// 1..9, 0 of the main row on every layout; on Windows the virtual keys '0'..'9'.
int chiffredurangprincipal(const QKeyEvent& ev) {
    static const bool windows = QGuiApplication::platformName() == QLatin1String("windows");
    if (windows) {
        const quint32 vk = ev.nativeVirtualKey();
        if (vk >= 0x30 && vk <= 0x39) return static_cast<int>(vk - 0x30);
    } else {
        const quint32 sc = ev.nativeScanCode();
        if (sc >= 10 && sc <= 19) return static_cast<int>((sc - 9) % 10);
    }
    if (ev.key() >= Qt::Key_0 && ev.key() <= Qt::Key_9) return ev.key() - Qt::Key_0;
    return -1;
}

// The cursor of an entry line and the other end of its selection.
std::pair<int, int> curseuretancre(const QLineEdit& ligne) {
    const int curseur = ligne.cursorPosition();
    if (!ligne.hasSelectedText()) return {curseur, curseur};
    const int debut = ligne.selectionStart(), fin = ligne.selectionEnd();
    return {curseur, curseur == debut ? fin : debut};
}

}  // namespace

Touche traduiretouche(const QKeyEvent& ev) {
    Touche t;
    const Qt::KeyboardModifiers mods = ev.modifiers();
    t.alt = mods.testFlag(Qt::AltModifier);
    t.shift = mods.testFlag(Qt::ShiftModifier);
    t.ctrl = mods.testFlag(Qt::ControlModifier);

    // The character typed: the entry lines are 8-bit, anything beyond is no
    // character they accept.
    const QString texte = ev.text();
    if (!texte.isEmpty()) {
        const char16_t u = texte.at(0).unicode();
        t.caractere = u < 256 ? static_cast<unsigned char>(u) : static_cast<unsigned char>('?');
    }

    const int k = ev.key();
    if (mods.testFlag(Qt::KeypadModifier) && k >= Qt::Key_0 && k <= Qt::Key_9) {
        t.code = CodeTouche::chiffre;
        t.valeur = k - Qt::Key_0;
        t.pave = true;
    } else if (const int d = chiffredurangprincipal(ev); d >= 0) {
        t.code = CodeTouche::chiffre;
        t.valeur = d;
    } else if (k == Qt::Key_Return || k == Qt::Key_Enter) {
        t.code = CodeTouche::entree;
        t.caractere = 13;
    } else if (k == Qt::Key_Escape) {
        t.code = CodeTouche::echap;
        t.caractere = 27;
    } else if (k == Qt::Key_Backspace) {
        t.code = CodeTouche::retour;
        t.caractere = 8;
    } else if (k == Qt::Key_Tab || k == Qt::Key_Backtab) {
        t.code = CodeTouche::tab;
        t.caractere = 9;
        if (k == Qt::Key_Backtab) t.shift = true;
    } else if (k == Qt::Key_Space) {
        t.code = CodeTouche::espace;
        t.caractere = ' ';
    } else if (k == Qt::Key_F9) {
        t.code = CodeTouche::f9;
    } else if (k >= Qt::Key_A && k <= Qt::Key_Z) {
        t.code = CodeTouche::lettre;
        t.valeur = 'A' + (k - Qt::Key_A);
    }

    // Delete edits the line as the arrows, Home and End do: it types no
    // character, so the entry line's filter has nothing to drop.
    if (k == Qt::Key_Delete) t.caractere = 0;
    // The clipboard shortcuts reach the entry lines' filter as the control
    // characters they type on the original platform.
    if (ev.matches(QKeySequence::Copy)) t.caractere = 3;
    else if (ev.matches(QKeySequence::Cut)) t.caractere = 24;
    else if (ev.matches(QKeySequence::Paste)) t.caractere = 22;
    return t;
}

namespace {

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
    setWindowTitle(QString::fromStdString(exercice_.caption));
    setGeometry(QRect(QPoint(0, 0), ecran));
    setFocusPolicy(Qt::NoFocus);
    couleurs(this, QColor(Qt::black), QColor(Qt::black));
    construire();
    qApp->installEventFilter(this);
    connect(qApp, &QApplication::focusChanged, this, [this](QWidget*, QWidget* nouveau) { focusChange(nouveau); });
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

int TForm1::pixels(int taille) const { return exercice_.echelle.valeur(taille); }

QRect TForm1::qrect(const Rect& r) const { return QRect(r.left, r.top, r.width, r.height); }

// ---- building the widgets from the layout table ----

void TForm1::construire() {
    for (const PlaceControle& p : disposition()) {
        QWidget* parent = this;
        if (*p.parent) {
            auto it = parnom_.find(std::string_view(p.parent));
            if (it == parnom_.end()) continue;
            parent = it->second;
        }
        if (p.genre == Genre::plateau) {
            creerplateau(parent);
            continue;
        }
        QWidget* w = creer(p, parent);
        habiller(p, w);
        // A caption set at its left grows its box to the text, whatever the
        // substituted font's widths.
        if (auto* l = qobject_cast<QLabel*>(w); l && *p.legende && (l->alignment() & Qt::AlignLeft))
            l->resize(std::max(l->width(), l->sizeHint().width()), l->height());
    }
    // The sheet's save and print buttons carry a small picture beside their caption.
    for (auto [nom, image] : {std::pair{"Btenregistrerresultat", ":/pictures/disquette.bmp"},
                              std::pair{"btimprimer", ":/pictures/imprimante.bmp"}}) {
        if (auto* b = qobject_cast<XiButton*>(controle(nom))) {
            const int cote = pixels(16);
            b->setImage(imagesansmagenta(QString::fromLatin1(image))
                            .scaled(cote, cote, Qt::IgnoreAspectRatio, Qt::FastTransformation));
        }
    }
    empiler();
}

QWidget* TForm1::creer(const PlaceControle& p, QWidget* parent) {
    const QString legende = QString::fromUtf8(p.legende);
    QWidget* w = nullptr;
    switch (p.genre) {
    case Genre::imageetiree:
    case Genre::imagenaturelle: {
        auto* image = new Cliquable<ImageVue>(parent, p.genre == Genre::imageetiree);
        if (p.ctl != Ctl::aucun) {
            const Ctl ctl = p.ctl;
            image->clic = [this, ctl] {
                exercice_.clic(ctl);
                rafraichir();
            };
        }
        w = image;
        break;
    }
    case Genre::forme: {
        const std::string_view nom = p.nom;
        FormeVue::Sorte sorte = FormeVue::Sorte::jeton;
        if (nom == "Shape3") sorte = FormeVue::Sorte::cadre;
        else if (nom == "Shape2") sorte = FormeVue::Sorte::barre;
        w = new FormeVue(parent, sorte);
        break;
    }
    case Genre::etiquette:
        w = new QLabel(legende, parent);
        break;
    case Genre::panneau:
        w = new PanneauVue(parent);
        break;
    case Genre::bouton: {
        const std::string_view nom = p.nom;
        XiButton::Schema schema = XiButton::Schema::sable;
        if (nom == "Button6") schema = XiButton::Schema::rouge;
        else if (nom == "btokidentification") schema = XiButton::Schema::ciel;
        auto* b = new XiButton(legende, schema, parent);
        // The access letters are the exercise's routing, not Qt shortcuts.
        b->setShortcut(QKeySequence());
        b->setTabStop(p.arrettab);
        QString nu = legende;
        nu.remove(QLatin1Char('&'));
        b->setAccessibleName(nu.isEmpty() ? QString::fromUtf8(p.bulle) : nu);
        const Ctl ctl = p.ctl;
        connect(b, &QAbstractButton::clicked, this, [this, ctl] {
            exercice_.clic(ctl);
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
        const Ctl ctl = p.ctl;
        connect(ligne, &QLineEdit::textEdited, this, [this, ctl, ligne](const QString& texte) {
            exercice_.texteModifie(ctl, texte.toStdString());
            curseurligne(ctl, ligne);
            rafraichir();
        });
        // The cursor moved by the user; nothing to draw again, and the text
        // may not yet have reached the exercise.
        auto curseur = [this, ctl, ligne] {
            if (dessin_ == 0) curseurligne(ctl, ligne);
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

    w->setObjectName(QString::fromUtf8(p.nom));
    parnom_.emplace(p.nom, w);
    if (p.ctl != Ctl::aucun) parctl_[static_cast<std::size_t>(p.ctl)] = w;
    if (p.genre != Genre::bouton && p.genre != Genre::liste && p.genre != Genre::ligne)
        w->setFocusPolicy(Qt::NoFocus);

    if (p.police != Police::aucune) {
        QFont f(QString::fromUtf8(famillepolice(p.police)));
        f.setPixelSize(std::max(1, pixels(p.taille)));
        f.setBold(p.gras);
        f.setItalic(p.italique);
        w->setFont(f);
    }
    if (p.remplit)
        w->setGeometry(parent->rect());
    else if (p.place.width == 0) {
        w->move(qrect(exercice_.echelle.rect(p.place)).topLeft());
        w->adjustSize();
    } else
        w->setGeometry(qrect(exercice_.echelle.rect(p.place)));
    if (*p.bulle) {
        w->setToolTip(QString::fromUtf8(p.bulle));
        if (p.genre != Genre::bouton) w->setAccessibleName(QString::fromUtf8(p.bulle));
    }
    if (p.main) w->setCursor(Qt::PointingHandCursor);
    return w;
}

void TForm1::habiller(const PlaceControle& p, QWidget* w) {
    if (!w) return;
    const std::string_view nom = p.nom;
    static const QImage fond(QStringLiteral(":/pictures/fond.bmp"));
    auto* panneau = dynamic_cast<PanneauVue*>(w);
    auto* image = dynamic_cast<ImageVue*>(w);
    auto* etiquette = qobject_cast<QLabel*>(w);
    using B = PanneauVue::Biseau;

    if (nom == "Image12") {
        image12_ = w;
        image->mettre(fond);
        w->setAttribute(Qt::WA_OpaquePaintEvent);
    } else if (nom == "Image1") {
        image->mettre(fond);
        w->setAttribute(Qt::WA_OpaquePaintEvent);
    } else if (nom == "Panel1") {
        panel1_ = w;
        w->setAttribute(Qt::WA_OpaquePaintEvent);
        w->setGeometry(qrect(exercice_.panneau1));
        panneau->habiller(std::nullopt, B::aucun);
    } else if (nom == "Panelimpression") {
        fiche_ = w;
        w->setGeometry(qrect(exercice_.placefiche));
        panneau->habiller(QColor(Qt::white), B::releve);
    } else if (nom == "Panel2") {
        panneau->habiller(QColor(237, 180, 137), B::releve);
    } else if (nom == "Panel4") {
        panneau->habiller(QColor(255, 128, 64), B::releve, 2, B::enfonce);
    } else if (nom == "Panel3") {
        panneau->habiller(QColor(254, 235, 169), B::releve);
    } else if (nom == "Panelidentification") {
        panneau->habiller(QColor(123, 172, 183), B::releve);
    } else if (nom == "Label2") {
        couleurs(w, QColor(123, 172, 183), QColor(Qt::black));
        etiquette->setAlignment(Qt::AlignHCenter | Qt::AlignTop);
    } else if (nom == "Label3") {
        couleurs(w, std::nullopt, qcouleur(Couleur::marron));
        etiquette->setAlignment(Qt::AlignHCenter | Qt::AlignTop);
    } else if (nom == "Label4") {
        etiquette->setAlignment(Qt::AlignLeft | Qt::AlignVCenter);
    } else if (etiquette) {
        couleurs(w, std::nullopt, QColor(Qt::black));
        etiquette->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    } else if (nom == "Image13") {
        image->mettre(imagesansmagenta(QStringLiteral(":/pictures/fiche.bmp")));
    } else if (nom == "Image28") {
        image->mettre(QImage(QStringLiteral(":/pictures/personne.ico")));
    } else if (nom == "Imageclavier") {
        image->mettre(QImage(QStringLiteral(":/pictures/clavier.ico")));
    } else if (nom == "Panelclavier") {
        // only its keys show
        panneau->habiller(std::nullopt, B::aucun);
    } else if (nom == "Image22") {
        image->mettre(QImage(QStringLiteral(":/pictures/coupe.bmp")));
    } else if (nom == "Button1" || nom == "correction") {
        // Their font colour is green; the button paints its caption in the
        // scheme's text colour whatever the font says.
        QPalette pal = w->palette();
        pal.setColor(QPalette::ButtonText, qcouleur(Couleur::vert));
        w->setPalette(pal);
    } else if (nom == "listeoperations") {
        liste_ = static_cast<QListWidget*>(w);
        liste_->setFrameShape(QFrame::NoFrame);
        liste_->setSelectionMode(QAbstractItemView::SingleSelection);
        liste_->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
        liste_->setItemDelegate(new HauteurLigne(pixels(18), liste_));
        liste_->setUniformItemSizes(true);
        QPalette pal = liste_->palette();
        pal.setColor(QPalette::Base, QColor(200, 251, 237));
        pal.setColor(QPalette::Text, QColor(Qt::black));
        liste_->setPalette(pal);
    } else if (nom == "saisieoperation") {
        saisieoperation_ = static_cast<QLineEdit*>(w);
        // Only digits, signs and spaces belong here: no input method composing
        // characters behind the key filter's back.
        saisieoperation_->setAttribute(Qt::WA_InputMethodEnabled, false);
    } else if (nom == "Editidentification") {
        editidentification_ = static_cast<QLineEdit*>(w);
    }

    // The strip pictures Image2..Image11 and the thumbnails Imapr1..Imapr10.
    auto numero = [nom](std::string_view prefixe) {
        return nom.starts_with(prefixe) ? std::atoi(std::string(nom.substr(prefixe.size())).c_str()) : 0;
    };
    if (const int n = numero("Imapr"); n >= 1 && n <= 10)
        imapr_[static_cast<std::size_t>(n - 1)] = w;
    else if (const int b = numero("Image"); b >= 2 && b <= 11)
        bande_[static_cast<std::size_t>(b - 2)] = w;
}

void TForm1::creerplateau(QWidget* panneau) {
    const MiseAEchelle& ech = exercice_.echelle;
    for (int i = 0; i < nombreCellules; ++i) {
        const Cel cel = static_cast<Cel>(i);
        auto* c = new Cliquable<QLabel>(panneau);
        c->setObjectName(QString::fromUtf8(nomcellule(cel)));
        c->setFocusPolicy(Qt::NoFocus);
        c->setAlignment(Qt::AlignHCenter | Qt::AlignTop);
        c->setAutoFillBackground(true);
        if (const int taille = taillepolicecellule(cel); taille > 0) {
            QFont f(QString::fromUtf8(famillepolice(Police::sans)));
            f.setPixelSize(std::max(1, ech.valeur(taille)));
            c->setFont(f);
        }
        c->clic = [this, cel] {
            exercice_.clicCellule(cel);
            rafraichir();
        };
        cellules_[static_cast<std::size_t>(i)] = c;
        parnom_.emplace(nomcellule(cel), c);
    }

    auto* regle = new FormeVue(panneau, FormeVue::Sorte::regle);
    regle->setObjectName(QStringLiteral("Shape1"));
    shape1_ = regle;
    parnom_.emplace("Shape1", regle);

    auto* cercle = new FormeVue(panneau, FormeVue::Sorte::cercle);
    cercle->setObjectName(QStringLiteral("Shapejustefaux"));
    shapejustefaux_ = cercle;
    parnom_.emplace("Shapejustefaux", cercle);
    parctl_[static_cast<std::size_t>(Ctl::Shapejustefaux)] = cercle;

    labeljustefaux_ = new QLabel(panneau);
    labeljustefaux_->setObjectName(QStringLiteral("Labeljustefaux"));
    labeljustefaux_->setAlignment(Qt::AlignHCenter | Qt::AlignTop);
    labeljustefaux_->setAttribute(Qt::WA_TransparentForMouseEvents);
    {
        QFont f(QString::fromUtf8(famillepolice(Police::sans)));
        f.setPixelSize(std::max(1, ech.valeur(24)));
        labeljustefaux_->setFont(f);
    }
    parnom_.emplace("Labeljustefaux", labeljustefaux_);
    parctl_[static_cast<std::size_t>(Ctl::Labeljustefaux)] = labeljustefaux_;

    for (const PlaceRetenue& r : retenuesmoins()) {
        auto* m = new QLabel(QStringLiteral("1"), panneau);
        QFont f(QString::fromUtf8(famillepolice(Police::sansetroite)));
        f.setPixelSize(std::max(1, ech.valeur(13)));
        m->setFont(f);
        m->setAlignment(Qt::AlignCenter);
        couleurs(m, std::nullopt, qcouleur(r.police));
        m->setGeometry(qrect(ech.rect(r.place)));
        m->setFocusPolicy(Qt::NoFocus);
        // A mark is named after the digit whose click toggles it.
        const std::string nom = std::string("labelretenuemoins") + nomcellule(r.cellule);
        m->setObjectName(QString::fromStdString(nom));
        parnom_.emplace(nom, m);
        parctl_[static_cast<std::size_t>(r.marque)] = m;
    }
}

// Pictures, shapes and labels lie below the panels, lists, lines and buttons of
// the same parent; within each group, later rows of the table lie above.
void TForm1::empiler() {
    for (bool graphique : {true, false}) {
        for (const PlaceControle& p : disposition()) {
            if (estgraphique(p.genre) != graphique) continue;
            if (p.genre == Genre::plateau) {
                for (QLabel* c : cellules_) c->raise();
                shape1_->raise();
                shapejustefaux_->raise();
                labeljustefaux_->raise();
                for (const PlaceRetenue& r : retenuesmoins()) widgetde(r.marque)->raise();
                continue;
            }
            if (QWidget* w = controle(p.nom)) w->raise();
        }
    }
}

QWidget* TForm1::controle(std::string_view nom) const {
    auto it = parnom_.find(nom);
    return it == parnom_.end() ? nullptr : it->second;
}

QWidget* TForm1::widgetde(Cel c) const { return cellules_[static_cast<std::size_t>(c)]; }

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
    const QString titre = QString::fromStdString(ex.caption);
    if (windowTitle() != titre) setWindowTitle(titre);

    for (std::size_t i = 0; i < cellules_.size(); ++i) {
        const Cellule& c = ex.cellules[i];
        QLabel* v = cellules_[i];
        v->setGeometry(qrect(c.place));
        const QString texte = QString::fromStdString(c.texte);
        if (v->text() != texte) v->setText(texte);
        const QColor fond = qcouleur(c.fond), police = qcouleur(c.police);
        const QPalette& pal = v->palette();
        if (pal.color(QPalette::Window) != fond || pal.color(QPalette::WindowText) != police) {
            QPalette nouvelle = pal;
            nouvelle.setColor(QPalette::Window, fond);
            nouvelle.setColor(QPalette::WindowText, police);
            v->setPalette(nouvelle);
        }
    }
    shape1_->setGeometry(qrect(ex.shape1));
    shapejustefaux_->setGeometry(qrect(ex.placejustefaux));
    labeljustefaux_->setGeometry(qrect(ex.placejustefaux));
    const QString marque = QString::fromStdString(ex.labeljustefauxtexte);
    if (labeljustefaux_->text() != marque) labeljustefaux_->setText(marque);
    if (labeljustefaux_->palette().color(QPalette::WindowText) != qcouleur(ex.labeljustefauxpolice))
        couleurs(labeljustefaux_, std::nullopt, qcouleur(ex.labeljustefauxpolice));
    if (fiche_) fiche_->setGeometry(qrect(ex.placefiche));

    auto texte = [this](const char* nom, const std::string& valeur) {
        if (auto* l = qobject_cast<QLabel*>(controle(nom))) {
            const QString t = QString::fromStdString(valeur);
            if (l->text() != t) l->setText(t);
        }
    };
    texte("Label2", ex.Label2);
    if (auto* prenom = qobject_cast<QLabel*>(controle("Labelprenom"))) {
        const QString t = QString::fromStdString(ex.Labelprenom);
        if (prenom->text() != t) {
            prenom->setText(t);
            ajusterpolice(prenom, pixels(tailledesign("Labelprenom")), pixels(taillelisibleprenom));
        }
    }
    texte("Labeldatenometnote", ex.Labeldatenometnote);
    texte("Labelnote", ex.Labelnote);

    if (liste_ && lignesmontrees_ != ex.listeoperations) {
        liste_->clear();
        for (const std::string& l : ex.listeoperations) liste_->addItem(QString::fromStdString(l));
        lignesmontrees_ = ex.listeoperations;
    }
    auto ligne = [](QLineEdit* l, const std::string& valeur) {
        if (!l) return;
        const QString t = QString::fromStdString(valeur);
        if (l->text() != t) l->setText(t);
    };
    ligne(saisieoperation_, ex.saisieoperation);
    ligne(editidentification_, ex.Editidentification);
    if (saisieoperation_) {
        // the pad types at the exercise's cursor
        const int n = static_cast<int>(saisieoperation_->text().size());
        const int curseur = std::clamp(ex.curseursaisie, 0, n), ancre = std::clamp(ex.ancresaisie, 0, n);
        const auto [c, a] = curseuretancre(*saisieoperation_);
        if (c != curseur || a != ancre) {
            if (curseur == ancre)
                saisieoperation_->setCursorPosition(curseur);
            else
                saisieoperation_->setSelection(ancre, curseur - ancre);
        }
    }

    for (std::size_t i = 1; i < parctl_.size(); ++i)
        if (QWidget* w = parctl_[i]) {
            const bool montre = ex.visible[i];
            if (w->isHidden() == montre) w->setVisible(montre);
        }

    QWidget* cible = ex.focus == Ctl::aucun ? this : widgetde(ex.focus);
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
    if (image12_) image12_->setGeometry(rect());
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
        return me->button() == Qt::MiddleButton && (w == saisieoperation_ || w == editidentification_);
    }
    if (w->window() != this) return false;
    return touche(static_cast<QKeyEvent*>(evenement));
}

bool TForm1::touche(QKeyEvent* evenement) {
    const Touche t = traduiretouche(*evenement);
    const int cle = evenement->nativeScanCode() ? static_cast<int>(evenement->nativeScanCode()) : evenement->key();
    if (evenement->type() == QEvent::KeyPress) {
        const Livraison livraison = exercice_.toucheEnfoncee(t);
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
        exercice_.toucheRelachee(t);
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
    if (!ici || exercice_.touchervu || evenement.points().isEmpty() || !evenement.device() ||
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
    exercice_.curseurDeplace(ctl, curseur, ancre);
}

void TForm1::focusChange(QWidget* nouveau) {
    if (dessin_ > 0 || !nouveau || nouveau->window() != this) return;
    const Ctl c = ctlde(nouveau);
    if (c == exercice_.focus) return;
    exercice_.focusDonne(c);
    rafraichir();
}

Ctl TForm1::ctlde(const QWidget* w) const {
    for (std::size_t i = 1; i < parctl_.size(); ++i)
        if (parctl_[i] == w) return static_cast<Ctl>(i);
    return Ctl::aucun;
}

}  // namespace colonnix

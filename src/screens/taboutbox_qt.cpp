#include "screens/taboutbox_qt.h"

#include "widgets/centrage_qt.h"
#include "widgets/panneaubiseaute_qt.h"
#include "widgets/xibutton_qt.h"

#include <QDesktopServices>
#include <QKeyEvent>
#include <QLabel>
#include <QMouseEvent>
#include <QPlainTextEdit>
#include <QPixmap>

#include <algorithm>
#include <utility>

namespace colonnix {

namespace {

QFont arial(int hauteur, bool gras = false) {
    QFont f(QStringLiteral("Liberation Sans"));
    f.setPixelSize(hauteur);
    f.setBold(gras);
    return f;
}

QLabel* etiquette(QWidget* parent, const char* nom, const QString& texte, QRect place, const QFont& police) {
    auto* l = new QLabel(parent);
    // Plain text only: an address must never be read as markup.
    l->setTextFormat(Qt::PlainText);
    l->setText(texte);
    l->setObjectName(QLatin1String(nom));
    l->setGeometry(place);
    l->setFont(police);
    l->setAlignment(Qt::AlignCenter);
    QPalette pal = l->palette();
    pal.setColor(QPalette::WindowText, QColor(64, 0, 64));
    l->setPalette(pal);
    return l;
}

bool ouvrirparlebureau(const QUrl& adresse) {
    return QDesktopServices::openUrl(adresse);
}

}  // namespace

std::function<bool(const QUrl&)> TAboutBox::ouvriradresse = ouvrirparlebureau;
std::function<void()> TAboutBox::donnerjournal;
std::function<void()> TAboutBox::donnerbilan;

QUrl TAboutBox::adressesite() const {
    return site_.isEmpty() ? QUrl() : QUrl(site_);
}

// The empty test comes first because the prefix and the subject alone would make a non-empty URL,
// and a caller could not tell that there is no address.
QUrl TAboutBox::adressecourriel() const {
    if (courriel_.isEmpty()) return QUrl();
    return QUrl(QStringLiteral("mailto:") + courriel_ + QStringLiteral("?subject=Colonnix&body="));
}

TAboutBox::TAboutBox(QWidget* parent, const MiseAEchelle& echelle)
    : TAboutBox(QString::fromUtf8(COLONNIX_SITE), QString::fromUtf8(COLONNIX_COURRIEL), parent, echelle) {}

TAboutBox::TAboutBox(const QString& site, const QString& courriel, QWidget* parent, const MiseAEchelle& echelle)
    : QDialog(parent, Qt::Dialog | Qt::FramelessWindowHint),
      site_(site.trimmed()),
      courriel_(courriel.trimmed()),
      echelle_(echelle) {
    setObjectName(QStringLiteral("AboutBox"));
    setWindowTitle(QStringLiteral("A propos"));
    setModal(true);
    // Design places and font heights at the main window's scale.
    const auto place = [&](int gauche, int haut, int largeur, int hauteur) {
        const Rect r = echelle.rect({gauche, haut, largeur, hauteur});
        return QRect(r.gauche, r.haut, r.largeur, r.hauteur);
    };
    const auto police = [&](int hauteur, bool gras = false) {
        return arial(std::max(1, echelle.valeur(hauteur)), gras);
    };
    setFixedSize(place(0, 0, 489, 276).size());

    // a raised inner bevel inside a lowered outer one, in the desktop's colours
    Panel1 = new PanneauBiseaute(this, {.fond = QColor(123, 172, 183), .exterieur = Biseau::enfonce,
                                        .interieur = Biseau::releve, .teintessysteme = true});
    Panel1->setObjectName(QStringLiteral("Panel1"));
    Panel1->setGeometry(place(0, 0, 489, 276));

    ProductName = etiquette(Panel1, "ProductName", QStringLiteral("COLONNIX"), place(2, 2, 485, 31), police(16, true));
    Version = etiquette(Panel1, "Version", QStringLiteral("version " COLONNIX_VERSION_MAJEURE "   " COLONNIX_ANNEE),
                        place(2, 33, 485, 32), police(11));
    Label2 = etiquette(Panel1, "Label2", site_, place(2, 90, 485, 25), police(11));
    Copyright = etiquette(Panel1, "Copyright", QString(), place(2, 115, 485, 25), police(11));
    // The strip has no text; screen readers still learn where it leads.
    Copyright->setAccessibleName(site_);

    Image2 = new QLabel(Panel1);
    Image2->setObjectName(QStringLiteral("Image2"));
    Image2->setGeometry(place(224, 168, 41, 25));
    Image2->setScaledContents(true);
    Image2->setPixmap(QPixmap(QStringLiteral(":/pictures/enveloppe.bmp")));
    Image2->setAccessibleName(courriel_);

    for (QLabel* lien : {Label2, Copyright, Image2}) {
        lien->setCursor(Qt::PointingHandCursor);
        lien->installEventFilter(this);
    }
    // No address, no link: a parent must not click into nothing.
    Label2->setVisible(!site_.isEmpty());
    Copyright->setVisible(!site_.isEmpty());
    Image2->setVisible(!courriel_.isEmpty());

    XiButton1 = new XiButton(QStringLiteral("ok"), XiButton::Schema::argent, Panel1);
    XiButton1->setObjectName(QStringLiteral("XiButton1"));
    XiButton1->setGeometry(place(208, 224, 75, 25));
    XiButton1->setFont(police(11));
    connect(XiButton1, &QAbstractButton::clicked, this, &QDialog::accept);

    // The teacher's two buttons, each where the program gives what it hands over.
    auto bouton = [&](const char* nom, const char* legende, int gauche, const std::function<void()>& action) {
        auto* b = new XiButton(QString::fromUtf8(legende), XiButton::Schema::argent, Panel1);
        b->setObjectName(QString::fromLatin1(nom));
        b->setGeometry(place(gauche, 224, 150, 25));
        b->setFont(police(11));
        // the hook as it stands at each click
        connect(b, &QAbstractButton::clicked, this, [hook = &action] {
            if (*hook) (*hook)();
        });
        return b;
    };
    if (donnerjournal) btjournal = bouton("btjournal", "journal de la classe", 318, donnerjournal);
    if (donnerbilan) btbilan = bouton("btbilan", "bilan de la classe", 21, donnerbilan);

    // The teacher's gesture. Where the envelope is not shown its place is the
    // panel's, which hears the press instead.
    Panel1->installEventFilter(this);
    maintien_.setSingleShot(true);
    maintien_.setInterval(dureemaintien);
    connect(&maintien_, &QTimer::timeout, this, [this] {
        if (!appuisur_) return;
        appuisur_ = nullptr;
        maintenu_ = true;
        if (enseignant) enseignant();
    });
}

void TAboutBox::montrerclasse(const Classe& classe) {
    if (classe.fichier.isEmpty() || Labelclasse) return;
    const auto place = [&](int gauche, int haut, int largeur, int hauteur) {
        const Rect r = echelle_.rect({gauche, haut, largeur, hauteur});
        return QRect(r.gauche, r.haut, r.largeur, r.hauteur);
    };
    const auto police = [&](int hauteur) { return arial(std::max(1, echelle_.valeur(hauteur))); };
    // Below the window's own part, which stays where it was.
    const bool liste = !classe.problemes.isEmpty();
    const int bas = 276 + 24 + (liste ? 88 : 0) + 6;
    setFixedSize(place(0, 0, 489, bas).size());
    Panel1->setGeometry(place(0, 0, 489, bas));

    Labelclasse = etiquette(Panel1, "Labelclasse", classe.fichier, place(8, 270, 473, 24), police(10));
    Labelclasse->setAlignment(Qt::AlignLeft | Qt::AlignVCenter);
    Labelclasse->setWordWrap(false);
    Labelclasse->setToolTip(classe.fichier);
    int haut = 296;
    if (liste) {
        Memoclasse = new QPlainTextEdit(Panel1);
        Memoclasse->setObjectName(QStringLiteral("Memoclasse"));
        Memoclasse->setReadOnly(true);
        Memoclasse->setPlainText(classe.problemes.join(QLatin1Char('\n')));
        Memoclasse->setGeometry(place(8, haut, 473, 84));
        Memoclasse->setFont(police(10));
        Memoclasse->setAccessibleName(QStringLiteral("Ce que le fichier de classe n'a pas pu donner"));
    }
}

void TAboutBox::CopyrightClick() {
    // A desktop without a browser is not reported; the window just stays open.
    if (!site_.isEmpty()) ouvriradresse(adressesite());
}

void TAboutBox::Image2Click() {
    if (!courriel_.isEmpty()) ouvriradresse(adressecourriel());
}

bool TAboutBox::eventFilter(QObject* objet, QEvent* event) {
    if (objet == Panel1 && Image2->isHidden()) {
        // The empty place of the envelope, held down: the gesture and nothing else.
        const auto* souris = static_cast<QMouseEvent*>(event);
        switch (event->type()) {
        case QEvent::MouseButtonPress:
        case QEvent::MouseButtonDblClick:
            if (souris->button() != Qt::LeftButton || !Image2->geometry().contains(souris->position().toPoint()))
                return false;
            appuisur_ = Image2;
            maintenu_ = false;
            maintien_.start();
            return true;
        case QEvent::MouseButtonRelease:
            if (souris->button() != Qt::LeftButton || appuisur_ != Image2) return false;
            appuisur_ = nullptr;
            maintien_.stop();
            return true;
        default: return false;
        }
    }
    if (objet != Label2 && objet != Copyright && objet != Image2)
        return QDialog::eventFilter(objet, event);

    // A link opens on a complete left click: pressed and released over the same control.
    switch (event->type()) {
    case QEvent::MouseButtonPress:
    case QEvent::MouseButtonDblClick: {
        auto* souris = static_cast<QMouseEvent*>(event);
        if (souris->button() != Qt::LeftButton)
            return false;
        appuisur_ = objet;
        maintenu_ = false;
        if (objet == Image2) maintien_.start();
        return true;
    }
    case QEvent::MouseButtonRelease: {
        auto* souris = static_cast<QMouseEvent*>(event);
        if (souris->button() != Qt::LeftButton)
            return false;
        maintien_.stop();
        // The gesture's release: the envelope's own click is not wanted too.
        if (std::exchange(maintenu_, false)) return true;
        const bool complet =
            appuisur_ == objet && static_cast<QWidget*>(objet)->rect().contains(souris->position().toPoint());
        appuisur_ = nullptr;
        if (complet) {
            if (objet == Image2)
                Image2Click();
            else
                CopyrightClick();
        }
        return true;
    }
    default:
        return false;
    }
}

void TAboutBox::keyPressEvent(QKeyEvent* event) {
    // No cancel button here: Escape must not close the window.
    if (event->key() == Qt::Key_Escape) {
        event->accept();
        return;
    }
    // The teacher's gesture on the keyboard; the focused "ok" passes it on.
    if (event->key() == Qt::Key_E &&
        (event->modifiers() & ~Qt::KeypadModifier) == (Qt::ControlModifier | Qt::ShiftModifier)) {
        event->accept();
        if (!event->isAutoRepeat() && enseignant) enseignant();
        return;
    }
    QDialog::keyPressEvent(event);
}

void TAboutBox::showEvent(QShowEvent* event) {
    centrersurecran(*this);
    QDialog::showEvent(event);
    XiButton1->setFocus(Qt::OtherFocusReason);
}

}  // namespace colonnix

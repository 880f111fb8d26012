#include "app/tform1_qt.h"

#include <QApplication>
#include <QDir>
#include <QFontMetrics>
#include <QGuiApplication>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMouseEvent>
#include <QScreen>
#include <QScrollArea>
#include <QScrollBar>
#include <QScroller>
#include <QTouchEvent>
#include <QVBoxLayout>
#include <QWindow>

#include <algorithm>
#include <cmath>
#include <memory>
#include <optional>
#include <string>
#include <utility>

#include "app/fabrique_qt.h"
#include "app/touche_qt.h"
#include "app/voixplateforme_qt.h"
#include "base/apparence.h"
#include "base/disposition.h"
#include "base/paroles.h"
#include "screens/taboutbox_qt.h"
#include "screens/tenseignant_qt.h"
#ifdef Q_OS_WASM
#include "app/navigateur_qt.h"
#endif
#include "screens/tform4_qt.h"
#include "widgets/cassagevue_qt.h"
#include "widgets/imagevue_qt.h"
#include "widgets/qcouleur_qt.h"
#include "widgets/xibutton_qt.h"

namespace colonnix {

namespace {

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
      voix_(voixplateforme()),
      exercice_(bureau_, hasard_, voix_.get(), silenceplateforme()) {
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
    // About the time a child's finger or eye rests on a thing before moving on.
    survol_.setSingleShot(true);
    survol_.setInterval(600);
    connect(&survol_, &QTimer::timeout, this, [this] {
        exercice_.survol(survole_);
        rafraichir();
    });
    maintien_.setSingleShot(true);
    maintien_.setInterval(1000);
    connect(&maintien_, &QTimer::timeout, this, [this] {
        maintenu_ = true;
        exercice_.Imagevoixmaintenue();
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

// A page cannot wait in a nested loop: there the windows are window-modal
// without one.
void TForm1::ouvrirapropos() {
    if (!apropos_) {
        apropos_ = new TAboutBox(this, exercice_.echelle());
        apropos_->montrerclasse(classeapropos_);
        apropos_->enseignant = [this] { ouvrirenseignant(); };
    }
#ifdef Q_OS_WASM
    apropos_->open();
#else
    apropos_->exec();
    if (std::exchange(quitterapresapropos_, false)) exercice_.quitterenseignant();
#endif
}

void TForm1::ouvrirenseignant() {
    if (!apropos_) return;
    if (!enseignant_) {
        TEnseignant::Reglages r;
        r.fichier = classeapropos_.fichier;
        r.problemes = classeapropos_.problemes;
        r.classe = classelue_.classe;
#ifdef Q_OS_WASM
        // No folder of the school's to write: the teacher puts the file on its server.
        r.enregistrer = [](const Classe& classe) {
            navigateur::telecharger(QString::fromLatin1(nomfichierclasse),
                                    QByteArray::fromStdString(ecrireclasse(classe)), "text/plain");
            return QStringLiteral(
                       "Le fichier %1 est téléchargé. Mettez-le à côté de index.html sur le serveur de "
                       "l'école : il comptera au prochain démarrage de Colonnix.")
                .arg(QString::fromLatin1(nomfichierclasse));
        };
#else
        r.enregistrer = [this](const Classe& classe) {
            return QString::fromStdString(enregistrerclasse(classe, dossiersclasse_, classelue_.trouvee).message);
        };
#endif
        if (exercice_.quitterreserve())
            r.quitter = [this] {
                if (apropos_) apropos_->accept();
#ifdef Q_OS_WASM
                exercice_.quitterenseignant();
#else
                // Once the about window's loop is over: the main window closed
                // from inside it would leave the program running without a window.
                quitterapresapropos_ = true;
#endif
            };
        enseignant_ = new TEnseignant(std::move(r), apropos_, exercice_.echelle());
    }
    // Read at each opening: the voice may have fallen silent, or come back, since.
    enseignant_->montrerpasdevoix(QString::fromStdString(paroles::pasdevoix(exercice_.parole().silence())));
#ifdef Q_OS_WASM
    enseignant_->open();
#else
    enseignant_->exec();
#endif
}

void TForm1::dossierfichesinjoignable() {
    exercice_.dossierfichesinjoignable();
    rafraichir();
}

void TForm1::ouvrirpresentation() {
    if (!presentation_) presentation_ = new TForm4(this);
    presentation_->montrermethode(exercice_.methode());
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
    // The about window is made again, at the new scale, when next opened.
    if (apropos_ && !apropos_->isVisible()) delete apropos_;
    ++dessin_;
    const QObjectList enfants = children();
    for (QObject* o : enfants)
        if (o->isWidgetType() && !static_cast<QWidget*>(o)->isWindow()) delete o;
    w_ = Widgets{};
    voixvue_ = -1;
    survol_.stop();
    maintien_.stop();
    cassage_ = nullptr;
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
    for (QLabel* c : w_.cellules) c->show();
    --dessin_;
    rafraichir();
}

int TForm1::pixels(int taille) const { return exercice_.echelle().valeur(taille); }

QRect TForm1::qrect(const Rect& r) const { return QRect(r.gauche, r.haut, r.largeur, r.hauteur); }

// The widgets made from the table; what the user does to them goes to the
// exercise, and the window draws its data again.
void TForm1::construire() {
    Rappels rappels;
    rappels.clic = [this](Ctl c) {
        exercice_.clic(c);
        rafraichir();
    };
    rappels.cliccellule = [this](Cel c) {
        exercice_.cliccellule(c);
        rafraichir();
    };
    rappels.texteedite = [this](Ctl c, const QLineEdit* ligne, const QString& texte) {
        exercice_.textemodifie(c, texte.toStdString());
        curseurligne(c, ligne);
        rafraichir();
    };
    // The cursor moved by the user; nothing to draw again, and the text may
    // not yet have reached the exercise.
    rappels.curseurbouge = [this](Ctl c, const QLineEdit* ligne) {
        if (dessin_ == 0) curseurligne(c, ligne);
    };
    w_ = fabriquer(this, exercice_, rappels);
    construirecassage();
    construireseriesenseignant();
    construiregrilleprenoms();
}

// Right above the compensation marks, so below every panel that may lie over
// the board (the first-name panel, the reward).
void TForm1::construirecassage() {
    QWidget* panneau = widgetde(Ctl::Panel1);
    QWidget* dessous = widgetde(Ctl::labelretenuemoinsdm3);
    if (!panneau || !dessous) return;
    cassage_ = new CassageVue(panneau);
    cassage_->setObjectName(QStringLiteral("marquescassage"));
    cassage_->hide();
    const QObjectList& freres = panneau->children();
    QWidget* dessus = nullptr;
    for (auto i = freres.indexOf(dessous) + 1; i < freres.size() && !dessus; ++i)
        if (freres[i] != cassage_ && freres[i]->isWidgetType()) dessus = static_cast<QWidget*>(freres[i]);
    if (dessus)
        cassage_->stackUnder(dessus);
    else
        cassage_->raise();
}

void TForm1::appliquerclasse(const ClasseLue& lue, const DossiersClasse& dossiers) {
    exercice_.appliquerclasse(lue.classe);
    classelue_ = lue;
    dossiersclasse_ = dossiers;
    classeapropos_ = {};
    if (lue.trouvee) {
        classeapropos_.fichier =
            QStringLiteral("Fichier de classe, %1 : %2")
                .arg(QString::fromUtf8(nomemplacement(lue.trouvee->emplacement)), designationclasse(*lue.trouvee));
        for (const std::string& p : lue.problemes) classeapropos_.problemes << QString::fromStdString(p);
    }
    // Made again with what it now has to say.
    if (apropos_ && !apropos_->isVisible()) delete apropos_;
    construireseriesenseignant();
    construiregrilleprenoms();
    rafraichir();
}

// The teacher's series, in the column right of the board under "corriger":
// touch-sized buttons at the program's scale, their names on up to three
// lines, scrolled (by the bar or a finger) when they do not all fit.
void TForm1::construireseriesenseignant() {
    // The buttons go with their column (or went with Panel1 when the window was made again).
    boutonsenseignant_.clear();
    delete findChild<QScrollArea*>(QStringLiteral("Seriesenseignant"));
    const std::vector<SerieEnseignant>& series = exercice_.seriesenseignant();
    QWidget* panneau = widgetde(Ctl::Panel1);
    if (series.empty() || !panneau) return;

    const MiseAEchelle& e = exercice_.echelle();
    const Rect zone = e.rect({526, 264, 80, 130});
    auto* defile = new QScrollArea(panneau);
    defile->setObjectName(QStringLiteral("Seriesenseignant"));
    defile->setGeometry(qrect(zone));
    defile->setFrameShape(QFrame::NoFrame);
    defile->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    defile->setVerticalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    defile->setFocusPolicy(Qt::NoFocus);
    defile->setWidgetResizable(true);
    defile->viewport()->setAutoFillBackground(false);
    defile->setAutoFillBackground(false);
    defile->setAccessibleName(QStringLiteral("Les séries de la maîtresse ou du maître"));
    QScroller::grabGesture(defile->viewport(), QScroller::LeftMouseButtonGesture);

    auto* colonne = new QWidget;
    colonne->setAutoFillBackground(false);
    auto* pile = new QVBoxLayout(colonne);
    pile->setContentsMargins(0, 0, 0, 0);
    pile->setSpacing(pixels(3));
    QFont f(QString::fromUtf8(famillepolice(Police::serif)));
    f.setPixelSize(std::max(1, pixels(11)));
    for (std::size_t i = 0; i < series.size(); ++i) {
        QString nom = QString::fromStdString(series[i].nom);
        auto* b = new XiButton(QString(nom).replace(QLatin1Char('&'), QStringLiteral("&&")), Schema::sable, colonne);
        b->setObjectName(QStringLiteral("btserieenseignant%1").arg(i + 1));
        b->setShortcut(QKeySequence());
        b->mettrearrettab(false);
        b->mettreplusieurslignes(true);
        b->setFont(f);
        // As wide as the column, whatever its caption on one line would need.
        b->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Fixed);
        b->setFixedHeight(pixels(40));
        b->setCursor(Qt::PointingHandCursor);
        b->setToolTip(nom);
        b->setAccessibleName(nom);
        connect(b, &QAbstractButton::clicked, this, [this, i] {
            exercice_.serieenseignantClick(i);
            rafraichir();
        });
        pile->addWidget(b);
        boutonsenseignant_.push_back(b);
    }
    pile->addStretch(1);
    defile->setWidget(colonne);
    // The window's background shows between the buttons.
    colonne->setAutoFillBackground(false);
    defile->show();
}

// The class list's names on Panelprenoms, one button each in the places of
// the layout table's grid, at the program's scale; a list longer than the
// area scrolls (by the bar or a finger). A name too long for its button at
// full size shrinks, then breaks onto two lines.
void TForm1::construiregrilleprenoms() {
    boutonsprenoms_.clear();
    QWidget* panneau = widgetde(Ctl::Panelprenoms);
    if (!panneau) return;
    delete panneau->findChild<QScrollArea*>(QStringLiteral("Grilleprenoms"));
    const std::vector<std::string>& prenoms = exercice_.fiche().prenoms();
    panneau->setAccessibleName(QString::fromUtf8(controle(Ctl::Labelprenoms).legende));
    if (prenoms.empty()) return;

    const MiseAEchelle& e = exercice_.echelle();
    auto* defile = new QScrollArea(panneau);
    defile->setObjectName(QStringLiteral("Grilleprenoms"));
    defile->setGeometry(qrect(e.rect(zoneprenoms)));
    defile->setFrameShape(QFrame::NoFrame);
    defile->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    defile->setVerticalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    defile->setFocusPolicy(Qt::NoFocus);
    defile->viewport()->setAutoFillBackground(false);
    defile->setAutoFillBackground(false);
    QScroller::grabGesture(defile->viewport(), QScroller::LeftMouseButtonGesture);

    auto* grille = new QWidget;
    grille->setAutoFillBackground(false);
    const Rect dernier = placeprenom(colonnesprenoms - 1);
    grille->resize(e.valeur(dernier.gauche + dernier.largeur), e.valeur(hauteurprenoms(prenoms.size())));
    QFont f(QString::fromUtf8(famillepolice(Police::sans)));
    for (std::size_t i = 0; i < prenoms.size(); ++i) {
        const QString nom = QString::fromStdString(prenoms[i]);
        auto* b = new XiButton(QString(nom).replace(QLatin1Char('&'), QStringLiteral("&&")), Schema::sable, grille);
        b->setObjectName(QStringLiteral("btprenom%1").arg(i + 1));
        b->setShortcut(QKeySequence());
        b->mettrearrettab(false);
        b->setGeometry(qrect(e.rect(placeprenom(i))));
        // On one line as large as it fits; failing that, on two lines as
        // large as they fit.
        const QRect place(0, 0, b->width() - pixels(8), b->height() - pixels(4));
        const auto uneligne = [&](int taille) {
            f.setPixelSize(taille);
            return QFontMetrics(f).horizontalAdvance(nom) <= place.width();
        };
        const auto deuxlignes = [&](int taille) {
            f.setPixelSize(taille);
            const QRect r = QFontMetrics(f).boundingRect(place, Qt::AlignCenter | Qt::TextWordWrap, nom);
            return r.width() <= place.width() && r.height() <= place.height();
        };
        const int grande = std::max(1, pixels(taillenomprenom)), petite = std::max(1, pixels(taillenomprenommin));
        int taille = grande;
        while (taille > petite && !uneligne(taille)) --taille;
        const bool coupe = !uneligne(taille);
        if (coupe)
            for (taille = grande; taille > petite && !deuxlignes(taille); --taille) {
            }
        f.setPixelSize(taille);
        b->mettreplusieurslignes(coupe);
        b->setFont(f);
        b->setCursor(Qt::PointingHandCursor);
        b->setAccessibleName(nom);
        b->mettreepaisseurfocus(pixels(3));
        connect(b, &QAbstractButton::clicked, this, [this, i] {
            exercice_.prenomClick(i);
            rafraichir();
        });
        boutonsprenoms_.push_back(b);
    }
    defile->setWidget(grille);
    // The panel's colour shows between the names (setWidget had it filled).
    grille->setAutoFillBackground(false);
    defile->show();
}

QWidget* TForm1::widget(std::string_view nom) const {
    for (const Controle& c : disposition())
        if (nom == c.nom) return widgetde(c.cle);
    for (const PlaceCellule& p : placescellules())
        if (nom == p.nom) return widgetde(p.cel);
    return nullptr;
}

QWidget* TForm1::widgetde(Cel c) const { return w_.cellules[static_cast<std::size_t>(c)]; }

QWidget* TForm1::vuecassage() const { return cassage_; }

QImage TForm1::vignette(int i) const {
    const ImageVue* v = imageparmi(w_.imapr, i);
    return v ? v->image() : QImage();
}

QImage TForm1::marque(int place) const {
    const ImageVue* v = imageparmi(w_.bande, place);
    return v ? v->image() : QImage();
}

void TForm1::mettrevignette(int i, const QImage& image) {
    if (ImageVue* v = imageparmi(w_.imapr, i)) v->mettre(image);
}

void TForm1::mettremarque(int place, const QImage& image) {
    if (ImageVue* v = imageparmi(w_.bande, place)) v->mettre(image);
}

// ---- drawing the exercise's data ----

void TForm1::rafraichir() {
    ++dessin_;
    const Exercice& ex = exercice_;
    dessinertitre(ex);
    dessinerplateau(ex);
    dessinercassage(ex);
    dessinerplacesettextes(ex);
    dessinercurseursaisie(ex);
    dessinermarque(ex);
    dessinerliste(ex);
    dessinervisibles(ex);
    dessinervoix(ex);
    minuteravis(ex);
    donnerfocus(ex);
    --dessin_;
}

void TForm1::dessinertitre(const Exercice& ex) {
    const QString titre = QString::fromStdString(ex.serie().titre());
    if (windowTitle() != titre) setWindowTitle(titre);
}

// Each cell's place, digit and colours.
void TForm1::dessinerplateau(const Exercice& ex) {
    for (std::size_t i = 0; i < w_.cellules.size(); ++i) {
        const Cellule& c = ex.plateau().toutes()[i];
        QLabel* v = w_.cellules[i];
        v->setGeometry(qrect(c.place));
        const QString texte = QString::fromStdString(c.texte);
        if (v->text() != texte) v->setText(texte);
        const QColor fond = qcouleur(coloris::fond(c.etat));
        const QColor police = qcouleur(coloris::chiffre(placescellules()[i].police, c.surfaux));
        const QPalette& pal = v->palette();
        if (pal.color(QPalette::Window) != fond || pal.color(QPalette::WindowText) != police) {
            QPalette nouvelle = pal;
            nouvelle.setColor(QPalette::Window, fond);
            nouvelle.setColor(QPalette::WindowText, police);
            v->setPalette(nouvelle);
        }
    }
}

// Over the board's ground, which holds every mark.
void TForm1::dessinercassage(const Exercice& ex) {
    if (!cassage_) return;
    const DessinCassage d = ex.plateau().dessincassage();
    cassage_->setGeometry(qrect(ex.cel(Cel::fondop).place));
    cassage_->mettre(d);
    if (cassage_->isHidden() != d.vide()) cassage_->setVisible(!d.vide());
}

// The places the exercise moves and the texts it writes.
void TForm1::dessinerplacesettextes(const Exercice& ex) {
    for (const Controle* pc : w_.deslogique) {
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
}

// The pad types at the exercise's cursor.
void TForm1::dessinercurseursaisie(const Exercice& ex) {
    auto* ligne = qobject_cast<QLineEdit*>(widgetde(Ctl::saisieoperation));
    if (!ligne) return;
    const int n = static_cast<int>(ligne->text().size());
    const int curseur = std::clamp(ex.saisie().curseursaisie(), 0, n),
                  ancre = std::clamp(ex.saisie().ancresaisie(), 0, n);
    const auto [c, a] = curseuretancre(*ligne);
    if (c == curseur && a == ancre) return;
    if (curseur == ancre)
        ligne->setCursorPosition(curseur);
    else
        ligne->setSelection(ancre, curseur - ancre);
}

// The colour of the right-or-wrong mark.
void TForm1::dessinermarque(const Exercice& ex) {
    const QColor couleur = qcouleur(coloris::marque(ex.plateau().marquejuste()));
    if (QWidget* marque = widgetde(Ctl::Labeljustefaux);
        marque && marque->palette().color(QPalette::WindowText) != couleur)
        couleurs(marque, std::nullopt, couleur);
}

// The operations already done, written again only when they changed.
void TForm1::dessinerliste(const Exercice& ex) {
    auto* liste = qobject_cast<QListWidget*>(widgetde(Ctl::listeoperations));
    if (!liste || lignesmontrees_ == ex.verification().listeoperations()) return;
    liste->clear();
    for (const std::string& l : ex.verification().listeoperations()) liste->addItem(QString::fromStdString(l));
    lignesmontrees_ = ex.verification().listeoperations();
}

void TForm1::dessinervisibles(const Exercice& ex) {
    for (std::size_t i = 1; i < w_.parctl.size(); ++i)
        if (QWidget* w = w_.parctl[i]) {
            const bool montre = ex.montre(static_cast<Ctl>(i));
            if (w->isHidden() == montre) w->setVisible(montre);
        }
}

// The speaker with its sound waves while the voice is on, crossed out while off.
void TForm1::dessinervoix(const Exercice& ex) {
    auto* image = static_cast<ImageVue*>(widgetde(Ctl::Imagevoix));
    const int active = ex.parole().active() ? 1 : 0;
    if (!image || active == voixvue_) return;
    voixvue_ = active;
    image->mettre(QImage(active ? QStringLiteral(":/pictures/hautparleur.ico")
                                : QStringLiteral(":/pictures/hautparleurmuet.ico")));
}

// Each save that succeeds shows its notice for the whole time again.
void TForm1::minuteravis(const Exercice& ex) {
    if (ex.fiche().avisenregistrement() != avisvu_) {
        avisvu_ = ex.fiche().avisenregistrement();
        if (ex.montre(Ctl::Panelenregistree)) finavis_.start(ex.fiche().dureeavis());
    }
    if (!ex.montre(Ctl::Panelenregistree)) finavis_.stop();
}

// The exercise's focus, or the window's own when its control is hidden.
void TForm1::donnerfocus(const Exercice& ex) {
    QWidget* cible = ex.focus() == Ctl::aucun ? this : widgetde(ex.focus());
    if (!cible || cible->isHidden()) cible = this;
    // The grid keeps the exercise's focus for when it closes; meanwhile the
    // keyboard is on one of its names.
    if (ex.montre(Ctl::Panelprenoms) && ex.fiche().choixprenom() < boutonsprenoms_.size()) {
        cible = boutonsprenoms_[ex.fiche().choixprenom()];
        if (auto* defile = widgetde(Ctl::Panelprenoms)->findChild<QScrollArea*>(QStringLiteral("Grilleprenoms")))
            defile->ensureWidgetVisible(cible, 0, pixels(6));
    }
    if (focusWidget() != cible) cible->setFocus(Qt::OtherFocusReason);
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
    if ((type == QEvent::Enter || type == QEvent::Leave) && objet->isWidgetType()) {
        survoler(static_cast<QWidget*>(objet), type == QEvent::Enter);
        return false;
    }
    if ((!clavier && !souris) || relivraison_ || !objet->isWidgetType()) return false;
    auto* w = static_cast<QWidget*>(objet);
    if (souris && w == widgetde(Ctl::Imagevoix) && static_cast<QMouseEvent*>(evenement)->button() == Qt::LeftButton) {
        // Held down a second, the speaker turns the voice off; that press
        // then makes no click.
        if (type == QEvent::MouseButtonPress) {
            maintenu_ = false;
            maintien_.start();
        } else if (type == QEvent::MouseButtonRelease) {
            maintien_.stop();
            if (std::exchange(maintenu_, false)) return true;
        }
    }
    if (souris) {
        // The middle button pastes the selection on X11: no text may reach the
        // entry lines but through their key filter.
        const auto* me = static_cast<QMouseEvent*>(evenement);
        return me->button() == Qt::MiddleButton && controle(ctlde(w)).genre == Genre::ligne;
    }
    auto* cle = static_cast<QKeyEvent*>(evenement);
    if (w->window() != this) {
        // A box or a secondary window has the key; its release, which may come
        // here once that window closed, must not act here too.
        exercice_.toucheailleurs(traduiretouche(*cle), type == QEvent::KeyPress);
        return false;
    }
    return touche(cle);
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

// The pointer came onto a control of this window, or left it: a moment
// resting there says its name. A finger's touch is a press, said by its click.
void TForm1::survoler(QWidget* w, bool entre) {
    if (w->window() != this) return;
    const Ctl c = ctlde(w);
    if (c == Ctl::aucun) return;
    if (entre) {
        survole_ = c;
        survol_.start();
    } else if (c == survole_) {
        survol_.stop();
    }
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
    for (std::size_t i = 1; i < w_.parctl.size(); ++i)
        if (w_.parctl[i] == w) return static_cast<Ctl>(i);
    return Ctl::aucun;
}

}  // namespace colonnix

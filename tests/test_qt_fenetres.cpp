// The about window and the presentation window: texts, places, links, keys and focus.

#include "fixtures/appli_qt.h"
#include "fixtures/fenetre_qt.h"
#include "screens/taboutbox_qt.h"
#include "screens/tform4_qt.h"
#include "widgets/xibutton_qt.h"

#include <QGuiApplication>
#include <QLabel>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QScreen>
#include <QTemporaryDir>
#include <QTextBlock>
#include <QTextCursor>
#include <QTextDocument>
#include <QTextLayout>
#include <QTimer>

#include <functional>

#include <vector>

using namespace colonnix;

namespace {

// The addresses of a build that sets them.
const QString site = QStringLiteral("https://colonnix.example.org/");
const QString courriel = QStringLiteral("contact@colonnix.example.org");

// Compares the centre of the frame, title bar included, with that of the primary screen. One pixel
// of play per axis absorbs integer halving: on a 1920 px screen, whose centre is 959, a 661 px
// window may start at 629 or 630 and so have its centre at 959 or 960.
void centresurlecran(const QWidget& fenetre) {
    const QRect ecran = QGuiApplication::primaryScreen()->geometry();
    EXPECT_LE(std::abs(fenetre.frameGeometry().center().x() - ecran.center().x()), 1);
    EXPECT_LE(std::abs(fenetre.frameGeometry().center().y() - ecran.center().y()), 1);
}

// The about window with its links recorded instead of handed to the desktop.
class APropos : public ::testing::Test {
protected:
    // ouvriradresse is static, so the recorder serves every TAboutBox a test builds, not just
    // boite. The lambda holds this and reads reponse at each call, so a test can change the answer
    // after SetUp.
    void SetUp() override {
        ancien_ = TAboutBox::ouvriradresse;
        TAboutBox::ouvriradresse = [this](const QUrl& adresse) {
            ouvertes.push_back(adresse.toString());
            return reponse;
        };
    }
    // The recorder points into this fixture, so it must be gone before the fixture is; a later
    // test would otherwise call into a dead object.
    void TearDown() override { TAboutBox::ouvriradresse = ancien_; }

    // Built with the fixture, hence before SetUp swaps the static function. Its clicks are
    // recorded only because the function is looked up at the click, not copied at construction.
    TAboutBox boite{site, courriel};
    std::vector<QString> ouvertes;
    // What the recorder tells the window: true for an address that opened, false for one that did
    // not.
    bool reponse = true;

private:
    std::function<bool(const QUrl&)> ancien_;
};

TEST_F(APropos, TextsPlacesAndLook) {
    EXPECT_EQ(boite.size(), QSize(489, 276));
    // Equal minimum and maximum sizes are what keep the window from being resized.
    EXPECT_EQ(boite.minimumSize(), boite.maximumSize());
    EXPECT_TRUE(boite.windowFlags() & Qt::FramelessWindowHint);
    EXPECT_TRUE(boite.isModal());
    EXPECT_EQ(boite.Panel1->geometry(), QRect(0, 0, 489, 276));

    struct Texte {
        QLabel* etiquette;
        QString texte;
        QRect place;
        int hauteur;
        bool gras;
    };
    const Texte textes[] = {
        {boite.ProductName, QStringLiteral("COLONNIX"), {2, 2, 485, 31}, 16, true},
        {boite.Version, QStringLiteral("version 4   2011"), {2, 33, 485, 32}, 11, false},
        {boite.Label2, site, {2, 90, 485, 25}, 11, false},
        {boite.Copyright, QString(), {2, 115, 485, 25}, 11, false},
    };
    for (const Texte& t : textes) {
        SCOPED_TRACE(t.etiquette->objectName().toStdString());
        EXPECT_EQ(t.etiquette->text(), t.texte);
        EXPECT_EQ(t.etiquette->geometry(), t.place);
        // family() gives back the name asked for, not the font the system found, so this holds
        // even on a machine without that font.
        EXPECT_EQ(t.etiquette->font().family(), QStringLiteral("Liberation Sans"));
        EXPECT_EQ(t.etiquette->font().pixelSize(), t.hauteur);
        EXPECT_EQ(t.etiquette->font().bold(), t.gras);
        EXPECT_EQ(t.etiquette->alignment(), Qt::AlignCenter);
        EXPECT_EQ(t.etiquette->palette().color(QPalette::WindowText), QColor(64, 0, 64));
    }
    // The casts give the braced list a single element type, which the loop needs to deduce it.
    for (QWidget* lien : {static_cast<QWidget*>(boite.Label2), static_cast<QWidget*>(boite.Copyright),
                          static_cast<QWidget*>(boite.Image2)})
        EXPECT_EQ(lien->cursor().shape(), Qt::PointingHandCursor) << lien->objectName().toStdString();
    EXPECT_EQ(boite.Image2->geometry(), QRect(224, 168, 41, 25));
    EXPECT_TRUE(boite.Image2->hasScaledContents());

    EXPECT_EQ(boite.XiButton1->text(), QStringLiteral("ok"));
    EXPECT_EQ(boite.XiButton1->schema(), XiButton::Schema::argent);
    EXPECT_EQ(boite.XiButton1->geometry(), QRect(208, 224, 75, 25));
    EXPECT_EQ(boite.XiButton1->font().pixelSize(), 11);

    // Drawn on the panel colour, labels letting it through.
    const QImage im = boite.grab().toImage();
    // y = 150 lies below the strip, which ends at 140, so this is bare panel. The next point, y =
    // 100, is inside Label2 but left of its centred text: the same colour there shows that the
    // label paints no background.
    EXPECT_EQ(QColor(im.pixel(20, 150)), QColor(123, 172, 183));
    EXPECT_EQ(QColor(im.pixel(20, 100)), QColor(123, 172, 183));
}

TEST_F(APropos, LinksOpenOnACompleteLeftClickOnly) {
    const QString mail = QStringLiteral("mailto:") + courriel + QStringLiteral("?subject=Colonnix&body=");
    struct Cas {
        const char* quoi;
        QWidget* cible;
        Qt::MouseButton bouton;
        QPoint relache;  // where the button is let go, in the target's coordinates
        std::vector<QString> attendu;
    };
    // Inside every target of the table, the smallest being the envelope at 41 x 25.
    const QPoint dedans(10, 10);
    // Below every target that uses it, as those are 25 px high. From the envelope it falls at
    // (234, 228) on the panel, over the ok button, which must not react either.
    const QPoint dehors(10, 60);
    const Cas cas[] = {
        {"address clicked", boite.Label2, Qt::LeftButton, dedans, {site}},
        {"address left away from it", boite.Label2, Qt::LeftButton, dehors, {}},
        {"address, right button", boite.Label2, Qt::RightButton, dedans, {}},
        {"strip below the address", boite.Copyright, Qt::LeftButton, dedans, {site}},
        {"strip left away from it", boite.Copyright, Qt::LeftButton, QPoint(-3, 10), {}},
        {"envelope", boite.Image2, Qt::LeftButton, dedans, {mail}},
        {"envelope left away from it", boite.Image2, Qt::LeftButton, dehors, {}},
        {"version line", boite.Version, Qt::LeftButton, dedans, {}},
    };
    for (const Cas& c : cas) {
        SCOPED_TRACE(c.quoi);
        ouvertes.clear();
        // The press is always inside; only the place of the release varies. Both events go to the
        // same widget, as Qt does for a real drag: the widget pressed keeps the mouse until the
        // button is let go, and gets coordinates outside itself.
        QTest::mousePress(c.cible, c.bouton, {}, dedans);
        QTest::mouseRelease(c.cible, c.bouton, {}, c.relache);
        EXPECT_EQ(ouvertes, c.attendu);
    }

    // A release on the address after a press elsewhere is no click either.
    ouvertes.clear();
    QTest::mousePress(boite.Copyright, Qt::LeftButton, {}, dedans);
    QTest::mouseRelease(boite.Copyright, Qt::LeftButton, {}, dehors);
    // Label2 gets a release without a press of its own. It has to remember whether it was pressed;
    // being under the release is not enough.
    QTest::mouseRelease(boite.Label2, Qt::LeftButton, {}, dedans);
    EXPECT_TRUE(ouvertes.empty());
}

// A build without addresses (the default) shows neither line nor envelope,
// and a click where they would be opens nothing; one address alone shows alone.
TEST_F(APropos, AnAddressLeftEmptyIsNeitherShownNorOpened) {
    struct Cas {
        const char* quoi;
        QString site, courriel;
    };
    const QString mail = QStringLiteral("mailto:") + courriel + QStringLiteral("?subject=Colonnix&body=");
    // The blank case has spaces only and must behave as none does: an address counts once trimmed.
    for (const Cas& c : {Cas{"none", {}, {}}, Cas{"web only", site, {}}, Cas{"mail only", {}, courriel},
                         Cas{"blank", QStringLiteral("  "), QStringLiteral(" ")}}) {
        SCOPED_TRACE(c.quoi);
        TAboutBox b(c.site, c.courriel);
        b.open();
        ASSERT_TRUE(essai::montreractive(&b));
        const bool web = !c.site.trimmed().isEmpty(), envoi = !c.courriel.trimmed().isEmpty();
        EXPECT_EQ(b.Label2->isVisible(), web);
        EXPECT_EQ(b.Copyright->isVisible(), web);
        EXPECT_EQ(b.Image2->isVisible(), envoi);
        // Clicked where they lie, or through their handlers: only what is shown opens.
        ouvertes.clear();
        for (QWidget* lien : {static_cast<QWidget*>(b.Label2), static_cast<QWidget*>(b.Copyright),
                              static_cast<QWidget*>(b.Image2)}) {
            // In the panel's coordinates, as geometry() is relative to the parent; hence the
            // mapFrom below when a child takes the click.
            const QPoint milieu = lien->geometry().center();
            // childAt passes over hidden widgets, so for a link not shown it gives null and the
            // click goes to the panel itself, as a real one would.
            QWidget* dessous = b.Panel1->childAt(milieu);
            QTest::mouseClick(dessous ? dessous : b.Panel1, Qt::LeftButton, {},
                              dessous ? dessous->mapFrom(b.Panel1, milieu) : milieu);
        }
        // Called directly, the handlers are reached even when their widgets are hidden, so each
        // has to check for an empty address itself.
        b.CopyrightClick();
        b.Image2Click();
        std::vector<QString> attendu;
        if (web) attendu.insert(attendu.end(), 2, site);
        if (envoi) attendu.push_back(mail);
        if (web) attendu.push_back(site);
        if (envoi) attendu.push_back(mail);
        EXPECT_EQ(ouvertes, attendu);
        // What is shown still lies where it did.
        EXPECT_EQ(b.XiButton1->geometry(), QRect(208, 224, 75, 25));
        b.accept();
    }
    // The program's own about window follows the build's settings.
    TAboutBox programme;
    // isHidden rather than isVisible: this window is never shown, and the children of an unshown
    // window all report isVisible as false.
    EXPECT_EQ(programme.Label2->isHidden(), QString::fromUtf8(COLONNIX_SITE).trimmed().isEmpty());
    EXPECT_EQ(programme.Image2->isHidden(), QString::fromUtf8(COLONNIX_COURRIEL).trimmed().isEmpty());
}

TEST_F(APropos, OkHoldsTheFocusEscapeDoesNothingOkCloses) {
    reponse = false;  // a desktop without a browser: nothing said, the window stays
    boite.open();
    ASSERT_TRUE(essai::montreractive(&boite));
    centresurlecran(boite);
    EXPECT_TRUE(boite.XiButton1->hasFocus());

    QTest::mouseClick(boite.Label2, Qt::LeftButton);
    EXPECT_EQ(ouvertes.size(), 1u);
    EXPECT_TRUE(boite.isVisible());
    EXPECT_TRUE(boite.XiButton1->hasFocus());

    // Sent to the button, then to the window itself, since a key the button ignores climbs to its
    // parent. A plain QDialog would close on Escape.
    QTest::keyClick(boite.XiButton1, Qt::Key_Escape);
    QTest::keyClick(&boite, Qt::Key_Escape);
    EXPECT_TRUE(boite.isVisible());

    QTest::keyClick(boite.XiButton1, Qt::Key_Space);
    EXPECT_FALSE(boite.isVisible());
    EXPECT_EQ(boite.result(), QDialog::Accepted);

    // Shown again: ok takes the focus back, Enter closes as a click does.
    boite.setResult(QDialog::Rejected);
    boite.open();
    ASSERT_TRUE(essai::montreractive(&boite));
    EXPECT_TRUE(boite.XiButton1->hasFocus());
    QTest::keyClick(boite.XiButton1, Qt::Key_Return);
    EXPECT_FALSE(boite.isVisible());
    EXPECT_EQ(boite.result(), QDialog::Accepted);

    // From Rejected, the Accepted checked below can only come from this click. No wait for
    // activation this time: QTest hands mouse events straight to the widget, whereas the focus
    // checks above need an active window.
    boite.setResult(QDialog::Rejected);
    boite.open();
    QTest::mouseClick(boite.XiButton1, Qt::LeftButton);
    EXPECT_FALSE(boite.isVisible());
    EXPECT_EQ(boite.result(), QDialog::Accepted);
}

TEST(Presentation, HelpTextExactly) {
    // One entry per line of the memo, 27 in all, blank ones included. Two entries run over two
    // source lines as adjacent literals, so a comma lost between entries would merge two lines
    // without a compile error.
    const QStringList attendu{
        QString::fromUtf8(COLONNIX_AUTEUR),
        "",
        "Sept types d'opérations posées générées par le logiciel.",
        "L'utilisateur peut aussi entrer ses propres opérations, y compris des soustractions à retenue, avec ou "
        "sans le ",
        "signe =.",
        "",
        "Les cases des retenues s'affichent automatiquement pour les additions.",
        "Pour les soustractions, il faut cliquer sur le chiffre pour afficher la retenue.",
        "",
        "En cas de mauvaise réponse, l'opération peut être corrigée.",
        "",
        "Les séries générées par le logiciel ne présentent pas de doublons.",
        "",
        "Le bouton vertical situé à droite permet d'annuler une série choisie.",
        "",
        "Le travail de l'utilisateur peut être imprimé et enregistré sous forme d'image dans le dossier "
        "'RESULTATS'.",
        "La combinaison de touches 'alt + F9' permet d'accéder rapidement à ce dossier.",
        "",
        "",
        "",
        " ",
        " ",
        " ",
        " ",
        " ",
        " ",
        " ",
    };
    TForm4 f;
    // split keeps empty parts, so blank lines count and the indexes match those of attendu.
    const QStringList lignes = f.Memo1->toPlainText().split(QLatin1Char('\n'));
    // ASSERT, not EXPECT: the loop below indexes both lists by the same i.
    ASSERT_EQ(lignes.size(), attendu.size());
    for (qsizetype i = 0; i < lignes.size(); ++i)
        EXPECT_EQ(lignes[i].toStdString(), attendu[i].toStdString()) << "line " << i + 1;
}

// The help says how the class borrows when it does by decomposition, and
// its line on the borrow marks follows; the text still fits the window, each
// line of it on one line. By compensation it is the text above.
TEST(Presentation, TheHelpTellsDecompositionAndStillFits) {
    const QStringList compensation = TForm4::lignesaide(Methode::compensation);
    EXPECT_EQ(compensation, TForm4::lignesaide());
    QStringList attendu = compensation;
    // Index 7 is the line on showing the borrow. It is reworded first, then the insertion at 7
    // pushes it to 8; dropping one of the trailing " " lines keeps the total at 27.
    attendu[7] = "Pour les soustractions, il faut cliquer sur le chiffre du haut qui prête une dizaine pour le barrer.";
    attendu.insert(7, "Soustractions : retenues par cassage.");
    attendu.removeLast();
    EXPECT_EQ(TForm4::lignesaide(Methode::cassage), attendu);

    TForm4 f;
    f.open();
    ASSERT_TRUE(essai::montreractive(&f));
    // There and back on one open window, so that each text also has to replace the other.
    for (const Methode m : {Methode::cassage, Methode::compensation, Methode::cassage}) {
        SCOPED_TRACE(m == Methode::cassage ? "cassage" : "compensation");
        f.montrermethode(m);
        const QStringList lignes = TForm4::lignesaide(m);
        EXPECT_EQ(f.Memo1->toPlainText(), lignes.join('\n'));
        QApplication::processEvents();
        // Down to the last line that says something, within the text's box.
        const QTextDocument* d = f.Memo1->document();
        // Each help line is one block, so its index in the list is its block number: 16 by
        // compensation, 17 by decomposition because of the inserted line. A line not found leads
        // to the validity check below.
        const QTextBlock derniere = d->findBlockByNumber(static_cast<int>(
            lignes.indexOf("La combinaison de touches 'alt + F9' permet d'accéder rapidement à ce dossier.")));
        ASSERT_TRUE(derniere.isValid());
        QTextCursor c(derniere);
        c.movePosition(QTextCursor::EndOfBlock);
        // cursorRect is in viewport coordinates, so a bottom beyond its height means text cut off,
        // with no scroll bar to reach it. The blank lines after this one may overflow.
        EXPECT_LE(f.Memo1->cursorRect(c).bottom(), f.Memo1->viewport()->height());
        for (const char* ligne : {"Soustractions : retenues par cassage.", "Pour les soustractions, il faut cliquer"})
            for (QTextBlock b = d->begin(); b.isValid(); b = b.next())
                if (b.text().startsWith(ligne)) {
                    // More than one line means the block was wrapped. The first prefix matches
                    // nothing by compensation, which is no failure; the second matches both
                    // wordings of the borrow line.
                    EXPECT_EQ(b.layout()->lineCount(), 1) << ligne;
                }
    }
}

// The window made at the first opening follows the class's method at each
// opening after.
TEST(Presentation, OpenedFromTheMainWindowItTellsTheClasssMethod) {
    // Declared before the window so that it is destroyed after it: the folder outlives its user.
    QTemporaryDir dossier;
    essai::FenetreQt fenetre;
    fenetre.ouvrir(dossier.path());
    // The first turn makes the window; the two others reuse it and fail if its text is set only
    // when it is made.
    for (const Methode m : {Methode::compensation, Methode::cassage, Methode::compensation}) {
        SCOPED_TRACE(m == Methode::cassage ? "cassage" : "compensation");
        ClasseLue lue;
        lue.classe.methode = m;
        fenetre.f->appliquerclasse(lue);
        QString texte;
        // Queued before the click because cliquer returns only once the modal window is closed;
        // the timer fires in that window's own event loop. If another window is on top, texte
        // stays empty and the comparison fails.
        QTimer::singleShot(0, [&] {
            if (auto* p = qobject_cast<TForm4*>(QApplication::activeModalWidget())) {
                texte = p->Memo1->toPlainText();
                p->reject();
            }
        });
        fenetre.cliquer("XiButton3");
        EXPECT_EQ(texte, TForm4::lignesaide(m).join('\n'));
    }
}

TEST(Presentation, WindowAndTextLook) {
    TForm4 f;
    EXPECT_EQ(f.size(), QSize(661, 440));
    EXPECT_EQ(f.minimumSize(), f.maximumSize());
    // windowType() isolates the type. Testing windowFlags() & Qt::Tool would not do, since Tool
    // shares bits with the other window types.
    EXPECT_EQ(f.windowType(), Qt::Tool);
    EXPECT_TRUE(f.windowFlags() & Qt::WindowCloseButtonHint);
    EXPECT_TRUE(f.windowTitle().isEmpty());
    EXPECT_TRUE(f.isModal());
    EXPECT_EQ(f.Panel1->geometry(), QRect(0, 0, 661, 33));
    EXPECT_EQ(f.Button1->geometry(), QRect(585, 2, 75, 30));
    EXPECT_EQ(f.Button1->text(), QStringLiteral("fermer"));
    // Starts where the panel ends, at 33, and reaches 441, one pixel past the window's 440.
    EXPECT_EQ(f.Memo1->geometry(), QRect(0, 33, 661, 408));
    EXPECT_TRUE(f.Memo1->isReadOnly());
    EXPECT_EQ(f.Memo1->font().family(), QStringLiteral("Liberation Sans"));
    EXPECT_EQ(f.Memo1->font().pixelSize(), 13);
    EXPECT_EQ(f.Memo1->lineWrapMode(), QPlainTextEdit::WidgetWidth);
    EXPECT_EQ(f.Memo1->verticalScrollBarPolicy(), Qt::ScrollBarAlwaysOff);
    EXPECT_EQ(f.Memo1->horizontalScrollBarPolicy(), Qt::ScrollBarAlwaysOff);
}

TEST(Presentation, FocusStaysOnFermer) {
    TForm4 f;
    f.open();
    ASSERT_TRUE(essai::montreractive(&f));
    centresurlecran(f);
    EXPECT_TRUE(f.Button1->hasFocus());

    // The viewport, not the memo, receives the mouse in a scroll area.
    QTest::mouseClick(f.Memo1->viewport(), Qt::LeftButton, {}, QPoint(40, 20));
    EXPECT_TRUE(f.Button1->hasFocus());
    // setFocus works whatever the focus policy, so a policy that refuses clicks and Tab would not
    // be enough here: the focus has to be handed back to the button.
    f.Memo1->setFocus(Qt::MouseFocusReason);
    EXPECT_TRUE(f.Button1->hasFocus());
    EXPECT_FALSE(f.Memo1->hasFocus());
    QTest::keyClick(f.Button1, Qt::Key_Tab);
    EXPECT_TRUE(f.Button1->hasFocus());
    EXPECT_TRUE(f.isVisible());
}

TEST(Presentation, EscapeEnterAndFermerClose) {
    TForm4 f;
    struct Cas {
        const char* quoi;
        std::function<void()> geste;
    };
    const Cas cas[] = {
        {"Escape on fermer", [&] { QTest::keyClick(f.Button1, Qt::Key_Escape); }},
        {"Escape on the window", [&] { QTest::keyClick(&f, Qt::Key_Escape); }},
        {"Enter on fermer", [&] { QTest::keyClick(f.Button1, Qt::Key_Return); }},
        {"click on fermer", [&] { QTest::mouseClick(f.Button1, Qt::LeftButton); }},
    };
    for (const Cas& c : cas) {
        SCOPED_TRACE(c.quoi);
        f.setResult(QDialog::Accepted);
        f.open();
        ASSERT_TRUE(essai::montreractive(&f));
        c.geste();
        EXPECT_FALSE(f.isVisible());
        // Every way out gives Rejected, fermer included, so the result does not tell how the
        // window was closed.
        EXPECT_EQ(f.result(), QDialog::Rejected);
    }
}

// The about window opened by "à propos" takes the main window's scale, the
// teacher's buttons with it; at design size it is the window of the table above.
TEST(AProposALEchelle, AtTheMainWindowsScaleAndUnchangedAtDesignSize) {
    // Both hooks are static. They are replaced before any window is built, so that the scaled
    // windows and the one without a scale are made under the same conditions, which the pixel
    // comparison relies on.
    const auto journal = TAboutBox::donnerjournal, bilan = TAboutBox::donnerbilan;
    TAboutBox::donnerjournal = [] {};
    TAboutBox::donnerbilan = [] {};
    struct Place {
        // A function rather than a pointer to the widget, as the table is written before any
        // window exists. Lambdas without captures convert to it.
        QWidget* (*w)(const TAboutBox&);
        QRect design;
        int police;  // 0: no font of its own
    };
    const Place places[] = {
        {[](const TAboutBox& a) { return a.Panel1; }, {0, 0, 489, 276}, 0},
        {[](const TAboutBox& a) -> QWidget* { return a.ProductName; }, {2, 2, 485, 31}, 16},
        {[](const TAboutBox& a) -> QWidget* { return a.Version; }, {2, 33, 485, 32}, 11},
        {[](const TAboutBox& a) -> QWidget* { return a.Label2; }, {2, 90, 485, 25}, 11},
        {[](const TAboutBox& a) -> QWidget* { return a.Copyright; }, {2, 115, 485, 25}, 11},
        {[](const TAboutBox& a) -> QWidget* { return a.Image2; }, {224, 168, 41, 25}, 0},
        {[](const TAboutBox& a) -> QWidget* { return a.XiButton1; }, {208, 224, 75, 25}, 11},
        {[](const TAboutBox& a) -> QWidget* { return a.btbilan; }, {21, 224, 150, 25}, 11},
        {[](const TAboutBox& a) -> QWidget* { return a.btjournal; }, {318, 224, 150, 25}, 11},
    };
    QImage dessinee;
    // The design size, 632 x 490, must stay last: dessinee is overwritten at each turn and the
    // comparison after the loop takes what the last one left.
    for (const QSize ecran : {QSize(1920, 1080), QSize(3840, 2160), QSize(632, 490)}) {
        SCOPED_TRACE(ecran.width());
        QTemporaryDir dossier;
        essai::FenetreQt fenetre;
        fenetre.ouvrir(dossier.path(), ecran);
        const MiseAEchelle echelle = fenetre.ex().echelle();
        // Shows that the checks in the timer ran. Without it, a click that opened nothing would
        // skip them all and pass.
        bool vue = false;
        QTimer::singleShot(0, [&] {
            auto* a = qobject_cast<TAboutBox*>(QApplication::activeModalWidget());
            if (!a) return;
            vue = true;
            const Rect taille = echelle.rect({0, 0, 489, 276});
            EXPECT_EQ(a->size(), QSize(taille.largeur, taille.hauteur));
            for (const Place& p : places) {
                QWidget* w = p.w(*a);
                const std::string nom = w->objectName().toStdString();
                // The expected place comes from the main window's own scale applied to the design
                // rectangle, so rounding follows the same rule on both sides.
                const Rect r = echelle.rect({p.design.x(), p.design.y(), p.design.width(), p.design.height()});
                EXPECT_EQ(w->geometry(), QRect(r.gauche, r.haut, r.largeur, r.hauteur)) << nom;
                if (p.police) {
                    EXPECT_EQ(w->font().pixelSize(), echelle.valeur(p.police)) << nom;
                }
            }
            // Taken before accept, while the window is still up.
            dessinee = a->grab().toImage();
            a->accept();
        });
        fenetre.cliquer("XiButton1");
        EXPECT_TRUE(vue);
    }
    // At design size pixel for pixel the window built without a scale.
    TAboutBox design;
    EXPECT_EQ(design.size(), QSize(489, 276));
    const QImage attendue = design.grab().toImage();
    EXPECT_EQ(dessinee, attendue);
    // Keep to EXPECT in this test: a failed ASSERT would return before this point and leave the
    // empty functions in place for the tests that follow.
    TAboutBox::donnerjournal = journal;
    TAboutBox::donnerbilan = bilan;
}

}  // namespace

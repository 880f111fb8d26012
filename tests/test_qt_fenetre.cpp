// The main window as drawn on Qt's offscreen platform: what shows at start,
// places after scaling, colours read back from grabs, real keys and clicks
// reaching the exercise, the thumbnail of a checked board, the saved sheet.

#include "base/disposition.h"
#include "fixtures/bureaufactice.h"
#include "fixtures/fenetre_qt.h"
#include "widgets/boitemessage_qt.h"
#include "widgets/qcouleur_qt.h"

#include <QClipboard>
#include <QDir>
#include <QFile>
#include <QGuiApplication>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QTemporaryDir>

#include <memory>
#include <set>
#include <string>

using namespace colonnix;

namespace {

class Fenetre : public ::testing::Test, protected essai::FenetreQt {
protected:
    void ouvrir(QSize ecran = {1366, 768}, int dpi = 96) {
        ASSERT_TRUE(dossier.isValid());
        FenetreQt::ouvrir(dossier.path(), ecran, dpi);
    }
    void TearDown() override { f.reset(); }  // before its folder goes
    // Delete as the X server reports it: the key with the DEL character.
    void suppr() { touchenative(Qt::Key_Delete, Qt::NoModifier, 119, QString(QChar(127))); }
    // A key as a real keyboard reports it, with its physical scan code.
    void touchenative(int k, Qt::KeyboardModifiers m, quint32 scancode, const QString& texte) {
        QKeyEvent appui(QEvent::KeyPress, k, m, scancode, 0, 0, texte);
        QApplication::sendEvent(focalise(), &appui);
        QKeyEvent relache(QEvent::KeyRelease, k, m, scancode, 0, 0, texte);
        QApplication::sendEvent(focalise(), &relache);
    }
    // The colour drawn at a point of a widget, in the exercise panel's own drawing.
    QRgb pixel(const QWidget* c, QPoint dans) {
        const QImage image = w("Panel1")->grab().toImage();
        return image.pixel(c->mapTo(w("Panel1"), dans)) & 0xffffff;
    }
    void commencerserie(const char* bouton = "Button2") {
        QTest::mouseClick(w(bouton), Qt::LeftButton);
        ASSERT_EQ(ex().etat().depop, 1);
    }
    // Types the expected result from its units up (an addition without carry).
    void taperresultat() {
        const std::string r = std::to_string(ex().etat().resultatattendu);
        for (auto it = r.rbegin(); it != r.rend(); ++it)
            touche(static_cast<Qt::Key>(Qt::Key_0 + (*it - '0')));
    }

    QTemporaryDir dossier;
    // An information box is read and closed with its OK button, as the child would.
    essai::Boites boites;
};

QRgb rgbde(Couleur c) { return qcouleur(c).rgb() & 0xffffff; }

}  // namespace

TEST_F(Fenetre, StartScreenShowsOnlyTheStartControls) {
    ouvrir();
    const std::set<std::string> montres{
        "Image12", "Panel1", "Image1", "Shape3", "Shape2", "Image2", "Image3", "Image4", "Image5", "Image6",
        "Image7", "Image8", "Image9", "Image10", "Image11", "Label2", "Label3", "Image13", "Shape1", "Image28",
        "Imageclavier",
        "listeoperations", "Panel2", "Button2", "Button4", "Button3", "Button5", "Button8", "Button7",
        "opsoustracretenue", "operationsperso", "Button6", "XiButton1", "XiButton2", "XiButton3", "XiButton4"};
    for (const Controle& p : disposition()) {
        if (p.genre == Genre::plateau) continue;
        EXPECT_EQ(w(p.nom)->isVisible(), montres.count(p.nom) == 1) << p.nom;
    }
    // The empty board: every cell and the rule line, without marks.
    for (int i = 0; i < nombrecellules; ++i) {
        const auto* c = qobject_cast<const QLabel*>(f->widgetde(static_cast<Cel>(i)));
        EXPECT_TRUE(c->isVisible()) << nomcellule(static_cast<Cel>(i));
        EXPECT_TRUE(c->text().isEmpty());
    }
    EXPECT_TRUE(w("Shape1")->isVisible());
    for (const char* cache : {"Labeljustefaux", "Shapejustefaux", "labelretenuemoinsu2", "labelretenuemoinsdm3"})
        EXPECT_FALSE(w(cache)->isVisible()) << cache;
    EXPECT_TRUE(qobject_cast<QLabel*>(w("Label2"))->text().isEmpty());
    EXPECT_EQ(qobject_cast<QListWidget*>(w("listeoperations"))->count(), 0);
    EXPECT_EQ(qobject_cast<QLabel*>(w("Label3"))->text(), "Colonnix");
    // The red cancel bar holds the focus, the exercise has had its first activation.
    EXPECT_EQ(QApplication::focusWidget(), w("Button6"));
    EXPECT_EQ(ex().etat().gogo, 1);
    EXPECT_EQ(f->windowTitle(), "Colonnix 4- - opérations posées");
    EXPECT_EQ(w("Image13")->toolTip(), "Voir la fiche d'opérations");
    EXPECT_EQ(w("Button6")->toolTip(), "annuler la série");
    EXPECT_EQ(w("Button5")->toolTip(), "additions +");
    EXPECT_EQ(w("Button7")->toolTip(), "soustractions -");
    EXPECT_EQ(w("operationsperso")->toolTip(), "additions et soustractions");
    EXPECT_EQ(w("XiButton4")->toolTip(), "minimiser la fenêtre");
    EXPECT_EQ(w("Button2")->cursor().shape(), Qt::PointingHandCursor);
}

TEST_F(Fenetre, PlacesAndFontsAreScaledToTheScreen) {
    struct Cas {
        QSize ecran;
        QRect panneau;
    };
    // Narrower than 632 x 490 (5:4, portrait), the width sets the scale and
    // the panel is centred top to bottom as well.
    for (const Cas& c : {Cas{{1366, 768}, {187, 0, 991, 768}}, Cas{{1024, 768}, {16, 0, 991, 768}},
                         Cas{{1920, 1080}, {263, 0, 1393, 1080}}, Cas{{1280, 1024}, {0, 16, 1280, 992}},
                         Cas{{768, 1024}, {0, 214, 768, 595}}}) {
        ouvrir(c.ecran);
        EXPECT_EQ(f->geometry(), QRect(QPoint(0, 0), c.ecran));
        EXPECT_EQ(w("Panel1")->geometry(), c.panneau) << c.ecran.width();
        EXPECT_EQ(w("Image12")->geometry(), f->rect());
        EXPECT_EQ(w("Image1")->geometry(), QRect(QPoint(0, 0), c.panneau.size()));
        if (c.ecran.height() != 768) {
            f.reset();
            continue;
        }
        // f = 768 / 490, edges scaled and rounded
        EXPECT_EQ(w("XiButton2")->geometry(), QRect(813, 658, 79, 32));
        EXPECT_EQ(w("Button6")->geometry(), QRect(627, 2, 14, 123));  // relative to Panel2
        EXPECT_EQ(w("verif")->geometry(), QRect(831, 326, 103, 39));
        EXPECT_EQ(f->widgetde(Cel::fondop)->geometry(), QRect(552, 227, 266, 333));
        EXPECT_EQ(w("Label3")->font().pixelSize(), 33);
        EXPECT_EQ(w("Label3")->font().family(), "Liberation Serif");
        EXPECT_TRUE(w("Label3")->font().bold() && w("Label3")->font().italic());
        EXPECT_EQ(f->widgetde(Cel::ut)->font().pixelSize(), 42);
        auto* liste = qobject_cast<QListWidget*>(w("listeoperations"));
        liste->addItem("x");
        EXPECT_EQ(liste->visualItemRect(liste->item(0)).height(), 28);  // 18 design pixels a line
        f.reset();
    }
}

// Every control the window places, with its place relative to its parent.
std::vector<std::pair<QString, QWidget*>> placesdelafenetre(const TForm1& f) {
    std::vector<std::pair<QString, QWidget*>> r;
    for (QWidget* c : f.findChildren<QWidget*>())
        if (!c->objectName().isEmpty() && f.widget(c->objectName().toStdString()) == c)
            r.emplace_back(c->objectName(), c);
    return r;
}

// Screens at least as wide in proportion as 632 x 490 keep every place they
// had when the height alone set the scale: each edge times height / 490.
TEST_F(Fenetre, ScreensAtLeastAsWideAsTheDesignKeepTheirPlaces) {
    BureauFactice bureau;
    HasardScripte hasard;
    const Exercice design(bureau, hasard);  // the board at design size
    for (QSize ecran : {QSize(1366, 768), QSize(1920, 1080)}) {
        SCOPED_TRACE(ecran.width());
        ouvrir(ecran);
        const int h = ecran.height();
        auto bord = [h](int v) { return (2 * v * h + 490) / 980; };
        auto place = [&](const Rect& d) {
            return QRect(bord(d.gauche), bord(d.haut), bord(d.gauche + d.largeur) - bord(d.gauche),
                         bord(d.haut + d.hauteur) - bord(d.haut));
        };
        int vus = 0;
        for (const Controle& p : disposition()) {
            QWidget* c = f->widget(p.nom);
            if (p.genre == Genre::plateau || p.remplit || p.place.largeur == 0 || p.parent == Ctl::aucun) continue;
            // a caption set at its left may grow its box to the text
            if (p.genre == Genre::etiquette && *p.legende) continue;
            EXPECT_EQ(c->geometry(), place(p.place)) << p.nom;
            ++vus;
        }
        EXPECT_GT(vus, 50);
        for (int i = 0; i < nombrecellules; ++i) {
            const Cel cel = static_cast<Cel>(i);
            EXPECT_EQ(f->widgetde(cel)->geometry(), place(design.cel(cel).place)) << nomcellule(cel);
        }
        const QRect panneau = w("Panel1")->geometry();
        EXPECT_EQ(panneau, QRect((ecran.width() - bord(632)) / 2, 0, bord(632), h));
        QTest::mouseClick(w("Image13"), Qt::LeftButton);
        EXPECT_EQ(w("Panelimpression")->geometry(), QRect((ecran.width() - (bord(442) - bord(65))) / 2, 0,
                                                          bord(442) - bord(65), bord(473)));
        f.reset();
    }
}

// On 5:4 and portrait screens nothing falls off: every control, hidden ones
// included, the sheet and the panels lie within the screen, and the exercise
// panel is centred both ways.
TEST_F(Fenetre, NarrowScreensShowEveryControl) {
    for (QSize ecran : {QSize(768, 1024), QSize(1280, 1024)}) {
        SCOPED_TRACE(ecran.width());
        ouvrir(ecran);
        const QRect panneau = w("Panel1")->geometry();
        EXPECT_EQ(panneau.width(), ecran.width());
        EXPECT_LE(std::abs(panneau.left() - (ecran.width() - panneau.right() - 1)), 1);
        EXPECT_LE(std::abs(panneau.top() - (ecran.height() - panneau.bottom() - 1)), 1);
        EXPECT_GT(panneau.top(), 0);
        QTest::mouseClick(w("Image13"), Qt::LeftButton);  // the sheet, with its buttons
        EXPECT_EQ(w("Panelimpression")->y(), panneau.top());
        const auto places = placesdelafenetre(*f);
        EXPECT_GT(places.size(), 100u);
        for (const auto& [nom, c] : places) {
            const QRect r(c->mapTo(f.get(), QPoint(0, 0)), c->size());
            EXPECT_TRUE(f->rect().contains(r)) << nom.toStdString() << " " << r.x() << "," << r.y() << " "
                                               << r.width() << "x" << r.height();
        }
        f.reset();
    }
}

TEST_F(Fenetre, ColoursOfTheFrameAndTheButtonSchemes) {
    ouvrir();
    const QWidget* cadre = w("Shape3");
    EXPECT_EQ(pixel(cadre, {4, cadre->height() / 2}), qRgb(242, 201, 123) & 0xffffff);
    EXPECT_NE(pixel(cadre, {12, cadre->height() / 2}), qRgb(242, 201, 123) & 0xffffff);  // 10 pixels, inside the box
    const QWidget* barre = w("Shape2");
    EXPECT_EQ(pixel(barre, {barre->width() / 2 - 20, barre->height() / 2}), qRgb(128, 128, 255) & 0xffffff);
    // The top row of each face is the face colour of its scheme.
    EXPECT_EQ(pixel(w("Button6"), {w("Button6")->width() / 2, 2}), 0xff0000u);               // red
    EXPECT_EQ(pixel(w("Button2"), {4, 2}), qRgb(255, 236, 198) & 0xffffff);                  // sand
    cliquer("Image28");
    EXPECT_EQ(pixel(w("btokidentification"), {4, 2}), qRgb(221, 238, 255) & 0xffffff);       // sky
    // ">" and "corriger", shown by a wrong answer, draw their captions black.
    cliquer("btokidentification");
    commencerserie();
    repondre(false);
    ASSERT_TRUE(w("Button1")->isVisible() && w("correction")->isVisible());
    for (const char* nom : {"Button1", "correction"}) {
        const QImage image = w(nom)->grab().toImage();
        int noirs = 0, verts = 0;
        for (int y = 0; y < image.height(); ++y)
            for (int x = 0; x < image.width(); ++x) {
                const QColor c = image.pixelColor(x, y);
                noirs += c.red() < 50 && c.green() < 50 && c.blue() < 50;
                verts += c.green() > c.red() + 40;
            }
        EXPECT_GT(noirs, 10) << nom;
        EXPECT_EQ(verts, 0) << nom;
    }
}

TEST_F(Fenetre, ShownPanelsCoverWhatLiesBelow) {
    ouvrir();
    // A design point of the exercise panel as drawn in the window.
    auto dessine = [this](int x, int y) {
        const MiseAEchelle& ech = ex().echelle();
        const QPoint p = w("Panel1")->mapTo(f.get(), QPoint(ech.valeur(x), ech.valeur(y)));
        return f->grab().toImage().pixel(p) & 0xffffff;
    };
    const QPoint bouton(325, 15);  // on "soustraction nombres à 1 chiffre"
    const QPoint journal(200, 200);  // in the log list
    EXPECT_EQ(dessine(journal.x(), journal.y()), qRgb(200, 251, 237) & 0xffffff);
    cliquer("operationsperso");
    cliquer("Image28");
    ASSERT_TRUE(w("Panel3")->isVisible() && w("Panelidentification")->isVisible());
    EXPECT_EQ(dessine(bouton.x(), bouton.y()), qRgb(254, 235, 169) & 0xffffff);
    EXPECT_EQ(dessine(journal.x(), journal.y()), qRgb(123, 172, 183) & 0xffffff);
    // The sheet lies over the exercise panel, its panels included.
    cliquer("Image13");
    ASSERT_TRUE(w("Panelimpression")->isVisible());
    EXPECT_EQ(dessine(journal.x(), journal.y()), 0xffffffu);
    EXPECT_EQ(dessine(bouton.x(), bouton.y() + 30), 0xffffffu);
}

TEST_F(Fenetre, ASeriesButtonClickedStartsTheSeriesAndLightsTheFirstCell) {
    ouvrir();
    commencerserie();
    EXPECT_EQ(qobject_cast<QLabel*>(w("Label2"))->text(), "nombres à  2 chiffres sans retenue");
    QWidget* ut = f->widgetde(Cel::ut);
    EXPECT_EQ(pixel(ut, {2, ut->height() - 2}), rgbde(Couleur::aqua));
    QWidget* dt = f->widgetde(Cel::dt);
    EXPECT_EQ(pixel(dt, {2, dt->height() - 2}), rgbde(Couleur::blanc));
    // the operands are written into their cells, in their column colours
    const QString u2 = qobject_cast<QLabel*>(f->widgetde(Cel::u2))->text();
    EXPECT_EQ(u2.toStdString(), ex().cel(Cel::u2).texte);
    EXPECT_FALSE(u2.isEmpty());
    EXPECT_TRUE(w("Shapecorriger1")->isVisible() && w("Shapecorriger2")->isVisible());
    EXPECT_NE(f->windowTitle(), "Colonnix 4- - opérations posées");
}

TEST_F(Fenetre, DigitKeysByPhysicalKeyReachTheBoard) {
    ouvrir();
    commencerserie();
    struct Cas {
        const char* nom;
        int touche;
        Qt::KeyboardModifiers mods;
        quint32 scancode;
        QString texte;
        const char* chiffre;
    };
    const Cas cas[] = {
        {"main row", Qt::Key_5, Qt::NoModifier, 0, "5", "5"},
        {"keypad", Qt::Key_7, Qt::KeypadModifier, 0, "7", "7"},
        {"French 2 key without Shift", Qt::Key_Eacute, Qt::NoModifier, 11, QString::fromUtf8("é"), "2"},
        {"French 0 key without Shift", Qt::Key_Agrave, Qt::NoModifier, 19, QString::fromUtf8("à"), "0"},
        {"US 1 key with Shift", Qt::Key_Exclam, Qt::ShiftModifier, 10, "!", "1"},
    };
    for (const Cas& c : cas) {
        touchenative(c.touche, c.mods, c.scancode, c.texte);
        EXPECT_EQ(ex().cel(Cel::ut).texte, c.chiffre) << c.nom;
        EXPECT_EQ(qobject_cast<QLabel*>(f->widgetde(Cel::ut))->text(), c.chiffre) << c.nom;
        touche(Qt::Key_Backspace);
        EXPECT_EQ(ex().cel(Cel::ut).texte, "") << c.nom;
    }
    // A key that types no digit on that layout is no digit.
    touchenative(Qt::Key_Ampersand, Qt::NoModifier, 0, "&");
    EXPECT_EQ(ex().cel(Cel::ut).texte, "");
}

TEST_F(Fenetre, TheOwnOperationLineGetsOnlyTheCharactersTheFilterLets) {
    ouvrir();
    commencerserie("operationsperso");
    auto* ligne = qobject_cast<QLineEdit*>(w("saisieoperation"));
    ASSERT_TRUE(ligne->isVisible());
    EXPECT_EQ(QApplication::focusWidget(), ligne);
    QTest::keyClicks(ligne, "25a+13");
    EXPECT_EQ(ligne->text(), "25+13");
    EXPECT_EQ(ex().saisie().saisieoperation(), "25+13");
    QGuiApplication::clipboard()->setText("999");
    touche(Qt::Key_V, Qt::ControlModifier);
    EXPECT_EQ(ligne->text(), "25+13");
    EXPECT_EQ(ligne->contextMenuPolicy(), Qt::NoContextMenu);
    touche(Qt::Key_Return);
    EXPECT_FALSE(w("Panel3")->isVisible());
    EXPECT_EQ(ex().cel(Cel::u2).texte, "5");
    EXPECT_EQ(ex().cel(Cel::d3).texte, "1");
}

TEST_F(Fenetre, ClickingIntoTheLogGivesItTheFocus) {
    ouvrir();
    QTest::mouseClick(qobject_cast<QListWidget*>(w("listeoperations"))->viewport(), Qt::LeftButton);
    EXPECT_EQ(ex().focus(), Ctl::listeoperations);
    EXPECT_EQ(QApplication::focusWidget(), w("listeoperations"));
}

TEST_F(Fenetre, EscapeClosesTheWindow) {
    ouvrir();
    commencerserie("operationsperso");  // even from inside the entry line
    touche(Qt::Key_Escape);
    EXPECT_FALSE(f->isVisible());
}

// As when the about window, the presentation window or an information box
// closes: the window becomes active again and the series goes on as it was.
TEST_F(Fenetre, ALaterActivationLeavesASubtractionSeriesAsItWas) {
    ouvrir();
    commencerserie("Button7");
    ASSERT_EQ(ex().etat().soustraction, 1);
    // A subtraction's answer takes a digit under every digit of the number
    // subtracted from, leading zeros included.
    std::string r = std::to_string(ex().etat().resultatattendu);
    int colonnes = 0;
    for (Cel c : rangeesoperandes[1]) colonnes += !ex().vide(c);
    r.insert(0, static_cast<std::size_t>(std::max(0, colonnes - static_cast<int>(r.size()))), '0');
    touche(static_cast<Qt::Key>(Qt::Key_0 + (r.back() - '0')));
    ASSERT_EQ(ex().cel(Cel::ut).texte, r.substr(r.size() - 1));

    QWidget autre;
    autre.resize(100, 100);
    ASSERT_TRUE(essai::montreractive(&autre));
    autre.hide();
    ASSERT_TRUE(essai::montreractive(f.get()));

    EXPECT_EQ(ex().etat().soustraction, 1);
    EXPECT_EQ(ex().etat().gogo, 0) << "the board no longer takes digits";
    EXPECT_EQ(ex().cel(Cel::signe).texte, "-");
    EXPECT_EQ(ex().cel(Cel::ut).texte, r.substr(r.size() - 1));
    // the half-typed answer is finished and checked right
    for (auto it = r.rbegin() + 1; it != r.rend(); ++it) touche(static_cast<Qt::Key>(Qt::Key_0 + (*it - '0')));
    ASSERT_TRUE(w("verif")->isVisible());
    touche(Qt::Key_Return);
    EXPECT_EQ(ex().etat().nbop, 1);
    EXPECT_EQ(ex().etat().nbjustes, 1);
}

TEST_F(Fenetre, ACheckedBoardGoesIntoItsThumbnailWithTheMark) {
    ouvrir();
    commencerserie();
    taperresultat();
    touche(Qt::Key_Return);
    ASSERT_EQ(ex().etat().nbop, 1);
    const QImage vignette = f->vignette(0);
    const QWidget* fondop = f->widgetde(Cel::fondop);
    ASSERT_EQ(vignette.size(), QSize(fondop->width(), fondop->height() - 10));
    EXPECT_TRUE(f->vignette(1).isNull());
    auto bleus = [](const QImage& image) {
        int n = 0;
        for (int y = 0; y < image.height(); ++y)
            for (int x = 0; x < image.width(); ++x) n += (image.pixel(x, y) & 0xffffff) == 0x0000ffu;
        return n;
    };
    // The blue "J" is in the thumbnail, and no longer on the board.
    EXPECT_GT(bleus(vignette), 10);
    const QImage plateau = w("Panel1")->grab(fondop->geometry()).toImage();
    EXPECT_EQ(bleus(plateau), 0);
    // The strip shows the right-answer picture at the first place.
    EXPECT_FALSE(f->marque(0).isNull());
    EXPECT_EQ(qobject_cast<QListWidget*>(w("listeoperations"))->count(), 1);
    EXPECT_EQ(QApplication::focusWidget(), w("Button1"));
}

TEST_F(Fenetre, TheThumbnailKeepsTheCarriesInTheirColoursAndTheBoardIsWhitenedAfter) {
    ouvrir();
    commencerserie("operationsperso");
    QTest::keyClicks(qobject_cast<QLineEdit*>(w("saisieoperation")), "456+378");
    touche(Qt::Key_Return);
    ASSERT_EQ(ex().etat().resultatattendu, 834);
    // 4, the carry 1, 3, the carry 1, 8: rd and rc lit silver with their carries
    for (Qt::Key k : {Qt::Key_4, Qt::Key_1, Qt::Key_3, Qt::Key_1, Qt::Key_8}) touche(k);
    ASSERT_EQ(ex().cel(Cel::rd).texte, "1");
    ASSERT_EQ(ex().cel(Cel::rc).texte, "1");
    touche(Qt::Key_Return);
    ASSERT_EQ(ex().etat().nbop, 1);
    ASSERT_EQ(ex().etat().nbjustes, 1);

    const QWidget* fondop = f->widgetde(Cel::fondop);
    const QImage vignette = f->vignette(0);
    const QImage plateau = w("Panel1")->grab(fondop->geometry()).toImage();
    // Silver and black pixels inside a carry cell, in the picture of the board.
    auto compter = [&](const QImage& image, Cel c) {
        const QRect r(f->widgetde(c)->geometry().translated(-fondop->pos()));
        int argent = 0, noir = 0;
        for (int y = r.top(); y <= r.bottom(); ++y)
            for (int x = r.left(); x <= r.right(); ++x) {
                const QRgb p = image.pixel(x, y) & 0xffffff;
                argent += p == rgbde(Couleur::argent);
                noir += qGray(p) < 80;
            }
        return std::pair{argent, noir};
    };
    for (Cel c : {Cel::rd, Cel::rc}) {
        const auto [argentvignette, noirvignette] = compter(vignette, c);
        EXPECT_GT(argentvignette, 100) << static_cast<int>(c);  // the cell lit silver
        EXPECT_GT(noirvignette, 3) << static_cast<int>(c);      // its black carry digit
        const auto [argentplateau, noirplateau] = compter(plateau, c);
        EXPECT_EQ(argentplateau, 0) << static_cast<int>(c);     // whitened after the check
        EXPECT_GT(noirplateau, 3) << static_cast<int>(c);       // the carry stays written
    }
}

TEST_F(Fenetre, TheSavedSheetStaysInsideTheResultsFolder) {
    ouvrir();
    cliquer("Image13");
    Bureau& bureau = f->bureau();
    bureau.capturerfiche();
    const QString resultats = dossierresultats(dossier.path());
    EXPECT_EQ(bureau.enregistrerfiche("../../dehors.bmp", false, ""), Enregistrement::fait);
    EXPECT_FALSE(QFile::exists(dossier.path() + "/dehors.bmp"));
    EXPECT_FALSE(QFile::exists(QDir(dossier.path()).absoluteFilePath("../dehors.bmp")));
    const QStringList fichiers = QDir(resultats).entryList(QDir::Files | QDir::Hidden);
    ASSERT_EQ(fichiers.size(), 1);

    QFile fichier(QDir(resultats).filePath(fichiers.first()));
    ASSERT_TRUE(fichier.open(QIODevice::ReadOnly));
    const QByteArray octets = fichier.readAll();
    ASSERT_GT(octets.size(), 54);
    EXPECT_EQ(octets.left(2), "BM");
    EXPECT_EQ(static_cast<unsigned char>(octets[28]), 8);  // bits per pixel
    const QImage relue = QImage::fromData(octets);
    const QWidget* fiche = w("Panelimpression");
    EXPECT_EQ(relue.size(), QSize(fiche->width() - 2, w("btannul")->y() - 2));
    fichier.close();  // Windows removes no folder that holds an open file

    // Removed while the program runs: made again for the next save.
    ASSERT_TRUE(QDir(resultats).removeRecursively());
    EXPECT_EQ(bureau.enregistrerfiche("Léa lundi.bmp", false, ""), Enregistrement::fait);
    EXPECT_TRUE(QFile::exists(QDir(resultats).filePath(QString::fromUtf8("Léa lundi.bmp"))));
}

// The tenth answer keeps the colours its check gave it, whatever made the
// check: a wrong one red with its tens digit white, a right one aqua.
TEST_F(Fenetre, TheTenthAnswerKeepsTheColoursOfItsCheck) {
    struct Cas {
        const char* nom;
        bool juste;
        const char* comment;  // "souris", "entree" or "journal"
    };
    const Cas cas[] = {
        {"wrong, clicked", false, "souris"},
        {"wrong, Enter", false, "entree"},
        {"wrong, Enter from the log", false, "journal"},
        {"right, Enter", true, "entree"},
    };
    for (const Cas& c : cas) {
        SCOPED_TRACE(c.nom);
        ouvrir();
        commencerserie();
        for (int i = 0; i < 9; ++i) {
            taperresultat();
            touche(Qt::Key_Return);  // checked
            touche(Qt::Key_Return);  // ">"
        }
        ASSERT_EQ(ex().etat().nbop, 9);
        // The wrong answer has its tens digit one higher.
        std::string r = std::to_string(ex().etat().resultatattendu);
        ASSERT_EQ(r.size(), 2u);
        if (!c.juste) r[0] = r[0] == '9' ? '0' : static_cast<char>(r[0] + 1);
        touche(static_cast<Qt::Key>(Qt::Key_0 + (r[1] - '0')));
        touche(static_cast<Qt::Key>(Qt::Key_0 + (r[0] - '0')));
        ASSERT_TRUE(w("verif")->isVisible());
        const std::string comment = c.comment;
        if (comment == "souris") {
            QTest::mouseClick(w("verif"), Qt::LeftButton);
        } else {
            if (comment == "journal") {
                auto* liste = qobject_cast<QListWidget*>(w("listeoperations"));
                QTest::mouseClick(liste->viewport(), Qt::LeftButton, {}, QPoint(5, 5));
                ASSERT_EQ(QApplication::focusWidget(), liste);
            }
            touche(Qt::Key_Return);
        }
        ASSERT_EQ(ex().etat().nbop, 10);

        // Background and digit pixels of a result cell as drawn.
        const QImage image = w("Panel1")->grab().toImage();
        auto compter = [&](Cel cel, QRgb couleur) {
            const QRect r = f->widgetde(cel)->geometry();
            int n = 0;
            for (int y = r.top(); y <= r.bottom(); ++y)
                for (int x = r.left(); x <= r.right(); ++x) n += (image.pixel(x, y) & 0xffffff) == couleur;
            return n;
        };
        const QRgb fond = rgbde(c.juste ? Couleur::aqua : Couleur::rouge);
        const int aire = f->widgetde(Cel::dt)->width() * f->widgetde(Cel::dt)->height();
        for (Cel cel : {Cel::dt, Cel::ut}) EXPECT_GT(compter(cel, fond), aire / 2) << nomcellule(cel);
        // The tens digit: white on red, red on aqua; never the colour of its background.
        const QRgb chiffre = rgbde(c.juste ? Couleur::rouge : Couleur::blanc);
        EXPECT_GT(compter(Cel::dt, chiffre), 20);
        EXPECT_EQ(compter(Cel::dt, rgbde(Couleur::blanc)) == 0, c.juste);
        f.reset();
    }
}

// Delete, the arrows, Home, End and Shift selections edit both entry lines as
// in any line; only typed characters go through the own-operation filter.
TEST_F(Fenetre, EditingKeysEditTheEntryLines) {
    ouvrir();
    commencerserie("operationsperso");
    auto* ligne = qobject_cast<QLineEdit*>(w("saisieoperation"));
    ASSERT_EQ(QApplication::focusWidget(), ligne);
    QTest::keyClicks(ligne, "123+4");
    touche(Qt::Key_Home);
    suppr();
    EXPECT_EQ(ligne->text(), "23+4");
    touche(Qt::Key_Right);
    suppr();
    EXPECT_EQ(ligne->text(), "2+4");
    touche(Qt::Key_End);
    touche(Qt::Key_Left);
    touche(Qt::Key_Left, Qt::ShiftModifier);
    suppr();
    EXPECT_EQ(ligne->text(), "24");
    touche(Qt::Key_Home);
    touche(Qt::Key_End, Qt::ShiftModifier);
    touche(Qt::Key_5);  // typed over the selection, through the filter
    touche(Qt::Key_A);
    EXPECT_EQ(ligne->text(), "5");
    EXPECT_EQ(ex().saisie().saisieoperation(), "5");
    // The edited text is the one validated.
    QTest::keyClicks(ligne, "+60");
    touche(Qt::Key_Left);
    touche(Qt::Key_Left);
    suppr();
    touche(Qt::Key_Return);
    EXPECT_FALSE(w("Panel3")->isVisible());
    EXPECT_EQ(ex().etat().resultatattendu, 5);
    EXPECT_EQ(ex().cel(Cel::u3).texte, "0");

    QTest::mouseClick(w("Image28"), Qt::LeftButton);
    auto* prenom = qobject_cast<QLineEdit*>(w("Editidentification"));
    ASSERT_EQ(QApplication::focusWidget(), prenom);
    QTest::keyClicks(prenom, "Zoe");
    touche(Qt::Key_Home);
    suppr();
    touche(Qt::Key_End);
    touche(Qt::Key_Left, Qt::ShiftModifier);
    suppr();
    EXPECT_EQ(prenom->text(), "o");
    EXPECT_EQ(ex().fiche().Editidentification(), "o");
}

// The numbers are read before the first "=": an operation typed with its
// answer is laid out on two rows.
TEST_F(Fenetre, AnOperationTypedWithItsAnswerIsLaidOutWithoutIt) {
    struct Cas {
        const char* tape;
        const char *l1, *l2, *l3, *signe;
    };
    for (const Cas& c : {Cas{"12+34=46", "", "12", "34", "+"}, Cas{"5-3=2", "", "5", "3", "-"},
                         Cas{"25+13=", "", "25", "13", "+"}}) {
        SCOPED_TRACE(c.tape);
        ouvrir();
        commencerserie("operationsperso");
        QTest::keyClicks(qobject_cast<QLineEdit*>(w("saisieoperation")), c.tape);
        touche(Qt::Key_Return);
        ASSERT_TRUE(boites.textes.isEmpty()) << boites.textes.join(' ').toStdString();
        ASSERT_FALSE(w("Panel3")->isVisible());
        auto montre = [this](const std::array<Cel, 5>& rangee) {
            QString s;
            for (Cel cel : rangee) s += qobject_cast<QLabel*>(f->widgetde(cel))->text();
            return s.toStdString();
        };
        EXPECT_EQ(montre(rangeesoperandes[0]), c.l1);
        EXPECT_EQ(montre(rangeesoperandes[1]), c.l2);
        EXPECT_EQ(montre(rangeesoperandes[2]), c.l3);
        EXPECT_EQ(qobject_cast<QLabel*>(f->widgetde(Cel::signe))->text(), c.signe);
        f.reset();
    }
}

// A pasted name stays on one line, and a name too wide for its place on the
// sheet is drawn smaller so that it shows whole, down to a readable size.
TEST_F(Fenetre, TheFirstNameShowsWholeOnOneLineOfTheSheet) {
    ouvrir();
    auto* etiquette = qobject_cast<QLabel*>(w("Labelprenom"));
    const int normale = etiquette->font().pixelSize();
    ASSERT_EQ(normale, ex().echelle().valeur(8));
    auto nommer = [&](const QString& prenom) {
        QTest::mouseClick(w("Image28"), Qt::LeftButton);
        QGuiApplication::clipboard()->setText(prenom);
        touche(Qt::Key_V, Qt::ControlModifier);
        const QString ligne = qobject_cast<QLineEdit*>(w("Editidentification"))->text();
        touche(Qt::Key_Return);
        return ligne;
    };
    auto largeur = [&] { return QFontMetrics(etiquette->font()).horizontalAdvance(etiquette->text()); };

    EXPECT_EQ(nommer(QString::fromUtf8("Léa\nMartin")), QString::fromUtf8("Léa Martin"));
    EXPECT_EQ(etiquette->text(), QString::fromUtf8("Léa Martin"));
    EXPECT_EQ(etiquette->font().pixelSize(), normale);

    // the longest a name can be, in capitals
    nommer(QString::fromUtf8("MARIE-WILHELMINE MAXIMILIENNE"));
    EXPECT_LT(etiquette->font().pixelSize(), normale);
    EXPECT_GT(etiquette->font().pixelSize(), ex().echelle().valeur(6));
    EXPECT_LE(largeur(), etiquette->width());
    // and the sheet's picture shows it whole: ink up to near its right end
    QTest::mouseClick(w("Image13"), Qt::LeftButton);
    const QImage dessin = etiquette->grab().toImage();
    int droite = 0;
    for (int y = 0; y < dessin.height(); ++y)
        for (int x = 0; x < dessin.width(); ++x)
            if (qGray(dessin.pixel(x, y)) < 128) droite = std::max(droite, x);
    EXPECT_GT(droite, largeur() * 9 / 10);
    EXPECT_LT(droite, etiquette->width());
    QTest::mouseClick(w("btannul"), Qt::LeftButton);

    // Beyond the readable size it is cut.
    nommer(QString(30, QChar(u'm')));
    EXPECT_EQ(etiquette->font().pixelSize(), ex().echelle().valeur(6));
    EXPECT_GT(largeur(), etiquette->width());

    // A short name again: the normal size.
    nommer("Tom");
    EXPECT_EQ(etiquette->font().pixelSize(), normale);
}

// The name line stops taking characters at 30, typed or pasted, and the sheet
// gets what the line shows.
TEST_F(Fenetre, TheNameLineTakesAtMost30Characters) {
    ouvrir();
    auto* ligne = qobject_cast<QLineEdit*>(w("Editidentification"));
    cliquer("Image28");
    QTest::keyClicks(focalise(), QString(35, QChar(u'a')));
    EXPECT_EQ(ligne->text(), QString(30, QChar(u'a')));
    EXPECT_EQ(ex().fiche().Editidentification(), std::string(30, 'a'));
    // pasted over the whole line, accents counted as one character each
    touche(Qt::Key_A, Qt::ControlModifier);
    QString longue;
    for (int i = 0; i < 40; ++i) longue += QString::fromUtf8("é");
    QGuiApplication::clipboard()->setText(longue);
    touche(Qt::Key_V, Qt::ControlModifier);
    EXPECT_EQ(ligne->text(), longue.left(30));
    touche(Qt::Key_Return);
    EXPECT_EQ(QString::fromStdString(ex().fiche().Labelprenom()), longue.left(30));
}

// A panel lying over the board at the check never enters its thumbnail: the
// board's own cells, marks, sign and rule line do.
TEST_F(Fenetre, TheThumbnailHoldsTheBoardNotThePanelOverIt) {
    ouvrir();
    commencerserie();
    taperresultat();
    QTest::mouseClick(w("Image28"), Qt::LeftButton);
    ASSERT_TRUE(w("Panelidentification")->isVisible());
    ASSERT_TRUE(w("Panelidentification")->geometry().intersects(f->widgetde(Cel::fondop)->geometry()));
    QTest::mouseClick(w("verif"), Qt::LeftButton);
    ASSERT_EQ(ex().etat().nbop, 1);

    const QImage vignette = f->vignette(0);
    const QWidget* fondop = f->widgetde(Cel::fondop);
    ASSERT_EQ(vignette.size(), QSize(fondop->width(), fondop->height() - 10));
    auto compter = [&](QRect r, QRgb couleur) {
        int n = 0;
        for (int y = r.top(); y <= r.bottom(); ++y)
            for (int x = r.left(); x <= r.right(); ++x) n += (vignette.pixel(x, y) & 0xffffff) == couleur;
        return n;
    };
    const QRect tout = vignette.rect();
    EXPECT_EQ(compter(tout, qRgb(123, 172, 183) & 0xffffff), 0) << "the name panel";
    EXPECT_GT(compter(tout, 0x0000ffu), 10) << "the blue J";
    // The answer's digits in their cells, the rule line silver, the sign black.
    auto dans = [&](Cel c) { return f->widgetde(c)->geometry().translated(-fondop->pos()); };
    EXPECT_GT(compter(dans(Cel::ut), rgbde(Couleur::marine)), 5);
    EXPECT_GT(compter(dans(Cel::dt), rgbde(Couleur::rouge)), 5);
    EXPECT_GT(compter(w("Shape1")->geometry().translated(-fondop->pos()), rgbde(Couleur::argent)), 5);
    EXPECT_GT(compter(dans(Cel::signe), 0), 5);
    // Nothing beside the board's cells: the rest is fondop's white.
    EXPECT_EQ(vignette.pixel(2, 2) & 0xffffff, 0xffffffu);
}

// A browser window resized: the window is built again at the new scale, every
// control where a window made at that size puts it, and what the series has
// drawn so far (thumbnail, strip, log, board, focus) is still there.
TEST_F(Fenetre, AResizedWindowIsLaidOutAgainAndKeepsTheSeries) {
    ouvrir({1024, 768});
    commencerserie();
    taperresultat();
    touche(Qt::Key_Return);
    ASSERT_EQ(ex().etat().nbop, 1);
    const QString haut = qobject_cast<QLabel*>(f->widgetde(Cel::u3))->text();

    f->remettreaechelle({1920, 1080}, 96);
    EXPECT_EQ(f->size(), QSize(1920, 1080));
    EXPECT_FALSE(f->vignette(0).isNull());
    EXPECT_FALSE(f->marque(0).isNull());
    EXPECT_EQ(qobject_cast<QListWidget*>(w("listeoperations"))->count(), 1);
    EXPECT_EQ(qobject_cast<QLabel*>(f->widgetde(Cel::u3))->text(), haut);
    EXPECT_TRUE(f->widgetde(Cel::u3)->isVisible());
    EXPECT_EQ(QApplication::focusWidget(), w("Button1"));

    TForm1 neuve(dossier.path(), {1920, 1080}, 96);
    int vus = 0;
    for (const Controle& p : disposition()) {
        QWidget* ici = f->widget(p.nom);
        QWidget* la = neuve.widget(p.nom);
        if (!ici || !la || ex().placede(p.cle)) continue;  // placede: moved by the series
        EXPECT_EQ(ici->geometry(), la->geometry()) << p.nom;
        EXPECT_EQ(ici->font(), la->font()) << p.nom;
        ++vus;
    }
    EXPECT_GT(vus, 50);
    // and it goes on: ">" lays the next operation out
    touche(Qt::Key_Return);
    EXPECT_EQ(ex().etat().nbop, 1);
    EXPECT_FALSE(qobject_cast<QLabel*>(f->widgetde(Cel::u3))->text().isEmpty());
}

// "refaire mes erreurs" lies in the sheet's grid, scaled as the sheet is, but
// the saved and printed picture shows the plain sheet in its place; the
// second chance's own sheet says in its picture what it redoes.
TEST_F(Fenetre, TheSecondChanceButtonIsOnTheSheetButNotInItsPicture) {
    ouvrir();
    commencerserie();
    for (int i = 0; i < 10; ++i) repondreetpasser(i != 3);
    cliquer("Image13");
    QWidget* bouton = w("btrefaire");
    ASSERT_TRUE(bouton->isVisible());
    // Its design place times 768 / 490, edges rounded, relative to the sheet.
    EXPECT_EQ(bouton->geometry(), QRect(221, 597, 301, 52));
    EXPECT_FALSE(w("Labelrefaire")->isVisible());
    const auto blancs = [](const QImage& image, QRect zone) {
        int n = 0;
        for (int y = zone.top(); y <= zone.bottom(); ++y)
            for (int x = zone.left(); x <= zone.right(); ++x) n += (image.pixel(x, y) & 0xffffff) == 0xffffffu;
        return n;
    };
    const QRect zone = bouton->geometry();
    const int aire = zone.width() * zone.height();
    EXPECT_LT(blancs(w("Panelimpression")->grab().toImage(), zone), aire / 2);  // drawn on the screen
    // Not in the picture saved.
    enregistrer();
    const QStringList fichiers = QDir(dossierresultats(dossier.path())).entryList({"*.bmp"}, QDir::Files);
    ASSERT_EQ(fichiers.size(), 1);
    const QImage sauvee(QDir(dossierresultats(dossier.path())).filePath(fichiers.first()));
    ASSERT_EQ(sauvee.size(), f->imageresultat().size());
    EXPECT_EQ(blancs(sauvee, zone), aire);

    // The series' name at its size; the second chance's, longer, shrinks to show whole.
    auto* nom = qobject_cast<QLabel*>(w("Label2"));
    const int taille = nom->font().pixelSize();
    EXPECT_EQ(taille, 25);  // 16 design pixels
    cliquer("btrefaire");
    EXPECT_FALSE(w("Panelimpression")->isVisible());
    EXPECT_EQ(nom->text(), QString::fromUtf8("refaire mes erreurs : nombres à 2 chiffres sans retenue"));
    EXPECT_LT(nom->font().pixelSize(), taille);
    EXPECT_LE(QFontMetrics(nom->font()).horizontalAdvance(nom->text()), nom->contentsRect().width());
    repondre(true);
    cliquer("Image13");
    EXPECT_FALSE(bouton->isVisible());
    for (const char* nom : {"Labelrefaire", "Labelserierefaite"}) {
        SCOPED_TRACE(nom);
        QWidget* l = w(nom);
        ASSERT_TRUE(l->isVisible());
        f->bureau().capturerfiche();
        EXPECT_LT(blancs(f->imageresultat(), l->geometry()), l->width() * l->height());
    }
    EXPECT_EQ(qobject_cast<QLabel*>(w("Labelserierefaite"))->text(),
              QString::fromUtf8("nombres à 2 chiffres sans retenue"));
}

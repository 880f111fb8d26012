// XiButton as drawn: colours of every scheme and state read back from a grab, the focus
// rectangle, the pressed caption offset, keys and Tab behaviour.

#include "fixtures/appli_qt.h"
#include "widgets/xibutton_qt.h"

#include <QAccessible>
#include <QEnterEvent>
#include <QImage>
#include <QLineEdit>
#include <QSignalSpy>

#include <memory>

using namespace colonnix;
using Schema = XiButton::Schema;
using Etat = XiButton::Etat;

namespace {

// The six colours a button shows for one scheme in one state. The face runs from face on its top
// row to degrade on its bottom row; clair is the line along the left and top, sombre the one along
// the right and bottom, bord the outermost pixels. The tables fill the fields by position, so
// their order must not change.
struct Couleurs {
    QRgb face, degrade, clair, sombre, bord, texte;
};

struct Cas {
    const char* nom;
    Schema schema;
    Etat etat;
    Couleurs attendu;
};

// GoogleTest finds this by argument-dependent lookup, so it must stay in the same namespace as
// Cas. Without it a failing case would be printed as raw bytes.
void PrintTo(const Cas& cas, std::ostream* os) {
    *os << cas.nom;
}

constexpr QRgb noir = qRgb(0, 0, 0);
// Shared by the four inactive rows: a disabled button must look the same in each scheme.
constexpr Couleurs inactif{qRgb(238, 238, 238), qRgb(255, 255, 255), qRgb(255, 255, 255), qRgb(210, 210, 210),
                           qRgb(128, 128, 128), qRgb(128, 128, 128)};

// The colours as the screen layout gives them, written out independently of the button's own table.
const Cas touslescas[] = {
    {"sable_normal", Schema::sable, Etat::normal,
     {qRgb(255, 236, 198), qRgb(255, 190, 55), qRgb(255, 231, 185), qRgb(232, 156, 0), qRgb(128, 86, 0), noir}},
    {"sable_survol", Schema::sable, Etat::survol,
     {qRgb(255, 231, 179), qRgb(240, 163, 0), qRgb(255, 218, 149), qRgb(210, 142, 0), qRgb(128, 86, 0), noir}},
    {"sable_enfonce", Schema::sable, Etat::enfonce,
     {qRgb(255, 186, 43), qRgb(255, 210, 119), qRgb(183, 119, 0), qRgb(255, 217, 138), qRgb(166, 112, 0), noir}},
    {"sable_inactif", Schema::sable, Etat::inactif, inactif},
    {"rouge_normal", Schema::rouge, Etat::normal,
     {qRgb(255, 0, 0), qRgb(255, 149, 149), qRgb(255, 221, 221), qRgb(255, 130, 130), qRgb(157, 0, 0), noir}},
    {"rouge_survol", Schema::rouge, Etat::survol,
     {qRgb(255, 223, 223), qRgb(255, 119, 119), qRgb(255, 215, 215), qRgb(255, 106, 106), qRgb(157, 0, 0), noir}},
    {"rouge_enfonce", Schema::rouge, Etat::enfonce,
     {qRgb(255, 166, 166), qRgb(255, 185, 185), qRgb(255, 94, 94), qRgb(255, 206, 206), qRgb(157, 0, 0), noir}},
    {"rouge_inactif", Schema::rouge, Etat::inactif, inactif},
    {"ciel_normal", Schema::ciel, Etat::normal,
     {qRgb(221, 238, 255), qRgb(108, 182, 255), qRgb(217, 236, 255), qRgb(81, 168, 255), qRgb(0, 89, 179), noir}},
    {"ciel_survol", Schema::ciel, Etat::survol,
     {qRgb(215, 235, 255), qRgb(70, 163, 255), qRgb(202, 228, 255), qRgb(62, 158, 255), qRgb(0, 89, 179), noir}},
    {"ciel_enfonce", Schema::ciel, Etat::enfonce,
     {qRgb(102, 179, 255), qRgb(157, 206, 255), qRgb(62, 158, 255), qRgb(168, 211, 255), qRgb(0, 89, 179), noir}},
    {"ciel_inactif", Schema::ciel, Etat::inactif, inactif},
    {"argent_normal", Schema::argent, Etat::normal,
     {qRgb(243, 243, 243), qRgb(188, 188, 188), qRgb(247, 247, 247), qRgb(167, 167, 167), qRgb(98, 98, 98), noir}},
    {"argent_survol", Schema::argent, Etat::survol,
     {qRgb(240, 240, 240), qRgb(166, 166, 166), qRgb(238, 238, 238), qRgb(162, 162, 162), qRgb(117, 117, 117),
      noir}},
    {"argent_enfonce", Schema::argent, Etat::enfonce,
     {qRgb(202, 202, 202), qRgb(218, 218, 218), qRgb(124, 124, 124), qRgb(233, 233, 233), qRgb(78, 78, 78), noir}},
    {"argent_inactif", Schema::argent, Etat::inactif, inactif},
};

// Looked up by scheme alone, because the focus test never puts the button in another state.
const std::pair<Schema, QRgb> focusattendu[] = {
    {Schema::sable, qRgb(255, 128, 64)},
    {Schema::rouge, qRgb(255, 94, 94)},
    {Schema::ciel, qRgb(83, 169, 255)},
    {Schema::argent, qRgb(173, 173, 173)},
};

// Caption pixels are then exactly the text colour, with no blending into the face.
QFont policenette() {
    QFont f(QStringLiteral("Liberation Sans"));
    // A size in pixels does not depend on the screen's resolution, which the caption position
    // checks need.
    f.setPixelSize(11);
    f.setStyleStrategy(QFont::NoAntialias);
    return f;
}

// A top-level window holding the button (so that it can get the focus) and a line edit
// that holds the focus otherwise.
struct Banc {
    // Parent of both widgets below and so their owner: the raw pointers stay valid as long as the
    // Banc does and must not be deleted.
    std::unique_ptr<QWidget> fenetre = std::make_unique<QWidget>();
    XiButton* bouton;
    QLineEdit* ailleurs;

    // The colour test and the centring test count on the default size of 75 x 25. The window is
    // not shown here; tests that need real focus or pointer handling show it themselves.
    explicit Banc(Schema schema, const QString& legende = QStringLiteral("Ok"), QSize taille = {75, 25}) {
        fenetre->resize(200, 120);
        bouton = new XiButton(legende, schema, fenetre.get());
        bouton->setGeometry(QRect(QPoint(10, 10), taille));
        bouton->setFont(policenette());
        // Green font colour: the caption must be painted in the state's colour anyway.
        QPalette pal = bouton->palette();
        pal.setColor(QPalette::ButtonText, Qt::green);
        pal.setColor(QPalette::WindowText, Qt::green);
        bouton->setPalette(pal);
        // Created after the button, so it follows the button in Qt's default Tab order, and Tab
        // from here wraps round to the button if that is a tab stop.
        ailleurs = new QLineEdit(fenetre.get());
        ailleurs->setGeometry(10, 60, 100, 24);
    }

    // Delivers a hand-made enter event synchronously, so hovering can be tested on a window that
    // is not shown and without moving a pointer.
    void survoler() {
        const QPointF centre(bouton->width() / 2.0, bouton->height() / 2.0);
        QEnterEvent entree(centre, centre, bouton->mapToGlobal(centre));
        QCoreApplication::sendEvent(bouton, &entree);
    }
    void quitter() {
        QEvent sortie(QEvent::Leave);
        QCoreApplication::sendEvent(bouton, &sortie);
    }
    // Only adds a state to a fresh button. Etat::normal does nothing, so calling this with it does
    // not undo an earlier hover, press or disabling.
    void mettre(Etat etat) {
        switch (etat) {
        case Etat::normal: break;
        case Etat::survol: survoler(); break;
        // setDown() changes the look without emitting pressed() or clicked().
        case Etat::enfonce: bouton->setDown(true); break;
        case Etat::inactif: bouton->setEnabled(false); break;
        }
    }
    // grab() renders the widget even when its window was never shown. The fixed format makes
    // pixel() give plain colour values whatever format the pixmap had.
    QImage image() const { return bouton->grab().toImage().convertToFormat(QImage::Format_RGB32); }
};

// Clears the alpha byte, which qRgb() sets to 255: a black pixel gives 0 here, while noir is
// 0xFF000000. Two results of px() compare directly; rgb() ignores alpha and so suits a pixel
// against an expected colour.
QRgb px(const QImage& im, int x, int y) {
    return im.pixel(x, y) & 0xFFFFFFu;
}

std::string rgb(QRgb c) {
    return "RGB(" + std::to_string(qRed(c)) + ", " + std::to_string(qGreen(c)) + ", " + std::to_string(qBlue(c)) +
           ")";
}

// Bounding box of the pixels of the inner face that are not the row's face colour
// (read at x = 2, which no caption reaches).
QRect boitelegende(const QImage& im, QRgb* autrequetexte = nullptr, QRgb texte = 0) {
    // Starts null, and united() with a null rectangle returns the other one, so the first
    // differing pixel starts the box. A face without a caption gives an empty box, which callers
    // test for.
    QRect boite;
    // Two pixels are left out on each side, the border and the light or dark line. A 75 x 25 image
    // is scanned over x 2 to 72 and y 2 to 22. A focus rectangle would count as caption, so the
    // button must not have the focus.
    for (int y = 2; y < im.height() - 2; ++y) {
        // Taken afresh for each row because the face is a vertical gradient: one reference colour
        // for the whole face would make the other rows look like caption.
        const QRgb fondrangee = px(im, 2, y);
        for (int x = 2; x < im.width() - 2; ++x) {
            const QRgb c = px(im, x, y);
            if (c == fondrangee)
                continue;
            boite = boite.united(QRect(x, y, 1, 1));
            if (autrequetexte && c != texte)
                *autrequetexte = c;
        }
    }
    return boite;
}

class Couleurs_ : public ::testing::TestWithParam<Cas> {};

TEST_P(Couleurs_, FaceLinesBorderAndCaption) {
    const Cas& cas = GetParam();
    Banc banc(cas.schema);
    banc.mettre(cas.etat);
    // Stops here if the button is in another state, which would otherwise show up as a series of
    // colour mismatches.
    ASSERT_EQ(banc.bouton->etat(), cas.etat);
    const QImage im = banc.image();
    const int l = im.width(), h = im.height();
    // The points below are worked out for one image pixel per widget pixel. A screen scale other
    // than 1 would give a larger image and stops the test here.
    ASSERT_EQ(QSize(l, h), QSize(75, 25));
    const Couleurs& a = cas.attendu;

    for (QPoint p : {QPoint(l / 2, 0), QPoint(l / 2, h - 1), QPoint(0, h / 2), QPoint(l - 1, h / 2)})
        EXPECT_EQ(rgb(px(im, p.x(), p.y())), rgb(a.bord)) << "border at " << p.x() << "," << p.y();
    // The top left corner belongs to this line and the bottom right one to the dark line; the two
    // corners where the lines meet are not checked. The names tell the side, not the brightness:
    // in the pressed rows clair is the darker one, for sable (183, 119, 0) against (255, 217,
    // 138).
    for (QPoint p : {QPoint(1, h / 2), QPoint(l / 2, 1), QPoint(1, 1)})
        EXPECT_EQ(rgb(px(im, p.x(), p.y())), rgb(a.clair)) << "light line at " << p.x() << "," << p.y();
    for (QPoint p : {QPoint(l - 2, h / 2), QPoint(l / 2, h - 2), QPoint(l - 2, h - 2)})
        EXPECT_EQ(rgb(px(im, p.x(), p.y())), rgb(a.sombre)) << "dark line at " << p.x() << "," << p.y();

    // The face runs from the face colour on its top row to the gradient colour on its bottom
    // row, each row one colour, each channel moving one way only.
    EXPECT_EQ(rgb(px(im, 2, 2)), rgb(a.face));
    // With h = 25 this is row 22, the last of the face: row 23 is the dark line and row 24 the
    // border.
    EXPECT_EQ(rgb(px(im, 2, h - 3)), rgb(a.degrade));
    // Takes its limits in either order, since a channel may fall (blue from 198 to 55 in
    // sable_normal) or rise (blue from 43 to 119 in sable_enfonce). The limits are included, so a
    // channel that stays at 255 passes.
    auto entre = [](int v, int de, int vers) { return std::min(de, vers) <= v && v <= std::max(de, vers); };
    // Compares the first and last columns of the face, x = 2 and x = l - 3, which lie clear of the
    // caption.
    for (int y = 2; y <= h - 3; ++y) {
        const QRgb c = px(im, 2, y);
        EXPECT_EQ(c, px(im, l - 3, y)) << "row " << y << " is not one colour";
        EXPECT_TRUE(entre(qRed(c), qRed(a.face), qRed(a.degrade)) && entre(qGreen(c), qGreen(a.face), qGreen(a.degrade)) &&
                    entre(qBlue(c), qBlue(a.face), qBlue(a.degrade)))
            << "row " << y << " " << rgb(c);
        if (y > 2) {
            const QRgb p = px(im, 2, y - 1);
            // Each row must lie between the row above and the end colour. If blue in sable_normal
            // is 150 on one row, the next may have 55 to 150 but not 151. Equal rows are allowed,
            // as rounding can repeat a colour.
            EXPECT_TRUE(entre(qRed(c), qRed(p), qRed(a.degrade)) && entre(qGreen(c), qGreen(p), qGreen(a.degrade)) &&
                        entre(qBlue(c), qBlue(p), qBlue(a.degrade)))
                << "row " << y << " goes back towards the face colour";
        }
    }

    QRgb intrus = a.texte;
    const QRect boite = boitelegende(im, &intrus, a.texte);
    EXPECT_FALSE(boite.isEmpty()) << "no caption drawn";
    EXPECT_EQ(rgb(intrus), rgb(a.texte)) << "caption pixel in another colour than the state's text colour";
}

// GoogleTest builds the test names from nom, so each nom must be unique and hold only letters,
// digits and underscores.
INSTANTIATE_TEST_SUITE_P(XiButton, Couleurs_, ::testing::ValuesIn(touslescas),
                         [](const auto& info) { return std::string(info.param.nom); });

TEST(XiButton, CaptionCentredAndMovedByOnePixelWhilePressed) {
    Banc banc(Schema::sable);
    const QRect normal = boitelegende(banc.image());
    ASSERT_FALSE(normal.isEmpty());
    // Centred within a pixel each way (the box of "Ok" glyphs, not of the font's full height).
    const QPoint centre = normal.center();
    // The divisions are whole-number ones, giving 37 and 12: the centre of the box may lie at x 35
    // to 39 and y 9 to 15.
    EXPECT_NEAR(centre.x(), 75 / 2, 2);
    EXPECT_NEAR(centre.y(), 25 / 2, 3);

    banc.bouton->setDown(true);
    const QRect enfonce = boitelegende(banc.image());
    // Compares the whole box, so the caption must keep its size as well as move. The pressed face
    // has other colours, but boitelegende() measures against each row's own colour, so they do not
    // affect the box.
    EXPECT_EQ(enfonce, normal.translated(1, 1));
}

TEST(XiButton, PrecedenceOfStates) {
    Banc banc(Schema::sable);
    banc.survoler();
    banc.bouton->setDown(true);
    EXPECT_EQ(banc.bouton->etat(), Etat::enfonce);
    // The pixel at (2, 2) is on the top row of the face, whose colour differs in all four sable
    // states, so it alone tells which state was painted.
    EXPECT_EQ(rgb(px(banc.image(), 2, 2)), rgb(qRgb(255, 186, 43)));
    banc.bouton->setDown(false);
    EXPECT_EQ(rgb(px(banc.image(), 2, 2)), rgb(qRgb(255, 231, 179)));  // still under the pointer
    banc.bouton->setEnabled(false);
    EXPECT_EQ(rgb(px(banc.image(), 2, 2)), rgb(qRgb(238, 238, 238)));
    banc.bouton->setEnabled(true);
    // Sent once the button is enabled again, so that the normal state expected next does not
    // depend on whether disabling had ended the hover.
    banc.quitter();
    EXPECT_EQ(banc.bouton->etat(), Etat::normal);
    EXPECT_EQ(rgb(px(banc.image(), 2, 2)), rgb(qRgb(255, 236, 198)));
}

TEST(XiButton, RealPointerHoverAndPress) {
    Banc banc(Schema::ciel);
    ASSERT_TRUE(essai::montreractive(banc.fenetre.get()));
    QSignalSpy clics(banc.bouton, &QAbstractButton::clicked);
    const QPoint centre = banc.bouton->rect().center();

    QTest::mouseMove(banc.bouton, centre);
    EXPECT_TRUE(banc.bouton->survole());
    QTest::mousePress(banc.bouton, Qt::LeftButton, {}, centre);
    EXPECT_EQ(banc.bouton->etat(), Etat::enfonce);
    QTest::mouseRelease(banc.bouton, Qt::LeftButton, {}, centre);
    EXPECT_EQ(clics.count(), 1);
    // The pointer has not left the button, so the release goes back to hover and not to normal.
    EXPECT_EQ(banc.bouton->etat(), Etat::survol);

    // In the 200 x 120 window this point is outside both the button (x 10 to 84, y 10 to 34) and
    // the line edit (x 10 to 109, y 60 to 83).
    QTest::mouseMove(banc.fenetre.get(), QPoint(150, 100));
    EXPECT_EQ(banc.bouton->etat(), Etat::normal);
}

TEST(XiButton, FocusRectangleThreePixelsInside) {
    for (const auto& [schema, focus] : focusattendu) {
        SCOPED_TRACE(static_cast<int>(schema));
        Banc banc(schema);
        ASSERT_TRUE(essai::montreractive(banc.fenetre.get()));
        // Activating the window may already have given the button the focus, so it is moved away
        // before the first grab.
        banc.ailleurs->setFocus();
        const QImage sans = banc.image();
        banc.bouton->setFocus();
        ASSERT_TRUE(banc.bouton->hasFocus());
        const QImage avec = banc.image();
        const int l = avec.width(), h = avec.height();
        for (QPoint p : {QPoint(3, 3), QPoint(l - 4, h - 4), QPoint(3, h / 2), QPoint(l - 4, h / 2), QPoint(l / 2, 3),
                         QPoint(l / 2, h - 4)}) {
            EXPECT_EQ(rgb(px(avec, p.x(), p.y())), rgb(focus)) << p.x() << "," << p.y();
            // Shows that the colour comes from the rectangle: without the focus none of these
            // points may already have it.
            EXPECT_NE(rgb(px(sans, p.x(), p.y())), rgb(focus)) << p.x() << "," << p.y();
        }
        // Nothing else moves: the lines and the face outside the rectangle are as without focus.
        for (QPoint p : {QPoint(1, h / 2), QPoint(2, h / 2), QPoint(l - 3, h / 2), QPoint(4, h / 2)})
            EXPECT_EQ(px(avec, p.x(), p.y()), px(sans, p.x(), p.y())) << p.x() << "," << p.y();
    }
}

TEST(XiButton, RedBarWithoutCaption) {
    Banc banc(Schema::rouge, QString(), QSize(9, 79));
    ASSERT_TRUE(essai::montreractive(banc.fenetre.get()));
    banc.bouton->setFocus();
    const QImage im = banc.image();
    EXPECT_EQ(rgb(px(im, 4, 0)), rgb(qRgb(157, 0, 0)));
    EXPECT_EQ(rgb(px(im, 1, 40)), rgb(qRgb(255, 221, 221)));
    EXPECT_EQ(rgb(px(im, 7, 40)), rgb(qRgb(255, 130, 130)));
    EXPECT_EQ(rgb(px(im, 2, 2)), rgb(qRgb(255, 0, 0)));
    EXPECT_EQ(rgb(px(im, 2, 76)), rgb(qRgb(255, 149, 149)));
    EXPECT_EQ(rgb(px(im, 3, 40)), rgb(qRgb(255, 94, 94)));
    EXPECT_EQ(rgb(px(im, 5, 40)), rgb(qRgb(255, 94, 94)));
    // Both points are on row 40, so the gradient gives them the same colour and its value need not
    // be known.
    EXPECT_EQ(px(im, 4, 40), px(im, 2, 40));  // nothing drawn in the middle
}

TEST(XiButton, EnterAndSpaceClickTheFocusedButton) {
    Banc banc(Schema::argent);
    ASSERT_TRUE(essai::montreractive(banc.fenetre.get()));
    QSignalSpy clics(banc.bouton, &QAbstractButton::clicked);

    banc.ailleurs->setFocus();
    QTest::keyClick(banc.fenetre.get(), Qt::Key_Return);
    QTest::keyClick(banc.fenetre.get(), Qt::Key_Space);
    EXPECT_EQ(clics.count(), 0) << "a button without the focus took a key";

    banc.bouton->setFocus();
    QTest::keyClick(banc.bouton, Qt::Key_Return);
    EXPECT_EQ(clics.count(), 1);
    // The keypad key has a code of its own, distinct from Key_Return, and must click as well. The
    // spy is never cleared, so the counts add up through the test.
    QTest::keyClick(banc.bouton, Qt::Key_Enter, Qt::KeypadModifier);
    EXPECT_EQ(clics.count(), 2);
    // Press and release are sent apart to see the pressed state in between; the click comes with
    // the release.
    QTest::keyPress(banc.bouton, Qt::Key_Space);
    EXPECT_EQ(banc.bouton->etat(), Etat::enfonce);
    QTest::keyRelease(banc.bouton, Qt::Key_Space);
    EXPECT_EQ(clics.count(), 3);
    EXPECT_EQ(banc.bouton->etat(), Etat::normal);

    banc.bouton->setEnabled(false);
    QTest::keyClick(banc.bouton, Qt::Key_Return);
    EXPECT_EQ(clics.count(), 3);
}

TEST(XiButton, TabStopDecidesWhetherAClickTakesTheFocus) {
    Banc banc(Schema::sable);
    ASSERT_TRUE(essai::montreractive(banc.fenetre.get()));
    QSignalSpy clics(banc.bouton, &QAbstractButton::clicked);

    banc.bouton->mettrearrettab(false);
    banc.ailleurs->setFocus();
    QTest::mouseClick(banc.bouton, Qt::LeftButton);
    EXPECT_EQ(clics.count(), 1);
    EXPECT_TRUE(banc.ailleurs->hasFocus());
    // Without a tab stop the button is also passed over by Tab, although the mouse click above
    // still worked.
    QTest::keyClick(banc.ailleurs, Qt::Key_Tab);
    EXPECT_FALSE(banc.bouton->hasFocus());

    banc.bouton->mettrearrettab(true);
    // Takes the focus away first, so that the button can only have got it from the click that
    // follows.
    banc.ailleurs->setFocus();
    QTest::mouseClick(banc.bouton, Qt::LeftButton);
    EXPECT_EQ(clics.count(), 2);
    EXPECT_TRUE(banc.bouton->hasFocus());
}

TEST(XiButton, AccessLetterUnderlinedAndNameReadable) {
    // Letters without descenders, so that the underline shows below them.
    Banc avec(Schema::sable, QStringLiteral("&Ok"));
    Banc sans(Schema::sable, QStringLiteral("Ok"));
    const QRect a = boitelegende(avec.image());
    const QRect s = boitelegende(sans.image());
    ASSERT_FALSE(s.isEmpty());
    // No "&" glyph: same width and left edge; the underline reaches below the letters.
    EXPECT_EQ(a.left(), s.left());
    EXPECT_EQ(a.width(), s.width());
    EXPECT_GT(a.bottom(), s.bottom());

    // Qt keeps and owns this interface, so the test does not delete it.
    QAccessibleInterface* acces = QAccessible::queryAccessibleInterface(avec.bouton);
    ASSERT_NE(acces, nullptr);
    EXPECT_EQ(acces->text(QAccessible::Name), QStringLiteral("Ok"));
    // The same interface is asked again, so the name has to follow the current text and not the
    // one it had when the interface was obtained.
    avec.bouton->setText(QStringLiteral("à &propos"));
    EXPECT_EQ(acces->text(QAccessible::Name), QStringLiteral("à propos"));
}

}  // namespace

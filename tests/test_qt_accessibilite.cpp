// What a screen reader is given of the program's messages, in the real window
// on Qt's offscreen platform: each box is an alert whose name and text are the
// message, announced when it shows; the text reached through the accessible
// text interface lies where the box paints it.

#include "fixtures/fenetre_qt.h"
#include "widgets/boitemessage_qt.h"

#include <QAccessible>
#include <QAccessibleTextInterface>
#include <QImage>
#include <QTemporaryDir>
#include <QTimer>
#include <QtGui/private/qguiapplication_p.h>
#include <QtGui/qpa/qplatformaccessibility.h>
#include <QtGui/qpa/qplatformintegration.h>

#include <algorithm>

#include <functional>
#include <memory>
#include <vector>

using namespace colonnix;

namespace {

// The accessibility events of the boxes, kept while it lives. Qt hands its
// events on only while a client listens: the platform's accessibility is made
// active as a screen reader would make it.
struct Annonces {
    Annonces() {
        QGuiApplicationPrivate::platformIntegration()->accessibility()->setActive(true);
        QAccessible::installUpdateHandler([](QAccessibleEvent* e) {
            if (qobject_cast<BoiteMessage*>(e->object())) recues().push_back(e->type());
        });
    }
    ~Annonces() {
        QAccessible::installUpdateHandler(nullptr);
        QGuiApplicationPrivate::platformIntegration()->accessibility()->setActive(false);
        recues().clear();
    }
    static std::vector<QAccessible::Event>& recues() {
        static std::vector<QAccessible::Event> v;
        return v;
    }
};

// The screen's pixels of the text's painted ink, as a box around them.
QRect encre(const QImage& image, const QRect& dans) {
    QRect r;
    for (int y = dans.top(); y <= dans.bottom(); ++y)
        for (int x = dans.left(); x <= dans.right(); ++x)
            if (qGray(image.pixel(x, y)) < 100) r |= QRect(x, y, 1, 1);
    return r;
}

}  // namespace

class Accessibilite : public ::testing::Test, protected essai::FenetreQt {
protected:
    void SetUp() override {
        ASSERT_TRUE(dossier.isValid());
        FenetreQt::ouvrir(dossier.path());
    }
    void TearDown() override { f.reset(); }
    QTemporaryDir dossier;
};

// What a reader of the screen finds of the shown box with this text, whose
// alert event came before.
void lire(BoiteMessage* boite, const QString& attendu) {
    EXPECT_NE(std::find(Annonces::recues().begin(), Annonces::recues().end(), QAccessible::Alert),
              Annonces::recues().end());
    QAccessibleInterface* a = QAccessible::queryAccessibleInterface(boite);
    ASSERT_NE(a, nullptr);
    EXPECT_EQ(a->role(), QAccessible::AlertMessage);
    EXPECT_EQ(a->text(QAccessible::Name).toStdString(), attendu.toStdString());
    QAccessibleTextInterface* t = a->textInterface();
    ASSERT_NE(t, nullptr);
    ASSERT_EQ(t->characterCount(), attendu.size());
    EXPECT_EQ(t->text(0, t->characterCount()).toStdString(), attendu.toStdString());
    EXPECT_EQ(t->text(3, 10).toStdString(), attendu.mid(3, 7).toStdString());
    EXPECT_EQ(t->selectionCount(), 0);
    int debut = -1, fin = -1;
    EXPECT_EQ(t->textAtOffset(4, QAccessible::WordBoundary, &debut, &fin).toStdString(), "premier");
    EXPECT_EQ(debut, 3);

    // Each character's place on the screen lies within the ink the box
    // paints; the last one on a line below the first (the text wraps); the
    // place asked back gives the character, and a place outside none.
    const QImage image = boite->grab().toImage();
    const QRect peint = encre(image, image.rect()).translated(boite->mapToGlobal(QPoint(0, 0)));
    ASSERT_FALSE(peint.isEmpty());
    const QRect premier = t->characterRect(0), dernier = t->characterRect(attendu.size() - 1);
    EXPECT_TRUE(peint.adjusted(-3, -8, 3, 8).contains(premier));
    EXPECT_TRUE(peint.adjusted(-3, -8, 3, 8).contains(dernier));
    EXPECT_GE(dernier.top(), premier.bottom());
    for (int i : {0, 3, 11, int(attendu.size()) - 1}) EXPECT_EQ(t->offsetAtPoint(t->characterRect(i).center()), i) << i;
    EXPECT_EQ(t->offsetAtPoint(boite->mapToGlobal(QPoint(-5, -5))), -1);
}

TEST_F(Accessibilite, EachMessageIsAnAlertWhoseNameAndTextAreTheMessageAnnouncedWhenItShows) {
    Annonces annonces;
    const QString attendu = QStringLiteral("Le premier nombre doit être supérieur au deuxième.");
    bool vue = false;
    auto* guetteur = new QTimer(f.get());
    QObject::connect(guetteur, &QTimer::timeout, [&] {
        auto* boite = qobject_cast<BoiteMessage*>(QApplication::activeModalWidget());
        if (!boite || !boite->isVisible()) return;
        guetteur->stop();
        vue = true;
        lire(boite, attendu);
        boite->accept();
    });
    guetteur->start(10);

    cliquer("operationsperso");
    QTest::keyClicks(focalise(), "5-7");
    touche(Qt::Key_Return);  // opens the box, and returns once it is closed
    EXPECT_TRUE(vue);
}

// The decomposition marks as the window draws them: on the board at the
// usual screen sizes, in the thumbnail and in the saved sheet. Nothing else
// of the board changes, and a board without them is drawn as before.

#include "app/dossier_qt.h"
#include "base/disposition.h"
#include "fixtures/fenetre_qt.h"
#include "widgets/qcouleur_qt.h"

#include <QDir>
#include <QFile>
#include <QLineEdit>
#include <QTemporaryDir>

#include <string>

using namespace colonnix;

namespace {

class CassageQt : public ::testing::Test, protected essai::FenetreQt {
protected:
    void ouvrir(QSize ecran = {1366, 768}) {
        ASSERT_TRUE(dossier.isValid());
        FenetreQt::ouvrir(dossier.path(), ecran, 96);
        ClasseLue lue;
        lue.classe.methode = Methode::cassage;
        f->appliquerclasse(lue);
    }
    void TearDown() override { f.reset(); }
    // An own operation typed and laid out.
    void poser(const char* operation) {
        if (!ex().montre(Ctl::Panel3)) cliquer("operationsperso");
        QTest::keyClicks(qobject_cast<QLineEdit*>(w("saisieoperation")), operation);
        touche(Qt::Key_Return);
        ASSERT_FALSE(ex().montre(Ctl::Panel3)) << operation;
    }
    void clic(Cel c) { QTest::mouseClick(f->widgetde(c), Qt::LeftButton); }
    // The board as the panel draws it, in the board's own pixels.
    QImage plateau() {
        const QWidget* fondop = f->widgetde(Cel::fondop);
        return w("Panel1")->grab(fondop->geometry()).toImage().convertToFormat(QImage::Format_RGB32);
    }
    QRect dansplateau(const Rect& r) {
        return QRect(r.gauche, r.haut, r.largeur, r.hauteur).translated(-f->widgetde(Cel::fondop)->pos());
    }

    QTemporaryDir dossier;
};

int encre(const QImage& image, QRect r, QRgb couleur) {
    int n = 0;
    r &= image.rect();
    for (int y = r.top(); y <= r.bottom(); ++y)
        for (int x = r.left(); x <= r.right(); ++x) n += (image.pixel(x, y) & 0xffffff) == (couleur & 0xffffff);
    return n;
}

}  // namespace

// 10000 - 1 with every column broken: at each size, each small digit's ink
// in its colour inside its place, each stroke drawn across its digit, and
// nothing else of the board changed.
TEST_F(CassageQt, TheMarksAreDrawnWhereTheBoardPlacesThemAtEverySize) {
    for (const QSize ecran : {QSize(1024, 768), QSize(1366, 768), QSize(1920, 1080)}) {
        SCOPED_TRACE(ecran.width());
        ouvrir(ecran);
        poser("10000-1");
        const QImage avant = plateau();
        ASSERT_TRUE(f->vuecassage()->isHidden());
        for (Cel c : {Cel::dm2, Cel::m2, Cel::c2, Cel::d2}) clic(c);
        ASSERT_FALSE(f->vuecassage()->isHidden());
        const QImage apres = plateau();

        const DessinCassage d = ex().plateau().dessincassage();
        ASSERT_EQ(d.chiffres.size(), 8u);
        QRegion marques;
        for (const PetitChiffre& c : d.chiffres) {
            const QRect r = dansplateau(c.place);
            // (a "1" may touch the top left of its digit, as compensation's does)
            const QRgb couleur = qcouleur(c.couleur).rgb();
            EXPECT_GT(encre(apres, r, couleur), encre(avant, r, couleur) + 3) << c.chiffre;
            marques += r;
        }
        for (const Rature& r : d.ratures) {
            const QPoint milieu = QPoint((r.x1 + r.x2) / 2, (r.y1 + r.y2) / 2) - f->widgetde(Cel::fondop)->pos();
            EXPECT_EQ(apres.pixel(milieu) & 0xffffff, qcouleur(r.couleur).rgb() & 0xffffff);
            marques += QRect(QPoint(r.x1, r.y2), QPoint(r.x2, r.y1))
                           .adjusted(-d.epaisseur, -d.epaisseur, d.epaisseur, d.epaisseur)
                           .translated(-f->widgetde(Cel::fondop)->pos());
        }
        // Every pixel that changed lies in a mark's place.
        int ailleurs = 0;
        for (int y = 0; y < apres.height(); ++y)
            for (int x = 0; x < apres.width(); ++x)
                ailleurs += apres.pixel(x, y) != avant.pixel(x, y) && !marques.contains(QPoint(x, y));
        EXPECT_EQ(ailleurs, 0);

        // Taken back: the board as it was, pixel for pixel.
        clic(Cel::dm2);
        EXPECT_TRUE(f->vuecassage()->isHidden());
        EXPECT_EQ(plateau(), avant);
        f.reset();
    }
}

// The thumbnail and the saved sheet show the marks as they were at the check;
// the next operation's thumbnail, checked without marks, shows none there.
TEST_F(CassageQt, TheThumbnailAndTheSavedSheetKeepTheMarksAsChecked) {
    ouvrir();
    poser("402-137");
    clic(Cel::c2);
    clic(Cel::d2);
    const QImage plateauavant = plateau();
    const DessinCassage d = ex().plateau().dessincassage();
    ASSERT_EQ(d.chiffres.size(), 4u);
    repondre(true);
    ASSERT_EQ(ex().etat().nbjustes, 1);
    // Taken back after the check: the thumbnail keeps what was checked.
    clic(Cel::c2);
    ASSERT_TRUE(ex().plateau().cassage().vide());

    const QImage vignette = f->vignette(0).convertToFormat(QImage::Format_RGB32);
    const QWidget* fondop = f->widgetde(Cel::fondop);
    ASSERT_EQ(vignette.size(), QSize(fondop->width(), fondop->height() - 10));
    for (const PetitChiffre& c : d.chiffres) {
        const QRect r = dansplateau(c.place);
        EXPECT_EQ(encre(vignette, r, qcouleur(c.couleur).rgb()), encre(plateauavant, r, qcouleur(c.couleur).rgb()))
            << c.chiffre;
        EXPECT_GT(encre(vignette, r, qcouleur(c.couleur).rgb()), 3) << c.chiffre;
    }

    cliquer("Button1");
    poser("402-137");
    repondre(true);
    ASSERT_EQ(ex().etat().nbop, 2);
    // The band above the top row, where the small digits go, is white in a
    // board without marks.
    auto nonblancs = [](const QImage& image, QRect r) {
        int n = 0;
        r &= image.rect();
        for (int y = r.top(); y <= r.bottom(); ++y)
            for (int x = r.left(); x <= r.right(); ++x) n += qGray(image.pixel(x, y)) < 200;
        return n;
    };
    QRect dessus;  // the small digits above the crossed ones
    for (const PetitChiffre& c : d.chiffres)
        if (c.chiffre != '1') dessus |= dansplateau(c.place);
    EXPECT_GT(nonblancs(vignette, dessus), 10);
    EXPECT_EQ(nonblancs(f->vignette(1).convertToFormat(QImage::Format_RGB32), dessus), 0);

    // The saved sheet: the same band of each thumbnail, in the 8-bit picture.
    EXPECT_TRUE(enregistrer().isEmpty());
    const QStringList fichiers = QDir(dossierresultats(dossier.path())).entryList({"*.bmp"}, QDir::Files);
    ASSERT_EQ(fichiers.size(), 1);
    const QImage fiche =
        QImage(QDir(dossierresultats(dossier.path())).filePath(fichiers.first())).convertToFormat(QImage::Format_RGB32);
    ASSERT_FALSE(fiche.isNull());
    auto danslafiche = [&](const char* imapr) {
        // The thumbnail is stretched into its box on the sheet.
        const QRect boite = w(imapr)->geometry();
        const double sx = double(boite.width()) / vignette.width(), sy = double(boite.height()) / vignette.height();
        return QRect(boite.left() + int(dessus.left() * sx), boite.top() + int(dessus.top() * sy),
                     std::max(1, int(dessus.width() * sx)), std::max(1, int(dessus.height() * sy)));
    };
    EXPECT_GT(nonblancs(fiche, danslafiche("Imapr1")), 3);
    EXPECT_EQ(nonblancs(fiche, danslafiche("Imapr2")), 0);
}

// A finger, not a pointer: the touches of the 4 and then of the 0 lend as
// clicks do, the first shows the pad, and the pad's keys type the answer
// into the row under the crossed digits and check it.
TEST_F(CassageQt, TouchesLendAndThePadTypesTheAnswer) {
    ouvrir();
    poser("402-137");
    static QPointingDevice* const ecran = QTest::createTouchDevice();
    auto toucher = [&](QWidget* cible) {
        const QPoint p = cible->mapTo(f.get(), cible->rect().center());
        QTest::touchEvent(f.get(), ecran).press(0, p, f.get());
        QTest::touchEvent(f.get(), ecran).release(0, p, f.get());
    };
    toucher(f->widgetde(Cel::c2));
    ASSERT_TRUE(QTest::qWaitFor([&] { return ex().plateau().cassage().preta(2); }, 2000));
    ASSERT_TRUE(QTest::qWaitFor([&] { return w("Panelclavier")->isVisible(); }, 2000));
    // the 0 lies under the marks the first touch drew
    toucher(f->widgetde(Cel::d2));
    ASSERT_TRUE(QTest::qWaitFor([&] { return ex().plateau().cassage().preta(3); }, 2000));
    EXPECT_FALSE(ex().plateau().cassage().preta(4));

    for (const char* touche : {"btclavier5", "btclavier6", "btclavier2", "btclaviervalider"}) toucher(w(touche));
    EXPECT_TRUE(QTest::qWaitFor([&] { return ex().etat().nbjustes == 1; }, 2000));
    EXPECT_EQ(ex().etat().nbop, 1);
    // the marks stay as the child left them
    EXPECT_EQ(ex().plateau().dessincassage().chiffres.size(), 4u);
}

// The teacher's window: reached by the teacher's gesture on the about window
// (mouse, finger or keys) and by nothing a child stumbles on, filled as a
// teacher fills it, saved beside the program and read back as the next start
// reads it; a save that fails keeps the earlier file and says so.
#include <gtest/gtest.h>

#include <QAccessible>
#include <QCheckBox>
#include <QClipboard>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QGuiApplication>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QRadioButton>
#include <QTemporaryDir>
#include <QTimer>

#include <csignal>
#include <functional>
#include <set>
#include <string>
#include <vector>

#ifdef Q_OS_LINUX
#include <sys/resource.h>
#endif

#include "app/classe_qt.h"
#include "base/paroles.h"
#include "fixtures/appli_qt.h"
#include "fixtures/fenetre_qt.h"
#include "screens/taboutbox_qt.h"
#include "screens/tenseignant_qt.h"
#include "widgets/xibutton_qt.h"

using namespace colonnix;

namespace {

QByteArray lire(const QString& chemin) {
    QFile f(chemin);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

void ecrire(const QString& chemin, const QByteArray& octets) {
    QFile f(chemin);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write(octets);
}

// The widget of the teacher's window the keyboard would type into.
void taper(QWidget* w, const QString& texte) {
    w->setFocus(Qt::OtherFocusReason);
    QTest::keyClicks(w, texte);
}

void remplacer(QLineEdit* e, const QString& texte) {
    e->setFocus(Qt::OtherFocusReason);
    e->selectAll();
    QTest::keyClick(e, Qt::Key_Delete);
    QTest::keyClicks(e, texte);
}

}  // namespace

TEST(GesteEnseignant, AThreeSecondHoldOrCtrlShiftEOpensItAndAShortPressIsTheClickItWas) {
    const auto ancien = TAboutBox::ouvriradresse;
    for (const bool enveloppe : {true, false}) {
        SCOPED_TRACE(enveloppe ? "with the envelope" : "its place, without a mail address");
        std::vector<QUrl> adresses;
        TAboutBox::ouvriradresse = [&](const QUrl& u) {
            adresses.push_back(u);
            return true;
        };
        TAboutBox a(QString(), enveloppe ? QStringLiteral("ecole@exemple.fr") : QString());
        int ouvertures = 0;
        a.enseignant = [&] { ++ouvertures; };
        ASSERT_TRUE(essai::montreractive(&a));
        const QImage avant = a.grab().toImage();
        // Where the press lands: the envelope, or the panel under its empty place.
        QWidget* cible = enveloppe ? static_cast<QWidget*>(a.Image2) : a.Panel1;
        const QPoint point = enveloppe ? a.Image2->rect().center() : a.Image2->geometry().center();
        ASSERT_EQ(a.Image2->isVisible(), enveloppe);
        const std::size_t courriels = enveloppe ? 1 : 0;

        QTest::mousePress(cible, Qt::LeftButton, {}, point);
        QTest::qWait(TAboutBox::dureemaintien / 3);
        QTest::mouseRelease(cible, Qt::LeftButton, {}, point);
        QTest::qWait(TAboutBox::dureemaintien);
        EXPECT_EQ(ouvertures, 0);
        EXPECT_EQ(adresses.size(), courriels);

        // Held: nothing before the hold's time, the window once it has passed
        // (a loaded machine may run the timer late, so the wait is bounded, not fixed).
        const auto tenu = [&](const std::function<void()>& appuyer, int attendues) {
            QElapsedTimer depuis;
            depuis.start();
            appuyer();
            QTest::qWait(TAboutBox::dureemaintien / 2);
            if (depuis.elapsed() < TAboutBox::dureemaintien) {
                EXPECT_EQ(ouvertures, attendues - 1) << "opened before the hold's time";
            }
            EXPECT_TRUE(QTest::qWaitFor([&] { return ouvertures == attendues; }, 4 * TAboutBox::dureemaintien));
        };
        tenu([&] { QTest::mousePress(cible, Qt::LeftButton, {}, point); }, 1);
        QTest::mouseRelease(cible, Qt::LeftButton, {}, point);
        EXPECT_EQ(adresses.size(), courriels) << "the hold also sent a mail";

        // The same with a finger on a touch screen.
        static QPointingDevice* const ecran = QTest::createTouchDevice();
        const QPoint doigt = cible->mapTo(&a, point);
        tenu([&] { QTest::touchEvent(&a, ecran).press(0, doigt, &a); }, 2);
        QTest::touchEvent(&a, ecran).release(0, doigt, &a);
        EXPECT_EQ(ouvertures, 2);
        EXPECT_EQ(adresses.size(), courriels) << "the finger's hold also sent a mail";

        // Elsewhere on the window a hold is nothing.
        QTest::mousePress(a.Panel1, Qt::LeftButton, {}, QPoint(5, 5));
        QTest::qWait(TAboutBox::dureemaintien + 300);
        QTest::mouseRelease(a.Panel1, Qt::LeftButton, {}, QPoint(5, 5));
        EXPECT_EQ(ouvertures, 2);

        // The keyboard's gesture, wherever the about window's focus is; E alone or with Ctrl is nothing.
        QTest::keyClick(a.XiButton1, Qt::Key_E);
        QTest::keyClick(a.XiButton1, Qt::Key_E, Qt::ControlModifier);
        EXPECT_EQ(ouvertures, 2);
        QTest::keyClick(a.XiButton1, Qt::Key_E, Qt::ControlModifier | Qt::ShiftModifier);
        EXPECT_EQ(ouvertures, 3);
        EXPECT_TRUE(a.isVisible());
        // Nothing of it shows.
        EXPECT_EQ(a.grab().toImage(), avant);
    }
    TAboutBox::ouvriradresse = ancien;
}

class FenetreEnseignant : public testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(programme.isValid() && utilisateur.isValid());
        chemin = QDir(programme.path()).filePath("classe.colonnix");
        dossiers.programme = programme.path().toStdString();
        dossiers.utilisateur = utilisateur.path().toStdString();
    }
    // The window at start with the class file there is, then the teacher's
    // window opened by the gesture from the about window and handed to f.
    // avant: what happens in the main window before the gesture.
    template <typename F>
    void ouvrir(F&& f, const std::function<void()>& avant = {}) {
        testing::internal::CaptureStderr();
        const ClasseLue lue = chargerclasse(dossiers);
        testing::internal::GetCapturedStderr();
        fenetre.ouvrir(programme.path());
        fenetre.f->appliquerclasse(lue, dossiers);
        if (avant) avant();
        bool vue = false;
        QTimer::singleShot(0, [&] {
            auto* a = qobject_cast<TAboutBox*>(QApplication::activeModalWidget());
            ASSERT_NE(a, nullptr);
            QTimer::singleShot(0, [&] {
                auto* e = qobject_cast<TEnseignant*>(QApplication::activeModalWidget());
                ASSERT_NE(e, nullptr);
                e->activateWindow();
                for (int i = 0; i < 200 && QApplication::activeWindow() != e; ++i) QTest::qWait(10);
                ASSERT_EQ(QApplication::activeWindow(), e);
                vue = true;
                f(*e);
                if (e->isVisible()) QTest::keyClick(QApplication::focusWidget(), Qt::Key_Escape);
                EXPECT_FALSE(e->isVisible()) << "Escape does not close the teacher's window";
                if (a->isVisible()) a->accept();
            });
            QTest::keyClick(a, Qt::Key_E, Qt::ControlModifier | Qt::ShiftModifier);
        });
        fenetre.cliquer("XiButton1");
        EXPECT_TRUE(vue);
    }

    QTemporaryDir programme, utilisateur;
    QString chemin;
    DossiersClasse dossiers;
    essai::FenetreQt fenetre;
};

TEST_F(FenetreEnseignant, FilledAndSavedBesideTheProgramItIsTheFileTheNextStartReads) {
    ecrire(chemin, "version = 1\ncouleur = bleue\nsortes = add2\n[prénoms]\nLéa\n");
    Classe attendue;
    attendue.nomclasse = "CE1 B";
    attendue.prenoms = {"Léa", "Noé", "Zoé"};
    attendue.sortes = {Sorte::add2, Sorte::grands};
    attendue.series = {{"Lundi 12 : retenues", {"25-13", "7+2"}}};
    attendue.pavedemarrage = true;
    QByteArray refuse;
    ouvrir([&](TEnseignant& e) {
        EXPECT_EQ(e.Labelfichier->text(),
                  "Fichier de classe, à côté du programme : " + QDir::toNativeSeparators(chemin));
        ASSERT_NE(e.Memoproblemes, nullptr);
        EXPECT_EQ(e.Memoproblemes->toPlainText(), "ligne 2 : réglage inconnu : « couleur »");
        // What the file held is in the fields.
        EXPECT_EQ(e.Memoprenoms->toPlainText(), "Léa\n");
        EXPECT_TRUE(e.Checksortes[0]->isChecked());
        EXPECT_FALSE(e.Checksortes[1]->isChecked());
        EXPECT_TRUE(e.Radiocompensation->isChecked());

        taper(e.Editclasse, "CE1 B");
        // A spreadsheet's cells pasted under the name already there.
        e.Memoprenoms->setFocus(Qt::OtherFocusReason);
        e.Memoprenoms->moveCursor(QTextCursor::End);
        QGuiApplication::clipboard()->setText("Noé\tZoé\r\nléa\r\n");
        QTest::keyClick(e.Memoprenoms, Qt::Key_V, Qt::ControlModifier);
        EXPECT_EQ(e.Labelprenoms->text(), "ligne 3 : prénom en double : « léa » (déjà ligne 1)");
        QTest::mouseClick(e.Checksortes[1], Qt::LeftButton);
        QTest::mouseClick(e.Checkpave, Qt::LeftButton);

        QTest::mouseClick(e.btajouter, Qt::LeftButton);
        ASSERT_EQ(e.Listeseries->count(), 1);
        EXPECT_EQ(QApplication::focusWidget(), e.Editnomserie);
        QTest::keyClicks(e.Editnomserie, "Lundi 12 : retenues");
        EXPECT_EQ(e.Listeseries->item(0)->text(), "Lundi 12 : retenues");
        taper(e.Editoperations[0], "13-25");
        EXPECT_EQ(e.Labeloperations[0]->text(), "Le premier nombre doit être supérieur au deuxième.");
        taper(e.Editoperations[1], "7+2");
        EXPECT_EQ(e.Labeloperations[1]->text(), "");

        // Not saved while an operation is refused: the file stays as it was.
        const QByteArray avant = lire(chemin);
        QTest::mouseClick(e.btenregistrer, Qt::LeftButton);
        refuse = e.Labelresultat->text().toUtf8();
        EXPECT_EQ(lire(chemin), avant);

        remplacer(e.Editoperations[0], "25-13");
        EXPECT_EQ(e.Labeloperations[0]->text(), "");
        QTest::mouseClick(e.btenregistrer, Qt::LeftButton);
        EXPECT_EQ(e.Labelresultat->text(),
                  "Le fichier de la classe est enregistré : " + QDir::toNativeSeparators(chemin) +
                      ". Il comptera au prochain démarrage de Colonnix.");
    });
    EXPECT_EQ(refuse.toStdString(),
              "Rien n'est enregistré : à corriger d'abord :\n"
              "série 1 : opération « 13-25 » refusée : Le premier nombre doit être supérieur au deuxième.");
    const LectureClasse l = lireclasse(lire(chemin).toStdString());
    EXPECT_TRUE(l.problemes.empty());
    EXPECT_EQ(l.classe, attendue);
    // Only the file: no temporary one left beside it.
    EXPECT_EQ(QDir(programme.path()).entryList({"*classe*", ".*colonnix*"}, QDir::Files | QDir::Hidden),
              QStringList{"classe.colonnix"});
    // The running program is as it was; the next start reads the new file.
    EXPECT_TRUE(fenetre.w("Button3")->isHidden());
    testing::internal::CaptureStderr();
    EXPECT_EQ(chargerclasse(dossiers).classe, attendue);
    EXPECT_EQ(testing::internal::GetCapturedStderr(), "");
}

TEST_F(FenetreEnseignant, WithoutAFileItSaysSoAndEveryControlIsReachedByTabAndNamed) {
    ouvrir([&](TEnseignant& e) {
        EXPECT_EQ(e.Labelfichier->text(), "Pas encore de fichier de classe : « enregistrer » en écrit un.");
        EXPECT_EQ(e.Memoproblemes, nullptr);
        EXPECT_EQ(e.btquitter, nullptr);  // the child may quit: nothing for the teacher to keep
        QTest::mouseClick(e.btajouter, Qt::LeftButton);

        std::set<QWidget*> atteints;
        for (int i = 0; i < 80; ++i) {
            atteints.insert(QApplication::focusWidget());
            QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
        }
        std::vector<QWidget*> attendus{e.Editclasse,   e.Memoprenoms,   e.Checkpave,         e.Checkprenom,
                                       e.Checkquitter, e.Checkvoix,     e.Radiocompensation, e.Listeseries,
                                       e.btajouter,    e.btretirer,     e.btmonter,          e.btdescendre,
                                       e.Editnomserie, e.btenregistrer, e.btfermer};
        attendus.insert(attendus.end(), e.Checksortes.begin(), e.Checksortes.end());
        attendus.insert(attendus.end(), e.Editoperations.begin(), e.Editoperations.end());
        for (QWidget* w : attendus) {
            EXPECT_TRUE(atteints.contains(w)) << w->objectName().toStdString();
            QAccessibleInterface* a = QAccessible::queryAccessibleInterface(w);
            ASSERT_NE(a, nullptr);
            EXPECT_FALSE(a->text(QAccessible::Name).isEmpty()) << w->objectName().toStdString();
        }
        // Saved where the next start looks after the program's folder: here, beside it.
        QTest::mouseClick(e.btenregistrer, Qt::LeftButton);
        EXPECT_TRUE(e.Labelresultat->text().startsWith("Rien n'est enregistré"));  // the new series is empty
        QTest::mouseClick(e.btretirer, Qt::LeftButton);
        EXPECT_EQ(e.Listeseries->count(), 0);
        QTest::mouseClick(e.btenregistrer, Qt::LeftButton);
        EXPECT_TRUE(e.Labelresultat->text().startsWith("Le fichier de la classe est enregistré : "))
            << e.Labelresultat->text().toStdString();
    });
    EXPECT_EQ(lireclasse(lire(chemin).toStdString()).classe, Classe{});
}

TEST_F(FenetreEnseignant, ItSaysWhyThereIsNoVoiceInOneLineAndNothingWhenThereIsNoReason) {
    // A voice turned on by the class file that finds no sound server (Linux),
    // or no voice file beside the test program (Windows): the window says why.
    qputenv("PULSE_SERVER", "unix:/nonexistent/colonnix-sans-son");
    ecrire(chemin, "version = 2\nvoix = oui\n");
    std::string attendue;
    ouvrir(
        [&](TEnseignant& e) {
            EXPECT_TRUE(e.Labelpasdevoix->isVisible());
            EXPECT_EQ(e.Labelpasdevoix->text().toStdString(), attendue);
            EXPECT_GT(e.Labelpasdevoix->geometry().top(), e.Labelfichier->geometry().top());
        },
        [&] {
            testing::internal::CaptureStderr();  // the engine's own line on the terminal
            for (int i = 0; i < 500 && fenetre.f->exercice().parole().silence() == Silence::aucune; ++i)
                QTest::qWait(10);
            testing::internal::GetCapturedStderr();
            attendue = paroles::pasdevoix(fenetre.f->exercice().parole().silence());
            EXPECT_TRUE(attendue.starts_with("Pas de voix : ")) << attendue;
        });
    qunsetenv("PULSE_SERVER");

    // No reason: the window is the one it always was, line and room alike.
    TEnseignant::Reglages r;
    TEnseignant jamais(r), sansraison(r);
    const auto champ = [](TEnseignant& e) {  // where the first field below the line sits
        e.show();
        QTest::qWait(20);
        const int y = e.Editclasse->mapTo(&e, QPoint()).y();
        e.hide();
        return y;
    };
    const int toujours = champ(jamais);
    sansraison.montrerpasdevoix("Pas de voix : aucun serveur de son ne répond.");
    EXPECT_GT(champ(sansraison), toujours);
    sansraison.montrerpasdevoix(QString());
    EXPECT_TRUE(sansraison.Labelpasdevoix->isHidden());
    EXPECT_EQ(champ(sansraison), toujours);
}

#ifdef Q_OS_LINUX
TEST_F(FenetreEnseignant, ASaveThatFailsKeepsTheEarlierFileAndSaysSo) {
    const QByteArray ancien = "version = 1\nsortes = add2\n";
    ecrire(chemin, ancien);
    ouvrir([&](TEnseignant& e) {
        QTest::mouseClick(e.Checksortes[2], Qt::LeftButton);
        // The disk takes a few bytes and no more: the new file cannot be written whole.
        const auto signal = std::signal(SIGXFSZ, SIG_IGN);
        rlimit avant{};
        getrlimit(RLIMIT_FSIZE, &avant);
        rlimit peu = avant;
        peu.rlim_cur = 64;
        ASSERT_EQ(setrlimit(RLIMIT_FSIZE, &peu), 0);
        QTest::mouseClick(e.btenregistrer, Qt::LeftButton);
        setrlimit(RLIMIT_FSIZE, &avant);
        std::signal(SIGXFSZ, signal);
        EXPECT_EQ(e.Labelresultat->text(), "Le fichier de la classe n'a pas pu être enregistré dans " +
                                               QDir::toNativeSeparators(chemin) +
                                               ". Le fichier qui y était est gardé tel quel.");
    });
    EXPECT_EQ(lire(chemin), ancien);
    EXPECT_EQ(QDir(programme.path()).entryList({"*classe*", ".*colonnix*"}, QDir::Files | QDir::Hidden),
              QStringList{"classe.colonnix"});
}
#endif

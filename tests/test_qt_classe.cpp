// The class file at start-up: found beside the program, in the computer's
// folders or the user's, read once, its problems told on the terminal and in
// the about window, and what it sets shown on the real window.
#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QLabel>
#include <QPlainTextEdit>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTimer>

#include <string>

#include "app/classe_qt.h"
#include "fixtures/appli_qt.h"
#include "fixtures/fenetre_qt.h"
#include "screens/taboutbox_qt.h"
#include "screens/tenseignant_qt.h"
#include "widgets/xibutton_qt.h"

using namespace colonnix;

namespace {

const char* const fichierclasse =
    "version = 1\n"
    "sortes = add2 sub1\n"
    "quitter réservé à l'enseignant = oui\n"
    "bidule = 3\n"
    "[série Lundi 12 : retenues]\n"
    "25 + 17\n"
    "64 - 38\n"
    "7 +\n"
    "[série Mardi]\n"
    "9 + 9\n";

void ecrire(const QString& chemin, const QByteArray& octets) {
    QFile f(chemin);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write(octets);
}

// What start-up does, the terminal captured.
ClasseLue charger(const DossiersClasse& dossiers, std::string& terminal) {
    testing::internal::CaptureStderr();
    ClasseLue lue = chargerclasse(dossiers);
    terminal = testing::internal::GetCapturedStderr();
    return lue;
}

// The about window opened from the main window, handed to f while it is up.
template <typename F>
bool apropos(essai::FenetreQt& fenetre, F&& f) {
    bool vue = false;
    QTimer::singleShot(0, [&] {
        auto* a = qobject_cast<TAboutBox*>(QApplication::activeModalWidget());
        if (!a) return;
        vue = true;
        f(*a);
        if (a->isVisible()) a->accept();
    });
    fenetre.cliquer("XiButton1");
    return vue;
}

}  // namespace

TEST(ClasseAuDemarrage, BesideTheProgramItsProblemsAreToldAndWhatItSetsIsShown) {
    QTemporaryDir programme;
    ecrire(QDir(programme.path()).filePath("classe.colonnix"), fichierclasse);
    DossiersClasse dossiers;
    dossiers.programme = programme.path().toStdString();
    std::string terminal;
    const ClasseLue lue = charger(dossiers, terminal);
    ASSERT_TRUE(lue.trouvee);
    EXPECT_EQ(lue.trouvee->emplacement, Emplacement::programme);
    const std::string chemin =
        QDir::toNativeSeparators(QDir(programme.path()).filePath("classe.colonnix")).toStdString();
    EXPECT_NE(terminal.find(chemin + ", ligne 4 : réglage inconnu : « bidule »\n"), std::string::npos) << terminal;
    EXPECT_NE(terminal.find(chemin + ", ligne 8 : opération « 7 + » refusée"), std::string::npos) << terminal;
    ASSERT_EQ(lue.problemes.size(), 2u);

    essai::FenetreQt fenetre;
    fenetre.ouvrir(programme.path());
    fenetre.f->appliquerclasse(lue);
    EXPECT_TRUE(fenetre.w("Button2")->isVisible());
    EXPECT_TRUE(fenetre.w("Button8")->isVisible());
    EXPECT_FALSE(fenetre.w("Button4")->isVisible());
    EXPECT_FALSE(fenetre.w("operationsperso")->isVisible());
    EXPECT_FALSE(fenetre.w("XiButton2")->isVisible());

    // The teacher's series, by their names, at the program's scale.
    const auto& boutons = fenetre.f->boutonsenseignant();
    ASSERT_EQ(boutons.size(), 2u);
    EXPECT_EQ(boutons[0]->text(), "Lundi 12 : retenues");
    EXPECT_EQ(boutons[1]->accessibleName(), "Mardi");
    EXPECT_TRUE(boutons[0]->isVisible());
    EXPECT_EQ(boutons[0]->height(), fenetre.ex().echelle().valeur(40));
    EXPECT_GE(boutons[0]->width(), fenetre.ex().echelle().valeur(60));
    QTest::mouseClick(boutons[0], Qt::LeftButton);
    EXPECT_EQ(fenetre.ex().etatfenetre(), EtatFenetre::attentereponse);
    EXPECT_EQ(fenetre.ex().generateur().operation().ca2, "25");
    EXPECT_FALSE(fenetre.w("Panel3")->isVisible());
    // Escape does not end the program for the child.
    fenetre.touche(Qt::Key_Escape);
    EXPECT_TRUE(fenetre.f->isVisible());

    bool quitte = false;
    EXPECT_TRUE(apropos(fenetre, [&](TAboutBox& a) {
        ASSERT_NE(a.Labelclasse, nullptr);
        EXPECT_EQ(a.Labelclasse->text().toStdString(), "Fichier de classe, à côté du programme : " + chemin);
        ASSERT_NE(a.Memoclasse, nullptr);
        const std::string liste = a.Memoclasse->toPlainText().toStdString();
        EXPECT_TRUE(liste.starts_with("ligne 4 : réglage inconnu : « bidule »\nligne 8 : opération « 7 + » refusée"))
            << liste;
        // The window's own part stays where it was, the class's below it.
        EXPECT_GT(a.height(), fenetre.ex().echelle().valeur(276));
        EXPECT_GE(a.Labelclasse->y(), a.XiButton1->geometry().bottom());
        // No "quitter" for a child there: the teacher's is in the teacher's window.
        EXPECT_TRUE(a.findChildren<XiButton*>(QStringLiteral("btquitter")).isEmpty());
        QTimer::singleShot(0, [&] {
            auto* e = qobject_cast<TEnseignant*>(QApplication::activeModalWidget());
            ASSERT_NE(e, nullptr);
            ASSERT_NE(e->btquitter, nullptr);
            QTest::mouseClick(e->btquitter, Qt::LeftButton);
            quitte = true;
        });
        QTest::keyClick(&a, Qt::Key_E, Qt::ControlModifier | Qt::ShiftModifier);
    }));
    EXPECT_TRUE(quitte);
    EXPECT_FALSE(fenetre.f->isVisible());
}

TEST(ClasseAuDemarrage, WithoutAFileOrWithAnUnreadableOneTheDefaultsAreKept) {
    QTemporaryDir programme, systeme, utilisateur;
    DossiersClasse dossiers;
    dossiers.programme = programme.path().toStdString();
    dossiers.systeme = {systeme.path().toStdString()};
    dossiers.utilisateur = utilisateur.path().toStdString();
    std::string terminal;
    const ClasseLue rien = charger(dossiers, terminal);
    EXPECT_FALSE(rien.trouvee);
    EXPECT_EQ(rien.classe, Classe{});
    EXPECT_EQ(terminal, "");

    // Something that cannot be read, where a file is looked for, is the one
    // the teacher meant: told, and the defaults kept rather than another file.
    ecrire(QDir(utilisateur.path()).filePath("classe.colonnix"), "sortes = sub1\n");
    ASSERT_TRUE(QDir(systeme.path()).mkdir("classe.colonnix"));
    const ClasseLue illisible = charger(dossiers, terminal);
    ASSERT_TRUE(illisible.trouvee);
    EXPECT_EQ(illisible.trouvee->emplacement, Emplacement::systeme);
    EXPECT_EQ(illisible.classe, Classe{});
    ASSERT_EQ(illisible.problemes.size(), 1u);
    EXPECT_NE(terminal.find("classe.colonnix, ce n'est pas un fichier : les réglages par défaut sont gardés"),
              std::string::npos)
        << terminal;

    // A window given no class file is the window as it always was, its about window too.
    essai::FenetreQt avec, sans;
    avec.ouvrir(programme.path());
    avec.f->appliquerclasse(rien);
    EXPECT_TRUE(avec.f->boutonsenseignant().empty());
    const QImage fenetreavec = avec.f->grab().toImage();
    sans.ouvrir(programme.path());
    EXPECT_EQ(fenetreavec, sans.f->grab().toImage());
    ASSERT_TRUE(essai::montreractive(avec.f.get()));
    QImage image, attendue;
    EXPECT_TRUE(apropos(avec, [&](TAboutBox& a) {
        EXPECT_EQ(a.Labelclasse, nullptr);
        image = a.grab().toImage();
    }));
    EXPECT_TRUE(apropos(sans, [&](TAboutBox& a) { attendue = a.grab().toImage(); }));
    EXPECT_EQ(image, attendue);
}

TEST(ClasseAuDemarrage, TheComputersFoldersAreTheSystemsOnesAndAnInstalledProgramIsNotLookedBeside) {
    QTemporaryDir programme, etc;
#ifdef Q_OS_WIN
    const QByteArray avant = qgetenv("ProgramData");
    qputenv("ProgramData", QDir::toNativeSeparators(etc.path()).toLocal8Bit());
    const QString systeme = QDir(etc.path()).filePath("Colonnix");
#else
    qputenv("XDG_CONFIG_DIRS", etc.path().toLocal8Bit());
    const QString systeme = QDir(etc.path()).filePath("colonnix");
#endif
    const DossiersClasse d = dossiersclasse(programme.path());
    EXPECT_EQ(d.programme, QDir::cleanPath(programme.path()).toStdString());
    ASSERT_FALSE(d.systeme.empty());
    EXPECT_EQ(QDir::cleanPath(QString::fromStdString(d.systeme.front())), QDir::cleanPath(systeme));
    EXPECT_EQ(d.utilisateur,
              QDir::cleanPath(QStandardPaths::writableLocation(QStandardPaths::AppDataLocation)).toStdString());
#ifdef Q_OS_WIN
    qputenv("ProgramData", avant);
#else
    // The user's own configuration is no computer's folder.
    const std::string propre = QStandardPaths::writableLocation(QStandardPaths::GenericConfigLocation).toStdString();
    for (const std::string& s : d.systeme) EXPECT_FALSE(s.starts_with(propre)) << s;
    qunsetenv("XDG_CONFIG_DIRS");
#endif

    // An installed program's folder holds no portable copy's file.
    QTemporaryDir prefixe;
    ASSERT_TRUE(QDir(prefixe.path()).mkpath("bin") && QDir(prefixe.path()).mkpath("share/applications"));
    ecrire(QDir(prefixe.path()).filePath("share/applications/colonnix.desktop"), "[Desktop Entry]\n");
    EXPECT_EQ(dossiersclasse(QDir(prefixe.path()).filePath("bin")).programme, "");
}

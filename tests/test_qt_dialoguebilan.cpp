// The window before the class summary: the period chosen by two optional
// dates, this machine's journal or not, the other machines' folders added
// through a folder chooser and removed; a choice that reads nothing, or a
// period that ends before it starts, is refused in the window. The folders
// are remembered in the program folder's colonnix.ini, and the summary of
// the choice is made from them all, written in RESULTATS.
#include <gtest/gtest.h>

#include <QCheckBox>
#include <QDateEdit>
#include <QDir>
#include <QLabel>
#include <QListWidget>
#include <QTemporaryDir>

#include "app/bilan_qt.h"
#include "fixtures/appli_qt.h"
#include "fixtures/fichiers_qt.h"
#include "results/journal.h"
#include "screens/tbilan_qt.h"
#include "widgets/xibutton_qt.h"

using namespace colonnix;

namespace {

const Jour aujourdhui{2027, 1, 8};

void cliquer(QWidget* w) { QTest::mouseClick(w, Qt::LeftButton, {}, w->rect().center()); }
// A check box takes the click on its box and its words, not on the rest of its row.
void cocher(QCheckBox* c) { QTest::mouseClick(c, Qt::LeftButton, {}, QPoint(6, c->height() / 2)); }

std::vector<std::string> listees(const TBilan& d) {
    std::vector<std::string> l;
    for (int i = 0; i < d.Listedossiers->count(); ++i) l.push_back(d.Listedossiers->item(i)->text().toStdString());
    return l;
}

// The folder chooser answers what the test says, and tells from where it opened.
struct Choisisseur {
    QStringList reponses;
    QStringList departs;
    Choisisseur() {
        TBilan::choisirdossier = [this](QWidget*, const QString& depart) {
            departs << depart;
            return reponses.isEmpty() ? QString() : reponses.takeFirst();
        };
    }
    ~Choisisseur() { TBilan::choisirdossier = nullptr; }
};

std::string ligne(const std::string& date, const std::string& prenom) {
    FicheJournal f;
    f.date = date;
    f.prenom = prenom;
    f.serie = "soustraction sans retenue";
    f.sorte = "sub";
    f.note = "8 / 10";
    f.justes = 8;
    f.faites = 10;
    f.fichier = prenom + ".bmp";
    return lignejournal(f);
}

}  // namespace

TEST(DialogueBilan, GathersThePeriodAndTheFoldersAsATeacherClicksThem) {
    Choisisseur choisisseur;
    ChoixBilan retenu;
    retenu.dossiers = {"/media/maitresse/CLE/poste 1"};
    TBilan d(retenu, aujourdhui);
    ASSERT_TRUE(essai::montreractive(&d));
    // Nothing checked: every sheet; the dates wait at a week ago and today.
    EXPECT_FALSE(d.Checkdepuis->isChecked());
    EXPECT_FALSE(d.Datedepuis->isEnabled());
    EXPECT_EQ(d.Datedepuis->date(), QDate(2027, 1, 1));
    EXPECT_EQ(d.Datejusqua->date(), QDate(2027, 1, 8));
    EXPECT_TRUE(d.Checkcetordinateur->isChecked());
    EXPECT_EQ(listees(d),
              std::vector<std::string>{QDir::toNativeSeparators("/media/maitresse/CLE/poste 1").toStdString()});
    EXPECT_FALSE(d.btretirer->isEnabled()) << "nothing chosen to remove";

    cocher(d.Checkdepuis);
    EXPECT_TRUE(d.Datedepuis->isEnabled());
    d.Datedepuis->setDate(QDate(2026, 12, 14));
    choisisseur.reponses = {"/media/maitresse/CLE/poste 2/", "/media/maitresse/CLE/poste 1", ""};
    cliquer(d.btajouter);
    cliquer(d.btajouter);  // the same folder again: once is enough
    cliquer(d.btajouter);  // the chooser cancelled
    EXPECT_EQ(choisisseur.departs.front(), QDir::toNativeSeparators("/media/maitresse/CLE/poste 1"))
        << "the chooser opens beside the last folder";
    const std::string poste1 = QDir::toNativeSeparators("/media/maitresse/CLE/poste 1").toStdString(),
                      poste2 = QDir::toNativeSeparators("/media/maitresse/CLE/poste 2").toStdString();
    EXPECT_EQ(listees(d), (std::vector<std::string>{poste1, poste2}));
    d.Listedossiers->setCurrentRow(0);
    ASSERT_TRUE(d.btretirer->isEnabled());
    cliquer(d.btretirer);
    EXPECT_EQ(listees(d), std::vector<std::string>{poste2});

    ChoixBilan c = d.choix();
    EXPECT_EQ(c.periode.depuis, (Jour{2026, 12, 14}));
    EXPECT_FALSE(c.periode.jusqua);
    EXPECT_EQ(c.dossiers, std::vector<std::string>{"/media/maitresse/CLE/poste 2"});
    EXPECT_TRUE(c.cetordinateur);

    // A period that ends before it starts is refused, and the window stays.
    cocher(d.Checkjusqua);
    d.Datejusqua->setDate(QDate(2026, 12, 1));
    cliquer(d.btfaire);
    EXPECT_TRUE(d.isVisible());
    EXPECT_TRUE(d.Labelrefus->isVisible());
    EXPECT_EQ(d.Labelrefus->text().toStdString(), "La période est vide : le 01/12/2026 vient avant le 14/12/2026.");
    d.Datejusqua->setDate(QDate(2026, 12, 20));
    // Nothing to read is refused too.
    cocher(d.Checkcetordinateur);
    d.Listedossiers->setCurrentRow(0);
    cliquer(d.btretirer);
    cliquer(d.btfaire);
    EXPECT_TRUE(d.isVisible());
    EXPECT_NE(d.Labelrefus->text().indexOf(QStringLiteral("aucun journal")), -1) << d.Labelrefus->text().toStdString();
    cocher(d.Checkcetordinateur);
    cliquer(d.btfaire);
    EXPECT_EQ(d.result(), QDialog::Accepted);
    EXPECT_FALSE(d.isVisible());
    c = d.choix();
    EXPECT_EQ(c.periode.texte(), "du 14/12/2026 au 20/12/2026");
    EXPECT_TRUE(c.dossiers.empty());
}

TEST(DialogueBilan, AnnulerMakesNothing) {
    TBilan d({}, aujourdhui);
    ASSERT_TRUE(essai::montreractive(&d));
    cliquer(d.btannuler);
    EXPECT_EQ(d.result(), QDialog::Rejected);
}

// The folders are remembered in colonnix.ini beside the program, paths of
// every sort kept as they were; reading writes nothing.
TEST(DialogueBilan, TheFoldersAreRememberedForNextTime) {
    QTemporaryDir d;
    ASSERT_TRUE(d.isValid());
    const ChoixBilan rien = choixretenu(d.path());
    EXPECT_TRUE(rien.dossiers.empty());
    EXPECT_TRUE(rien.cetordinateur);
    EXPECT_FALSE(QFile::exists(d.filePath("colonnix.ini"))) << "written by reading it";

    ChoixBilan c;
    c.dossiers = {"/media/maîtresse/CLÉ, rouge/poste 1", "E:/", "/a \"b\"; c=d [e]"};
    c.cetordinateur = false;
    c.periode = {Jour{2026, 12, 1}, {}};
    ASSERT_TRUE(retenirchoix(d.path(), c));
    const ChoixBilan relu = choixretenu(d.path());
    EXPECT_EQ(relu.dossiers, c.dossiers);
    EXPECT_FALSE(relu.cetordinateur);
    EXPECT_FALSE(relu.periode.bornee()) << "a period is chosen each time, not remembered";
    c.dossiers = {"/seul"};
    ASSERT_TRUE(retenirchoix(d.path(), c));
    EXPECT_EQ(choixretenu(d.path()).dossiers, std::vector<std::string>{"/seul"});
    c.dossiers.clear();
    ASSERT_TRUE(retenirchoix(d.path(), c));
    EXPECT_TRUE(choixretenu(d.path()).dossiers.empty());
}

// The summary of a choice: this machine's journal and the folders' ones,
// within the period, written into this machine's RESULTATS; the journals
// read are left as they were.
TEST(DialogueBilan, TheSummaryOfTheChoiceReadsEveryFolderGiven) {
    QTemporaryDir d;
    ASSERT_TRUE(d.isValid());
    const QDir racine(d.path());
    ASSERT_TRUE(racine.mkpath("programme/RESULTATS") && racine.mkpath("cle/poste 1/RESULTATS") &&
                racine.mkpath("cle/poste 2/RESULTATS"));
    const std::string tete = debutjournal();
    const std::map<QString, std::string> journaux = {
        {"programme/RESULTATS/journal.csv", tete + ligne("2026-12-21 10:00", "Léa")},
        {"cle/poste 1/RESULTATS/journal.csv", tete + ligne("2026-12-21 10:05", "Tom")},
        {"cle/poste 2/RESULTATS/journal.csv",
         tete + ligne("2026-12-22 10:05", "Zoé") + ligne("2026-11-02 10:05", "Noé")},
    };
    for (const auto& [chemin, contenu] : journaux)
        essai::ecrire(racine.filePath(chemin), QByteArray::fromStdString(contenu));
    const auto enfants = [](const QString& page) {
        const QByteArray html = essai::lire(page);
        std::vector<std::string> noms;
        for (qsizetype i = 0; (i = html.indexOf("<h3>", i)) >= 0; i += 4)
            noms.push_back(html.mid(i + 4, html.indexOf("</h3>", i) - i - 4).toStdString());
        return noms;
    };
    ChoixBilan c;
    c.dossiers = {racine.filePath("cle/poste 1").toStdString(), racine.filePath("cle/poste 2").toStdString()};
    c.periode = {Jour{2026, 12, 1}, {}};
    const QString page = bilanchoisi(racine.filePath("programme"), c);
    EXPECT_EQ(page, racine.filePath("programme/RESULTATS/bilan.html"));
    EXPECT_EQ(enfants(page), (std::vector<std::string>{"Léa", "Tom", "Zoé"}));
    c.cetordinateur = false;
    EXPECT_EQ(enfants(bilanchoisi(racine.filePath("programme"), c)), (std::vector<std::string>{"Tom", "Zoé"}));
    // No folder at all: this machine's journal, whatever the box says.
    c.dossiers.clear();
    EXPECT_EQ(enfants(bilanchoisi(racine.filePath("programme"), c)), std::vector<std::string>{"Léa"});
    for (const auto& [chemin, contenu] : journaux)
        EXPECT_EQ(essai::lire(racine.filePath(chemin)).toStdString(), contenu) << chemin.toStdString();
}

// What the journal's newer fields give the summary: each child's mistakes by
// kind, read from the wrong answers and the first answers of corrected
// operations, on the page parsed as the XML it is written as; two children
// of one name on two machines kept apart; and bilan.csv, read back by the
// test's own reader, by Python's csv module and by LibreOffice Calc.
#include <gtest/gtest.h>

#include <QDir>
#include <QJsonArray>
#include <QJsonDocument>
#include <QProcess>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QXmlStreamReader>

#include <algorithm>
#include <map>
#include <string>
#include <vector>

#include "app/bilan_qt.h"
#include "fixtures/fichiers_qt.h"
#include "fixtures/lecturecsv.h"
#include "results/bilan.h"
#include "results/journal.h"

using namespace colonnix;
using essai::Ligne;

namespace {

const Horodatage maintenant{2027, 1, 8, 5, 16, 30};

std::string ligne(const std::string& date, const std::string& prenom, const char* serie, int justes, int faites,
                  std::vector<std::string> operations, const std::string& machine,
                  Methode methode = Methode::compensation) {
    FicheJournal f;
    f.date = date;
    f.prenom = prenom;
    f.serie = seriepropre(serie);
    f.sorte = std::string(sorteserie(serie));
    f.note = std::to_string(justes) + " / " + std::to_string(faites);
    f.justes = justes;
    f.faites = faites;
    f.fichier = prenom + " " + date + ".bmp";
    f.operations = std::move(operations);
    f.methode = methode;
    f.machine = machine;
    return lignejournal(f);
}

constexpr const char* add2r = "nombres à 2 chiffres avec retenue";
constexpr const char* subr = "soustraction avec retenue";

// A year's start on two machines: Léa on both (two children), Tom by
// decomposition, and a line of the first journals (no machine, a corrected
// operation without its first answer).
std::string journal() {
    return debutjournal() +
           ligne("2026-12-21 10:25", "Léa", add2r, 1, 4,
                 {"[F] 64+77=131 (141)", "[C] 48+35=83 (d'abord 73)", "[C] [F] 27+15=43 (42) (d'abord 32)", "25+36=61"},
                 "poste-1") +
           "2026-11-30 14:05;Léa;nombres à  2 chiffres sans retenue;1 / 3;Léa.bmp;[F] 35+12=48;[C] 64+77=141;"
           "     20+11=31;;;;;;;\r\n" +
           ligne("2026-12-21 10:40", "Tom", subr, 1, 2, {"[F] 61-27=44 (34)", "40-13=27"}, "poste-2",
                 Methode::cassage) +
           ligne("2026-12-22 09:00", "Léa", subr, 0, 1, {"[F] 52-27=35 (25)"}, "poste-2");
}

// The page's mistake tables, read as XML: by child (the h3 of the section
// holding them), the class's under "".
struct Erreurs {
    bool bienforme = false;
    std::string erreur;
    std::vector<std::string> enfants;
    std::map<std::string, std::vector<Ligne>> tables;
    std::string h2;  // the heading above the class's table
};

Erreurs lireerreurs(const std::string& html) {
    Erreurs e;
    QXmlStreamReader x(QByteArray::fromStdString(html));
    std::string enfant, texte, dernierh2, nom;
    bool danstable = false, dansh3 = false, dansh2 = false;
    Ligne rangee;
    while (!x.atEnd()) {
        x.readNext();
        if (x.isStartElement()) {
            nom = x.name().toString().toStdString();
            texte.clear();
            if (nom == "section") enfant.clear();
            if (nom == "h3") dansh3 = true;
            if (nom == "h2") dansh2 = true;
            if (nom == "table" && x.attributes().value("class") == QLatin1String("erreurs")) {
                danstable = true;
                e.tables[enfant];
                if (enfant.empty()) e.h2 = dernierh2;
            }
            if (nom == "tr") rangee.clear();
        } else if (x.isCharacters()) {
            texte += x.text().toString().toStdString();
        } else if (x.isEndElement()) {
            const std::string fin = x.name().toString().toStdString();
            if (fin == "h3") {
                enfant = texte;
                e.enfants.push_back(texte);
                dansh3 = false;
            }
            if (fin == "h2") {
                dernierh2 = texte;
                dansh2 = false;
            }
            if (danstable && fin == "td") rangee.push_back(texte);
            if (danstable && fin == "tr" && !rangee.empty()) e.tables[enfant].push_back(rangee);
            if (fin == "table") danstable = false;
            if (!dansh3 && !dansh2) texte.clear();
        }
    }
    e.bienforme = !x.hasError();
    e.erreur = x.errorString().toStdString();
    return e;
}

const std::string oubli = "retenue oubliée ou retenue écrite mais pas ajoutée";
const std::string calcul = "erreur de calcul dans une colonne";

}  // namespace

TEST(BilanErreurs, EachChildsMistakesByKindWithAnExampleAndTheClasss) {
    Bilan b;
    b.ajouter("journal.csv", journal());
    ASSERT_TRUE(b.ignorees().empty());
    ASSERT_EQ(b.fiches(), 4u);
    const Erreurs e = lireerreurs(b.html(maintenant));
    ASSERT_TRUE(e.bienforme) << e.erreur;
    // The old line's sheet goes with the name's first machine; the other
    // machine's Léa is a child of her own.
    EXPECT_EQ(e.enfants, (std::vector<std::string>{"Léa (poste-1)", "Léa (poste-2)", "Tom"}));
    EXPECT_EQ(e.h2, "Les erreurs, sorte par sorte");
    // Every wrong answer once: the final ones, the first ones kept by a
    // correction; the old corrected line has none to read.
    EXPECT_EQ(e.tables.at(""),
              (std::vector<Ligne>{
                  {oubli, "3", "Léa (poste-1) : 64+77=131"},
                  {calcul, "2", "Léa (poste-1) : 27+15=43"},
                  {"dizaine prise sans être cassée", "1", "Tom : 61-27=44"},
                  {"petit chiffre ôté du grand ou dizaine empruntée non rendue", "1", "Léa (poste-2) : 52-27=35"},
              }));
    EXPECT_EQ(e.tables.at("Léa (poste-1)"), (std::vector<Ligne>{{oubli, "3", "64+77=131"}, {calcul, "2", "27+15=43"}}));
    EXPECT_EQ(e.tables.at("Tom"), (std::vector<Ligne>{{"dizaine prise sans être cassée", "1", "61-27=44"}}));
}

TEST(BilanErreurs, NoMistakeToReadIsSaid) {
    Bilan b;
    b.ajouter("journal.csv", debutjournal() + ligne("2026-12-21 10:25", "Léa", add2r, 2, 2,
                                                    {"64+77=141", "[C] 64+77=141"}, "poste-1"));
    const std::string page = b.html(maintenant);
    const Erreurs e = lireerreurs(page);
    ASSERT_TRUE(e.bienforme) << e.erreur;
    EXPECT_TRUE(e.tables.empty());
    EXPECT_NE(page.find("Aucune réponse fausse à lire dans ces fiches."), std::string::npos);
    EXPECT_NE(page.find("Aucune réponse fausse.</p></section>"), std::string::npos);
}

// The class list names each child once, whatever machine she used; a sheet
// of the same line read from two copies of a journal is one sheet.
TEST(BilanErreurs, TheClassListKeepsOneChildPerNameAndCopiesAreOneSheet) {
    Classe classe;
    classe.prenoms = {"Léa", "Tom"};
    Bilan b;
    b.prendreclasse(classe, "classe.colonnix");
    b.ajouter("poste-1/journal.csv", journal());
    b.ajouter("copie/journal.csv", journal());
    EXPECT_EQ(b.fiches(), 4u);
    EXPECT_EQ(b.doublons(), 4u);
    const Erreurs e = lireerreurs(b.html(maintenant));
    EXPECT_EQ(e.enfants, (std::vector<std::string>{"Léa", "Tom"}));
    EXPECT_EQ(e.tables.at("Léa").size(), 3u);
}

TEST(BilanErreurs, TheTableHoldsEverySheetOldestFirstWithItsMachine) {
    Bilan b;
    b.ajouter("journal.csv", journal() + ligne("2026-12-23 08:00", "=1+1", add2r, 0, 0, {}, "=HYPERLINK(\"x\")"));
    const std::string t = b.tableau();
    ASSERT_EQ(t.substr(0, 3), "\xEF\xBB\xBF");
    EXPECT_EQ(
        essai::lirecsv(t),
        (std::vector<Ligne>{
            {"Date et heure", "Prénom", "Série", "Note", "Justes", "Opérations faites", "Sorte de série", "Méthode",
             "Machine"},
            {"2026-11-30 14:05", "Léa", "nombres à 2 chiffres sans retenue", "1 / 3", "1", "3", "add2", "", ""},
            {"2026-12-21 10:25", "Léa", "nombres à 2 chiffres avec retenue", "1 / 4", "1", "4", "add2r", "", "poste-1"},
            {"2026-12-21 10:40", "Tom", "soustraction avec retenue", "1 / 2", "1", "2", "subr", "cassage", "poste-2"},
            {"2026-12-22 09:00", "Léa", "soustraction avec retenue", "0 / 1", "0", "1", "subr", "", "poste-2"},
            {"2026-12-23 08:00", "'=1+1", "nombres à 2 chiffres avec retenue", "0 / 0", "0", "0", "add2r", "",
             "'=HYPERLINK(\"x\")"},
        }));
    EXPECT_EQ(t.find('\n'), t.find("\r\n") + 1) << "CR LF line ends";
}

namespace {

// The summary's button writes bilan.csv beside the page, as the table of
// the journal it read; its path, or empty when the test has failed.
QString tableauecrit(const QTemporaryDir& d, std::vector<Ligne>& attendu) {
    [&] {
        ASSERT_TRUE(QDir().mkpath(d.filePath("RESULTATS")));
        const std::string contenu =
            journal() + ligne("2026-12-23 08:00", "=1+1", add2r, 0, 1, {"[F] 5+7=2 (12)"}, "@poste");
        essai::ecrire(d.filePath("RESULTATS/journal.csv"), QByteArray::fromStdString(contenu));
        ASSERT_EQ(bilandudossier(d.path()), d.filePath("RESULTATS/bilan.html"));
        Bilan b;
        b.ajouter("journal.csv", contenu);
        ASSERT_EQ(essai::lire(d.filePath("RESULTATS/bilan.csv")).toStdString(), b.tableau());
        attendu = essai::lirecsv(b.tableau());
        ASSERT_EQ(attendu.size(), 6u);
    }();
    return attendu.size() == 6 ? d.filePath("RESULTATS/bilan.csv") : QString();
}

}  // namespace

// Python's csv module reads it as the test's reader does.
TEST(BilanErreurs, BilanCsvIsWrittenBesideThePageAndReadBackByPython) {
    QTemporaryDir d;
    ASSERT_TRUE(d.isValid());
    std::vector<Ligne> attendu;
    const QString csv = tableauecrit(d, attendu);
    ASSERT_FALSE(csv.isEmpty());
    const QString python = QStandardPaths::findExecutable("python3");
    // Only the Linux build's tests have it (not those under Wine).
    if (python.isEmpty()) GTEST_SKIP() << "python3 is not found: tools/installer installs it";
    QProcess p;
    p.start(python, {"-c",
                     "import csv, json, sys\n"
                     "with open(sys.argv[1], encoding='utf-8-sig', newline='') as f:\n"
                     "    print(json.dumps(list(csv.reader(f, delimiter=';'))))\n",
                     csv});
    ASSERT_TRUE(p.waitForFinished(60000));
    ASSERT_EQ(p.exitCode(), 0) << p.readAllStandardError().toStdString();
    std::vector<Ligne> parpython;
    for (const QJsonValue& r : QJsonDocument::fromJson(p.readAllStandardOutput()).array()) {
        parpython.emplace_back();
        for (const QJsonValue& c : r.toArray()) parpython.back().push_back(c.toString().toStdString());
    }
    EXPECT_EQ(parpython, attendu);
}

// Calc reads its numbers as numbers and no field as a formula.
TEST(BilanErreurs, BilanCsvIsReadBackByCalc) {
    QTemporaryDir d;
    ASSERT_TRUE(d.isValid());
    std::vector<Ligne> attendu;
    const QString csv = tableauecrit(d, attendu);
    ASSERT_FALSE(csv.isEmpty());
    const QString calc = QStandardPaths::findExecutable("soffice");
    if (calc.isEmpty())
        GTEST_SKIP() << "LibreOffice Calc is not installed (libreoffice-calc-nogui): tools/installer installs it";
    // Opened as the README tells (";", UTF-8, special numbers), formulas evaluated.
    QProcess c;
    c.start(calc, {"--headless", "--norestore", "-env:UserInstallation=file://" + d.filePath("profil"),
                   "--infilter=CSV:59,34,76,1,,1036,false,true,false,false,false,false,true", "--convert-to", "fods",
                   "--outdir", d.filePath("calc"), csv});
    ASSERT_TRUE(c.waitForFinished(120000));
    ASSERT_EQ(c.exitCode(), 0) << c.readAllStandardError().toStdString();
    const QByteArray fods = essai::lire(d.filePath("calc/bilan.fods"));
    ASSERT_FALSE(fods.isEmpty());
    EXPECT_FALSE(fods.contains("table:formula")) << "a field read as a formula";
    // The rows' cells, as Calc typed them.
    std::vector<std::vector<std::pair<QString, QString>>> rangees;
    QXmlStreamReader x(fods);
    while (!x.atEnd()) {
        x.readNext();
        if (x.isStartElement() && x.qualifiedName() == QLatin1String("table:table-row")) rangees.emplace_back();
        if (x.isStartElement() && x.qualifiedName() == QLatin1String("table:table-cell") && !rangees.empty())
            rangees.back().emplace_back(x.attributes().value("office:value-type").toString(), QString());
        if (x.isStartElement() && x.qualifiedName() == QLatin1String("text:p") && !rangees.empty() &&
            !rangees.back().empty())
            rangees.back().back().second = x.readElementText(QXmlStreamReader::IncludeChildElements);
    }
    ASSERT_GE(rangees.size(), 6u);
    // Tom's row: his score's numbers are numbers, his machine its name.
    const auto& tom = rangees[3];
    ASSERT_GE(tom.size(), 9u);
    EXPECT_EQ(tom[1].second, "Tom");
    EXPECT_EQ(tom[4], (std::pair<QString, QString>{"float", "1"}));
    EXPECT_EQ(tom[5], (std::pair<QString, QString>{"float", "2"}));
    EXPECT_EQ(tom[7].second, "cassage");
    EXPECT_EQ(tom[8].second, "poste-2");
    const auto& guarde = rangees[5];
    ASSERT_GE(guarde.size(), 9u);
    EXPECT_EQ(guarde[0].first, "date");
    EXPECT_EQ(guarde[1].first, "string");
    EXPECT_TRUE(guarde[1].second.endsWith("=1+1")) << guarde[1].second.toStdString();
    EXPECT_TRUE(guarde[8].second.endsWith("@poste")) << guarde[8].second.toStdString();
}

// Lines with a machine among old ones, padded to the longest as Calc saves
// a journal again: the same sheets, the same lines; a method's field that is
// not ours is refused as before.
TEST(BilanErreurs, LinesWithAMachineAreReadInEveryFormOfTheJournal) {
    const std::string j = journal();
    std::string allonge;
    for (std::size_t debut = 0, fin; (fin = j.find("\r\n", debut)) != std::string::npos; debut = fin + 2) {
        std::string l = j.substr(debut, fin - debut);
        while (std::count(l.begin(), l.end(), ';') < 19) l += ';';
        allonge += l + "\n";
    }
    Bilan b;
    b.ajouter("journal.csv", j);
    b.ajouter("calc.csv", allonge);
    EXPECT_EQ(b.fiches(), 4u);
    EXPECT_EQ(b.doublons(), 4u);
    EXPECT_TRUE(b.ignorees().empty());
    // Another machine's copy of a line is another sheet.
    const std::string tom =
        ligne("2026-12-21 10:40", "Tom", subr, 1, 2, {"[F] 61-27=44 (34)", "40-13=27"}, "poste-9", Methode::cassage);
    b.ajouter("autre.csv", debutjournal() + tom);
    EXPECT_EQ(b.fiches(), 5u);

    std::string autre = ligne("2026-12-22 09:00", "Léa", subr, 0, 1, {"[F] 52-27=35 (25)"}, "poste-2");
    autre.replace(autre.find(";;poste-2"), 9, ";compensation;poste-2");
    Bilan refus;
    refus.ajouter("journal.csv", debutjournal() + autre + tom);
    EXPECT_EQ(refus.fiches(), 1u);
    ASSERT_EQ(refus.ignorees().size(), 1u);
    EXPECT_EQ(refus.ignorees()[0].lignes, (std::vector<std::size_t>{2}));
}

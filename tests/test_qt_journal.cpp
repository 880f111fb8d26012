// The class journal on disk, with the real main window on Qt's offscreen
// platform: several sheets saved, first names made of the characters that
// break a spreadsheet's columns, journals that cannot be read or written,
// journals left cut by another program, a disk that fills up mid-line. The
// journal is only ever appended to, and the sheet is saved whatever becomes
// of the journal.

#include "app/classe_qt.h"
#include "app/journal_qt.h"
#include "fixtures/fenetre_qt.h"
#include "fixtures/fichiers_qt.h"
#include "fixtures/lecturecsv.h"
#include "fixtures/sanspassedroit.h"
#include "results/journal.h"
#include "results/nomfichier.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QSet>
#include <QStandardPaths>
#include <QSysInfo>
#include <QTemporaryDir>
#include <QXmlStreamReader>

#include <csignal>
#include <functional>
#include <memory>
#include <string>

// Permission bits dropped for root, file-size limits and named pipes are
// Linux's: those cases are tried there only.
#ifdef Q_OS_LINUX
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/syscall.h>
#include <unistd.h>
#endif

using namespace colonnix;
using essai::Ligne;
using essai::lirecsv;

namespace {

// A line the program writes ends with the machine's name, past the header's
// eighteen columns (after an empty method's by compensation).
const std::string machine = QSysInfo::machineHostName().toStdString();
const std::size_t colonnes = machine.empty() ? 18 : 20;

using essai::ecrire;
using essai::lire;
#ifdef Q_OS_LINUX
using essai::SansPassedroit;

// What f gives, run while this process's files may not grow beyond taille
// bytes, as on a disk that fills up.
template <typename F>
auto souslimite(qint64 taille, F f) {
    rlimit avant{};
    EXPECT_EQ(::getrlimit(RLIMIT_FSIZE, &avant), 0);
    const auto signal = std::signal(SIGXFSZ, SIG_IGN);
    rlimit limite = avant;
    limite.rlim_cur = static_cast<rlim_t>(taille);
    EXPECT_EQ(::setrlimit(RLIMIT_FSIZE, &limite), 0);
    const auto r = f();
    ::setrlimit(RLIMIT_FSIZE, &avant);
    std::signal(SIGXFSZ, signal);
    return r;
}

#endif

const QString message = "Colonnix 4 | La fiche est enregistrée, mais elle n'a pas pu être ajoutée au journal de "
                        "la classe (journal.csv).";

class JournalQt : public ::testing::Test, protected essai::FenetreQt {
protected:
    void SetUp() override {
        ASSERT_TRUE(racine.isValid());
        programme = racine.filePath("programme");
        resultats = programme + "/RESULTATS";
        journal = resultats + "/journal.csv";
        ouvrir(programme);
    }
    void TearDown() override {
        f.reset();
        QFile::setPermissions(journal, QFile::ReadOwner | QFile::WriteOwner);
    }

    QStringList enregistrer() { return FenetreQt::enregistrer(true); }
    QStringList fiches() const { return QDir(resultats).entryList({"*.bmp"}, QDir::Files, QDir::Name); }
    std::vector<Ligne> lignes() { return lirecsv(lire(journal).toStdString()); }

    QTemporaryDir racine;
    QString programme, resultats, journal;
};

}  // namespace

TEST_F(JournalQt, SeveralSavesAppendOneLineEachUnderOneHeader) {
    EXPECT_FALSE(QFileInfo::exists(journal)) << "made at the first save, not at start-up";
    nommer("Léa");
    cliquer("Button2");
    repondreetpasser(true);
    EXPECT_EQ(enregistrer(), QStringList{});
    repondreetpasser(false);
    EXPECT_EQ(enregistrer(), QStringList{});
    EXPECT_EQ(enregistrer(), QStringList{}) << "the same sheet again";
    nommer("Tom");
    EXPECT_EQ(enregistrer(), QStringList{});

    const QByteArray octets = lire(journal);
    ASSERT_TRUE(octets.startsWith("\xEF\xBB\xBF" "Date et heure;Prénom;"));
    EXPECT_EQ(octets.indexOf("\xEF\xBB\xBF", 1), -1) << "one byte order mark";
    EXPECT_EQ(octets.count("Date et heure"), 1);
    EXPECT_TRUE(octets.endsWith("\r\n"));

    const std::vector<Ligne> l = lignes();
    ASSERT_EQ(l.size(), 4u);
    ASSERT_EQ(l[0].size(), 18u);
    for (std::size_t i = 1; i < l.size(); ++i) ASSERT_EQ(l[i].size(), colonnes);
    if (!machine.empty()) {
        EXPECT_EQ(l[1][19], machine);
    }
    const std::string date = datejournal(*ex().serie().debutserie());
    const std::string serie = "nombres à 2 chiffres sans retenue";
    EXPECT_EQ((Ligne(l[1].begin(), l[1].begin() + 4)), (Ligne{date, "Léa", serie, "1 / 1"}));
    EXPECT_EQ((Ligne(l[2].begin(), l[2].begin() + 4)), (Ligne{date, "Léa", serie, "1 / 2"}));
    EXPECT_EQ((Ligne(l[3].begin(), l[3].begin() + 4)), (Ligne{date, "Tom", serie, "1 / 2"}));
    EXPECT_EQ(Ligne(l[3].begin() + 5, l[3].begin() + 18),
              (Ligne{ex().verification().operationsjournal()[0], ex().verification().operationsjournal()[1], "", "", "",
                     "", "", "", "", "", "1", "2", "add2"}));
    // each line names the picture it was saved with
    const QString titre = f->windowTitle();
    EXPECT_EQ(QString::fromStdString(l[1][4]), "Léa " + titre + ".bmp");
    EXPECT_EQ(QString::fromStdString(l[3][4]), "Tom " + titre + ".bmp");
    for (std::size_t i = 1; i < l.size(); ++i)
        EXPECT_TRUE(fiches().contains(QString::fromStdString(l[i][4]))) << l[i][4];
}

TEST_F(JournalQt, ANameOfEveryCharacterThatBreaksColumnsStaysInItsColumn) {
    const QString prenoms[] = {
        "Zoé \"la; grande\"",
        "=Léa;\"Tom\"\nLéo\r\n;",
        "\"",
        ";;;",
    };
    cliquer("Button2");
    repondreetpasser(true);
    std::vector<std::string> montres;
    for (const QString& p : prenoms) {
        SCOPED_TRACE(p.toStdString());
        nommer(p);
        montres.push_back(ex().fiche().Labelprenom());  // what the sheet shows
        EXPECT_EQ(enregistrer(), QStringList{});
    }
    const std::vector<Ligne> l = lignes();
    ASSERT_EQ(l.size(), 1u + montres.size());
    for (std::size_t i = 0; i < montres.size(); ++i) {
        const Ligne& ligne = l[i + 1];
        ASSERT_EQ(ligne.size(), colonnes) << i;
        // as the sheet shows it, the first sign of a formula defused
        const auto desamorce = [](std::string t) { return !t.empty() && t[0] == '=' ? "'" + t : t; };
        EXPECT_EQ(ligne[1], desamorce(montres[i])) << i;
        EXPECT_EQ(ligne[3], "1 / 1") << i;
        const QString fiche = QString::fromStdString(montres[i]) + " " + f->windowTitle() + ".bmp";
        ASSERT_EQ(fiches().count(QString::fromStdString(nomfichiersur(fiche.toStdString()))), 1) << i;
        EXPECT_EQ(ligne[4], desamorce(nomfichiersur(fiche.toStdString()))) << i;
    }
    // a pasted line break never reaches the sheet: it is a space there and in the journal
    EXPECT_EQ(montres[1], "=Léa;\"Tom\" Léo ;");
}

// First names made to pass the formula guard, saved in a real journal, then
// opened by LibreOffice Calc with formulas evaluated, with and without
// "remove spaces": no field is ever a formula, and the sheet's field names
// its file exactly as it is on disk.
TEST_F(JournalQt, NoFieldIsAFormulaInCalcAndTheSheetsFieldIsItsFile) {
    const QString calc = QStandardPaths::findExecutable("soffice");
    if (calc.isEmpty()) GTEST_SKIP() << "LibreOffice Calc is not installed (libreoffice-calc-nogui): tools/installer installs it";
    const QString prenoms[] = {
        "=1+1", " =1+1", "\t=1+1", "\r=1+1", "\n=1+1", "  \t =2+2", "+1+1", "-1+1", "@SUM(1;2)",
        " =HYPERLINK(\"http://exemple.invalid\";\"x\")", QString::fromUtf8("\xC2\xA0=1+1"),
        QString::fromUtf8("\xE2\x80\x8B=1+1"), QString::fromUtf8("\xEF\xBB\xBF=1+1"),
        QString::fromUtf8("\xEF\xBC\x9D" "1+1"), QString::fromUtf8("\xE3\x80\x80=1+1"), "'=1+1", "Léa",
    };
    cliquer("Button2");
    repondreetpasser(true);
    for (const QString& p : prenoms) {
        SCOPED_TRACE(p.toStdString());
        nommer(p);
        EXPECT_EQ(enregistrer(), QStringList{});
    }
    // Tabs and line breaks become spaces on the sheet: some names are one sheet.
    const QStringList images = fiches();
    ASSERT_GE(images.size(), 12);
    const std::size_t nlignes = lignes().size();
    for (const bool rogner : {false, true}) {
        SCOPED_TRACE(rogner ? "spaces removed" : "spaces kept");
        const QString sortie = racine.filePath(rogner ? "rogne" : "garde");
        // ";" separated, UTF-8, from line 1, French; special numbers; spaces
        // removed or not; formulas evaluated.
        const QString entree = QString("CSV:59,34,76,1,,1036,false,true,false,false,%1,false,true").arg(rogner ? "true" : "false");
        for (const QString& format : {QString("fods"), QString("csv:Text - txt - csv (StarCalc):59,34,76,1,,0,false,true,true")}) {
            QProcess p;
            p.start(calc, {"--headless", "--norestore", "-env:UserInstallation=file://" + racine.filePath("profil"),
                           "--infilter=" + entree, "--convert-to", format, "--outdir", sortie, journal});
            ASSERT_TRUE(p.waitForFinished(120000));
            ASSERT_EQ(p.exitCode(), 0) << p.readAllStandardError().toStdString();
        }
        const QByteArray feuille = lire(sortie + "/journal.fods");
        ASSERT_FALSE(feuille.isEmpty());
        EXPECT_FALSE(feuille.contains("table:formula")) << "a field read as a formula";
        const std::vector<Ligne> lu = lirecsv(lire(sortie + "/journal.csv").toStdString());
        ASSERT_EQ(lu.size(), nlignes);
        QSet<QString> nommees;
        for (std::size_t i = 1; i < lu.size(); ++i) nommees.insert(QString::fromStdString(lu[i].at(4)));
        EXPECT_EQ(nommees, QSet<QString>(images.begin(), images.end()));
    }
}

// The cells of a flat spreadsheet Calc wrote, row by row: each cell's value
// type ("float", "date", "string"...), its value for numbers and dates, and
// its text.
struct CelluleCalc {
    QString type, valeur, texte;
};
std::vector<std::vector<CelluleCalc>> cellulesfods(const QByteArray& fods) {
    std::vector<std::vector<CelluleCalc>> rangees;
    QXmlStreamReader x(fods);
    CelluleCalc c;
    int repete = 1;
    while (!x.atEnd()) {
        x.readNext();
        if (x.isStartElement() && x.qualifiedName() == QLatin1String("table:table-row")) rangees.emplace_back();
        if (x.isStartElement() && x.qualifiedName() == QLatin1String("table:table-cell")) {
            const auto a = x.attributes();
            c = {a.value("office:value-type").toString(), a.value("office:value").toString(), {}};
            if (c.type == "date") c.valeur = a.value("office:date-value").toString();
            repete = std::max(1, a.value("table:number-columns-repeated").toInt());
        }
        if (x.isStartElement() && x.qualifiedName() == QLatin1String("text:p")) {
            if (!c.texte.isEmpty()) c.texte += '\n';
            c.texte += x.readElementText(QXmlStreamReader::IncludeChildElements);
        }
        if (x.isEndElement() && x.qualifiedName() == QLatin1String("table:table-cell") && !rangees.empty())
            for (int i = 0; i < std::min(repete, 64); ++i) rangees.back().push_back(c);
    }
    EXPECT_FALSE(x.hasError()) << x.errorString().toStdString();
    return rangees;
}

// The cells of the journal as a teacher opens it in Calc (";" and UTF-8,
// special numbers detected), none when Calc failed.
std::vector<std::vector<CelluleCalc>> ouvertdanscalc(const QString& calc, const QTemporaryDir& racine,
                                                     const QString& journal) {
    const QString sortie = racine.filePath("calc");
    QProcess p;
    p.start(calc, {"--headless", "--norestore", "-env:UserInstallation=file://" + racine.filePath("profil"),
                   "--infilter=CSV:59,34,76,1,,1036,false,true,false,false,false,true", "--convert-to", "fods",
                   "--outdir", sortie, journal});
    const bool fini = p.waitForFinished(120000);
    EXPECT_TRUE(fini);
    EXPECT_EQ(p.exitCode(), 0) << p.readAllStandardError().toStdString();
    if (!fini || p.exitCode() != 0) return {};
    return cellulesfods(lire(sortie + "/journal.fods"));
}

// The journal as a teacher opens it in Calc (";" and UTF-8, special numbers
// detected): the date is a date, the score's numbers are numbers, the
// operations and the kind are text as written.
TEST_F(JournalQt, CalcReadsTheDateAsADateAndTheScoreAsNumbers) {
    const QString calc = QStandardPaths::findExecutable("soffice");
    if (calc.isEmpty()) GTEST_SKIP() << "LibreOffice Calc is not installed (libreoffice-calc-nogui): tools/installer installs it";
    nommer("Léa");
    cliquer("operationsperso");
    for (const char* op : {"43+25", "68-23"}) {
        QTest::keyClicks(QApplication::focusWidget(), op);
        touche(Qt::Key_Return);
        repondreetpasser(op[0] == '4');
    }
    EXPECT_EQ(enregistrer(), QStringList{});
    const auto rangees = ouvertdanscalc(calc, racine, journal);
    ASSERT_GE(rangees.size(), 2u);
    const std::vector<CelluleCalc>& tete = rangees[0];
    const std::vector<CelluleCalc>& r = rangees[1];
    ASSERT_GE(r.size(), 18u);
    EXPECT_EQ(tete[15].texte, "Justes");
    EXPECT_EQ(tete[16].texte, "Opérations faites");
    EXPECT_EQ(tete[17].texte, "Sorte de série");
    const Horodatage& h = *ex().serie().debutserie();
    EXPECT_EQ(r[0].type, "date");
    EXPECT_EQ(r[0].valeur, QString::asprintf("%04d-%02d-%02dT%02d:%02d:00", h.annee, h.mois, h.jour, h.heure, h.minute));
    EXPECT_EQ(r[1].texte, "Léa");
    EXPECT_EQ(r[2].texte, "mes opérations");
    EXPECT_EQ(r[3].type, "string") << "the note stays as the sheet shows it";
    EXPECT_EQ(r[5].type, "string");
    EXPECT_EQ(r[5].texte, "43+25=68");
    EXPECT_EQ(r[6].texte, QString::fromStdString(ex().verification().operationsjournal()[1]));
    EXPECT_TRUE(r[6].texte == "[F] 68-23=46 (45)") << r[6].texte.toStdString();
    EXPECT_EQ(r[15].type, "float");
    EXPECT_EQ(r[15].valeur, "1");
    EXPECT_EQ(r[16].type, "float");
    EXPECT_EQ(r[16].valeur, "2");
    EXPECT_EQ(r[17].type, "string");
    EXPECT_EQ(r[17].texte, "perso");
}

// A class that borrows by decomposition: its subtraction series' line ends
// in "cassage", which Calc shows as text in a column after the kind, under
// the header it always had; a line by compensation before it keeps its
// eighteen columns.
TEST_F(JournalQt, CalcShowsCassageInTheLastColumnOfADecompositionLine) {
    const QString calc = QStandardPaths::findExecutable("soffice");
    if (calc.isEmpty())
        GTEST_SKIP() << "LibreOffice Calc is not installed (libreoffice-calc-nogui): tools/installer installs it";
    cliquer("Button8");
    repondreetpasser(true);
    EXPECT_EQ(enregistrer(), QStringList{});
    cliquer("btannul");
    cliquer("Button6");  // the series cancelled: the class's method is set for the next one
    ClasseLue lue;
    lue.classe.methode = Methode::cassage;
    f->appliquerclasse(lue);
    cliquer("Button8");
    repondreetpasser(false);
    EXPECT_EQ(enregistrer(), QStringList{});
    const QByteArray octets = lire(journal);
    EXPECT_TRUE(octets.startsWith(QByteArray::fromStdString(debutjournal())));
    const auto rangees = ouvertdanscalc(calc, racine, journal);
    ASSERT_GE(rangees.size(), 3u);
    const auto texte = [](const std::vector<CelluleCalc>& r, std::size_t i) {
        return i < r.size() ? r[i].texte : QString();
    };
    EXPECT_EQ(texte(rangees[0], 17), "Sorte de série");
    EXPECT_EQ(texte(rangees[0], 18), "");
    EXPECT_EQ(texte(rangees[1], 17), "sub1");
    EXPECT_EQ(texte(rangees[1], 18), "");
    EXPECT_EQ(texte(rangees[2], 3), "0 / 1");
    EXPECT_EQ(texte(rangees[2], 17), "sub1");
    ASSERT_GE(rangees[2].size(), 19u);
    EXPECT_EQ(rangees[2][18].type, "string");
    EXPECT_EQ(rangees[2][18].texte, "cassage");
}

// A journal of the first form keeps its header and its lines byte for byte;
// the new line carries the more fields.
TEST_F(JournalQt, AnOldJournalIsOnlyAppendedTo) {
    const std::string tete = debutjournal();
    const QByteArray ancien = QByteArray::fromStdString(tete.substr(0, tete.find(";Justes"))) + "\r\n" +
                              "2026-12-21 10:25;Léa;nombres à  2 chiffres sans retenue;1 / 1;Léa x.bmp;     47+25=72;;;;;;;;;\r\n";
    ecrire(journal, ancien);
    cliquer("Button2");
    repondreetpasser(true);
    EXPECT_EQ(enregistrer(), QStringList{});
    const QByteArray octets = lire(journal);
    ASSERT_TRUE(octets.startsWith(ancien));
    const std::vector<Ligne> l = lignes();
    ASSERT_EQ(l.size(), 3u);
    EXPECT_EQ(l[0].size(), 15u);
    EXPECT_EQ(l[1].size(), 15u);
    ASSERT_EQ(l[2].size(), colonnes);
    EXPECT_EQ((Ligne(l[2].begin() + 15, l[2].begin() + 18)), (Ligne{"1", "1", "add2"}));
}

#ifdef Q_OS_LINUX
TEST_F(JournalQt, AJournalThatCannotBeReadOrWrittenStaysAsItWasAndTheSheetIsSaved) {
    const QByteArray ancien = QByteArray::fromStdString(debutjournal()) + "2026-12-20 09:00;Tom;x;3 / 10;Tom.bmp\r\n";
    const QString ailleurs = racine.filePath("ailleurs.csv");
    struct Cas {
        const char* nom;
        std::function<void()> preparer;
    };
    const Cas cas[] = {
        {"read-only", [&] {
             ecrire(journal, ancien);
             QFile::setPermissions(journal, QFile::ReadOwner | QFile::ReadGroup | QFile::ReadOther);
         }},
        {"write-only", [&] {
             ecrire(journal, ancien);
             QFile::setPermissions(journal, QFile::WriteOwner);
         }},
        {"a folder", [&] {
             ASSERT_TRUE(QDir().mkpath(journal));
             ecrire(journal + "/dedans", ancien);
         }},
        {"a link to a file elsewhere", [&] {
             ecrire(ailleurs, ancien);
             ASSERT_TRUE(QFile::link(ailleurs, journal));
         }},
        {"a dangling link", [&] { ASSERT_TRUE(QFile::link(ailleurs, journal)); }},
        {"a named pipe", [&] { ASSERT_EQ(::mkfifo(QFile::encodeName(journal).constData(), 0644), 0); }},
    };
    SansPassedroit sansdroit;
    if (!sansdroit.actif()) GTEST_SKIP() << "root keeps writing through permission bits here";
    cliquer("Button2");
    repondreetpasser(true);
    int n = 0;
    for (const Cas& c : cas) {
        SCOPED_TRACE(c.nom);
        QFile::remove(ailleurs);
        ASSERT_TRUE(QDir(resultats).removeRecursively());
        ASSERT_TRUE(QDir().mkpath(resultats));
        c.preparer();
        const QFileInfo avant(journal);
        const QByteArray dedans = lire(QFileInfo(journal).isDir() ? journal + "/dedans" : ailleurs);
        nommer(QString("élève %1").arg(++n));  // a new sheet each time

        EXPECT_EQ(enregistrer(), QStringList{message});
        EXPECT_EQ(fiches(), QStringList{QString("élève %1 %2.bmp").arg(n).arg(f->windowTitle())})
            << "the sheet is saved anyway";
        const QFileInfo apres(journal);
        EXPECT_EQ(apres.isSymLink(), avant.isSymLink());
        EXPECT_EQ(apres.isDir(), avant.isDir());
        if (QString(c.nom).startsWith("read") || QString(c.nom).startsWith("write")) {
            QFile::setPermissions(journal, QFile::ReadOwner | QFile::WriteOwner);
            EXPECT_EQ(lire(journal), ancien);
        } else if (apres.isDir()) {
            EXPECT_EQ(lire(journal + "/dedans"), dedans);
        } else if (QFileInfo(ailleurs).exists()) {
            EXPECT_EQ(lire(ailleurs), dedans) << "written through the link";
        }
        EXPECT_FALSE(QFileInfo::exists(ailleurs) && QString(c.nom) == "a dangling link") << "made through the link";
    }

    // The journal mended, the last sheet saved again gets its line now.
    ASSERT_TRUE(QFile::remove(journal));
    ecrire(journal, ancien);
    EXPECT_EQ(enregistrer(), QStringList{});
    const QByteArray octets = lire(journal);
    EXPECT_TRUE(octets.startsWith(ancien));
    ASSERT_EQ(lignes().size(), 3u);
    EXPECT_EQ(lignes()[2][1], QString("élève %1").arg(n).toStdString());
}
#endif

TEST_F(JournalQt, AJournalLeftCutByAnotherProgramKeepsItsBytesAndOurLineStandsAlone) {
    const std::string entete = debutjournal();
    struct Cas {
        const char* nom;
        std::string contenu;
        std::size_t lignes;  // records read back, ours included
    };
    const Cas cas[] = {
        {"cut in a field", entete + "2026-12-20 09:00;Tom;x;3 / 1", 3},
        {"cut in a quoted field", entete + "2026-12-20 09:00;\"Zoé \"\"la", 3},
        {"cut in a quoted line break", entete + "2026-12-20 09:00;\"Zoé\r\n", 3},
        {"whole", entete + "2026-12-20 09:00;Tom\r\n", 3},
        {"empty", "", 2},
    };
    cliquer("Button2");
    repondreetpasser(true);
    int n = 0;
    for (const Cas& c : cas) {
        SCOPED_TRACE(c.nom);
        ecrire(journal, QByteArray::fromStdString(c.contenu));
        nommer(QString("élève %1").arg(++n));
        EXPECT_EQ(enregistrer(), QStringList{});
        const QByteArray octets = lire(journal);
        EXPECT_TRUE(octets.startsWith(QByteArray::fromStdString(c.contenu))) << "the journal was changed, not appended to";
        EXPECT_TRUE(octets.endsWith("\r\n"));
        if (c.contenu.empty()) {
            EXPECT_TRUE(octets.startsWith("\xEF\xBB\xBF" "Date et heure;"));
        }
        const std::vector<Ligne> l = lignes();
        ASSERT_EQ(l.size(), c.lignes);
        ASSERT_EQ(l.back().size(), colonnes);
        EXPECT_EQ(l.back()[1], QString("élève %1").arg(n).toStdString());
        EXPECT_EQ(l.back()[3], "1 / 1");
    }
}

#ifdef Q_OS_LINUX
// A disk that fills up in the middle of the line: what was written of it is
// taken back, so no half line is ever left behind.
TEST_F(JournalQt, ALineCutShortByAFullDiskIsTakenBack) {
    QByteArray ancien = QByteArray::fromStdString(debutjournal());
    // longer than the picture of the sheet, so that only the journal meets the limit
    while (ancien.size() < 4000000) ancien += "2026-12-20 09:00;Tom;x;3 / 10;Tom.bmp;;;;;;;;;;\r\n";
    ecrire(journal, ancien);
    cliquer("Button2");
    repondreetpasser(true);
    nommer("Léa");

    const QStringList boites = souslimite(ancien.size() + 20, [&] { return enregistrer(); });

    EXPECT_EQ(boites, QStringList{message});
    EXPECT_EQ(lire(journal), ancien);
    EXPECT_EQ(fiches(), QStringList{"Léa " + f->windowTitle() + ".bmp"});

    // room again: the line goes in whole
    EXPECT_EQ(enregistrer(), QStringList{});
    EXPECT_TRUE(lire(journal).startsWith(ancien));
    EXPECT_EQ(lignes().back()[1], "Léa");
}

// A journal that could not be made full is not left behind half made.
TEST(AjouterAuJournal, AJournalMadeJustNowAndCutShortGoesAgain) {
    QTemporaryDir d;
    ASSERT_TRUE(d.isValid());
    const QString chemin = d.filePath("journal.csv");
    EXPECT_FALSE(souslimite(10, [&] { return ajouteraujournal(chemin, lignejournal(FicheJournal{})); }));
    EXPECT_FALSE(QFileInfo::exists(chemin));

    ASSERT_TRUE(ajouteraujournal(chemin, lignejournal(FicheJournal{})));
    EXPECT_EQ(lire(chemin), QByteArray::fromStdString(debutjournal() + lignejournal(FicheJournal{})));
}
#endif

// A journal of blanks alone (an editor's empty line, say) is as good as
// empty: it is written again with its header before the line. When that
// cannot be done, its bytes stay as they were.
TEST(AjouterAuJournal, AJournalOfBlanksAloneGetsItsHeader) {
    QTemporaryDir d;
    ASSERT_TRUE(d.isValid());
    const QString chemin = d.filePath("journal.csv");
    const std::string ligne = lignejournal(FicheJournal{});
    for (const QByteArray& blancs :
         {QByteArray("\n"), QByteArray("\r\n"), QByteArray(" \r\n\t\r\n"), QByteArray("\xEF\xBB\xBF\r\n")}) {
        SCOPED_TRACE(blancs.toHex().toStdString());
        ecrire(chemin, blancs);
        ASSERT_TRUE(ajouteraujournal(chemin, ligne));
        EXPECT_EQ(lire(chemin), QByteArray::fromStdString(debutjournal() + ligne));
    }
#ifdef Q_OS_LINUX
    ecrire(chemin, "\r\n\r\n");
    EXPECT_FALSE(souslimite(10, [&] { return ajouteraujournal(chemin, ligne); }));
    EXPECT_EQ(lire(chemin), "\r\n\r\n");
#endif
}

// The class summary: journals of one or several machines merged, their
// duplicates dropped, both forms of the journal read, lines and files that
// are not ours named and skipped, first names made to break the page kept as
// text. The page is read back as the XML it is written as, so that anything
// that became markup shows. Then the files: folders searched, the inputs left
// as they were, the page never written over one of them.
#include <gtest/gtest.h>

#include <QCryptographicHash>
#include <QDir>
#include <QFile>
#include <QProcess>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QXmlStreamReader>

#include <map>
#include <set>
#include <string>
#include <vector>

#ifdef Q_OS_LINUX
#include <fcntl.h>
#include <unistd.h>
#endif

#include "app/bilan_qt.h"
#include "classroom/classe.h"
#include "fixtures/fichiers_qt.h"
#include "fixtures/sanspassedroit.h"
#include "results/bilan.h"
#include "results/journal.h"

using namespace colonnix;

namespace {

// A fixed moment given to each html() call below, so the tests do not read the machine's clock.
const Horodatage maintenant{2027, 1, 8, 5, 16, 30};

std::string ligne(const std::string& date, const std::string& prenom, const std::string& serie, int justes, int faites,
                  std::vector<std::string> operations = {}, Methode methode = Methode::compensation) {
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
    return lignejournal(f);
}

// A line of the first journals: the series as its button reads, the log's
// own lines, no numeric columns.
std::string ancienne(const std::string& date, const std::string& prenom, const std::string& serie,
                     const std::string& note, std::vector<std::string> operations = {}) {
    // The texts go through champjournal, but the note and the operations are joined as they are,
    // so callers must not put a semicolon in them.
    std::string s = champjournal(date) + ";" + champjournal(prenom) + ";" + champjournal(serie) + ";" + note + ";" +
                    champjournal(prenom + ".bmp");
    // There are always ten operation columns: two operations give two filled fields and eight
    // empty ones, and an eleventh would be dropped. With the five fields before them that makes
    // the fifteen columns of anciennetete.
    for (std::size_t i = 0; i < 10; ++i) s += ";" + (i < operations.size() ? operations[i] : std::string());
    return s + "\r\n";
}

const std::string tete = debutjournal();

// The same lines with other line ends.
std::string finsde(std::string t, const std::string& fin) {
    for (std::size_t i = 0; (i = t.find("\r\n", i)) != std::string::npos; i += fin.size()) t.replace(i, 2, fin);
    return t;
}

// A journal as LibreOffice Calc saves it again: no byte order mark, LF
// line ends, the last one dropped, seconds on the dates, and every line
// given as many fields as the longest.
std::string commecalc(std::string t) {
    t = finsde(t.substr(t.rfind("\xEF\xBB\xBF", 0) == 0 ? 3 : 0), "\n");
    std::string s;
    for (std::size_t debut = 0; debut < t.size();) {
        std::size_t fin = t.find('\n', debut);
        std::string l = t.substr(debut, fin - debut);
        debut = fin + 1;
        if (l.size() > 16 && l[4] == '-' && l[16] == ';') l.insert(16, ":00");
        if (std::count(l.begin(), l.end(), ';') == 14) l += ";;;";
        s += (s.empty() ? "" : "\n") + l;
    }
    return s;
}
const std::string anciennetete =
    "\xEF\xBB\xBF"
    "Date et heure;Prénom;Série;Note;Fiche;Opération 1;Opération 2;Opération 3;Opération 4;"
    "Opération 5;Opération 6;Opération 7;Opération 8;Opération 9;Opération 10\r\n";

// What the page shows, read as XML: every element's name, the children's
// headings, the class table's rows, the footer's text.
struct Page {
    bool bienforme = false;
    std::string erreur;
    std::set<std::string> elements;
    std::vector<std::string> attributs;  // every attribute name
    std::vector<std::string> enfants;    // the h3 of each child, in order
    std::map<std::string, std::vector<std::string>> notes;  // per child, the sheets' notes in order
    std::map<std::string, std::vector<std::string>> classe;  // per child, the class table's cells
    std::string pied;
    std::string tout;  // all the text
    std::string titre, h1;
    std::vector<std::string> colonnes;  // the class table's kinds of series
    std::vector<std::string> entete;    // the lines on the absent and the unknown
};

Page lirepage(const std::string& html) {
    Page p;
    QXmlStreamReader x(QByteArray::fromStdString(html));
    std::vector<std::string> pile;
    std::string enfant, texte;
    bool danspied = false, danssection = false, dansclasse = false, dansentete = false, entetesorte = false;
    bool danserreurs = false;  // a child's mistakes, under the sheets
    std::vector<std::string> rangee;
    int colonne = 0;
    while (!x.atEnd()) {
        x.readNext();
        if (x.isDTD()) continue;
        if (x.isStartElement()) {
            const std::string nom = x.name().toString().toStdString();
            p.elements.insert(nom);
            for (const auto& a : x.attributes()) p.attributs.push_back(a.name().toString().toStdString());
            if (nom == "footer") danspied = true;
            if (nom == "section") danssection = true;
            if (nom == "table" && x.attributes().value("class") == QLatin1String("classe")) dansclasse = true;
            if (nom == "table") danserreurs = x.attributes().value("class") == QLatin1String("erreurs");
            if (nom == "tr") {
                rangee.clear();
                colonne = 0;
            }
            if (nom == "td" && danssection) ++colonne;
            if (nom == "th") entetesorte = x.attributes().value("class") == QLatin1String("sorte");
            if (nom == "p" && x.attributes().value("class") == QLatin1String("liste")) {
                dansentete = true;
                p.entete.emplace_back();
            }
            if (nom != "span" && nom != "br") texte.clear();
            pile.push_back(nom);
        } else if (x.isCharacters()) {
            const std::string t = x.text().toString().toStdString();
            texte += t;
            p.tout += t;
            if (danspied) p.pied += t;
            if (dansentete) p.entete.back() += t;
            if (pile.size() >= 2 && pile.back() == "title" && pile[pile.size() - 2] == "head") p.titre += t;
            if (!pile.empty() && pile.back() == "h1") p.h1 += t;
        } else if (x.isEndElement()) {
            const std::string nom = pile.empty() ? "" : pile.back();
            if (!pile.empty()) pile.pop_back();
            if (nom == "h3") {
                enfant = texte;
                p.enfants.push_back(texte);
            }
            if (nom == "td" && danssection && colonne == 3 && !danserreurs) p.notes[enfant].push_back(texte);
            if ((nom == "th" || nom == "td") && dansclasse && !danssection) rangee.push_back(texte);
            if (nom == "tr" && dansclasse && !danssection && !rangee.empty() && rangee[0] != "Prénom")
                p.classe[rangee[0]] = std::vector<std::string>(rangee.begin() + 1, rangee.end());
            if (nom == "th" && entetesorte) p.colonnes.push_back(texte);
            if (nom == "th") entetesorte = false;
            if (nom == "p") dansentete = false;
            if (nom == "table") dansclasse = danserreurs = false;
            if (nom == "section") danssection = false;
            if (nom == "footer") danspied = false;
            // the text of a span is also its parent's
            if (!pile.empty() && (nom == "span" || nom == "br")) continue;
            texte.clear();
        }
    }
    p.bienforme = !x.hasError();
    p.erreur = x.errorString().toStdString();
    return p;
}

struct Journal {
    std::string nom, contenu;
};

// One row of the merging test. The children must match exactly and in order, the notes are
// compared for the children named, and each footer text need only appear somewhere in the footer.
struct Cas {
    const char* quoi;
    std::vector<Journal> journaux;
    std::vector<std::string> enfants;  // in the page's order
    std::map<std::string, std::vector<std::string>> notes;
    std::size_t doublons;
    std::vector<std::string> dansLePied;  // what the footer must say
};

}  // namespace

TEST(Bilan, MergesJournalsDropsDuplicatesReadsBothFormsAndNamesWhatItSkips) {
    const std::string lea1 = ligne("2026-12-21 10:25", "Léa", "nombres à  2 chiffres sans retenue", 7, 10);
    const std::string lea2 = ligne("2026-12-22 09:10", "Léa", "nombres à  2 chiffres sans retenue", 9, 10);
    const std::string tom1 = ligne("2026-12-21 10:40", "Tom", "soustraction avec retenue", 4, 10);
    const std::string zoe = ligne("2026-12-21 11:00", "Zoé", "======  mes opérations ======", 3, 3);
    const std::string vieux = ancienne("2026-11-30 14:05", "Léa", "nombres à  2 chiffres sans retenue", "5 / 10",
                                       {"     47+25=72", "[F] 35+12=48"});
    const Cas cas[] = {
        {"one journal, sheets in order of date whatever the order of the lines",
         {{"a/journal.csv", tete + lea2 + tom1 + lea1}}, {"Léa", "Tom"},
         {{"Léa", {"7/10", "9/10"}}, {"Tom", {"4/10"}}}, 0, {"a/journal.csv"}},
        {"two machines, the second a copy of the first plus a line: the copy's lines once",
         {{"m1/journal.csv", tete + lea1 + tom1}, {"m2/journal.csv", tete + lea1 + tom1 + zoe}}, {"Léa", "Tom", "Zoé"},
         {{"Léa", {"7/10"}}, {"Tom", {"4/10"}}, {"Zoé", {"3/3"}}}, 2, {"m1/journal.csv", "m2/journal.csv", "2 lignes"}},
        {"the same line twice in one journal",
         {{"journal.csv", tete + lea1 + lea1}}, {"Léa"}, {{"Léa", {"7/10"}}}, 1, {"1 ligne"}},
        {"an old journal and a new one merged; the old form's lines count",
         {{"ancien.csv", anciennetete + vieux}, {"nouveau.csv", tete + lea1}}, {"Léa"},
         {{"Léa", {"5/10", "7/10"}}}, 0, {}},
        {"an old journal whose new lines carry more fields than its header",
         {{"journal.csv", anciennetete + vieux + lea2}}, {"Léa"}, {{"Léa", {"5/10", "9/10"}}}, 0, {}},
        {"lines that are not ours are named, with their line numbers, and skipped",
         {{"journal.csv", tete + lea1 + "a;b;c\r\n" + "\r\n" + tom1 + "2026-12-21 10:25;Léa;x;11 / 10;x.bmp;;;;;;;;;;\r\n"}},
         {"Léa", "Tom"}, {{"Léa", {"7/10"}}, {"Tom", {"4/10"}}}, 0, {"journal.csv, lignes 3, 6"}},
        {"a line whose numbers contradict its note is not ours",
         {{"journal.csv", tete + "2026-12-21 10:25;Léa;nombres à 2 chiffres sans retenue;7 / 10;x.bmp;;;;;;;;;;;8;10;add2\r\n" + tom1}}, {"Tom"},
         {{"Tom", {"4/10"}}}, 0, {"journal.csv, ligne 2"}},
        {"a spreadsheet's own file given by mistake: every line named, nothing read",
         {{"notes.csv", "Nom;Note\nLéa;12\nTom;15\n"}}, {}, {}, 0, {"notes.csv, lignes 1, 2, 3"}},
        {"a journal cut by a power cut inside its last line: the whole lines count",
         {{"journal.csv", tete + lea1 + tom1.substr(0, 30)}}, {"Léa"}, {{"Léa", {"7/10"}}}, 0, {"ligne 3"}},
        {"no journal at all", {}, {}, {}, 0, {"aucun journal"}},
        {"line ends of every kind, a CR alone last", {{"journal.csv", finsde(tete + lea1, "\n") + finsde(tom1, "\r") +
                                                           lea2 + finsde(zoe, "\r")}},
         {"Léa", "Tom", "Zoé"}, {{"Léa", {"7/10", "9/10"}}, {"Tom", {"4/10"}}, {"Zoé", {"3/3"}}}, 0, {}},
        {"a journal left ending in a CR alone, then a line appended after the writer's joint",
         {{"journal.csv", tete + finsde(lea1, "\r") + raccordjournal(tete + finsde(lea1, "\r")) + tom1}},
         {"Léa", "Tom"}, {{"Léa", {"7/10"}}, {"Tom", {"4/10"}}}, 0, {}},
        {"a quote left open spoils its own line only, and each such line is named",
         {{"journal.csv", tete + lea1 + "2026-12-21 10:30;\"Tom;soustraction avec retenue;4 / 10;x.bmp\r\n" + tom1 +
                              "\"2026-12-21 10:31;Zoé\r\n" + zoe}},
         {"Léa", "Tom", "Zoé"}, {{"Léa", {"7/10"}}, {"Tom", {"4/10"}}, {"Zoé", {"3/3"}}}, 0, {"journal.csv, lignes 3, 5"}},
        {"a name typed with a guard of its own is not the guarded name",
         {{"journal.csv", tete + ligne("2026-12-21 10:25", "=1+1", "soustraction avec retenue", 1, 2) +
                              ligne("2026-12-21 10:26", "'=1+1", "soustraction avec retenue", 2, 2) +
                              ligne("2026-12-21 10:27", "'Léa", "soustraction avec retenue", 0, 2)}},
         {"'=1+1", "'Léa", "=1+1"}, {{"=1+1", {"1/2"}}, {"'=1+1", {"2/2"}}, {"'Léa", {"0/2"}}}, 0, {}},
        {"a journal saved again by Calc reads as the journal, and its lines are the same lines",
         {{"calc/journal.csv", commecalc(anciennetete + vieux + lea2 + tom1)}, {"journal.csv", tete + lea2 + tom1}},
         {"Léa", "Tom"}, {{"Léa", {"5/10", "9/10"}}, {"Tom", {"4/10"}}}, 2, {}},
    };
    for (const Cas& c : cas) {
        SCOPED_TRACE(c.quoi);
        Bilan b;
        for (const Journal& j : c.journaux) b.ajouter(j.nom, j.contenu);
        const Page p = lirepage(b.html(maintenant));
        ASSERT_TRUE(p.bienforme) << p.erreur;
        EXPECT_EQ(p.enfants, c.enfants);
        for (const auto& [enfant, notes] : c.notes) EXPECT_EQ(p.notes.at(enfant), notes) << enfant;
        EXPECT_EQ(b.doublons(), c.doublons);
        for (const std::string& s : c.dansLePied) EXPECT_NE(p.pied.find(s), std::string::npos) << s << "\n" << p.pied;
        if (c.enfants.empty()) {
            EXPECT_NE(p.tout.find("Aucune fiche"), std::string::npos);
        }
    }
}

// A journal comes from the disk in pieces cut anywhere, even inside a CR
// LF, a byte order mark or a quoted field: the page is the same.
TEST(Bilan, TheSamePageWhereverTheJournalIsCut) {
    const std::string journal =
        tete + ligne("2026-12-21 10:25", "Léa;Zoé", "soustraction avec retenue", 1, 2, {"[F] 52-27=35 (25)", "9-4=5"}) +
        finsde(ligne("2026-12-21 10:26", "Tom", "soustraction avec retenue", 2, 2), "\r") + "pas une ligne\n" +
        "\"ouverte;\r\n" + ligne("2026-12-21 10:27", "=1+1", "grands nombres avec retenue", 0, 1);
    Bilan entier;
    entier.ajouter("journal.csv", journal);
    const std::string attendu = entier.html(maintenant);
    ASSERT_EQ(entier.fiches(), 3u);
    ASSERT_EQ(entier.ignorees().size(), 1u);
    EXPECT_EQ(entier.ignorees()[0].lignes, (std::vector<std::size_t>{4, 5}));
    for (std::size_t coupe = 0; coupe <= journal.size(); ++coupe) {
        Bilan b;
        b.commencer("journal.csv");
        b.lire(std::string_view(journal).substr(0, coupe));
        b.lire(std::string_view(journal).substr(coupe));
        b.finir();
        ASSERT_EQ(b.html(maintenant), attendu) << "cut at " << coupe;
    }
    Bilan octetparoctet;
    octetparoctet.commencer("journal.csv");
    for (const char c : journal) octetparoctet.lire(std::string_view(&c, 1));
    octetparoctet.finir();
    EXPECT_EQ(octetparoctet.html(maintenant), attendu);
}

// The class table: per child and kind of series, the last and the best
// score; the kinds of operation most often wrong, from the operations'
// marks, a corrected one counting as wrong.
TEST(Bilan, TheClassTableShowsTheLastAndBestScoreOfEachKindAndTheWrongOperations) {
    Bilan b;
    b.ajouter("journal.csv",
              tete + ligne("2026-12-21 10:25", "Léa", "nombres à  2 chiffres sans retenue", 9, 10) +
                  ligne("2026-12-22 10:25", "Léa", "nombres à  2 chiffres sans retenue", 6, 10) +
                  ligne("2026-12-22 11:00", "Léa", "soustraction avec retenue", 3, 4,
                        {"[F] 52-27=35 (25)", "[C] 61-18=43", "[F] 40-13=33 (27)", "30-12=18"}) +
                  ligne("2026-12-23 09:00", "Tom", "soustraction avec retenue", 2, 2, {"45+13=58", "[C] 47+25=72"}) +
                  anciennetete.substr(3) +  // a second header, from journals put end to end
                  ancienne("2026-12-20 09:00", "Tom", "soustraction sans retenue", "1 / 2",
                           {"     9-4=5", "[F] 8-3=6"}));
    const Page p = lirepage(b.html(maintenant));
    ASSERT_TRUE(p.bienforme) << p.erreur;
    // columns: the kinds seen, in the buttons' order
    EXPECT_NE(p.tout.find("nombres à 2 chiffres sans retenuesoustraction sans retenuesoustraction avec retenue"),
              std::string::npos);
    ASSERT_EQ(p.classe.at("Léa").size(), 3u);
    EXPECT_EQ(p.classe.at("Léa")[0], "6/10 (meilleure 9/10)");
    EXPECT_EQ(p.classe.at("Léa")[1], "");
    EXPECT_EQ(p.classe.at("Léa")[2], "3/4 (meilleure 3/4)");
    EXPECT_EQ(p.classe.at("Tom"), (std::vector<std::string>{"", "1/2 (meilleure 1/2)", "2/2 (meilleure 2/2)"}));
    // the wrong ones: 3 subtractions with a borrow of 2 digits, then the rest
    const std::size_t titre = p.tout.find("Les opérations les plus souvent fausses");
    ASSERT_NE(titre, std::string::npos);
    const std::size_t sub = p.tout.find("soustractions à 2 chiffres avec retenue3 (75 %)4", titre);
    const std::size_t add = p.tout.find("additions à 2 chiffres avec retenue1 (100 %)1", titre);
    const std::size_t sub1 = p.tout.find("soustractions à 1 chiffre sans retenue1 (50 %)2", titre);
    EXPECT_NE(sub, std::string::npos);
    EXPECT_NE(add, std::string::npos);
    EXPECT_NE(sub1, std::string::npos);
    EXPECT_LT(sub, std::min(add, sub1)) << "the most wrong first";
    EXPECT_NE(p.tout.find("Léa : [F] 52-27=35 (25)"), std::string::npos);
    EXPECT_EQ(p.tout.find("45+13=58", titre), std::string::npos) << "a right one is no example";
    // one chart per child who has a score, a line through each kind done twice or more: Léa's first kind
    EXPECT_EQ(std::count(p.attributs.begin(), p.attributs.end(), "aria-label"), 2);
    EXPECT_EQ(std::count(p.attributs.begin(), p.attributs.end(), "points"), 1);
}

// Only an operation as Colonnix writes it is counted: one sign between the
// numbers, never both, numbers of one to nine digits, an "=".
TEST(Bilan, WhatIsNoOperationIsNotCounted) {
    Bilan b;
    b.ajouter("journal.csv", tete + ligne("2026-12-21 10:25", "Léa", "additions avec retenue", 0, 8,
                                          {"[F] 12+34+5=50 (51)", "[F] 123456789+1=5 (123456790)", "[F] 64+-7=57 (57)",
                                           "[F] 1234567890+1=5 (1234567891)", "[F] 64+=5 (64)", "[F] +64=5 (64)",
                                           "[F] 64+77 (141)", "[F] 9-4-1=5 (4)"}));
    const std::string page = b.html(maintenant);
    const std::size_t debut = page.find("<table class=\"fautes\">");
    ASSERT_NE(debut, std::string::npos);
    const std::string fautes = page.substr(debut, page.find("</table>", debut) - debut);
    EXPECT_NE(fautes.find("additions de trois nombres à 2 chiffres avec retenue</td>"), std::string::npos) << fautes;
    EXPECT_NE(fautes.find("additions à 9 chiffres avec retenue</td>"), std::string::npos) << fautes;
    std::size_t rangees = 0;
    for (std::size_t i = fautes.find("<tr><td>"); i != std::string::npos; i = fautes.find("<tr><td>", i + 1)) ++rangees;
    EXPECT_EQ(rangees, 2u) << fautes;
}

// First names made to break out of the page's text: they stay text, in the
// table, the headings, the charts' titles and the examples; a journal's
// name does too.
TEST(Bilan, HostileFirstNamesStayText) {
    const std::vector<std::string> prenoms = {
        "<script>alert(1)</script>",
        "\"><img src=x onerror=alert(1)>",
        "</style><style>body{display:none}</style>",
        "Zoé & Léa &amp; &#60;b&#62;",
        "]]><!-- -->",
        "=HYPERLINK(\"http://exemple.invalid\";\"x\")",
        "'; DROP TABLE",
        "<svg onload=alert(1)>",
        "a\x01\x02" "b",
        "Tom\xC3(\xED\xA0\x80\xFF" "e",  // bytes that are no UTF-8
        // noncharacters, which no page may hold, then a C1 control and DEL
        "No\xEF\xB7\x90\xEF\xBF\xBE\xEF\xBF\xBF\xF0\x9F\xBF\xBF\xC2\x85\x7F" "é",
    };
    std::string journal = tete;
    for (const std::string& p : prenoms)
        journal += ligne("2026-12-21 10:25", p, "soustraction sans retenue", 1, 2, {"9-4=5", "[F] 8-3=6 (5)"});
    Bilan b;
    b.ajouter("<b>clé</b>/journal.csv", journal);
    const std::string html = b.html(maintenant);
    const Page p = lirepage(html);
    ASSERT_TRUE(p.bienforme) << p.erreur;
    const std::set<std::string> permis = {"html", "head", "meta", "title", "style", "body", "h1", "h2", "h3",
                                          "p", "table", "thead", "tbody", "tr", "th", "td", "span", "section",
                                          "div", "svg", "line", "text", "polyline", "circle", "footer", "ul",
                                          "li", "br"};
    for (const std::string& e : p.elements) EXPECT_TRUE(permis.count(e)) << "element " << e;
    for (const std::string& a : p.attributs) EXPECT_NE(a.substr(0, 2), "on") << "attribute " << a;
    EXPECT_EQ(html.find("<script"), std::string::npos);
    EXPECT_EQ(html.find("<img"), std::string::npos);
    EXPECT_EQ(html.find("http://exemple"), html.find("http://exemple.invalid&quot;"));
    ASSERT_EQ(p.enfants.size(), prenoms.size());
    std::set<std::string> vus(p.enfants.begin(), p.enfants.end());
    for (std::string prenom : prenoms) {
        if (prenom == "a\x01\x02" "b") prenom = "a  b";  // control characters become spaces
        if (prenom.rfind("Tom\xC3", 0) == 0) prenom = "Tom\uFFFD(\uFFFD\uFFFD\uFFFD\uFFFD" "e";  // the replacement sign
        if (prenom.rfind("No\xEF", 0) == 0) prenom = "No\uFFFD\uFFFD\uFFFD\uFFFD  é";
        EXPECT_TRUE(vus.count(prenom)) << prenom;
        EXPECT_TRUE(p.classe.count(prenom)) << prenom;
        EXPECT_TRUE(p.notes.count(prenom)) << prenom;
    }
    EXPECT_NE(p.pied.find("<b>clé</b>/journal.csv"), std::string::npos);
    // Nothing is fetched and nothing runs: the page forbids it itself too.
    EXPECT_NE(html.find("default-src 'none'"), std::string::npos);
    EXPECT_EQ(html.find("url("), std::string::npos);
    EXPECT_EQ(html.find("@import"), std::string::npos);
    EXPECT_EQ(html.find("@font-face"), std::string::npos);
}

// ---------------------------------------------------------------- the class

namespace {

// A line of a teacher's series as the program writes it: the series' name as
// the class file gives it, and the kind word "classe".
std::string ligneclasse(const std::string& date, const std::string& prenom, const std::string& serie, int justes,
                        int faites) {
    FicheJournal f;
    f.date = date;
    f.prenom = prenom;
    f.serie = serie;
    f.sorte = "classe";
    f.note = std::to_string(justes) + " / " + std::to_string(faites);
    f.justes = justes;
    f.faites = faites;
    f.fichier = prenom + " " + serie + ".bmp";
    return lignejournal(f);
}

const std::string classece1 =
    "version = 1\nclasse = CE1 B\n\n[prénoms]\nLéa\nNoé\nZoé\n\n"
    "[série Lundi 12 : retenues]\n25 + 17\n\n[série Mardi 13]\n9 - 4\n";

const std::string sub = "soustraction sans retenue", subr = "soustraction avec retenue";

}  // namespace

// The summary read against a class: the list's names gather their variants
// and keep its spelling and order, the others are marked, the listed ones
// without a sheet are named absent; the teacher's series have columns of
// their own, the class file's first; the class's name heads the page.
TEST(BilanClasse, ReadsTheJournalsAgainstTheClassList) {
    struct Cas {
        const char* quoi;
        const char* classe;  // the class file's text; nullptr: none
        std::string journal;
        std::string titre;
        std::vector<std::string> enfants;  // the children's headings, in order
        std::vector<std::string> entete;   // the absent, the names outside the list
        std::vector<std::string> colonnes;
        std::map<std::string, std::vector<std::string>> rangees;  // some rows of the class table
    };
    const Cas cas[] = {
        {"variants of a listed name are one child as the list writes it; another name is marked; the rest absent",
         classece1.c_str(),
         ligne("2026-12-21 10:25", "Léa", sub, 1, 2) + ligne("2026-12-21 10:30", "léa ", sub, 2, 2) +
             ligne("2026-12-21 10:35", "  LÉA", subr, 1, 1) + ligne("2026-12-21 10:40", "Tom", sub, 0, 2) +
             ligne("2026-12-21 10:45", "", sub, 1, 2),
         "Colonnix : bilan de la classe CE1 B",
         {"Léa", "(sans prénom)", "Tom hors liste"},
         {"Absents (aucune fiche enregistrée) : Noé, Zoé.", "Hors de la liste de la classe : Tom."},
         {sub, subr},
         {{"Léa", {"2/2 (meilleure 2/2)", "1/1 (meilleure 1/1)"}}, {"Tom hors liste", {"0/2 (meilleure 0/2)", ""}}}},
        {"the list's order, not the alphabet's; nobody absent, nothing to say",
         "[prénoms]\nZoé\nLéa\n",
         ligne("2026-12-21 10:25", "Léa", sub, 1, 2) + ligne("2026-12-21 10:30", "zoé", sub, 2, 2),
         "Colonnix : bilan de la classe",
         {"Zoé", "Léa"},
         {},
         {sub},
         {{"Zoé", {"2/2 (meilleure 2/2)"}}}},
        {"the teacher's series under their names, the class file's first, then as met; one named like a kind "
         "stays apart from it",
         classece1.c_str(),
         ligneclasse("2026-12-21 10:25", "Léa", "Vendredi", 3, 4) +
             ligneclasse("2026-12-21 10:30", "Léa", "mardi 13", 1, 1) +
             ligneclasse("2026-12-21 10:35", "Noé", "Lundi 12 : retenues", 2, 2) +
             ligneclasse("2026-12-21 10:40", "Zoé", subr, 1, 2) + ligne("2026-12-21 10:45", "Zoé", subr, 2, 2),
         "Colonnix : bilan de la classe CE1 B",
         {"Léa", "Noé", "Zoé"},
         {},
         {subr, "Lundi 12 : retenues", "Mardi 13", "Vendredi", subr},
         {{"Léa", {"", "", "1/1 (meilleure 1/1)", "3/4 (meilleure 3/4)", ""}},
          {"Zoé", {"2/2 (meilleure 2/2)", "", "", "", "1/2 (meilleure 1/2)"}}}},
        {"without a class file: the teacher's series still by name, the names as written",
         nullptr,
         ligneclasse("2026-12-21 10:25", "Léa", "Lundi 12 : retenues", 1, 2) +
             ligneclasse("2026-12-21 10:30", "léa ", "lundi 12 : RETENUES", 2, 2),
         "Colonnix : bilan de la classe",
         {"Léa", "léa "},
         {},
         {"Lundi 12 : retenues"},
         {{"Léa", {"1/2 (meilleure 1/2)"}}, {"léa ", {"2/2 (meilleure 2/2)"}}}},
        {"a class file without a list: nobody absent nor outside it; its name, markup and all, stays text",
         "classe = <b>CE2</b> & co\n",
         ligne("2026-12-21 10:25", "Tom", sub, 1, 2),
         "Colonnix : bilan de la classe <b>CE2</b> & co",
         {"Tom"},
         {},
         {sub},
         {}},
        {"nobody saved a sheet: the whole list is absent",
         classece1.c_str(),
         "",
         "Colonnix : bilan de la classe CE1 B",
         {},
         {"Absents (aucune fiche enregistrée) : Léa, Noé, Zoé."},
         {},
         {}},
    };
    for (const Cas& c : cas) {
        SCOPED_TRACE(c.quoi);
        Bilan b;
        if (c.classe) {
            const LectureClasse lue = lireclasse(c.classe);
            ASSERT_TRUE(lue.problemes.empty()) << texteprobleme(lue.problemes.front());
            b.prendreclasse(lue.classe, "classe.colonnix");
        }
        b.ajouter("journal.csv", tete + c.journal);
        const Page p = lirepage(b.html(maintenant));
        ASSERT_TRUE(p.bienforme) << p.erreur;
        EXPECT_EQ(p.titre, c.titre);
        EXPECT_EQ("Colonnix : b" + p.h1.substr(1), c.titre);
        EXPECT_EQ(p.enfants, c.enfants);
        EXPECT_EQ(p.entete, c.entete);
        EXPECT_EQ(p.colonnes, c.colonnes);
        for (const auto& [enfant, cases] : c.rangees) {
            ASSERT_TRUE(p.classe.count(enfant)) << enfant;
            EXPECT_EQ(p.classe.at(enfant), cases) << enfant;
        }
        EXPECT_TRUE(b.ignorees().empty()) << "a teacher's series' line is one of ours";
        EXPECT_EQ(p.pied.find("fichier de la classe") != std::string::npos, c.classe != nullptr) << p.pied;
    }
}

// Without a class file the page is, byte for byte, the one the program
// wrote before it knew of classes: a journal of every sort of line read
// into the page whose digest was taken then. A change meant to the page
// takes a new digest (printed below when they differ).
TEST(BilanClasse, WithoutAClassFileThePageIsTheOneItAlwaysWas) {
    std::string journal =
        tete + ligne("2026-12-21 10:25", "Léa", "nombres à  2 chiffres sans retenue", 7, 10, {"[F] 64+77=241 (141)"}) +
        ligne("2026-12-22 09:10", "léa ", "nombres à  2 chiffres sans retenue", 9, 10) +
        ligne("2026-12-21 10:40", "Tom", subr, 4, 10, {"[C] [F] 52-27=35 (25)", "[C] 61-18=43", "9-4=5"}) +
        ligne("2026-12-21 11:00", "Zoé", "======  mes opérations ======", 3, 3, {"12+30+4=46"}) +
        ligne("", "", "", 0, 0) + ligne("2026-12-21 11:05", "=1+1", "grands nombres avec retenue", 0, 1) + "a;b;c\r\n" +
        ligne("2026-12-21 10:40", "Tom", subr, 4, 10, {"[C] [F] 52-27=35 (25)", "[C] 61-18=43", "9-4=5"});
    Bilan b;
    b.ajouter("journal.csv", journal);
    b.ajouter("ancien.csv", anciennetete + ancienne("2026-11-30 14:05", "Léa", "nombres à  2 chiffres sans retenue",
                                                    "5 / 10", {"     47+25=72", "[F] 35+12=48"}));
    b.illisible("absent.csv", "introuvable");
    const std::string page = b.html(maintenant);
    const QByteArray empreinte =
        QCryptographicHash::hash(QByteArray::fromStdString(page), QCryptographicHash::Sha256).toHex();
    EXPECT_EQ(empreinte.toStdString(), "25a61db156b4a2057038ed0fe0eeb4b59265c975f6afe9126f17c6d303cf293a") << page;
}

// ---------------------------------------------------------------- the method

namespace {

// The page's text from the table of the wrong operations on.
std::string fautes(const Page& p) {
    const std::size_t t = p.tout.find("Les opérations les plus souvent fausses");
    return t == std::string::npos ? std::string() : p.tout.substr(t, p.tout.find("Enfant par enfant") - t);
}

std::size_t compte(const std::string& texte, const std::string& quoi) {
    std::size_t n = 0;
    for (std::size_t i = 0; (i = texte.find(quoi, i)) != std::string::npos; i += quoi.size()) ++n;
    return n;
}

}  // namespace

// Once a journal holds subtractions with a borrow worked by decomposition,
// the wrong operations' table counts the borrows by method: those of the
// lines without the field, old journals' too, are compensation's. A
// subtraction without borrow, and an addition, is the same by either.
TEST(BilanMethode, BorrowsAreCountedByMethodWhereTheJournalsHaveBoth) {
    const std::string lea = ligne("2026-12-21 10:25", "Léa", subr, 1, 3,
                                  {"[F] 52-27=35 (25)", "[C] 61-18=43", "40-13=27"}, Methode::cassage);
    const std::string tom = ligne("2026-12-21 10:40", "Tom", subr, 1, 2, {"[F] 52-27=35 (25)", "30-12=18"});
    const std::string zoe = ligne("2026-12-21 11:00", "Zoé", "======  mes opérations ======", 0, 2,
                                  {"[F] 64+77=241 (141)", "[F] 9-4=6 (5)"}, Methode::cassage);
    const std::string vieux = ancienne("2026-11-30 14:05", "Tom", subr, "0 / 1", {"[F] 35-17=28"});
    Bilan b;
    b.ajouter("journal.csv", tete + lea + tom + zoe);
    b.ajouter("ancien.csv", anciennetete + vieux);
    const Page p = lirepage(b.html(maintenant));
    ASSERT_TRUE(p.bienforme) << p.erreur;
    EXPECT_TRUE(b.ignorees().empty());
    const std::string f = fautes(p);
    EXPECT_NE(f.find("soustractions à 2 chiffres avec retenue, par cassage2 (67 %)3"), std::string::npos) << f;
    EXPECT_NE(f.find("soustractions à 2 chiffres avec retenue, par compensation2 (67 %)3"), std::string::npos) << f;
    EXPECT_EQ(compte(f, "soustractions à 2 chiffres avec retenue"), 2u) << "no third row without its method";
    EXPECT_NE(f.find("soustractions à 1 chiffre sans retenue1 (100 %)1"), std::string::npos) << f;
    EXPECT_NE(f.find("additions à 2 chiffres avec retenue1 (100 %)1"), std::string::npos) << f;
    EXPECT_NE(f.find("Léa : [F] 52-27=35 (25)"), std::string::npos);
    // The series keep their columns: a kind is a kind by either method.
    EXPECT_EQ(p.classe.at("Léa"), (std::vector<std::string>{"1/3 (meilleure 1/3)", ""}));
    EXPECT_EQ(p.classe.at("Tom"), (std::vector<std::string>{"1/2 (meilleure 1/2)", ""}));

    // The same sheets, all by compensation: one row of borrows, named as always.
    Bilan c;
    c.ajouter(
        "journal.csv",
        tete + ligne("2026-12-21 10:25", "Léa", subr, 1, 3, {"[F] 52-27=35 (25)", "[C] 61-18=43", "40-13=27"}) + tom);
    const std::string g = fautes(lirepage(c.html(maintenant)));
    EXPECT_NE(g.find("soustractions à 2 chiffres avec retenue3 (60 %)5"), std::string::npos) << g;
    EXPECT_EQ(g.find(", par "), std::string::npos) << g;

    // Decomposition's lines without a borrow among them: nothing to set apart.
    Bilan d;
    d.ajouter("journal.csv", tete + tom + zoe);
    EXPECT_EQ(fautes(lirepage(d.html(maintenant))).find(", par "), std::string::npos);
}

// The method's field read back: alone, after lines of both older forms, in
// a journal a spreadsheet saved again with every line made as long as the
// longest (the same sheets then, not new ones); a last field that says
// anything else, or decomposition for a series of additions, is no line of
// ours.
TEST(BilanMethode, TheMethodsFieldIsReadInEveryFormOfTheJournal) {
    const std::string cassage =
        ligne("2026-12-21 10:25", "Léa", subr, 2, 3, {"[F] 52-27=35 (25)", "61-18=43", "40-13=27"}, Methode::cassage);
    const std::string perso =
        ligne("2026-12-21 10:30", "Noé", "======  mes opérations ======", 1, 1, {"402-237=165"}, Methode::cassage);
    const std::string compensation = ligne("2026-12-21 10:40", "Tom", subr, 1, 2, {"[F] 52-27=35 (25)", "30-12=18"});
    const std::string vieux = ancienne("2026-11-30 14:05", "Tom", subr, "0 / 1", {"[F] 35-17=28"});
    std::string journal = anciennetete + vieux + compensation + cassage + perso;
    // Every line padded to the longest with empty fields, as Calc saves it.
    std::string allonge;
    for (std::size_t debut = 0, fin; (fin = journal.find("\r\n", debut)) != std::string::npos; debut = fin + 2) {
        std::string l = journal.substr(debut, fin - debut);
        while (std::count(l.begin(), l.end(), ';') < 18) l += ';';
        allonge += l + "\n";
    }
    const std::string autre = compensation.substr(0, compensation.size() - 2) + ";compensation\r\n";
    const std::string addition =
        ligne("2026-12-21 10:45", "Zoé", "nombres à 2 chiffres avec retenue", 1, 1, {"64+77=141"}, Methode::cassage);
    ASSERT_TRUE(addition.ends_with(";cassage\r\n"));

    Bilan lu;
    lu.ajouter("journal.csv", journal);
    EXPECT_EQ(lu.fiches(), 4u);
    EXPECT_TRUE(lu.ignorees().empty());
    const std::string page = lu.html(maintenant);

    Bilan calc;
    calc.ajouter("calc.csv", allonge);
    EXPECT_EQ(calc.fiches(), 4u);
    EXPECT_TRUE(calc.ignorees().empty());
    const Page a = lirepage(page), b = lirepage(calc.html(maintenant));
    EXPECT_EQ(b.notes, a.notes);
    EXPECT_EQ(fautes(b), fautes(a));
    EXPECT_NE(fautes(a).find("par cassage"), std::string::npos);

    Bilan ensemble;
    ensemble.ajouter("journal.csv", journal);
    ensemble.ajouter("calc.csv", allonge);
    EXPECT_EQ(ensemble.fiches(), 4u);
    EXPECT_EQ(ensemble.doublons(), 4u);
    // By decomposition a sheet is not the same sheet as by compensation.
    ensemble.ajouter("autre.csv", tete + ligne("2026-12-21 10:40", "Tom", subr, 1, 2, {"[F] 52-27=35 (25)", "30-12=18"},
                                               Methode::cassage));
    EXPECT_EQ(ensemble.fiches(), 5u);

    Bilan refus;
    refus.ajouter("journal.csv", tete + autre + addition + cassage);
    EXPECT_EQ(refus.fiches(), 1u);
    ASSERT_EQ(refus.ignorees().size(), 1u);
    EXPECT_EQ(refus.ignorees()[0].lignes, (std::vector<std::size_t>{2, 3}));
}

// ---------------------------------------------------------------- the files

namespace {

// The SHA-256 of a file's content. A file that cannot be opened gives an empty array, which
// differs from the 32 bytes of any file that was read, even an empty one.
QByteArray empreinte(const QString& chemin) {
    QFile f(chemin);
    if (!f.open(QIODevice::ReadOnly)) return {};
    return QCryptographicHash::hash(f.readAll(), QCryptographicHash::Sha256);
}

}  // namespace

TEST(BilanFichiers, FoldersAreSearchedInputsStayAsTheyWereAndThePageGoesBesideThem) {
    QTemporaryDir d;
    ASSERT_TRUE(d.isValid());
    const QDir racine(d.path());
    const std::string lea = ligne("2026-12-21 10:25", "Léa", "soustraction sans retenue", 1, 2);
    const std::string tom = ligne("2026-12-21 10:30", "Tom", "soustraction sans retenue", 2, 2);
    ASSERT_TRUE(racine.mkpath("cle/salle 1/RESULTATS") && racine.mkpath("cle/salle 2/RESULTATS") &&
                racine.mkpath("cle/vide"));
    essai::ecrire(racine.filePath("cle/salle 1/RESULTATS/journal.csv"), QByteArray::fromStdString(tete + lea));
    // a copy of the first machine's journal, in capitals as a Windows machine may name it
    essai::ecrire(racine.filePath("cle/salle 2/RESULTATS/JOURNAL.CSV"), QByteArray::fromStdString(tete + lea + tom));
    essai::ecrire(racine.filePath("cle/salle 2/RESULTATS/autre.csv"), "pas un journal\n");
    essai::ecrire(racine.filePath("seul.csv"), QByteArray::fromStdString(tete + tom));
    const QStringList sources = {racine.filePath("cle"), racine.filePath("seul.csv"), racine.filePath("absent.csv"),
                                 racine.filePath("cle/vide")};
    std::map<QString, QByteArray> avant;
    for (const QString& f : {QString("cle/salle 1/RESULTATS/journal.csv"), QString("cle/salle 2/RESULTATS/JOURNAL.CSV"),
                             QString("seul.csv")})
        avant[f] = empreinte(racine.filePath(f));

    const Bilan b = lirejournaux(sources);
    EXPECT_EQ(b.fiches(), 2u);
    EXPECT_EQ(b.doublons(), 2u);
    const Page p = lirepage(b.html(maintenant));
    EXPECT_EQ(p.enfants, (std::vector<std::string>{"Léa", "Tom"}));
    EXPECT_NE(p.pied.find("absent.csv : introuvable"), std::string::npos) << p.pied;
    EXPECT_NE(p.pied.find("vide : aucun journal.csv dans ce dossier"), std::string::npos) << p.pied;
    EXPECT_EQ(p.pied.find("autre.csv"), std::string::npos) << "only the journals of a folder are read";
    for (const auto& [f, e] : avant) EXPECT_EQ(empreinte(racine.filePath(f)), e) << f.toStdString();

    // The page goes beside them, never over an input, a link or a folder.
    EXPECT_EQ(placebilan(d.path(), sources), racine.filePath("bilan.html"));
    EXPECT_EQ(placebilan(d.path(), {racine.filePath("bilan.html")}), racine.filePath("bilan (2).html"));
    ASSERT_TRUE(racine.mkdir("bilan (2).html"));
    EXPECT_EQ(placebilan(d.path(), {racine.filePath("bilan.html")}), racine.filePath("bilan (3).html"));
#ifndef Q_OS_WIN
    // (on Windows QFile::link makes a shortcut, a file of another name)
    ASSERT_TRUE(QFile::link(racine.filePath("seul.csv"), racine.filePath("bilan.html")));
    EXPECT_EQ(placebilan(d.path(), {}), racine.filePath("bilan (3).html"));
    EXPECT_FALSE(ecrirebilan(racine.filePath("bilan.html"), "x")) << "written through a link";
    EXPECT_EQ(empreinte(racine.filePath("seul.csv")), avant["seul.csv"]);
#endif
    ASSERT_TRUE(ecrirebilan(racine.filePath("bilan (3).html"), b.html(maintenant)));
    EXPECT_TRUE(lirepage(essai::lire(racine.filePath("bilan (3).html")).toStdString()).bienforme);
}

// Where the class comes from: the file given, else one beside the journals
// given (in a folder given, or beside a file given); several that say the
// same are one, one that differs is told; a bad one is told line by line,
// one that cannot be read is told, and the summary is made all the same.
TEST(BilanFichiers, TheClassFileIsTheOneGivenOrTheOneBesideTheJournals) {
    QTemporaryDir d;
    ASSERT_TRUE(d.isValid());
    const QDir racine(d.path());
    for (const char* dossier : {"cle/poste1", "copie", "seul", "mauvaise"}) ASSERT_TRUE(racine.mkpath(dossier));
    const auto ecrire = [&](const char* chemin, const std::string& texte) {
        essai::ecrire(racine.filePath(chemin), QByteArray::fromStdString(texte));
    };
    const std::string journal = tete + ligne("2026-12-21 10:25", "Léa", sub, 1, 2) +
                                ligne("2026-12-21 10:30", "léa ", sub, 2, 2) +
                                ligne("2026-12-21 10:35", "Tom", sub, 0, 2);
    ecrire("cle/classe.colonnix", classece1);
    ecrire("cle/poste1/journal.csv", journal);
    ecrire("copie/classe.colonnix", "# la même classe, recopiée\n" + classece1);
    ecrire("copie/journal.csv", journal);
    ecrire("seul/classe.colonnix", "[prénoms]\nTom\nLéa\n");
    ecrire("seul/journal.csv", journal);
    ecrire("mauvaise/classe.colonnix", "classe = CE1 B\ncouleur = bleu\n[prénoms]\nLéa\nLÉA\n");
    ecrire("mauvaise/journal.csv", journal);
    ecrire("autre.colonnix", "[prénoms]\nTom\nLéa\n");
    const auto chemin = [&](const char* c) { return QDir::toNativeSeparators(racine.filePath(c)).toStdString(); };

    struct Cas {
        const char* quoi;
        QStringList sources;
        QString classe;     // as --classe gives it
        std::string prise;  // the class file taken, as the footer names it
        std::vector<std::string> enfants;
        std::vector<std::string> remarques;  // what the footer says of the class files, in part
    };
    const Cas cas[] = {
        {"in a folder given",
         {racine.filePath("cle")},
         {},
         chemin("cle/classe.colonnix"),
         {"Léa", "Tom hors liste"},
         {}},
        {"beside a journal given",
         {racine.filePath("seul/journal.csv")},
         {},
         chemin("seul/classe.colonnix"),
         {"Tom", "Léa"},
         {}},
        {"the one given, over one beside the journals",
         {racine.filePath("cle")},
         racine.filePath("autre.colonnix"),
         chemin("autre.colonnix"),
         {"Tom", "Léa"},
         {}},
        {"two copies of the same class: the first, nothing told",
         {racine.filePath("cle"), racine.filePath("copie/journal.csv")},
         {},
         chemin("cle/classe.colonnix"),
         {"Léa", "Tom hors liste"},
         {}},
        {"two classes that differ: the first, the other told",
         {racine.filePath("cle"), racine.filePath("seul")},
         {},
         chemin("cle/classe.colonnix"),
         {"Léa", "Tom hors liste"},
         {chemin("seul/classe.colonnix") + " : différent de " + chemin("cle/classe.colonnix") + " ; laissé de côté"}},
        {"a bad class file: each line it could not use told, the rest used",
         {racine.filePath("mauvaise")},
         {},
         chemin("mauvaise/classe.colonnix"),
         {"Léa", "Tom hors liste"},
         {chemin("mauvaise/classe.colonnix") + ", ligne 2 : ",
          chemin("mauvaise/classe.colonnix") + ", ligne 5 : prénom en double"}},
        {"a class file that cannot be read: told, and the summary made without it",
         {racine.filePath("cle")},
         racine.filePath("absente.colonnix"),
         "",
         {"Léa", "léa ", "Tom"},
         {chemin("absente.colonnix") + " : introuvable ; le bilan est fait sans la liste de la classe"}},
        {"a folder where the class file should be",
         {racine.filePath("cle")},
         racine.filePath("copie"),
         "",
         {"Léa", "léa ", "Tom"},
         {chemin("copie") + " : ce n'est pas un fichier"}},
    };
    for (const Cas& c : cas) {
        SCOPED_TRACE(c.quoi);
        const Bilan b = lirejournaux(c.sources, c.classe);
        const Page p = lirepage(b.html(maintenant));
        ASSERT_TRUE(p.bienforme) << p.erreur;
        EXPECT_EQ(b.fichierclasse(), c.prise);
        if (!c.prise.empty()) {
            EXPECT_NE(p.pied.find("Et du fichier de la classe : " + c.prise), std::string::npos) << p.pied;
        }
        EXPECT_EQ(p.enfants, c.enfants);
        EXPECT_EQ(b.remarquesclasse().size(), c.remarques.size());
        for (std::size_t i = 0; i < std::min(b.remarquesclasse().size(), c.remarques.size()); ++i) {
            EXPECT_EQ(b.remarquesclasse()[i].rfind(c.remarques[i], 0), 0u) << b.remarquesclasse()[i];
            EXPECT_NE(p.pied.find(b.remarquesclasse()[i]), std::string::npos) << p.pied;
        }
        EXPECT_EQ(b.journauxlus(), c.sources.size()) << "the class file is no journal";
    }
}

// colonnix --bilan --classe FILE: the class given is read, its name heads
// the page; --classe with no file is refused and nothing is written.
TEST(BilanFichiers, TheCommandLineTakesTheClassFileGiven) {
    QTemporaryDir d;
    ASSERT_TRUE(d.isValid());
    const QDir racine(d.path());
    ASSERT_TRUE(racine.mkpath("cle") && racine.mkpath("ici"));
    essai::ecrire(racine.filePath("cle/journal.csv"),
                  QByteArray::fromStdString(tete + ligne("2026-12-21 10:25", "léa", sub, 1, 2)));
    essai::ecrire(racine.filePath("ce1.colonnix"), QByteArray::fromStdString(classece1));
    const QString ici = QDir::currentPath();
    const QByteArray chemins = qgetenv("PATH");
    ASSERT_TRUE(QDir::setCurrent(racine.filePath("ici")));
    qputenv("PATH", "");  // no browser opened by the test
    const int sansfichier = bilanligne({racine.filePath("cle"), "--classe"});
    const bool rienecrit = QDir(racine.filePath("ici")).isEmpty();
    const int avec = bilanligne({"--classe", racine.filePath("ce1.colonnix"), racine.filePath("cle")});
    const int avecegal = bilanligne({"--classe=" + racine.filePath("ce1.colonnix"), racine.filePath("cle")});
    qputenv("PATH", chemins);
    QDir::setCurrent(ici);
    EXPECT_NE(sansfichier, 0);
    EXPECT_TRUE(rienecrit);
    EXPECT_EQ(avec, 0);
    EXPECT_EQ(avecegal, 0);
    for (const char* page : {"ici/bilan.html", "ici/bilan (2).html"}) {
        const Page p = lirepage(essai::lire(racine.filePath(page)).toStdString());
        EXPECT_EQ(p.titre, "Colonnix : bilan de la classe CE1 B") << page;
        EXPECT_EQ(p.enfants, std::vector<std::string>{"Léa"}) << page;
        EXPECT_EQ(p.entete, std::vector<std::string>{"Absents (aucune fiche enregistrée) : Noé, Zoé."}) << page;
    }
}

#ifdef Q_OS_LINUX
namespace {

// Folders nested below d deeper than a path may reach, made and removed
// through the folders' descriptors; the deepest holds a journal.
class Profond {
public:
    explicit Profond(const QString& d) : racine_(::open(QFile::encodeName(d).constData(), O_RDONLY | O_DIRECTORY)) {
        int fd = ::dup(racine_);
        for (int i = 0; i < niveaux && fd >= 0; ++i) {
            ::mkdirat(fd, nom, 0755);
            const int sous = ::openat(fd, nom, O_RDONLY | O_DIRECTORY);
            ::close(fd);
            fd = sous;
        }
        if (fd < 0) return;
        const int j = ::openat(fd, "journal.csv", O_WRONLY | O_CREAT | O_TRUNC, 0644);
        const std::string contenu = tete + ligne("2026-12-21 10:25", "Profond", "soustraction sans retenue", 1, 2);
        fait_ = j >= 0 && ::write(j, contenu.data(), contenu.size()) == static_cast<ssize_t>(contenu.size());
        if (j >= 0) ::close(j);
        ::close(fd);
    }
    ~Profond() {
        // From the bottom up: a path of them all is too long to remove by name.
        std::vector<int> pile{::dup(racine_)};
        for (int i = 0; i < niveaux && pile.back() >= 0; ++i)
            pile.push_back(::openat(pile.back(), nom, O_RDONLY | O_DIRECTORY));
        if (pile.back() >= 0) ::unlinkat(pile.back(), "journal.csv", 0);
        for (std::size_t i = pile.size() - 1; i > 0; --i) {
            if (pile[i] >= 0) ::close(pile[i]);
            if (pile[i - 1] >= 0) ::unlinkat(pile[i - 1], nom, AT_REMOVEDIR);
        }
        ::close(pile[0]);
        ::close(racine_);
    }
    bool fait() const { return fait_; }

private:
    static constexpr int niveaux = 40;
    static constexpr const char* nom =
        "dossier-dont-le-nom-est-long-comme-un-jour-sans-pain-pour-que-quarante-suffisent-a-passer-la-limite-"
        "du-systeme-quatre-mille-quatre-vingt-seize-octets";
    int racine_;
    bool fait_ = false;
};

}  // namespace

// A folder that cannot be searched, as an ordinary user meets it or below
// a path too long for the system: named with its reason, never passed over
// nor called empty, and the other folders still read.
TEST(BilanFichiers, AFolderThatCannotBeSearchedIsNamedWithItsReason) {
    QTemporaryDir d;
    ASSERT_TRUE(d.isValid());
    const QDir racine(d.path());
    ASSERT_TRUE(racine.mkpath("cle/salle 1") && racine.mkpath("cle/fermee") && racine.mkpath("seule"));
    essai::ecrire(
        racine.filePath("cle/salle 1/journal.csv"),
        QByteArray::fromStdString(tete + ligne("2026-12-21 10:25", "Léa", "soustraction sans retenue", 1, 2)));
    essai::ecrire(racine.filePath("cle/fermee/journal.csv"), QByteArray::fromStdString(tete));
    const Profond profond(racine.filePath("cle"));
    ASSERT_TRUE(profond.fait());
    ASSERT_TRUE(QFile::setPermissions(racine.filePath("cle/fermee"), {}));
    ASSERT_TRUE(QFile::setPermissions(racine.filePath("seule"), {}));
    Page p;
    {
        const essai::SansPassedroit sansdroit;
        if (!sansdroit.actif()) {
            for (const char* dossier : {"cle/fermee", "seule"})
                QFile::setPermissions(racine.filePath(dossier), QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
            GTEST_SKIP() << "root's power over permission bits cannot be dropped here";
        }
        p = lirepage(lirejournaux({racine.filePath("cle"), racine.filePath("seule")}).html(maintenant));
    }
    for (const char* dossier : {"cle/fermee", "seule"})
        QFile::setPermissions(racine.filePath(dossier), QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    ASSERT_TRUE(p.bienforme) << p.erreur;
    EXPECT_EQ(p.enfants, std::vector<std::string>{"Léa"});
    EXPECT_NE(p.pied.find("fermee : dossier illisible (accès refusé)"), std::string::npos) << p.pied;
    EXPECT_NE(p.pied.find("seule : dossier illisible (accès refusé)"), std::string::npos) << p.pied;
    EXPECT_EQ(p.pied.find("aucun journal.csv"), std::string::npos) << p.pied;
    EXPECT_NE(p.pied.find("chemin trop long"), std::string::npos) << p.pied;
}
#endif

// colonnix --bilan with journals given: nothing read (a path mistyped) is a
// failure that leaves an earlier page alone; a page already in the folder is
// kept and the new one takes the next name.
TEST(BilanFichiers, TheCommandLineKeepsAnEarlierPageAndWritesNothingFromNothing) {
    QTemporaryDir d;
    ASSERT_TRUE(d.isValid());
    const QDir racine(d.path());
    essai::ecrire(
        racine.filePath("journal.csv"),
        QByteArray::fromStdString(tete + ligne("2026-12-21 10:25", "Léa", "soustraction sans retenue", 1, 2)));
    essai::ecrire(racine.filePath("bilan.html"), "le bilan d'hier");
    const QString ici = QDir::currentPath();
    const QByteArray chemins = qgetenv("PATH");
    ASSERT_TRUE(QDir::setCurrent(d.path()));
    qputenv("PATH", "");  // no browser opened by the test
    const int rien = bilanligne({racine.filePath("jounral.csv")});
    const int lu = bilanligne({racine.filePath("journal.csv")});
    qputenv("PATH", chemins);
    QDir::setCurrent(ici);
    EXPECT_NE(rien, 0);
    EXPECT_EQ(lu, 0);
    EXPECT_EQ(essai::lire(racine.filePath("bilan.html")), "le bilan d'hier");
    EXPECT_EQ(racine.entryList({"bilan*"}), (QStringList{"bilan (2).csv", "bilan (2).html", "bilan.html"}));
    EXPECT_EQ(lirepage(essai::lire(racine.filePath("bilan (2).html")).toStdString()).enfants,
              std::vector<std::string>{"Léa"});
}

// A journal saved again by LibreOffice Calc itself (as a teacher does after
// opening it): read whole, and its lines known for the same as the
// journal's, a line by decomposition among them (Calc then makes every line
// as long as it).
TEST(BilanFichiers, AJournalSavedAgainByCalcIsTheSameJournal) {
    const QString calc = QStandardPaths::findExecutable("soffice");
    if (calc.isEmpty())
        GTEST_SKIP() << "LibreOffice Calc is not installed (libreoffice-calc-nogui): tools/installer installs it";
    QTemporaryDir d;
    ASSERT_TRUE(d.isValid());
    const std::string journal =
        anciennetete +
        ancienne("2026-11-30 14:05", "Léa", "nombres à  2 chiffres sans retenue", "5 / 10", {"[F] 35+12=48"}) +
        ligne("2026-12-21 10:25", "Léa", "nombres à  2 chiffres sans retenue", 7, 10, {"[C] 64+77=141"}) +
        ligne("2026-12-21 10:40", "Tom;Léo", "soustraction avec retenue", 4, 10) +
        ligne("2026-12-21 10:41", "=1+1", "======  mes opérations ======", 1, 1) + ligne("", "'=1+1", "", 0, 0) +
        ligne("2026-12-21 10:45", "Tom;Léo", "soustraction avec retenue", 1, 2, {"[F] 52-27=35 (25)", "402-237=165"},
              Methode::cassage);
    essai::ecrire(d.filePath("journal.csv"), QByteArray::fromStdString(journal));
    QProcess p;
    // Opened as the README tells (";", UTF-8, special numbers), saved again
    // in its own format.
    p.start(calc, {"--headless", "--norestore", "-env:UserInstallation=file://" + d.filePath("profil"),
                   "--infilter=CSV:59,34,76,1,,1036,false,true,false,false,false,true", "--convert-to",
                   "csv:Text - txt - csv (StarCalc):59,34,76,1,,0,false,true,false,false,false", "--outdir",
                   d.filePath("calc"), d.filePath("journal.csv")});
    ASSERT_TRUE(p.waitForFinished(120000));
    ASSERT_EQ(p.exitCode(), 0) << p.readAllStandardError().toStdString();
    const QByteArray resauve = essai::lire(d.filePath("calc/journal.csv"));
    ASSERT_NE(resauve.toStdString(), journal) << "Calc changed nothing: nothing tried";
    Bilan original, parcalc, ensemble;
    original.ajouter("journal.csv", journal);
    parcalc.ajouter("calc/journal.csv", resauve.toStdString());
    ensemble.ajouter("journal.csv", journal);
    ensemble.ajouter("calc/journal.csv", resauve.toStdString());
    EXPECT_EQ(parcalc.fiches(), 6u);
    EXPECT_TRUE(parcalc.ignorees().empty());
    const Page a = lirepage(original.html(maintenant)), b = lirepage(parcalc.html(maintenant));
    EXPECT_EQ(b.enfants, a.enfants);
    EXPECT_EQ(b.notes, a.notes);
    EXPECT_EQ(b.classe, a.classe);
    EXPECT_NE(fautes(a).find("par cassage"), std::string::npos);
    EXPECT_EQ(fautes(b), fautes(a));
    EXPECT_EQ(ensemble.fiches(), 6u);
    EXPECT_EQ(ensemble.doublons(), 6u);
}

// bilandudossier reads the journal in RESULTATS, writes the page beside it and returns its path.
// The folder starts empty here, so the first call must make RESULTATS itself.
TEST(BilanFichiers, TheProgramsOwnSummaryIsWrittenInItsResultsEvenBeforeAnySheet) {
    QTemporaryDir d;
    ASSERT_TRUE(d.isValid());
    const QString chemin = bilandudossier(d.path());
    ASSERT_EQ(chemin, d.filePath("RESULTATS/bilan.html"));
    Page p = lirepage(essai::lire(chemin).toStdString());
    EXPECT_TRUE(p.bienforme);
    EXPECT_NE(p.tout.find("Aucune fiche"), std::string::npos);
    EXPECT_FALSE(QFile::exists(d.filePath("RESULTATS/journal.csv"))) << "no journal made by reading it";

    const std::string lea = ligne("2026-12-21 10:25", "Léa", "soustraction sans retenue", 1, 2);
    essai::ecrire(d.filePath("RESULTATS/journal.csv"), QByteArray::fromStdString(tete + lea));
    // Unlike placebilan, which looks for a free name, this keeps one path and replaces the page
    // there. The second reading must therefore show Léa instead of the empty page.
    ASSERT_EQ(bilandudossier(d.path()), chemin) << "written again in its place";
    p = lirepage(essai::lire(chemin).toStdString());
    EXPECT_EQ(p.enfants, std::vector<std::string>{"Léa"});
}

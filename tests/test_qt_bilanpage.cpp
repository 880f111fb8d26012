// The class summary as a teacher questions it: a period, the last lesson
// on top (who worked, who scored under 7/10, who was absent), the kinds of
// operation ranked by their share of wrong ones, and each child's page with
// a line per kind and the partial sheets told. The page is read back as the
// XML it is written as, into a tree searched by element and class.
#include <gtest/gtest.h>

#include <QDir>
#include <QTemporaryDir>
#include <QXmlStreamReader>

#include <memory>
#include <string>
#include <vector>

#include "app/bilan_qt.h"
#include "classroom/classe.h"
#include "fixtures/fichiers_qt.h"
#include "results/bilan.h"
#include "results/journal.h"

using namespace colonnix;

namespace {

const Horodatage maintenant{2027, 1, 8, 5, 16, 30};

struct Noeud {
    std::string nom;
    std::map<std::string, std::string> attributs;
    std::vector<std::unique_ptr<Noeud>> enfants;
    std::string texte;  // of the whole subtree

    bool classe(const std::string& c) const {
        const auto a = attributs.find("class");
        if (a == attributs.end()) return false;
        const std::string& v = a->second;
        for (std::size_t i = 0; (i = v.find(c, i)) != std::string::npos; i += c.size())
            if ((i == 0 || v[i - 1] == ' ') && (i + c.size() == v.size() || v[i + c.size()] == ' ')) return true;
        return false;
    }
    // Every element below named nom (and of class c when given), in order.
    void chercher(const std::string& n, const std::string& c, std::vector<const Noeud*>& trouves) const {
        for (const auto& e : enfants) {
            if (e->nom == n && (c.empty() || e->classe(c))) trouves.push_back(e.get());
            e->chercher(n, c, trouves);
        }
    }
    std::vector<const Noeud*> tous(const std::string& n, const std::string& c = {}) const {
        std::vector<const Noeud*> t;
        chercher(n, c, t);
        return t;
    }
    std::vector<std::string> textes(const std::string& n, const std::string& c = {}) const {
        std::vector<std::string> t;
        for (const Noeud* e : tous(n, c)) t.push_back(e->texte);
        return t;
    }
};

// The page as a tree; a page that is not well-formed fails the test.
std::unique_ptr<Noeud> lire(const std::string& html) {
    auto racine = std::make_unique<Noeud>();
    std::vector<Noeud*> pile{racine.get()};
    QXmlStreamReader x(QByteArray::fromStdString(html));
    while (!x.atEnd()) {
        x.readNext();
        if (x.isStartElement()) {
            auto n = std::make_unique<Noeud>();
            n->nom = x.name().toString().toStdString();
            for (const auto& a : x.attributes())
                n->attributs[a.name().toString().toStdString()] = a.value().toString().toStdString();
            Noeud* place = n.get();
            pile.back()->enfants.push_back(std::move(n));
            pile.push_back(place);
        } else if (x.isCharacters()) {
            for (Noeud* n : pile) n->texte += x.text().toString().toStdString();
        } else if (x.isEndElement()) {
            pile.pop_back();
        }
    }
    EXPECT_FALSE(x.hasError()) << x.errorString().toStdString();
    return racine;
}

std::string ligne(const std::string& date, const std::string& prenom, const std::string& serie, int justes, int faites,
                  std::vector<std::string> operations = {}) {
    FicheJournal f;
    f.date = date;
    f.prenom = prenom;
    f.serie = seriepropre(serie);
    f.sorte = std::string(sorteserie(serie));
    f.note = std::to_string(justes) + " / " + std::to_string(faites);
    f.justes = justes;
    f.faites = faites;
    f.fichier = prenom + ".bmp";
    f.operations = std::move(operations);
    return lignejournal(f);
}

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
    f.fichier = prenom + ".bmp";
    return lignejournal(f);
}

const std::string tete = debutjournal();
const std::string add2 = "nombres à  2 chiffres sans retenue", sub = "soustraction sans retenue",
                  subr = "soustraction avec retenue";

Classe classe(const std::string& texte) {
    const LectureClasse lue = lireclasse(texte);
    EXPECT_TRUE(lue.problemes.empty());
    return lue.classe;
}

// The h3 of each child's section, in order.
std::vector<std::string> enfants(const Noeud& page) {
    std::vector<std::string> t;
    for (const Noeud* s : page.tous("section", "enfant")) t.push_back(s->tous("h3").front()->texte);
    return t;
}

const Noeud* section(const Noeud& page, const std::string& enfant) {
    for (const Noeud* s : page.tous("section", "enfant"))
        if (s->tous("h3").front()->texte == enfant) return s;
    return nullptr;
}

}  // namespace

// Only the sheets of the days asked for: the class table, the children,
// the wrong operations and the last lesson keep to them, and what was left
// out is counted; the period heads the page and each child's page.
TEST(BilanPeriode, OnlyTheSheetsOfThePeriodCount) {
    const std::string journal = tete + ligne("2026-11-30 09:00", "Léa", sub, 2, 10, {"[F] 9-4=6 (5)"}) +
                                ligne("2026-12-01 09:00", "Léa", sub, 8, 10, {"58-23=35"}) +
                                ligne("2026-12-20 23:59", "Tom", subr, 4, 10, {"[F] 52-27=35 (25)"}) +
                                ligne("2026-12-21 00:00", "Zoé", sub, 10, 10) + ligne("", "Noé", sub, 1, 2);
    struct Cas {
        const char* quoi;
        Periode periode;
        std::vector<std::string> enfants;
        std::size_t horsperiode;
        std::string derniere;  // the last lesson's heading
        std::string entete;    // what the sub-heading says of the period
        std::string pied;      // what the footer says of the sheets left out
    };
    const Cas cas[] = {
        {"both bounds, each day whole",
         {Jour{2026, 12, 1}, Jour{2026, 12, 20}},
         {"Léa", "Tom"},
         3,
         "Dernière séance : dimanche 20 décembre 2026",
         "du 01/12/2026 au 20/12/2026",
         "3 fiches d'autres jours que la période (ou sans date) ont été laissées de côté."},
        {"from a day on",
         {Jour{2026, 12, 21}, {}},
         {"Zoé"},
         4,
         "Dernière séance : lundi 21 décembre 2026",
         "depuis le 21/12/2026",
         "4 fiches"},
        {"up to a day",
         {{}, Jour{2026, 11, 30}},
         {"Léa"},
         4,
         "Dernière séance : lundi 30 novembre 2026",
         "jusqu'au 30/11/2026",
         "4 fiches"},
        {"a period without any sheet: the page says so",
         {Jour{2027, 1, 4}, Jour{2027, 1, 8}},
         {},
         5,
         "",
         "du 04/01/2027 au 08/01/2027",
         "5 fiches"},
        {"no period: every sheet, the undated one too",
         {},
         {"Léa", "Noé", "Tom", "Zoé"},
         0,
         "Dernière séance : lundi 21 décembre 2026",
         "",
         ""},
    };
    for (const Cas& c : cas) {
        SCOPED_TRACE(c.quoi);
        Bilan b;
        b.prendreperiode(c.periode);
        b.ajouter("journal.csv", journal);
        EXPECT_EQ(b.horsperiode(), c.horsperiode);
        const auto page = lire(b.html(maintenant));
        EXPECT_EQ(enfants(*page), c.enfants);
        const auto seance = page->textes("h2");
        EXPECT_EQ(seance.empty()                                    ? ""
                  : seance.front().rfind("Dernière séance", 0) == 0 ? seance.front()
                                                                    : "",
                  c.derniere);
        const std::string sous = page->textes("p", "sous").front();
        if (!c.entete.empty()) {
            EXPECT_NE(sous.find(c.entete + " — fait le 08/01/2027"), std::string::npos) << sous;
            for (const Noeud* s : page->tous("section", "enfant"))
                EXPECT_EQ(s->textes("p", "periode"), std::vector<std::string>{"Période : " + c.entete});
        }
        const std::string pied = page->textes("footer").front();
        if (c.pied.empty()) {
            EXPECT_EQ(pied.find("laissée"), std::string::npos) << pied;
        } else {
            EXPECT_NE(pied.find(c.pied), std::string::npos) << pied;
        }
        if (c.enfants.empty()) {
            EXPECT_NE(page->texte.find("Aucune fiche n'a été enregistrée dans cette période."), std::string::npos);
        }
    }
    // The wrong operations of the days left out are not counted.
    Bilan decembre;
    decembre.prendreperiode({Jour{2026, 12, 1}, {}});
    decembre.ajouter("journal.csv", journal);
    const std::string texte = lire(decembre.html(maintenant))->texte;
    EXPECT_NE(texte.find("soustractions à 2 chiffres avec retenue1 (100 %)1"), std::string::npos) << texte;
    EXPECT_EQ(texte.find("soustractions à 1 chiffre"), std::string::npos) << "November's 9-4 counted";
}

// The last day with sheets: who worked, who scored under 7/10 (every such
// sheet named; 7/10 itself is no cause for worry, a partial sheet counts by
// its share), and with a class list who was absent that day.
TEST(BilanPeriode, TheLastLessonTellsWhoWorkedWhoStruggledAndWhoWasAbsent) {
    const std::string journal =
        tete + ligne("2026-12-21 10:00", "Zoé", sub, 2, 10) + ligne("2026-12-22 09:00", "Léa", sub, 7, 10) +
        ligne("2026-12-22 09:30", "léa", subr, 2, 3) + ligne("2026-12-22 10:00", "Tom", subr, 6, 10) +
        ligne("2026-12-22 10:30", "Tom", sub, 3, 4) + ligne("2026-12-22 11:00", "Malo", add2, 0, 0) +
        ligne("2026-12-22 11:30", "Noé", add2, 10, 10);
    struct Cas {
        const char* quoi;
        const char* classe;  // nullptr: none
        std::vector<std::string> lignes;
    };
    const Cas cas[] = {
        {"with a class list: the absent of the day, Zoé who came the day before among them",
         "[prénoms]\nLéa\nNoé\nZoé\nInès\n",
         {"Ont travaillé (4) : Léa, Noé, Malo, Tom.",
          "Moins de 7/10 : Léa (2/3 en soustraction avec retenue), "
          "Tom (6/10 en soustraction avec retenue).",
          "Absents ce jour-là : Zoé, Inès."}},
        {"without a list nobody can be called absent",
         nullptr,
         {"Ont travaillé (5) : Léa, léa, Malo, Noé, Tom.",
          "Moins de 7/10 : léa (2/3 en soustraction avec retenue), Tom (6/10 en soustraction avec retenue)."}},
        {"everybody of the list came",
         "[prénoms]\nLéa\nNoé\nTom\nMalo\n",
         {"Ont travaillé (4) : Léa, Noé, Tom, Malo.",
          "Moins de 7/10 : Léa (2/3 en soustraction avec retenue), "
          "Tom (6/10 en soustraction avec retenue).",
          "Absent ce jour-là : personne."}},
    };
    for (const Cas& c : cas) {
        SCOPED_TRACE(c.quoi);
        Bilan b;
        if (c.classe) b.prendreclasse(classe(c.classe), "classe.colonnix");
        b.ajouter("journal.csv", journal);
        const auto page = lire(b.html(maintenant));
        const auto seances = page->tous("section", "seance");
        ASSERT_EQ(seances.size(), 1u);
        EXPECT_EQ(seances[0]->textes("h2"), std::vector<std::string>{"Dernière séance : mardi 22 décembre 2026"});
        EXPECT_EQ(seances[0]->textes("p"), c.lignes);
        // Before the class table: the first thing a teacher reads.
        EXPECT_LT(page->texte.find("Dernière séance"), page->texte.find("La classe, série par série"));
    }
    Bilan toutbien;
    toutbien.ajouter("journal.csv", tete + ligne("2026-12-22 09:00", "Léa", sub, 9, 10));
    EXPECT_EQ(lire(toutbien.html(maintenant))->tous("section", "seance").front()->textes("p")[1],
              "Moins de 7/10 : personne.");
    Bilan sansdate;
    sansdate.ajouter("journal.csv", tete + ligne("", "Léa", "", 0, 0));
    EXPECT_TRUE(lire(sansdate.html(maintenant))->tous("section", "seance").empty()) << "no day, no last lesson";
}

namespace {

// n operations of one kind, faux of them wrong: the wrong ones as the log
// writes them, the answer typed and the right one.
std::vector<std::string> operations(const std::string& juste, const std::string& fausse, int n, int faux) {
    std::vector<std::string> o;
    for (int i = 0; i < n; ++i) o.push_back(i < faux ? "[F] " + fausse : juste);
    return o;
}

// The ranking's rows, their first cell (the kind) and their second (the
// wrong ones), with the separating row's text as it comes.
std::vector<std::string> rangees(const Noeud& page) {
    std::vector<std::string> r;
    for (const Noeud* t : page.tous("table", "fautes"))
        for (const Noeud* tr : t->tous("tr")) {
            if (tr->classe("peu")) {
                r.push_back("—");
                continue;
            }
            const auto cases = tr->textes("td");
            if (cases.size() == 4) r.push_back(cases[0] + " " + cases[1] + " / " + cases[2]);
        }
    return r;
}

}  // namespace

// The kinds of operation done at least ten times ranked by their share of
// wrong ones, rounded; then those done fewer times, the most done first;
// every kind with a wrong one shown, and the others counted.
TEST(BilanPeriode, TheWrongOperationsAreRankedByTheirShareAmongKindsDoneOftenEnough) {
    std::string journal = tete;
    int minute = 0;
    const auto fiche = [&](const std::vector<std::string>& ops) {
        const std::string date = "2026-12-21 1" + std::to_string(minute / 60) + ":" + (minute % 60 < 10 ? "0" : "") +
                                 std::to_string(minute % 60);
        ++minute;
        journal += ligne(date, "Léa", "======  mes opérations ======", 0, static_cast<int>(ops.size()), ops);
    };
    const auto serie = [&](const std::string& juste, const std::string& fausse, int n, int faux) {
        for (; n > 0; n -= 10, faux -= 10) fiche(operations(juste, fausse, std::min(n, 10), std::clamp(faux, 0, 10)));
    };
    serie("52-27=25", "52-27=35 (25)", 12, 9);         // 75 %
    serie("12+13=25", "12+13=26 (25)", 10, 5);         // 50 %
    serie("47+25=72", "47+25=62 (72)", 20, 8);         // 40 %, more wrong than 50 % above
    serie("314+251=565", "314+251=566 (565)", 30, 4);  // 13 %, 4 of 30 rounded from 13.3
    serie("12+31+24=67", "12+31+24=68 (67)", 8, 1);    // done too few times, 12.5 % rounded up
    serie("9-4=5", "9-4=6 (5)", 3, 3);                 // too few, 100 %
    serie("58-23=35", "58-23=36 (35)", 15, 0);         // never wrong
    serie("6+3=9", "6+3=8 (9)", 2, 0);                 // never wrong
    Bilan b;
    b.ajouter("journal.csv", journal);
    ASSERT_TRUE(b.ignorees().empty());
    const auto page = lire(b.html(maintenant));
    EXPECT_EQ(rangees(*page), (std::vector<std::string>{
                                  "soustractions à 2 chiffres avec retenue 9 (75 %) / 12",
                                  "additions à 2 chiffres sans retenue 5 (50 %) / 10",
                                  "additions à 2 chiffres avec retenue 8 (40 %) / 20",
                                  "additions à 3 chiffres sans retenue 4 (13 %) / 30",
                                  "—",
                                  "additions de trois nombres à 2 chiffres sans retenue 1 (13 %) / 8",
                                  "soustractions à 1 chiffre sans retenue 3 (100 %) / 3",
                              }));
    EXPECT_NE(page->texte.find("Et 2 autres sortes d'opérations, faites sans aucune faute."), std::string::npos);
    EXPECT_NE(page->texte.find("Les sortes faites au moins 10 fois sont rangées par la part de fausses"),
              std::string::npos);
}

// Each child's page: the name, the period of the sheets, a chart with a
// line per kind of series (the same line for a kind on every chart, named
// below it), the sheets with the partial ones told; and in the class table
// a partial sheet is no best score beside a complete one.
TEST(BilanPeriode, EachChildsPageDrawsALinePerKindAndTellsThePartialSheets) {
    Bilan b;
    b.prendreclasse(classe("[prénoms]\nLéa\nTom\n\n[série Courte]\n25 + 17\n12 + 3\n"), "classe.colonnix");
    b.ajouter("journal.csv",
              tete + ligne("2026-12-21 09:00", "Léa", add2, 6, 10) + ligne("2026-12-21 09:20", "Léa", subr, 5, 10) +
                  ligne("2026-12-22 09:00", "Léa", add2, 3, 3) + ligne("2026-12-22 09:20", "Léa", subr, 8, 10) +
                  ligne("2026-12-23 09:00", "Léa", add2, 9, 10) +
                  ligneclasse("2026-12-23 09:30", "Léa", "Courte", 2, 2) +
                  ligne("2026-12-23 10:00", "Tom", subr, 2, 4) + ligne("2026-12-23 10:10", "Tom", subr, 1, 5) +
                  ligne("2026-12-23 10:20", "Tom", add2, 0, 0));
    const auto page = lire(b.html(maintenant));
    ASSERT_EQ(enfants(*page), (std::vector<std::string>{"Léa", "Tom"}));

    const Noeud* lea = section(*page, "Léa");
    ASSERT_NE(lea, nullptr);
    EXPECT_EQ(lea->textes("p", "periode"), std::vector<std::string>{"Fiches du 21/12/2026 au 23/12/2026"});
    ASSERT_EQ(lea->tous("svg", "").size(), 1u + 3u) << "the chart, and a sample line per kind in its key";
    // One line per kind done twice or more, through that kind's points only:
    // x is the sheet's place among the child's scored sheets.
    const auto lignes = lea->tous("polyline");
    ASSERT_EQ(lignes.size(), 2u);
    const auto abscisses = [](const Noeud* l) {
        std::vector<int> x;
        const std::string& pts = l->attributs.at("points");
        for (std::size_t i = 0; i < pts.size();) {
            x.push_back(std::stoi(pts.substr(i)));
            i = pts.find(' ', i);
            if (i == std::string::npos) break;
            ++i;
        }
        return x;
    };
    const std::vector<int> x1 = abscisses(lignes[0]), x2 = abscisses(lignes[1]);
    EXPECT_EQ(x1.size(), 3u) << "the additions: sheets 1, 3 and 5";
    EXPECT_EQ(x2.size(), 2u) << "the subtractions: sheets 2 and 4";
    ASSERT_TRUE(x1.size() == 3 && x2.size() == 2);
    EXPECT_TRUE(x1[0] < x2[0] && x2[0] < x1[1] && x1[1] < x2[1] && x2[1] < x1[2]);
    EXPECT_NE(lignes[0]->attributs.at("stroke"), lignes[1]->attributs.at("stroke"));
    EXPECT_EQ(lea->tous("circle").size(), 6u);
    EXPECT_EQ(lea->textes("span", "cle"), (std::vector<std::string>{" nombres à 2 chiffres sans retenue",
                                                                    " soustraction avec retenue", " Courte"}));
    // Tom's chart draws his subtractions in the colour of Léa's.
    const Noeud* tom = section(*page, "Tom");
    ASSERT_NE(tom, nullptr);
    ASSERT_EQ(tom->tous("polyline").size(), 1u);
    EXPECT_EQ(tom->tous("polyline")[0]->attributs.at("stroke"), lignes[1]->attributs.at("stroke"));

    // The list: the partial sheets say so; a teacher's short series done
    // whole is no partial one.
    std::vector<std::string> series;
    for (const Noeud* tr : lea->tous("tbody").front()->tous("tr")) series.push_back(tr->textes("td")[1]);
    EXPECT_EQ(series,
              (std::vector<std::string>{"nombres à 2 chiffres sans retenue", "soustraction avec retenue",
                                        "nombres à 2 chiffres sans retenue partielle : 3 sur 10",
                                        "soustraction avec retenue", "nombres à 2 chiffres sans retenue", "Courte"}));
    // The class table: Léa's 3/3 is not her best; Tom has only partial
    // sheets, his best among them, marked.
    std::map<std::string, std::vector<const Noeud*>> cases;
    for (const Noeud* tr : page->tous("table", "classe").front()->tous("tbody").front()->tous("tr"))
        cases[tr->tous("th").front()->texte] = tr->tous("td");
    EXPECT_EQ(cases["Léa"][0]->texte, "9/10 (meilleure 9/10)");
    EXPECT_EQ(cases["Léa"][1]->texte, "8/10 (meilleure 8/10)");
    EXPECT_TRUE(cases["Léa"][2]->tous("span", "partielle").empty());
    EXPECT_EQ(cases["Tom"][1]->texte, "1/5 (meilleure 2/4)");
    EXPECT_EQ(cases["Tom"][1]->tous("span", "partielle").size(), 2u);

    Bilan dernierepartielle;
    dernierepartielle.ajouter("journal.csv", tete + ligne("2026-12-21 09:00", "Léa", add2, 6, 10) +
                                                 ligne("2026-12-22 09:00", "Léa", add2, 3, 3));
    const auto p2 = lire(dernierepartielle.html(maintenant));
    const Noeud* cellule = p2->tous("table", "classe").front()->tous("td").front();
    EXPECT_EQ(cellule->texte, "3/3 (meilleure 6/10)");
    EXPECT_EQ(cellule->textes("span", "partielle"), std::vector<std::string>{"3/3"});
}

// colonnix --bilan --depuis DATE --jusqu-au DATE: a date that is none, or a
// period that ends before it starts, is refused before anything is read or
// written; good ones make the page of those days.
TEST(BilanPeriode, TheCommandLineRefusesWhatIsNoDate) {
    QTemporaryDir d;
    ASSERT_TRUE(d.isValid());
    const QDir racine(d.path());
    ASSERT_TRUE(racine.mkpath("ici"));
    essai::ecrire(racine.filePath("journal.csv"),
                  QByteArray::fromStdString(tete + ligne("2026-12-21 10:25", "Léa", sub, 1, 2) +
                                            ligne("2026-12-22 10:25", "Tom", sub, 2, 2)));
    const QString journal = racine.filePath("journal.csv");
    const QString ici = QDir::currentPath();
    const QByteArray chemins = qgetenv("PATH");
    ASSERT_TRUE(QDir::setCurrent(racine.filePath("ici")));
    qputenv("PATH", "");  // no browser opened by the test
    const QStringList refusees[] = {
        {"--depuis", "2026-13-01", journal},
        {"--depuis=2026-02-29", journal},
        {"--jusqu-au", "22/12/2026", journal},
        {journal, "--jusqu-au"},
        {"--depuis=", journal},
        {"--depuis", "2026-12-22", "--jusqu-au", "2026-12-21", journal},
    };
    std::vector<int> codes;
    for (const QStringList& a : refusees) codes.push_back(bilanligne(a));
    const bool rienecrit = QDir(racine.filePath("ici")).isEmpty();
    const int bon = bilanligne({"--depuis", "2026-12-22", "--jusqu-au=2026-12-22", journal});
    qputenv("PATH", chemins);
    QDir::setCurrent(ici);
    for (std::size_t i = 0; i < codes.size(); ++i) EXPECT_NE(codes[i], 0) << refusees[i].join(' ').toStdString();
    EXPECT_TRUE(rienecrit);
    EXPECT_EQ(bon, 0);
    const auto page = lire(essai::lire(racine.filePath("ici/bilan.html")).toStdString());
    EXPECT_EQ(enfants(*page), std::vector<std::string>{"Tom"});
    EXPECT_NE(page->textes("p", "sous").front().find("le 22/12/2026"), std::string::npos);
}

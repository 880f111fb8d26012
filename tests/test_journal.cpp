// The class journal: its lines as a spreadsheet reads them back, how a line
// is joined to a journal another program left cut, and which saves of the
// sheet write a line.
#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <functional>
#include <set>
#include <string>
#include <vector>

#include "base/disposition.h"
#include "classroom/classe.h"
#include "fixtures/bureaufactice.h"
#include "fixtures/etats.h"
#include "fixtures/lecturecsv.h"
#include "results/journal.h"

using namespace colonnix;
using essai::Ligne;
using essai::lirecsv;

namespace {

// A series of "nombres à 2 chiffres sans retenue" answered by keys: J a right
// answer, F a wrong one (its units one off), each checked with Enter and
// followed by ">". The sheet is closed first, as its buttons would keep the keys.
void jouer(Banc& b, const std::string& reponses) {
    if (b.ex.montre(Ctl::Panelimpression)) b.ex.clic(Ctl::btannul);
    for (char r : reponses) {
        const int avant = b.ex.etat().nbop;
        std::int32_t n = b.ex.etat().resultatattendu;
        if (r == 'F') n = n % 10 == 9 ? n - 1 : n + 1;
        do {
            b.appuyer(Banc::chiffre(n % 10));
            n /= 10;
        } while (n > 0);
        b.appuyer(Banc::code(CodeTouche::entree));
        ASSERT_EQ(b.ex.etat().nbop, avant + 1) << "not checked";
        if (b.ex.montre(Ctl::Button1)) b.ex.clic(Ctl::Button1);
    }
}

void donnerprenom(Banc& b, const std::string& prenom) {
    b.ex.clic(Ctl::Image28);
    b.ex.textemodifie(Ctl::Editidentification, prenom);
    b.ex.clic(Ctl::btokidentification);
}

void enregistrer(Banc& b) {
    b.ex.clic(Ctl::Image13);
    b.ex.clic(Ctl::Btenregistrerresultat);
}

}  // namespace

// ---------------------------------------------------------------- the line and the header

TEST(Journal, HeaderIsOneFrenchLineAfterTheByteOrderMark) {
    const std::string debut = debutjournal();
    ASSERT_EQ(debut.substr(0, 3), "\xEF\xBB\xBF");
    EXPECT_EQ(debut.substr(3),
              "Date et heure;Prénom;Série;Note;Fiche;Opération 1;Opération 2;Opération 3;Opération 4;"
              "Opération 5;Opération 6;Opération 7;Opération 8;Opération 9;Opération 10;Justes;Opérations faites;"
              "Sorte de série\r\n");
    EXPECT_EQ(debut.find("\xEF\xBB\xBF", 3), std::string::npos);
}

TEST(Journal, FieldsAreQuotedWhereNeededAndFormulasDefused) {
    struct Cas {
        std::string texte, champ;
    };
    const Cas cas[] = {
        {"Léa", "Léa"},
        {"", ""},
        {"  Léa Marie ", "  Léa Marie "},  // spaces kept as typed
        {"     47+25=72", "     47+25=72"},
        {"[F] 305-128=187", "[F] 305-128=187"},
        {"8 / 10", "8 / 10"},
        {"Léa;Tom", "\"Léa;Tom\""},
        {"Zoé \"la grande\"", "\"Zoé \"\"la grande\"\"\""},
        {"\"", "\"\"\"\""},
        {"Tom\nLéo", "\"Tom\nLéo\""},
        {"Tom\r\nLéo", "\"Tom\r\nLéo\""},
        {"=HYPERLINK(\"x\")", "\"'=HYPERLINK(\"\"x\"\")\""},
        {"+33 6", "'+33 6"},
        {"-Léa", "'-Léa"},
        {"@Léa", "'@Léa"},
        {"\tLéa", "'\tLéa"},
        {"======  mes opérations ======", "'======  mes opérations ======"},
        {"Léa=Tom", "Léa=Tom"},  // only a leading sign starts a formula
        // blanks a spreadsheet trims before the sign, and the sign's wide forms
        {" =1+1", "' =1+1"},
        {"  \t+1", "'  \t+1"},
        {"\n=1+1", "\"'\n=1+1\""},
        {"\xc2\xa0=1+1", "'\xc2\xa0=1+1"},          // no-break space
        {"\xe2\x80\x8b=1+1", "'\xe2\x80\x8b=1+1"},  // zero-width space
        {"\xef\xbb\xbf=1+1", "'\xef\xbb\xbf=1+1"},  // zero-width no-break space
        {"\xef\xbc\x9d"
         "1+1",
         "'\xef\xbc\x9d"
         "1+1"},  // full-width "="
        {"\xe3\x80\x80\xef\xbc\x8b"
         "1",
         "'\xe3\x80\x80\xef\xbc\x8b"
         "1"},  // wide space, wide "+"
        // a guard typed as part of the name gets one more, which a reader
        // takes off; an apostrophe before anything else stays alone
        {"'=1+1", "''=1+1"},
        {"'' +1", "''' +1"},
        {"'Léa", "'Léa"},
        {"'", "'"},
    };
    for (const Cas& c : cas) EXPECT_EQ(champjournal(c.texte), c.champ) << c.texte;
}

TEST(Journal, EveryLineHasTheHeadersEighteenColumnsWhateverTheName) {
    FicheJournal f;
    f.date = "2026-12-21 14:05";
    f.prenom = "Zoé \"la; grande\"\r\nde ;CM1\n=1+1;\"";
    f.serie = "nombres à 2 chiffres sans retenue";
    f.note = "2 / 3";
    f.justes = 2;
    f.faites = 3;
    f.sorte = "add2";
    f.fichier = "Zoé _la; grande__ lundi 21 décembre 2026  14 h 05.bmp";
    f.operations = {"47+25=72", "[F] 35+12=48 (47)", "10+11=21"};
    const std::string ligne = lignejournal(f);
    ASSERT_GE(ligne.size(), 2u);
    EXPECT_EQ(ligne.substr(ligne.size() - 2), "\r\n");

    const std::vector<Ligne> lu = lirecsv(debutjournal() + ligne + ligne);
    ASSERT_EQ(lu.size(), 3u);
    for (const Ligne& l : lu) EXPECT_EQ(l.size(), 18u);
    const Ligne attendu = {f.date, f.prenom, f.serie, f.note, f.fichier, f.operations[0], f.operations[1],
                           f.operations[2], "", "", "", "", "", "", "", "2", "3", "add2"};
    EXPECT_EQ(lu[1], attendu);
    EXPECT_EQ(lu[2], attendu);
    EXPECT_EQ(datejournal(Horodatage{2027, 3, 2, 2, 9, 0}), "2027-03-02 09:00");

    // The picture's field is the file's name exactly, as a spreadsheet shows it.
    f.prenom = "'=1+1";
    f.fichier = "'=1+1 lundi 21 décembre 2026  14 h 05.bmp";
    const std::vector<Ligne> garde = lirecsv(lignejournal(f));
    ASSERT_EQ(garde.size(), 1u);
    EXPECT_EQ(garde[0][1], "''=1+1");
    EXPECT_EQ(garde[0][4], f.fichier);
}

// ---------------------------------------------------------------- joining a journal left cut

TEST(Journal, ALineCutByAnotherProgramIsEndedBeforeOurs) {
    struct Cas {
        const char* nom;
        std::string contenu, raccord;
    };
    const std::string bom = "\xEF\xBB\xBF";
    const Cas cas[] = {
        {"empty", "", ""},
        {"byte order mark alone", bom, ""},
        {"whole lines", debutjournal() + "a;b\r\n", ""},
        {"whole lines ending in LF", "a;b\n", ""},
        {"cut in a field", debutjournal() + "2026-12-21 14:05;Tom", "\r\n"},
        {"cut after a separator", "a;", "\r\n"},
        {"cut inside a quoted field", "a;\"Tom", "\"\r\n"},
        {"cut inside a quoted line break", "a;\"Tom\r\n", "\"\r\n"},
        {"cut after a doubled quote", "a;\"Tom \"\"", "\"\r\n"},
        {"cut after a closed quoted field", "a;\"Tom\"", "\r\n"},
        {"a quote inside a plain field is a character", "a;To\"m\r\n", ""},
        {"quoted first field after the mark", bom + "\"a\nb", "\"\r\n"},
        {"a quoted line break, then whole", "\"a\r\nb\";c\r\n", ""},
        // a CR alone ends a line for some readers and not for others: the LF
        // that makes it a CR LF for all
        {"ending in a CR alone", debutjournal() + "a;b\r", "\n"},
        {"lines ending in CR alone", "a;b\rc;d\r", "\n"},
    };
    for (const Cas& c : cas) {
        EXPECT_EQ(raccordjournal(c.contenu), c.raccord) << c.nom;
        // read piece by piece as from the disk: the same answer
        LecteurJournal l;
        for (char o : c.contenu) l.lire(std::string_view(&o, 1));
        EXPECT_EQ(l.raccord(), c.raccord) << c.nom << ", byte by byte";

        // and our line then reads as a line of its own
        FicheJournal f;
        f.prenom = "Léa";
        const std::vector<Ligne> lu = lirecsv(c.contenu + c.raccord + lignejournal(f));
        ASSERT_FALSE(lu.empty()) << c.nom;
        EXPECT_EQ(lu.back().size(), 18u) << c.nom;
        EXPECT_EQ(lu.back()[1], "Léa") << c.nom;
    }
}

// A journal holding nothing but its byte order mark, or part of one, is
// empty: the header comes before the first line, after one mark. One of
// blanks alone is as empty, and is written again from its first byte.
TEST(Journal, AJournalOfAByteOrderMarkOrBlanksAloneGetsItsHeaderFirst) {
    const std::string bom = "\xEF\xBB\xBF";
    const std::string entete = debutjournal().substr(bom.size());
    struct Cas {
        const char* nom;
        std::string contenu, debut;
        bool blanc = false;  // its contents go
    };
    const Cas cas[] = {
        {"empty", "", bom + entete},
        {"the mark alone", bom, entete},
        {"part of the mark", "\xEF\xBB", "\xBF" + entete},
        {"the mark and a line", bom + "a;b\r\n", ""},
        {"a line cut short", "a;b", "\r\n"},
        {"not a mark", "\xEF\xBC", "\r\n"},
        {"a line break alone", "\n", debutjournal(), true},
        {"CR LF alone", "\r\n", debutjournal(), true},
        {"blank lines", " \t\r\n  \r\n\r\n", debutjournal(), true},
        {"the mark and CR LF", bom + "\r\n", debutjournal(), true},
        {"part of the mark and a line break", "\xEF\xBB\n", debutjournal(), true},
        {"a blank line before a line", "\r\na;b\r\n", ""},
        {"blanks before a field", "  a", "\r\n"},
    };
    for (const Cas& c : cas) {
        LecteurJournal l;
        l.lire(c.contenu);
        EXPECT_EQ(l.debut(), c.debut) << c.nom;
        EXPECT_EQ(l.blanc(), c.blanc) << c.nom;
        const std::string journal = (c.blanc ? std::string() : c.contenu) + l.debut();
        if (c.debut.find(entete) != std::string::npos) {
            EXPECT_EQ(journal, debutjournal()) << c.nom;
        }
    }
    // Read from a line of the tail, nothing is taken for the start of the journal.
    LecteurJournal queue(false);
    EXPECT_EQ(queue.debut(), "");
    queue.lire("a;\"b");
    EXPECT_EQ(queue.debut(), "\"\r\n");
    // nor are blank lines there all there is: the journal before them stays
    LecteurJournal blancs(false);
    blancs.lire("\r\n\r\n");
    EXPECT_FALSE(blancs.blanc());
    EXPECT_EQ(blancs.debut(), "");
}

// ---------------------------------------------------------------- which saves write a line

TEST(Journal, EachSavedSheetGivesOneLineOfTheSeries) {
    Banc b;
    b.bureau.heure = Horodatage{2026, 12, 21, 1, 10, 25};
    b.ex.clic(Ctl::Button2);
    b.bureau.heure = Horodatage{2026, 12, 21, 1, 10, 40};  // later: the series' time is kept
    jouer(b, "JJFJJJJJFJ");
    ASSERT_EQ(b.ex.etat().nbop, 10);
    donnerprenom(b, "Léa");
    enregistrer(b);

    ASSERT_EQ(b.bureau.enregistrements.size(), 1u);
    ASSERT_EQ(b.bureau.journal.size(), 1u);
    const std::vector<Ligne> lu = lirecsv(b.bureau.journal[0]);
    ASSERT_EQ(lu.size(), 1u);
    const Ligne& l = lu[0];
    ASSERT_EQ(l.size(), 18u);
    EXPECT_EQ(l[0], "2026-12-21 10:25");
    EXPECT_EQ(l[1], "Léa");
    EXPECT_EQ(l[2], "nombres à 2 chiffres sans retenue");
    EXPECT_EQ(l[3], "8 / 10");
    EXPECT_EQ(l[4], b.bureau.enregistrements[0]);
    EXPECT_EQ(l[4], "Léa lundi 21 décembre 2026  10 h 25.bmp");
    // The log's checks without its leading blanks, a wrong one with its right result.
    for (std::size_t i = 0; i < 10; ++i) {
        const std::string& log = b.ex.verification().listeoperations()[i];
        if (log.rfind("[F] ", 0) == 0) {
            int somme = 0;
            std::size_t k = 4;
            while (k < log.size() && log[k] != '=') {
                somme += std::atoi(log.c_str() + k);
                k = log.find_first_of("+=", k);
                if (log[k] == '+') ++k;
            }
            EXPECT_EQ(l[5 + i], log + " (" + std::to_string(somme) + ")");
        } else {
            EXPECT_EQ("     " + l[5 + i], log);
        }
    }
    EXPECT_EQ(l[7].rfind("[F] ", 0), 0u);
    EXPECT_EQ((Ligne(l.begin() + 15, l.end())), (Ligne{"8", "10", "add2"}));
    EXPECT_TRUE(b.bureau.messages.empty());

    // A new series, saved part way, the name line confirmed empty: a second
    // line, under the name given before.
    b.bureau.heure = Horodatage{2026, 12, 21, 1, 11, 2};
    b.ex.clic(Ctl::Button2);
    donnerprenom(b, "");
    jouer(b, "JF");
    enregistrer(b);
    ASSERT_EQ(b.bureau.journal.size(), 2u);
    const Ligne l2 = lirecsv(b.bureau.journal[1]).at(0);
    EXPECT_EQ((Ligne(l2.begin(), l2.begin() + 5)),
              (Ligne{"2026-12-21 11:02", "Léa", "nombres à 2 chiffres sans retenue", "1 / 2",
                     "Léa lundi 21 décembre 2026  11 h 02.bmp"}));
    EXPECT_EQ(l2[7], "");

    // The same where no name was ever given: the name is left empty.
    Banc c;
    c.bureau.heure = Horodatage{2026, 12, 21, 1, 11, 2};
    c.ex.clic(Ctl::Button2);
    donnerprenom(c, "");
    jouer(c, "JF");
    enregistrer(c);
    ASSERT_EQ(c.bureau.journal.size(), 1u);
    const Ligne l3 = lirecsv(c.bureau.journal[0]).at(0);
    EXPECT_EQ((Ligne(l3.begin(), l3.begin() + 5)),
              (Ligne{"2026-12-21 11:02", "", "nombres à 2 chiffres sans retenue", "1 / 2",
                     "lundi 21 décembre 2026  11 h 02.bmp"}));
    EXPECT_EQ(l3[7], "");
}

// A corrected operation is marked, right or wrong the second time, with the
// child's first answer; the own-operation series is named without its
// button's decoration.
TEST(Journal, ACorrectedOperationIsMarkedAndTheOwnSeriesNamedPlainly) {
    Banc b;
    b.ex.clic(Ctl::Button2);
    jouer(b, "J");
    const auto repondre = [&](bool juste) {
        std::int32_t n = b.ex.etat().resultatattendu;
        if (!juste) n = n % 10 == 9 ? n - 1 : n + 1;
        do {
            b.appuyer(Banc::chiffre(n % 10));
            n /= 10;
        } while (n > 0);
        b.appuyer(Banc::code(CodeTouche::entree));
    };
    repondre(false);
    const std::string premiere1 = std::to_string(b.ex.verification().resultatsaisi());
    b.ex.clic(Ctl::correction);
    repondre(true);  // right the second time
    b.ex.clic(Ctl::Button1);
    repondre(false);
    const std::string premiere2 = std::to_string(b.ex.verification().resultatsaisi());
    b.ex.clic(Ctl::correction);
    repondre(false);  // wrong again
    const std::string attendu = std::to_string(b.ex.etat().resultatattendu);
    enregistrer(b);
    const Ligne l = lirecsv(b.bureau.journal.at(0)).at(0);
    ASSERT_EQ(l.size(), 18u);
    EXPECT_EQ(l[2], "nombres à 2 chiffres sans retenue");
    EXPECT_EQ(l[5], b.ex.verification().listeoperations()[0].substr(5));
    // Each keeps the answer the correction took back.
    EXPECT_EQ(l[6], "[C] " + b.ex.verification().listeoperations()[1].substr(5) + " (d'abord " + premiere1 + ")");
    EXPECT_EQ(l[7],
              "[C] " + b.ex.verification().listeoperations()[2] + " (" + attendu + ") (d'abord " + premiere2 + ")");
    EXPECT_EQ((Ligne(l.begin() + 15, l.end())), (Ligne{"2", "3", "add2"}));

    EXPECT_EQ(seriepropre("======  mes opérations ======"), "mes opérations");
    EXPECT_EQ(sorteserie("======  mes opérations ======"), "perso");
    EXPECT_EQ(sorteserie("mes opérations"), "perso");
    EXPECT_EQ(sorteserie("nombres à  2 chiffres sans retenue"), "add2");
    EXPECT_EQ(sorteserie(""), "");
    // Every series button's caption has its word, and no two the same.
    std::set<std::string_view> mots;
    for (Ctl c : {Ctl::Button2, Ctl::Button3, Ctl::Button4, Ctl::Button5, Ctl::Button8, Ctl::Button7,
                  Ctl::opsoustracretenue, Ctl::operationsperso})
        EXPECT_TRUE(mots.insert(sorteserie(controle(c).legende)).second) << controle(c).legende;
    EXPECT_EQ(mots.count(""), 0u);
}

TEST(Journal, TheSameSheetSavedTwiceIsOneLineAChangedSheetAnother) {
    Banc b;
    b.ex.clic(Ctl::Button2);
    jouer(b, "JJ");
    donnerprenom(b, "Tom");
    enregistrer(b);
    enregistrer(b);
    EXPECT_EQ(b.bureau.enregistrements.size(), 2u) << "the picture is saved both times";
    EXPECT_EQ(b.bureau.journal.size(), 1u);

    jouer(b, "F");  // one more check: the sheet is not the same
    enregistrer(b);
    EXPECT_EQ(b.bureau.journal.size(), 2u);
    donnerprenom(b, "Léo");  // the same boards under another name
    enregistrer(b);
    enregistrer(b);
    ASSERT_EQ(b.bureau.journal.size(), 3u);
    EXPECT_EQ(lirecsv(b.bureau.journal[2]).at(0)[1], "Léo");
}

// The same state of the same file is in the journal once, whatever was saved
// in between; each file written has its line, however alike the sheets.
TEST(Journal, OneLinePerStateOfEachFile) {
    Banc b;
    b.ex.clic(Ctl::Button2);
    jouer(b, "JJ");
    for (const char* prenom : {"Alma", "Boris", "Alma"}) {
        donnerprenom(b, prenom);
        enregistrer(b);
    }
    ASSERT_EQ(b.bureau.enregistrements.size(), 3u);
    EXPECT_EQ(b.bureau.enregistrements[2], b.bureau.enregistrements[0]) << "Alma's own file, written again";
    ASSERT_EQ(b.bureau.journal.size(), 2u);
    EXPECT_EQ(lirecsv(b.bureau.journal[1]).at(0)[1], "Boris");
    jouer(b, "F");  // a new state of Alma's sheet
    enregistrer(b);
    ASSERT_EQ(b.bureau.journal.size(), 3u);
    EXPECT_EQ(lirecsv(b.bureau.journal[2]).at(0)[3], "2 / 3");

    // Three series started in the same minute, saved alike: three files, three lines.
    Banc c;
    for (int i = 0; i < 3; ++i) {
        c.ex.clic(Ctl::Button2);
        enregistrer(c);  // before its first check: the three sheets are alike
        c.ex.Button6Click();  // cancelled: the next series is a new sheet
    }
    ASSERT_EQ(c.bureau.enregistrements.size(), 3u);
    ASSERT_EQ(c.bureau.journal.size(), 3u);
    for (int i = 0; i < 3; ++i)
        EXPECT_EQ(lirecsv(c.bureau.journal[i]).at(0)[4], c.bureau.enregistrements[i]) << i;
    EXPECT_NE(c.bureau.enregistrements[1], c.bureau.enregistrements[0]);
}

TEST(Journal, BeforeAnySeriesTheLineHasNoDateNoSeriesNoScore) {
    Banc b;
    enregistrer(b);
    ASSERT_EQ(b.bureau.journal.size(), 1u);
    const Ligne l = lirecsv(b.bureau.journal[0]).at(0);
    EXPECT_EQ(l, (Ligne{"", "", "", "", "Colonnix 4- - opérations posées.bmp", "", "", "", "", "", "", "", "", "",
                        "", "", "", ""}));
}

TEST(Journal, PrintingOrAFailedSaveWritesNoLine) {
    Banc b;
    b.ex.clic(Ctl::Button2);
    jouer(b, "J");
    b.ex.clic(Ctl::Image13);
    b.ex.clic(Ctl::btimprimer);
    EXPECT_TRUE(b.bureau.journal.empty());

    b.bureau.pannes.push_back(Enregistrement::disqueplein);
    enregistrer(b);
    EXPECT_TRUE(b.bureau.journal.empty());
    ASSERT_EQ(b.bureau.messages.size(), 1u) << "only the failed save is told";
    EXPECT_EQ(b.bureau.messages[0], "La fiche n'a pas pu être enregistrée : le disque est plein.");
    // saved at last: the sheet's line is written then
    enregistrer(b);
    EXPECT_EQ(b.bureau.journal.size(), 1u);
}

TEST(Journal, AJournalThatCannotBeWrittenIsToldAndTriedAgainAtTheNextSave) {
    Banc b;
    b.ex.clic(Ctl::Button2);
    jouer(b, "J");
    b.bureau.journalrefuse = true;
    enregistrer(b);
    EXPECT_EQ(b.bureau.enregistrements.size(), 1u) << "the sheet is saved anyway";
    ASSERT_EQ(b.bureau.messages.size(), 1u);
    EXPECT_EQ(b.bureau.messages[0],
              "La fiche est enregistrée, mais elle n'a pas pu être ajoutée au journal de la classe (journal.csv).");
    EXPECT_TRUE(b.ex.montre(Ctl::Panelimpression));

    // the line was not written: the same sheet saved again tries again
    b.bureau.journalrefuse = false;
    enregistrer(b);
    EXPECT_EQ(b.bureau.journal.size(), 1u);
    EXPECT_EQ(b.bureau.messages.size(), 1u);
}

// ---------------------------------------------------------------- the class's method

// A series of subtractions worked by decomposition says so in one more last
// field; the same series by compensation gives the line it always gave, the
// field absent. Additions, and own or teacher's series without a
// subtraction, are the same line whatever the method.
TEST(Journal, ASubtractionSeriesByDecompositionEndsWithCassage) {
    struct Cas {
        const char* quoi;
        std::function<void(Exercice&)> serie;
        std::vector<std::string> classe;  // the operations of the teacher's series, if any
        bool soustractions;
        bool memestirages;  // the method leaves the draws as they were
    };
    const auto generee = [](Ctl bouton, int checks) {
        return [bouton, checks](Exercice& ex) {
            ex.clic(bouton);
            for (int i = 0; i < checks; ++i) {
                if (i > 0) ex.clic(Ctl::Button1);
                taperjuste(ex);
                ex.clic(Ctl::verif);
            }
        };
    };
    const auto tapees = [](std::vector<std::string> ops) {
        return [ops](Exercice& ex) {
            for (const std::string& o : ops) {
                poser(ex, o);
                taperjuste(ex);
                ex.clic(Ctl::verif);
            }
        };
    };
    const auto enseignant = [](Exercice& ex) {
        ex.serieenseignantClick(0);
        taperjuste(ex);
        ex.clic(Ctl::verif);
    };
    const Cas cas[] = {
        {"one-digit subtractions", generee(Ctl::Button8, 2), {}, true, true},
        {"subtractions without borrow", generee(Ctl::Button7, 3), {}, true, true},
        {"subtractions with borrow", generee(Ctl::opsoustracretenue, 3), {}, true, false},
        {"subtractions saved before their first check", generee(Ctl::Button7, 0), {}, true, true},
        {"additions", generee(Ctl::Button3, 3), {}, false, true},
        {"own operations holding a subtraction", tapees({"47+25", "305-128"}), {}, true, true},
        {"own additions alone", tapees({"47+25", "120+34+5"}), {}, false, true},
        {"a teacher's series holding a subtraction", enseignant, {"64 - 38", "25 + 17"}, true, true},
        {"a teacher's series of additions", enseignant, {"25 + 17", "64 + 38"}, false, true},
    };
    for (const Cas& c : cas) {
        SCOPED_TRACE(c.quoi);
        std::string lignes[2];
        for (const Methode m : {Methode::compensation, Methode::cassage}) {
            Banc b(5);
            Classe k;
            k.methode = m;
            if (!c.classe.empty()) k.series = {{"Lundi", c.classe}};
            b.ex.appliquerclasse(k);
            c.serie(b.ex);
            enregistrer(b);
            ASSERT_EQ(b.bureau.journal.size(), 1u);
            lignes[static_cast<int>(m)] = b.bureau.journal[0];
        }
        const Ligne compensation = lirecsv(lignes[0]).at(0), cassage = lirecsv(lignes[1]).at(0);
        EXPECT_EQ(compensation.size(), 18u) << lignes[0];
        EXPECT_NE(compensation.back(), "cassage");
        if (c.soustractions) {
            ASSERT_EQ(cassage.size(), 19u) << lignes[1];
            EXPECT_EQ(cassage.back(), "cassage");
            EXPECT_EQ(cassage[17], compensation[17]) << "the kind's word stays where it was";
        } else {
            EXPECT_EQ(lignes[1], lignes[0]);
        }
        if (c.memestirages && c.soustractions) {
            std::string sans = lignes[1];
            ASSERT_TRUE(sans.ends_with(";cassage\r\n"));
            sans.erase(sans.size() - 10, 8);
            EXPECT_EQ(sans, lignes[0]) << "only the field is added";
        }
    }
}

// The machine's name, when the desk gives one, takes the twentieth column
// after an empty method's, guarded as any field; without one the line is
// the one it always was.
TEST(Journal, TheMachinesNameTakesTheTwentiethColumn) {
    for (const Methode m : {Methode::compensation, Methode::cassage}) {
        std::string lignes[3];
        const std::string machines[] = {"", "poste-3", "=poste;3"};
        for (int i = 0; i < 3; ++i) {
            Banc b(5);
            Classe k;
            k.methode = m;
            b.ex.appliquerclasse(k);
            b.bureau.machine = machines[i];
            b.ex.clic(Ctl::Button7);
            taperjuste(b.ex);
            b.ex.clic(Ctl::verif);
            enregistrer(b);
            ASSERT_EQ(b.bureau.journal.size(), 1u);
            lignes[i] = b.bureau.journal[0];
        }
        const std::string methode = m == Methode::cassage ? "cassage" : "";
        const Ligne sans = lirecsv(lignes[0]).at(0), avec = lirecsv(lignes[1]).at(0), garde = lirecsv(lignes[2]).at(0);
        EXPECT_EQ(sans.size(), m == Methode::cassage ? 19u : 18u);
        ASSERT_EQ(avec.size(), 20u) << lignes[1];
        EXPECT_EQ((Ligne(avec.begin() + 18, avec.end())), (Ligne{methode, "poste-3"}));
        EXPECT_EQ((Ligne(avec.begin(), avec.begin() + 18)), (Ligne(sans.begin(), sans.begin() + 18)));
        ASSERT_EQ(garde.size(), 20u) << lignes[2];
        EXPECT_EQ(garde[19], "'=poste;3");
        EXPECT_TRUE(lignes[2].ends_with(";\"'=poste;3\"\r\n")) << lignes[2];
    }
}

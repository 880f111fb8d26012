// The class file: its names cleaned and compared, its reader and writer (round
// trip, hand-edited files, every bad line told with its number and reason),
// the teacher's operations checked as the child's, and where the file is found.
#include <gtest/gtest.h>

#include <algorithm>
#include <random>
#include <set>
#include <string>
#include <vector>

#include "classroom/classe.h"
#include "classroom/emplacement.h"
#include "classroom/noms.h"
#include "fixtures/bureaufactice.h"

using namespace colonnix;

namespace {

// A record a teacher's window could have made, every field away from its default.
Classe classepleine() {
    // The names hold Latin letters with accents, Cyrillic and Vietnamese, so a writer or reader
    // that handled only one alphabet would fail the round trip made with this record.
    Classe k;
    k.nomclasse = "CE1 B";
    k.prenoms = {"Léa", "Noé", "Zoë-Chloé", "Ольга", "Nguyễn Văn An"};
    k.sortes = {Sorte::add2, Sorte::sub1, Sorte::subr};
    // Operations are kept as typed, not tidied: "007+5" keeps its zeros, "25+13=" its sign and "12
    // + 30 + 45" its spaces. The round trip compares these texts, so a reader that normalised them
    // would fail. The second name starts with "[" and holds a "#", which must stay part of the
    // name once inside a section line.
    k.series = {{"Lundi 12 : retenues", {"25 + 17", "64 - 38", "007+5", "25+13=", "12 + 30 + 45"}},
                {"[mardi] # 2", {"52-7"}}};
    k.pavedemarrage = k.prenomachaqueserie = k.quitterreserve = true;
    k.methode = Methode::cassage;
    // The reader gives version 2 to a record that borrows by cassage, so the record compared with
    // what it returns must carry the same number.
    k.version = 2;
    return k;
}

// Puts the problems in one text, in their order, each ended by a line break. No problem gives "",
// so one comparison checks the count, the order and the wording, and a failure shows the messages
// in full.
std::string lignes(const std::vector<ProblemeClasse>& p) {
    std::string s;
    for (const ProblemeClasse& x : p) s += texteprobleme(x) + "\n";
    return s;
}

}  // namespace

TEST(Classe, NamesAreCleanedBoundedAndFolded) {
    struct Cas {
        std::string brut, propre;
        bool coupe = false;
    };
    // Exactly the limit: 30 characters pass whole, 31 are cut and flagged. Thirty followed by
    // spaces is not a cut, since the spaces go before the length is judged.
    const std::string trente(30, 'a');
    const Cas cas[] = {
        {"  Léa  ", "Léa"},
        {"Léa\t Marie\r\n", "Léa Marie"},
        // the other spaces are spaces; what does not show, or turns the text, goes
        {"\xC2\xA0Jean\xE2\x80\x83Paul\xE3\x80\x80", "Jean Paul"},
        {"L\xE2\x80\x8B"
         "éa\xE2\x80\xAE\xEF\xBB\xBF\x07\x7F\xC2\x85",
         "Léa"},
        {"No\xEF\xB7\x90\xEF\xBF\xBF"
         "é",
         "Noé"},
        {"L\xE9"
         "a",
         "La"},  // a byte that is no UTF-8
        {trente, trente},
        {trente + "b", trente, true},
        {trente + "   ", trente},
        // counted in characters, never cutting one
        {std::string(15, 'a') + "ééééééééééééééééé", std::string(15, 'a') + "ééééééééééééééé", true},
        {std::string(29, 'a') + " b", std::string(29, 'a'), true},
        {" \t\r\n", ""},
    };
    for (const Cas& c : cas) {
        SCOPED_TRACE(c.brut);
        // Starts as the opposite of the expected value, so the function has to write the flag in
        // both cases. If it set it only on a cut, the uncut names would fail here.
        bool coupe = !c.coupe;
        EXPECT_EQ(nettoyernom(c.brut, longueurnom, &coupe), c.propre);
        EXPECT_EQ(coupe, c.coupe);
        // The flag may be left out. Whatever bytes came in, and wherever the cut fell, the result
        // must be valid UTF-8.
        EXPECT_TRUE(utf8valide(nettoyernom(c.brut, longueurnom)));
    }

    // The pairs go beyond ASCII on purpose: Latin letters from several ranges, Cyrillic and Greek.
    // Adding 32 to a letter would not fold them all.
    const std::pair<const char*, const char*> memes[] = {
        {"Léa", "LÉA"},     {"Œdipe", "œdipe"},   {"ŸVES", "ÿves"},   {"Ольга", "ОЛЬГА"}, {"Ёжик", "ёжик"},
        {"Σοφία", "ΣΟΦΊΑ"}, {"Nguyễn", "NGUYỄN"}, {"Žofia", "žofia"}, {"Ľudo", "ľudo"},
    };
    for (const auto& [a, b] : memes) EXPECT_EQ(clenom(a), clenom(b)) << a << " " << b;
    EXPECT_NE(clenom("Léa"), clenom("Lea"));  // accents are not case
    EXPECT_NE(clenom("Ana"), clenom("Anna"));
    // Setting names are compared more loosely than children's names: clemot also drops accents,
    // where clenom keeps "Léa" and "Lea" apart. Outer spaces go and inner runs count as one.
    EXPECT_EQ(clemot(" Prénom  à   CHAQUE série "), clemot("prenom a chaque serie"));
    // The curly apostrophe a word processor puts in must equal the straight one, or the setting
    // would be unknown when typed that way.
    EXPECT_EQ(clemot("quitter réservé à l’enseignant"), clemot("QUITTER RESERVE A L'ENSEIGNANT"));

    // One text of each length from zero to four bytes, ending with U+10FFFF, the highest code
    // point. The bad list below has the first value past it.
    for (const char* bon : {"", "abc", "é", "€", "\xF0\x9F\x98\x80", "\xF4\x8F\xBF\xBF"})
        EXPECT_TRUE(utf8valide(bon)) << bon;
    // stray and missing continuations, overlong forms, surrogates, past U+10FFFF
    for (const char* mauvais : {"\x80", "\xC3", "a\xC3(", "\xC0\xAF", "\xE0\x80\xAF", "\xED\xA0\x80",
                                "\xF4\x90\x80\x80", "\xF8\x88\x80\x80\x80", "\xE2\x82"})
        EXPECT_FALSE(utf8valide(mauvais)) << mauvais;
}

TEST(Classe, WhatIsWrittenReadsBackEqualAndTheSameBytes) {
    // No sort at all, but one series. Something is left to pick, so the empty list must survive
    // the reading; with no series either, the reader would put all the sorts back and report it.
    Classe videe;
    videe.sortes.clear();
    videe.series = {{"seule", {"1+1"}}};
    for (const Classe& k : {Classe{}, classepleine(), videe}) {
        const std::string texte = ecrireclasse(k);
        const LectureClasse l = lireclasse(texte);
        EXPECT_EQ(lignes(l.problemes), "") << texte;
        EXPECT_TRUE(l.classe == k) << texte;
        // Writing the read record again must give the same bytes, so opening and saving a file
        // that nobody changed leaves it as it was.
        EXPECT_EQ(ecrireclasse(l.classe), texte);
        EXPECT_TRUE(utf8valide(texte));
        // The writer ends lines with a line feed alone, though the reader also takes CR LF and
        // lone CR.
        EXPECT_EQ(texte.find('\r'), std::string::npos);
    }
}

TEST(Classe, OnlyARecordThatBreaksTensIsWrittenInTheNewerFormat) {
    // A class that borrows by compensation keeps files the first format's
    // programs read whole.
    Classe k;
    // The searched text begins with a line break so that it matches only at the start of a line,
    // not inside a comment of the file.
    EXPECT_NE(ecrireclasse(k).find("\nversion = 1\n"), std::string::npos);
    EXPECT_EQ(ecrireclasse(k).find("\nsoustraction ="), std::string::npos);
    // Only the method is changed and k.version is left alone, so the 2 found in the file below
    // comes from the method.
    k.methode = Methode::cassage;
    const std::string texte = ecrireclasse(k);
    EXPECT_NE(texte.find("\nversion = 2\n"), std::string::npos);
    EXPECT_NE(texte.find("\nsoustraction = cassage\n"), std::string::npos);
    EXPECT_EQ(lireclasse(texte).classe.methode, Methode::cassage);
    // what the file asks, not the version it gives, makes the record's format
    EXPECT_EQ(lireclasse("version = 1\nsoustraction = cassage\n").classe.version, 2);
    // The reverse case: a file that announces 2 but asks for nothing newer gives a record of
    // format 1.
    EXPECT_EQ(lireclasse("version = 2\n").classe.version, 1);
}

TEST(Classe, TheVoiceIsWrittenOnlyWhenAskedAndThenInTheNewerFormat) {
    Classe k;
    EXPECT_EQ(ecrireclasse(k).find("\nvoix ="), std::string::npos);
    k.voix = true;
    // Set by hand for the comparison of whole records further down: the reader gives 2 to a record
    // whose voice is on.
    k.version = 2;
    const std::string texte = ecrireclasse(k);
    EXPECT_NE(texte.find("\nversion = 2\n"), std::string::npos);
    EXPECT_NE(texte.find("\nvoix = oui\n"), std::string::npos);
    const LectureClasse l = lireclasse(texte);
    EXPECT_EQ(lignes(l.problemes), "");
    EXPECT_TRUE(l.classe == k);
    // The voice alone is enough to raise the format, even when the file says 1. Neither the key
    // nor the value depends on case.
    EXPECT_EQ(lireclasse("version = 1\nVoix = OUI\n").classe.version, 2);
    EXPECT_FALSE(lireclasse("voix = non\n").classe.voix);
    // A value that is neither "oui" nor "non" leaves the voice off and is reported once.
    const LectureClasse mauvaise = lireclasse("voix = fort\n");
    EXPECT_FALSE(mauvaise.classe.voix);
    EXPECT_EQ(mauvaise.problemes.size(), 1u);
}

TEST(Classe, TheWrittenFormat) {
    Classe k;
    k.nomclasse = "CP";
    k.prenoms = {"Léa", "Noé"};
    // Given here as grands then add2, and expected below as "sortes = add2 grands".
    k.sortes = {Sorte::grands, Sorte::add2};  // written in the order of the rows
    k.series = {{"Lundi", {"25 + 17", "64 - 38"}}};
    k.quitterreserve = true;
    // The whole text is compared, so a change to a comment, a blank line or the order of the
    // settings in the writer must be made here too. The method and the voice, left at their
    // defaults, have no line at all.
    EXPECT_EQ(ecrireclasse(k),
              "# Colonnix : la classe, le travail proposé et les réglages.\n"
              "# Les lignes qui commencent par « # » sont des commentaires, les lignes\n"
              "# vides ne comptent pas. Les réglages viennent avant la première section ;\n"
              "# une section « [série son nom] » donne jusqu'à dix opérations, une par ligne.\n"
              "version = 1\n"
              "classe = CP\n"
              "# Les sortes proposées, parmi :\n"
              "#   add2    nombres à  2 chiffres sans retenue\n"
              "#   grands  grands nombres sans retenue\n"
              "#   add2r   nombres à 2 chiffres avec retenue\n"
              "#   grandsr grands nombres avec retenue\n"
              "#   sub1    soustraction nombres à 1 chiffre\n"
              "#   sub     soustraction sans retenue\n"
              "#   subr    soustraction avec retenue\n"
              "#   perso   ======  mes opérations ======\n"
              "sortes = add2 grands\n"
              "# « oui » ou « non » :\n"
              "pavé au démarrage = non\n"
              "prénom à chaque série = non\n"
              "quitter réservé à l'enseignant = oui\n"
              "\n"
              "# La liste de la classe, un prénom par ligne.\n"
              "[prénoms]\n"
              "Léa\n"
              "Noé\n"
              "\n"
              "[série Lundi]\n"
              "25 + 17\n"
              "64 - 38\n");
}

TEST(Classe, NothingInARecordBreaksTheLinesOfItsFile) {
    // Whoever made the record: a name cannot end its line, start a comment or
    // a section, nor carry a second name with it.
    Classe k;
    // The line break becomes a space, so the bracket ends up in the middle of the "classe" line,
    // where it opens no section.
    k.nomclasse = "CE1\n[série x]";
    // Only the leading mark is taken off: "# Noé" gives "Noé" and "[Tom]" gives "Tom]", whose last
    // bracket does no harm. The blank name leaves nothing and is dropped, and the forty x are cut
    // to thirty. Five names go in, four come back.
    k.prenoms = {"Léa\n[série piège]\n1+1", "# Noé", "[Tom]", " \t", std::string(40, 'x')};
    // Written as "[série a] b]", so the reader must end the name at the last bracket of the line,
    // not the first.
    k.series = {{"a]\nb", {"1+1"}}};
    const LectureClasse l = lireclasse(ecrireclasse(k));
    // The reader has nothing to report, not even the long name, because the cleaning and the cut
    // were done on writing.
    EXPECT_EQ(lignes(l.problemes), "");
    EXPECT_EQ(l.classe.nomclasse, "CE1 [série x]");
    EXPECT_EQ(l.classe.prenoms,
              (std::vector<std::string>{"Léa [série piège] 1+1", "Noé", "Tom]", std::string(30, 'x')}));
    ASSERT_EQ(l.classe.series.size(), 1u);
    EXPECT_EQ(l.classe.series[0].nom, "a] b");
}

TEST(Classe, AHandWrittenFileIsRead) {
    // Saved on another machine: a byte order mark, CR LF and lone CR, keys
    // without accents in any case, spaces and tabs anywhere, comments.
    const std::string texte =
        "\xEF\xBB\xBF# écrit à la main\r\n"
        "\r\n"
        "  Classe=  CM2   A \r\n"
        "SORTES = add2, SUB1 ;subr\r\n"
        "\tpave au demarrage\t= Oui\r"
        "prenom a chaque serie =NON\n"
        "   # un commentaire indenté\n"
        "[ Prénoms ]\n"
        "Léa\n"
        "\n"
        "  Noé  \n"
        "[série   Lundi   12 ]\n"
        "# la première\n"
        "25 + 17\r\n"
        "  52-7 \n"
        "[prenoms]\n"
        "Tom\n";
    const LectureClasse l = lireclasse(texte);
    EXPECT_EQ(lignes(l.problemes), "");
    const Classe& k = l.classe;
    EXPECT_EQ(k.version, 1);  // no version: the first
    EXPECT_EQ(k.nomclasse, "CM2 A");
    // A comma, a semicolon and a space all separate the sorts, alone or together.
    EXPECT_EQ(k.sortes, (std::vector<Sorte>{Sorte::add2, Sorte::sub1, Sorte::subr}));
    // This setting's line ends with a lone CR. If that did not end a line, the next setting would
    // be read as part of the value.
    EXPECT_TRUE(k.pavedemarrage);
    EXPECT_FALSE(k.prenomachaqueserie);
    EXPECT_FALSE(k.quitterreserve);
    // The second [prenoms] section adds to the first one: Tom comes after Léa and Noé, and nothing
    // is reported as given twice.
    EXPECT_EQ(k.prenoms, (std::vector<std::string>{"Léa", "Noé", "Tom"}));
    ASSERT_EQ(k.series.size(), 1u);
    // Runs of spaces in the name count as one, the comment inside the section is not taken for an
    // operation, and the spaces around "52-7" go.
    EXPECT_EQ(k.series[0], (SerieEnseignant{"Lundi 12", {"25 + 17", "52-7"}}));
}

TEST(Classe, EveryBadLineIsToldWithItsNumberAndTheRestIsRead) {
    const std::string onze = "1+1\n1+2\n1+3\n1+4\n1+5\n1+6\n1+7\n1+8\n1+9\n2+1\n2+2\n";
    // The last two fields default to empty, so a case that leaves them out expects no name and no
    // series to be kept.
    struct Cas {
        std::string texte;
        std::string problemes;  // texteprobleme of each, one a line
        std::vector<std::string> prenoms = {};
        std::vector<std::string> series = {};  // name: operations, as "Lundi: 1+1 2+2"
    };
    const Cas cas[] = {
        {"bonjour\n[prénoms]\nLéa\n",
         "ligne 1 : ligne incomprise : un réglage s'écrit « clé = valeur », avant la première section\n",
         {"Léa"}},
        {"couleur = bleu\n", "ligne 1 : réglage inconnu : « couleur »\n"},
        {"classe = CP\nclasse = CE1\n", "ligne 2 : réglage « classe » déjà donné ligne 1 : cette ligne est ignorée\n"},
        {"pavé au démarrage = peut-être\n",
         "ligne 1 : pavé au démarrage : « oui » ou « non », et non « peut-être » ; « non » est gardé\n"},
        {"sortes = add2 multiplications\n",
         "ligne 1 : sorte inconnue : « multiplications » (les sortes : add2, grands, add2r, grandsr, sub1, sub, "
         "subr, perso)\n"},
        {"classe = " + std::string(31, 'c') + "\n",
         "ligne 1 : nom de classe trop long : gardé sur ses 30 premiers caractères, « " + std::string(30, 'c') +
             " »\n"},
        {"[élèves]\nLéa\n[prénoms]\nNoé\n",
         "ligne 1 : section inconnue : « [élèves] » ; ses lignes sont ignorées\n",
         {"Noé"}},
        {"[prénoms\nLéa\n",
         "ligne 1 : ligne incomprise : une section s'écrit « [prénoms] » ou « [série son nom] » ; ses lignes sont "
         "ignorées\n"},
        {"[prénoms]\nLéa\nNoé\n  LÉA \nléa\n",
         "ligne 4 : prénom en double : « LÉA » (déjà ligne 2)\nligne 5 : prénom en double : « léa » (déjà ligne 2)\n",
         {"Léa", "Noé"}},
        {"[prénoms]\n" + std::string(35, 'x') + "\n",
         "ligne 2 : prénom trop long : gardé sur ses 30 premiers caractères, « " + std::string(30, 'x') + " »\n",
         {std::string(30, 'x')}},
        {"[prénoms]\nL\xE9"
         "a\nNoé\n",
         "ligne 2 : ligne qui n'est pas écrite en UTF-8 : elle est ignorée (enregistrer le fichier en UTF-8)\n",
         {"Noé"}},
        {"[prénoms]\nLéa\npavé au démarrage = oui\n",
         "ligne 3 : le réglage « pavé au démarrage » se met avant la première section : cette ligne est ignorée\n",
         {"Léa"}},
        {"[série]\n1+1\n[série  ]\n2+2\n",
         "ligne 1 : série sans nom : ses opérations sont ignorées\nligne 3 : série sans nom : ses opérations sont "
         "ignorées\n"},
        {"[série Lundi]\n1+1\n[série LUNDI ]\n2+2\n",
         "ligne 3 : série en double : « LUNDI » (déjà ligne 1) ; ses opérations sont ignorées\n",
         {},
         {"Lundi: 1+1"}},
        {"[série Vide]\n# rien encore\n[série Pleine]\n3+4\n",
         "ligne 1 : la série « Vide » n'a aucune opération : elle n'est pas proposée\n",
         {},
         {"Pleine: 3+4"}},
        {"[série " + std::string(45, 's') + "]\n1+1\n",
         "ligne 1 : nom de série trop long : gardé sur ses 40 premiers caractères, « " + std::string(40, 's') + " »\n",
         {},
         {std::string(40, 's') + ": 1+1"}},
        {"[série Lundi]\n" + onze,
         "ligne 12 : la série « Lundi » a déjà 10 opérations : celle-ci est ignorée\n",
         {},
         {"Lundi: 1+1 1+2 1+3 1+4 1+5 1+6 1+7 1+8 1+9 2+1"}},
        // the own-operation rules, with the child's own messages
        {"[série Lundi]\n13-25\n99999+1\n25-+13\n2513\n12+\n=12+34\n12+=3\n10-5-3\n25 × 3\n25+13;\n4+4\n",
         "ligne 2 : opération « 13-25 » refusée : Le premier nombre doit être supérieur au deuxième.\n"
         "ligne 3 : opération « 99999+1 » refusée : Nombres trop grands !\n"
         "ligne 4 : opération « 25-+13 » refusée : l'opération n'est pas correcte.\n"
         "ligne 5 : opération « 2513 » refusée : opération incomplète!\n"
         "ligne 6 : opération « 12+ » refusée : opération incomplète!\n"
         "ligne 7 : opération « =12+34 » refusée : l'opération n'est pas complète.\n"
         "ligne 8 : opération « 12+=3 » refusée : l'opération n'est pas complète!.\n"
         "ligne 9 : opération « 10-5-3 » refusée : l'opération n'est pas correcte.\n"
         "ligne 10 : opération « 25 × 3 » refusée : une opération ne s'écrit qu'avec des chiffres, « + », « - », "
         "« = » et des espaces\n"
         "ligne 11 : opération « 25+13; » refusée : une opération ne s'écrit qu'avec des chiffres, « + », « - », "
         "« = » et des espaces\n",
         {},
         {"Lundi: 4+4"}},
        // a child must have something to pick
        {"sortes =\n", "ligne 1 : aucune sorte ni aucune série n'est proposée : toutes les sortes le sont\n"},
        {"sortes = , ;\n[série Seule]\n1+2\n", "", {}, {"Seule: 1+2"}},
        {"version = deux\n[prénoms]\nLéa\n",
         "ligne 1 : version « deux » incomprise : le fichier est lu comme la version 2\n",
         {"Léa"}},
        {"version = 0\n", "ligne 1 : version « 0 » incomprise : le fichier est lu comme la version 2\n"},
        {"version = 1\n[prénoms]\nLéa\n", "", {"Léa"}},
        {"version = 0001\n[prénoms]\nLéa\n", "", {"Léa"}},
        {"version = 2\nsoustraction = Cassage\n[prénoms]\nLéa\n", "", {"Léa"}},
        {"soustraction = emprunt\n[prénoms]\nLéa\n",
         "ligne 1 : soustraction : « compensation » ou « cassage », et non « emprunt » ; « compensation » est "
         "gardé\n",
         {"Léa"}},
        // a newer format: nothing of it is read
        {"# plus tard\nversion = 3\nclasse = CP\n[prénoms]\nLéa\n[série Lundi]\n1+1\n",
         "ligne 2 : fichier écrit pour une version plus récente de Colonnix (format « 3 », celle-ci lit jusqu'au "
         "format 2) : rien n'en est lu\n"},
        {"classe = CP\nVERSION=99999999999999999999999\n[prénoms]\nLéa\n",
         "ligne 2 : fichier écrit pour une version plus récente de Colonnix (format « 99999999999999999999999 », "
         "celle-ci lit jusqu'au format 2) : rien n'en est lu\n"},
    };
    for (const Cas& c : cas) {
        SCOPED_TRACE(c.texte);
        const LectureClasse l = lireclasse(c.texte);
        EXPECT_EQ(lignes(l.problemes), c.problemes);
        EXPECT_EQ(l.classe.prenoms, c.prenoms);
        // Each series is flattened to "name: op op", so that a failure prints readable text.
        std::vector<std::string> series;
        for (const SerieEnseignant& s : l.classe.series) {
            std::string t = s.nom + ":";
            for (const std::string& o : s.operations) t += " " + o;
            series.push_back(t);
        }
        EXPECT_EQ(series, c.series);
        // Holds for each case, even a file too new to be read: the child always has a sort or a
        // series to choose.
        EXPECT_FALSE(l.classe.sortes.empty() && l.classe.series.empty());
    }
}

TEST(Classe, WhateverIsReadWritesBackAsItWasRead) {
    // Hand edits gone wrong: a good file with bytes put in, taken out and
    // changed at random. What the reader keeps is always a record the writer
    // writes back whole, and every problem names a line of the file.
    const std::string bon = ecrireclasse(classepleine());
    // Line ends, the marks that open sections and comments, words that give a line another
    // meaning, and broken UTF-8: \xC3 begins a character it does not finish, and \xFF is never
    // valid.
    const std::string pieces[] = {"\n",     "\r",          "\r\n",         "[", "]", "#", "=", " ", "\t",     "é",
                                  "\xC3",   "\xFF",        "\xE2\x80\xAE", "1", "9", "+", "-", "a", "série ", "prénoms",
                                  "sortes", "version = 3", "\x00", "soustraction = cassage\n"};
    // A fixed seed, and plain remainders instead of a library distribution, give the same texts on
    // each run, so a failure can be reproduced.
    std::mt19937 hasard(29);
    for (int essai = 0; essai < 3000; ++essai) {
        std::string t = bon;
        for (int k = 1 + static_cast<int>(hasard() % 6); k > 0; --k) {
            // The position may be the very end of the text, which insert, erase and replace all
            // accept; one further and they would throw.
            const std::size_t ou = hasard() % (t.size() + 1);
            switch (hasard() % 3) {
            case 0: t.insert(ou, pieces[hasard() % std::size(pieces)]); break;
            // Takes out 0 to 11 bytes, stopping at the end of the text. It may cut a character in
            // two or join two lines.
            case 1: t.erase(ou, hasard() % 12); break;
            default: t.replace(ou, 1, pieces[hasard() % std::size(pieces)]); break;
            }
        }
        SCOPED_TRACE(t);
        const LectureClasse l = lireclasse(t);
        // An upper bound, not the exact count: a CR LF is counted twice. The 1 added below is for
        // a last line without a line end.
        const int nlignes =
            static_cast<int>(std::count(t.begin(), t.end(), '\n') + std::count(t.begin(), t.end(), '\r'));
        for (const ProblemeClasse& p : l.problemes) {
            EXPECT_GE(p.ligne, 0);
            EXPECT_LE(p.ligne, nlignes + 1);
            // A message may quote the damaged line, so it too must come out as valid UTF-8.
            EXPECT_TRUE(utf8valide(p.raison));
        }
        // Compared with what was read, not with the record at the start: the damage may lose
        // content, but what the reader kept must be written and read again unchanged, with no
        // problem left to tell.
        const LectureClasse relue = lireclasse(ecrireclasse(l.classe));
        EXPECT_EQ(lignes(relue.problemes), "");
        EXPECT_TRUE(relue.classe == l.classe);
        // Stops at the first bad text, instead of printing up to 3000 failures.
        if (HasFailure()) break;
    }
}

TEST(Classe, ANewerFileLeavesTheProgramAsWithoutOne) {
    const LectureClasse l =
        lireclasse("version = 3\nclasse = CP\nsortes = add2\nquitter réservé à l'enseignant = oui\n");
    ASSERT_EQ(l.problemes.size(), 1u);
    EXPECT_EQ(l.problemes[0].ligne, 1);
    // Not even the settings this format knows are applied: the class name, the single sort and the
    // reserved quitting all stay at their defaults.
    EXPECT_TRUE(l.classe == Classe{});
}

TEST(Classe, ATeachersOperationIsRefusedExactlyAsTheChildsOwn) {
    // The same text typed by a child in "mes opérations" and validated with "ok".
    for (const char* texte : {"25+13", "25 + 13 =", "+25+13",  "12+34=46",    "007+5",       "007-5",       "52-7",
                              "25-25", "13-25",     "99999+1", "99998+1",     "60000-50000", "25-+13",      "2513",
                              "12+",   "=12+34",    "12+=3",   "10+20+30+40", "10-5-3",      "4294967297+1"}) {
        // The last text of the list, 4294967297, is 2^32 + 1: cut to 32 bits it would become 1,
        // and the operation would pass for 1+1. Both ways of checking must agree on it.
        SCOPED_TRACE(texte);
        // A new bench for each text, so its message list holds only what this operation caused.
        Banc b;
        b.ex.clic(Ctl::operationsperso);
        b.saisir(texte);
        b.ex.clic(Ctl::btvalideoperation);
        const std::string refus = refusoperation(texte);
        // An accepted operation must show no message at all, and a refused one exactly one, word
        // for word what refusoperation returns. This keeps the teacher's check and the child's
        // from drifting apart.
        EXPECT_EQ(refus.empty() ? std::vector<std::string>{} : std::vector<std::string>{refus}, b.bureau.messages);
    }
}

TEST(Classe, TheFileIsTakenFromTheFirstFolderThatHasIt) {
    DossiersClasse d;
    d.programme = "/media/clé/Colonnix";
    d.systeme = {"/etc/xdg/colonnix/", "/etc/xdg/xdg-ubuntu/colonnix"};
    d.utilisateur = "C:\\Users\\léa\\AppData\\Colonnix\\";
    // A separator is added only where the folder has none: the first folder gets a "/", while the
    // others already end with "/" or "\\" and keep it.
    const std::string p = "/media/clé/Colonnix/classe.colonnix", s1 = "/etc/xdg/colonnix/classe.colonnix",
                      s2 = "/etc/xdg/xdg-ubuntu/colonnix/classe.colonnix",
                      u = "C:\\Users\\léa\\AppData\\Colonnix\\classe.colonnix";
    struct Cas {
        std::set<std::string> fichiers;
        std::optional<ClasseTrouvee> trouvee;
        // The paths tried, in order, including the one that was found.
        std::vector<std::string> cherches;
    };
    const Cas cas[] = {
        {{p, s1, u}, ClasseTrouvee{Emplacement::programme, p}, {p}},
        {{s1, s2, u}, ClasseTrouvee{Emplacement::systeme, s1}, {p, s1}},
        {{s2, u}, ClasseTrouvee{Emplacement::systeme, s2}, {p, s1, s2}},
        {{u}, ClasseTrouvee{Emplacement::utilisateur, u}, {p, s1, s2, u}},
        {{}, std::nullopt, {p, s1, s2, u}},
    };
    for (const Cas& c : cas) {
        // Whether a file exists is asked through the function passed in, so the set of the case
        // plays the disk.
        const RechercheClasse r =
            trouverclasse(d, [&](const std::string& chemin) { return c.fichiers.count(chemin) > 0; });
        EXPECT_EQ(r.trouvee, c.trouvee);
        // The search stops at the first hit. With s2 and u present, the paths tried are p, s1 and
        // s2, and u is never asked for.
        EXPECT_EQ(r.cherches, c.cherches);
    }
    // a folder the platform has not is not looked in
    DossiersClasse seul;
    seul.utilisateur = "/home/léa/.local/share/colonnix";
    // The answer is yes to any path, so one built from an empty folder name would be found before
    // the user's and show up here.
    const RechercheClasse r = trouverclasse(seul, [](const std::string&) { return true; });
    EXPECT_EQ(r.trouvee, (ClasseTrouvee{Emplacement::utilisateur, "/home/léa/.local/share/colonnix/classe.colonnix"}));
    EXPECT_EQ(r.cherches.size(), 1u);
    EXPECT_STREQ(nomemplacement(Emplacement::programme), "à côté du programme");
}

TEST(Classe, ABrowserTakesTheFileThePageWroteAndNamesWhereItCameFrom) {
    // The page writes the one it has into one of its two folders.
    DossiersClasse d;
    d.serveur = "/classe/serveur";
    d.horsligne = "/classe/horsligne";
    const std::string s = "/classe/serveur/classe.colonnix", h = "/classe/horsligne/classe.colonnix";
    // Only one of the two files exists in each round, and the place reported must be the folder it
    // lies in.
    for (const auto& [present, attendu] : {std::pair{s, Emplacement::serveur}, std::pair{h, Emplacement::horsligne}}) {
        const RechercheClasse r = trouverclasse(d, [&](const std::string& chemin) { return chemin == present; });
        EXPECT_EQ(r.trouvee, (ClasseTrouvee{attendu, present}));
    }
    // With neither file there, trouvee stays empty, and so converts to false.
    EXPECT_FALSE(trouverclasse(d, [](const std::string&) { return false; }).trouvee);
    EXPECT_STREQ(nomemplacement(Emplacement::serveur), "sur le serveur, à côté de la page");
    EXPECT_STREQ(nomemplacement(Emplacement::horsligne), "copie gardée hors ligne");
}

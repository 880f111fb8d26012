// The teacher's window without its widgets: pasted lists split into names,
// the fields turned into the class record with what stands in the way told,
// the series edited, where a save goes and what the teacher is told of it.
#include <gtest/gtest.h>

#include <set>
#include <string>
#include <vector>

#include "classroom/classe.h"
#include "classroom/emplacement.h"
#include "classroom/saisieclasse.h"

using namespace colonnix;

// Checks the functions behind the teacher's window by passing them plain values, with no widget
// and no real folder. Pasted text goes through lireprenoms and the window's fields through
// classede, which returns the record to save together with refusals and warnings; saisiede makes
// the way back, and ecrireclasse with lireclasse closes the loop through the file's text. The
// series functions edit a plain vector in place. placeclasse then picks the path of a save, and
// texteenregistrementclasse words the outcome from that choice. Most tests are tables whose
// expected values are compared whole, so order and wording count too.
TEST(SaisieClasse, PastedListsGiveOneNameACellWithTheLineItCameFrom) {
    struct Cas {
        const char* texte;
        std::vector<PrenomSaisi> noms;
    };
    // Five characters past the 30 that are kept. The parentheses matter: with braces the string
    // would hold two characters, the one of code 35 and an 'a'.
    const std::string trentecinq(35, 'a');
    const Cas cas[] = {
        {"Léa\nNoé\n", {{"Léa", 1}, {"Noé", 2}}},
        {"Léa\r\nNoé\r\n", {{"Léa", 1}, {"Noé", 2}}},
        {"Léa\rNoé", {{"Léa", 1}, {"Noé", 2}}},
        // a spreadsheet's row copied, its cells between tabs; a CSV's between semicolons
        {"Léa\tNoé\t\tZoé\r\n", {{"Léa", 1}, {"Noé", 1}, {"Zoé", 1}}},
        {"  Léa ; Noé;\n\n   \n\tZoé", {{"Léa", 1}, {"Noé", 1}, {"Zoé", 4}}},
        // a name kept as the file keeps it: it would be read back as a comment or a section
        {"# Léa\n[Noé]", {{"Léa", 1}, {"Noé]", 2}}},
        {"", {}},
    };
    for (const Cas& c : cas) EXPECT_EQ(lireprenoms(c.texte), c.noms) << c.texte;

    const std::vector<PrenomSaisi> long_ = lireprenoms(trentecinq);
    // Must stop the test on failure, as the next lines index the first element.
    ASSERT_EQ(long_.size(), 1u);
    EXPECT_EQ(long_[0].prenom, std::string(30, 'a'));
    EXPECT_TRUE(long_[0].coupe);
}

TEST(SaisieClasse, TheListsDuplicatesAndLongNamesAreToldInTheReadersWordsAndSavedAsItWouldReadThem) {
    SaisieClasse s;
    // With no series in this entry, an empty list of kinds would be refused, and the check for no
    // refusal below would fail.
    s.sortes = toutessortes();
    // Six cells on four lines: two repeat an earlier name and one is three characters too long,
    // which leaves four names.
    s.prenoms = "Léa\tNoé\nLÉA\n" + std::string(33, 'b') + "\nNoé ;Zoé\n";
    const ClasseSaisie c = classede(s);
    EXPECT_TRUE(c.refus.empty());
    // Problems come in line order and none of them blocks the save. Duplicates are found whatever
    // the case, accented letters included, and each message quotes the spelling typed and the line
    // where the name first stood.
    EXPECT_EQ(c.avertissements,
              (std::vector<std::string>{
                  "ligne 2 : prénom en double : « LÉA » (déjà ligne 1)",
                  "ligne 3 : prénom trop long : gardé sur ses 30 premiers caractères, « " + std::string(30, 'b') + " »",
                  "ligne 4 : prénom en double : « Noé » (déjà ligne 1)",
              }));
    // The first spelling wins: "Léa" stays and "LÉA" is dropped.
    EXPECT_EQ(c.classe.prenoms, (std::vector<std::string>{"Léa", "Noé", std::string(30, 'b'), "Zoé"}));

    // The reader says the same of the same names in a file.
    const LectureClasse l = lireclasse("[prénoms]\nLéa\nLÉA\n");
    ASSERT_EQ(l.problemes.size(), 1u);
    EXPECT_EQ(l.problemes[0].raison, "prénom en double : « LÉA » (déjà ligne 2)");
}

TEST(SaisieClasse, WhatStandsInTheWayOfSavingIsToldSeriesBySeries) {
    struct Cas {
        const char* quoi;
        std::vector<Sorte> sortes;
        std::vector<SerieSaisie> series;
        // Expected messages, in order; an empty list means the entry can be saved.
        std::vector<std::string> refus;
    };
    // One character past the limit of 40.
    const std::string long_(41, 'x');
    // Series are numbered from 1 in the messages. Names are trimmed and compared whatever the
    // case, so " LUNDI " clashes with "Lundi" and is quoted without its spaces. Blank operation
    // lines are skipped, yet a series made only of them is refused. One bad operation does not
    // hide the next: three of the four in the "13-25" case are told.
    const Cas cas[] = {
        {"fine", {Sorte::add2}, {{"Lundi", {"25 + 17", "", "64 - 38"}}}, {}},
        {"a series alone is enough", {}, {{"Lundi", {"25 + 17"}}}, {}},
        {"nothing offered",
         {},
         {},
         {"aucune sorte ni aucune série n'est proposée : cochez au moins une sorte ou ajoutez une série"}},
        {"refused operations, with the child's message",
         {Sorte::add2},
         {{"Lundi", {"13-25", "25 + 17", "7 +", "2 * 3"}}},
         {"série 1 : opération « 13-25 » refusée : Le premier nombre doit être supérieur au deuxième.",
          "série 1 : opération « 7 + » refusée : opération incomplète!",
          "série 1 : opération « 2 * 3 » refusée : une opération ne s'écrit qu'avec des chiffres, « + », « - », "
          "« = » et des espaces"}},
        {"no name", {Sorte::add2}, {{"  ", {"1+1"}}}, {"série 1 : série sans nom"}},
        {"a name given twice, told on the second",
         {Sorte::add2},
         {{"Lundi", {"1+1"}}, {"Mardi", {"2+2"}}, {" LUNDI ", {"3+3"}}},
         {"série 3 : série en double : « LUNDI » (déjà la série 1)"}},
        {"a name too long",
         {Sorte::add2},
         {{long_, {"1+1"}}},
         {"série 1 : nom de série trop long : 40 caractères au plus"}},
        {"no operation", {Sorte::add2}, {{"Lundi", {"", " "}}}, {"série 1 : la série « Lundi » n'a aucune opération"}},
    };
    for (const Cas& c : cas) {
        // The class name and the pupils stay empty in every case, and the "fine" ones still pass:
        // neither is required.
        SaisieClasse s;
        s.sortes = c.sortes;
        s.series = c.series;
        EXPECT_EQ(classede(s).refus, c.refus) << c.quoi;
    }
}

TEST(SaisieClasse, TheWindowsFieldsAndTheRecordMakeEachOtherAndTheFileReadsBackEqual) {
    Classe k;
    k.nomclasse = "CE1 B";
    k.prenoms = {"Léa", "Noé"};
    k.sortes = {Sorte::add2, Sorte::subr};
    k.series = {{"Lundi 12 : retenues", {"25 + 17", "64 - 38"}}, {"Mardi", {"7+2"}}};
    k.pavedemarrage = k.quitterreserve = k.voix = true;
    k.methode = Methode::cassage;
    // Worked out from the whole record, so it comes after the other fields are set.
    k.version = versiondonnee(k);
    const ClasseSaisie c = classede(saisiede(k));
    EXPECT_TRUE(c.refus.empty());
    EXPECT_TRUE(c.avertissements.empty());
    EXPECT_EQ(c.classe, k);

    // Ticked in any order, blank and padded lines typed: the record the reader gives back.
    SaisieClasse s = saisiede(k);
    // Kinds come back in the record's own order rather than the order of ticking, blank operations
    // vanish, and the tab inside the class name becomes a space.
    s.sortes = {Sorte::subr, Sorte::add2};
    s.series[0].operations = {"", "  25 + 17 ", "", "64 - 38"};
    s.nomclasse = "  CE1\tB ";
    const Classe faite = classede(s).classe;
    EXPECT_EQ(faite, k);
    const LectureClasse l = lireclasse(ecrireclasse(faite));
    EXPECT_TRUE(l.problemes.empty());
    EXPECT_EQ(l.classe, k);
}

TEST(SaisieClasse, SeriesAreAddedUnderNewNamesRemovedAndMovedWithTheirOperations) {
    std::vector<SerieSaisie> v;
    ajouterserie(v);
    ASSERT_EQ(v.size(), 1u);
    EXPECT_EQ(v[0], (SerieSaisie{"Série 1", {}}));
    v[0].nom = "série 2";  // the next one's name, in another case
    v[0].operations = {"1+1"};
    // One series exists, so the next would be "Série 2"; that is taken, whatever the case, and the
    // new one becomes "Série 3". The call after it finds two series and "Série 3" taken, hence
    // "Série 4". "Série 1", free since the renaming, is not used again.
    ajouterserie(v);
    ajouterserie(v);
    EXPECT_EQ(v[1].nom, "Série 3");
    EXPECT_EQ(v[2].nom, "Série 4");

    // The last argument is the step: 1 moves the series down one place, -1 up one.
    deplacerserie(v, 0, 1);
    EXPECT_EQ(v[1], (SerieSaisie{"série 2", {"1+1"}}));
    deplacerserie(v, 1, -1);
    EXPECT_EQ(v[0].nom, "série 2");
    // A copy, so the calls that must change nothing can be compared with it.
    const std::vector<SerieSaisie> avant = v;
    deplacerserie(v, 0, -1);  // past either end, or no such series: nothing
    deplacerserie(v, 2, 1);
    deplacerserie(v, 7, -1);
    retirerserie(v, 7);
    EXPECT_EQ(v, avant);
    retirerserie(v, 1);
    ASSERT_EQ(v.size(), 2u);
    EXPECT_EQ(v[1].nom, "Série 4");
}

TEST(PlaceClasse, ASaveGoesToTheFileInUseOrTheFirstOwnPlaceThatCanBeWrittenAndAnEarlierFileIsTold) {
    // The installed program differs only in having no folder of its own set, so a save is never
    // expected beside it.
    DossiersClasse portable, installe;
    portable.programme = "/p";
    portable.systeme = installe.systeme = {"/etc/xdg/colonnix"};
    portable.utilisateur = installe.utilisateur = "/u";
    const ClasseTrouvee programme{Emplacement::programme, "/p/classe.colonnix"},
        systeme{Emplacement::systeme, "/etc/xdg/colonnix/classe.colonnix"},
        utilisateur{Emplacement::utilisateur, "/u/classe.colonnix"};
    struct Cas {
        const char* quoi;
        // A reference to one of the two locals above, which outlive the table.
        const DossiersClasse& dossiers;
        std::optional<ClasseTrouvee> enusage;
        // Paths where a file is present, and paths that can be written; the two are independent.
        std::set<std::string> existent, inscriptibles;
        // First the place the save goes to, then the file that will still be read before it, if
        // there is one. Both are empty when nothing can be written.
        PlaceClasse attendue;
    };
    const std::set<std::string> tous{programme.chemin, systeme.chemin, utilisateur.chemin};
    // Files count in the order program, system, user. With the system file in use but not
    // writable, the save falls to the user's folder and the system file is reported as passing
    // before it. The system place is chosen only when its file is already in use and writable.
    const Cas cas[] = {
        {"a portable copy, no file yet", portable, {}, {}, tous, {programme, {}}},
        {"a portable copy on a read-only stick",
         portable,
         {},
         {},
         {systeme.chemin, utilisateur.chemin},
         {utilisateur, {}}},
        // root, or a writable %ProgramData%: still no computer-wide file made by the teacher's window
        {"an installed program, no file yet", installe, {}, {}, tous, {utilisateur, {}}},
        {"the administrator's file, written by an administrator",
         installe,
         systeme,
         {systeme.chemin},
         tous,
         {systeme, {}}},
        {"the administrator's file, which a teacher cannot write, still wins",
         installe,
         systeme,
         {systeme.chemin},
         {utilisateur.chemin},
         {utilisateur, systeme}},
        {"the user's file in use", installe, utilisateur, {utilisateur.chemin}, tous, {utilisateur, {}}},
        {"a file put beside the program since start wins over the one in use",
         portable,
         utilisateur,
         {programme.chemin, utilisateur.chemin},
         {utilisateur.chemin},
         {utilisateur, programme}},
        {"the file in use on a read-only stick",
         portable,
         programme,
         {programme.chemin},
         {utilisateur.chemin},
         {utilisateur, programme}},
        {"nowhere to write", portable, {}, {}, {}, {}},
    };
    for (const Cas& c : cas) {
        // Both questions about the disk are answered from the sets, so a read-only stick or
        // missing rights need no real folder.
        const PlaceClasse p = placeclasse(
            c.dossiers, c.enusage, [&](const std::string& s) { return c.existent.contains(s); },
            [&](const std::string& s) { return c.inscriptibles.contains(s); });
        EXPECT_EQ(p, c.attendue) << c.quoi;
    }
}

TEST(PlaceClasse, TheTeacherIsToldWhereTheFileWentAndWhetherItWillCount) {
    const ClasseTrouvee u{Emplacement::utilisateur, "/u/classe.colonnix"},
        s{Emplacement::systeme, "/etc/xdg/colonnix/classe.colonnix"};
    EXPECT_EQ(texteenregistrementclasse({u, {}}, Enregistrement::fait, true),
              "Le fichier de la classe est enregistré : /u/classe.colonnix. Il comptera au prochain démarrage de "
              "Colonnix.");
    // An earlier file turns the success message into a warning that names that file and its kind
    // of folder.
    EXPECT_EQ(texteenregistrementclasse({u, s}, Enregistrement::fait, false),
              "Le fichier de la classe est enregistré : /u/classe.colonnix. Mais il ne comptera pas au prochain "
              "démarrage de Colonnix : le fichier /etc/xdg/colonnix/classe.colonnix (dans le dossier de "
              "l'ordinateur) passe avant lui. Pour qu'il compte, remplacez ce fichier-là par celui-ci, ou "
              "retirez-le (il faut peut-être les droits d'administrateur).");
    // With the flag true, this failure adds that the former file is intact; the next call, with
    // false, has no such sentence.
    EXPECT_EQ(texteenregistrementclasse({u, {}}, Enregistrement::disqueplein, true),
              "Le fichier de la classe n'a pas pu être enregistré dans /u/classe.colonnix : le disque est plein. "
              "Le fichier qui y était est gardé tel quel.");
    EXPECT_EQ(texteenregistrementclasse({u, {}}, Enregistrement::echec, false),
              "Le fichier de la classe n'a pas pu être enregistré dans /u/classe.colonnix.");
    // The empty place is what placeclasse gives when nothing can be written, so there is no path
    // to quote.
    EXPECT_EQ(texteenregistrementclasse({}, Enregistrement::echec, false),
              "Le fichier de la classe n'a pas pu être enregistré : aucun des dossiers où Colonnix le cherche ne "
              "peut être écrit.");
}

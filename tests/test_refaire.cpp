// "refaire mes erreurs": at the end of a series with wrong answers, the sheet
// offers a second series made of exactly those operations, in the same kind;
// its sheet and journal line say so, and its own wrong answers can be redone.
#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "base/disposition.h"
#include "fixtures/bureaufactice.h"
#include "fixtures/etats.h"
#include "fixtures/invariants.h"
#include "fixtures/lecturecsv.h"
#include "results/bilan.h"
#include "results/journal.h"

using namespace colonnix;
using essai::Ligne;
using essai::lirecsv;

namespace {

// The operation on the board as the child would type it.
std::string aubord(const Exercice& ex) {
    const Operation& op = ex.generateur().operation();
    const std::string signe = op.soustraction ? "-" : "+";
    return (op.nblignes == 3 ? op.ca1 + signe : "") + op.ca2 + signe + op.ca3;
}

// A wrong answer with the right number of digits: the right one, its units one off.
void taperfaux(Exercice& ex) {
    std::string r = std::to_string(ex.etat().resultatattendu);
    if (ex.etat().soustraction == 1) {
        std::size_t haut = 0;
        const Cel rangee[] = {Cel::u2, Cel::d2, Cel::c2, Cel::m2, Cel::dm2};
        for (std::size_t k = 0; k < 5; ++k)
            if (!ex.vide(rangee[k])) haut = k + 1;
        if (r.size() < haut) r.insert(0, haut - r.size(), '0');
    }
    r.back() = static_cast<char>('0' + (r.back() - '0' + 1) % 10);
    taperreponse(ex, r);
}

// Works the operation on the board: J right; F wrong, left so; C wrong, then
// corrected right; D wrong, and wrong again once corrected. Moves on with ">"
// unless it was the last. Gives the operation when it stays wrong.
std::optional<std::string> travailler(Exercice& ex, char comment) {
    const std::string op = aubord(ex);
    if (comment == 'J') {
        taperjuste(ex);
    } else {
        taperfaux(ex);
        if (comment != 'F') {
            ex.clic(Ctl::verif);
            EXPECT_TRUE(ex.montre(Ctl::correction)) << op;
            ex.clic(Ctl::correction);
            if (comment == 'C')
                taperjuste(ex);
            else
                taperfaux(ex);
        }
    }
    ex.clic(Ctl::verif);
    if (ex.montre(Ctl::Button1)) ex.clic(Ctl::Button1);
    if (comment == 'F' || comment == 'D') return op;
    return std::nullopt;
}

// A series of the button's kind worked as `comments` says; gives the
// operations left wrong, in order.
std::vector<std::string> jouer(Exercice& ex, Ctl bouton, const std::string& comments) {
    ex.clic(bouton);
    std::vector<std::string> fausses;
    for (char c : comments)
        if (std::optional<std::string> op = travailler(ex, c)) fausses.push_back(*op);
    EXPECT_EQ(ex.etatfenetre(), EtatFenetre::seriefinie);
    return fausses;
}

void refaire(Exercice& ex) {
    ex.clic(Ctl::Image13);
    ASSERT_TRUE(ex.effectif(Ctl::btrefaire));
    ex.clic(Ctl::btrefaire);
}

void donnerprenom(Exercice& ex, const std::string& prenom) {
    ex.clic(Ctl::Image28);
    ex.textemodifie(Ctl::Editidentification, prenom);
    ex.clic(Ctl::btokidentification);
}

Touche lettre(char l, bool alt = false) {
    Touche t;
    t.code = CodeTouche::lettre;
    t.valeur = l - 'a' + 'A';
    t.caractere = static_cast<unsigned char>(l);
    t.alt = alt;
    return t;
}

}  // namespace

TEST(Refaire, TheSecondChanceIsExactlyTheWrongOperationsInOrderInTheSameKind) {
    // A corrected answer is right and is not redone; one wrong after its
    // correction is, as is the tenth, still open to correction.
    for (const SorteSerie& sorte : sortes()) {
        if (sorte.tirage == Tirage::tapee) continue;
        SCOPED_TRACE(sorte.mot);
        Banc b;
        const std::vector<std::string> fausses = jouer(b.ex, sorte.bouton, "JFCJDJJCJF");
        ASSERT_EQ(fausses.size(), 3u);
        EXPECT_TRUE(b.ex.montre(Ctl::correction));

        refaire(b.ex);
        EXPECT_FALSE(b.ex.montre(Ctl::Panelimpression));
        EXPECT_EQ(b.ex.serie().Label2(), prefixerefaire + seriepropre(sorte.legende));
        EXPECT_EQ(b.ex.serie().sorte(), sorte.sorte);
        EXPECT_EQ(b.ex.serie().longueur(), 3);
        EXPECT_EQ(b.ex.fiche().Labelnote(), "");
        for (std::size_t i = 0; i < fausses.size(); ++i) {
            ASSERT_EQ(b.ex.etatfenetre(), EtatFenetre::attentereponse) << i;
            EXPECT_EQ(aubord(b.ex), fausses[i]) << i;
            EXPECT_EQ(b.ex.etat().soustraction, sorte.soustraction);
            EXPECT_EQ(b.ex.etat().retenuemoinsok, sorte.marquesmoins);
            EXPECT_TRUE(b.ex.montre(Ctl::Shapecorriger1) && b.ex.montre(Ctl::Shapecorriger2));
            EXPECT_EQ(invariants(b.ex), "");
            travailler(b.ex, 'J');
        }
        // Three operations make it: it ends after the third, all right.
        EXPECT_EQ(b.ex.etatfenetre(), EtatFenetre::seriefinie);
        EXPECT_EQ(b.ex.etat().nbop, 3);
        EXPECT_EQ(b.ex.fiche().Labelnote(), "3 / 3");
        EXPECT_EQ(b.ex.verification().listeoperations().size(), 3u);
        EXPECT_TRUE(b.ex.montre(Ctl::Panel4));
        EXPECT_FALSE(b.ex.montre(Ctl::btrefaire));
        EXPECT_EQ(invariants(b.ex), "");
    }
}

TEST(Refaire, OwnAndTeachersOperationsComeBackAsTheyWereWritten) {
    // Typed leading zeros, three rows, a borrow: laid out as first typed.
    Banc b;
    const std::vector<std::string> tapees{"47+25", "007+5", "5+23+45", "402-137"};
    const char comments[] = "FJFD";
    std::vector<std::string> fausses;
    for (std::size_t i = 0; i < tapees.size(); ++i) {
        poser(b.ex, tapees[i]);
        if (std::optional<std::string> op = travailler(b.ex, comments[i])) fausses.push_back(*op);
    }
    EXPECT_EQ(fausses, (std::vector<std::string>{"47+25", "5+23+45", "402-137"}));
    for (int i = 0; i < 6; ++i) {  // the series of ten goes on, right
        poser(b.ex, "1+1");
        travailler(b.ex, 'J');
    }
    ASSERT_EQ(b.ex.etatfenetre(), EtatFenetre::seriefinie);

    refaire(b.ex);
    EXPECT_EQ(b.ex.serie().Label2(), "refaire mes erreurs : mes opérations");
    EXPECT_FALSE(b.ex.montre(Ctl::Panel3));  // laid out, not typed again
    for (const std::string& op : fausses) {
        EXPECT_EQ(aubord(b.ex), op);
        travailler(b.ex, 'J');
    }
    EXPECT_EQ(b.ex.etatfenetre(), EtatFenetre::seriefinie);
    EXPECT_EQ(b.ex.serie().motjournal(), std::string("perso"));

    // A teacher's series: its word stays "classe", its name is the teacher's.
    Banc t;
    Classe k;
    k.series = {{"Lundi", {"25 + 17", "64 - 38", "12 + 30 + 45"}}};
    t.ex.appliquerclasse(k);
    t.ex.serieenseignantClick(0);
    travailler(t.ex, 'J');
    travailler(t.ex, 'D');
    travailler(t.ex, 'J');
    refaire(t.ex);
    EXPECT_EQ(t.ex.serie().Label2(), "refaire mes erreurs : Lundi");
    EXPECT_EQ(aubord(t.ex), "64-38");
    EXPECT_EQ(t.ex.etat().retenuemoinsok, 1);
    travailler(t.ex, 'J');
    EXPECT_EQ(t.ex.etatfenetre(), EtatFenetre::seriefinie);
    EXPECT_EQ(t.ex.serie().motjournal(), std::string(motclasse));
}

TEST(Refaire, OfferedOnlyOnceASeriesEndsWithAWrongAnswer) {
    Banc b;
    // Ten right answers: the sheet is the one it always was.
    jouer(b.ex, Ctl::Button2, "JJJJJJJJJJ");
    b.ex.clic(Ctl::Image13);
    for (Ctl c : {Ctl::btrefaire, Ctl::Labelrefaire, Ctl::Labelserierefaite}) EXPECT_FALSE(b.ex.montre(c));
    const std::string nom = b.ex.serie().Label2();
    b.ex.toucheenfoncee(lettre('r'));
    EXPECT_EQ(b.ex.etatfenetre(), EtatFenetre::seriefinie);
    EXPECT_EQ(b.ex.serie().Label2(), nom);

    // Part way, a wrong answer already made: nothing to redo yet.
    b.ex.clic(Ctl::btannul);
    b.ex.clic(Ctl::Button2);
    travailler(b.ex, 'F');
    travailler(b.ex, 'J');
    b.ex.clic(Ctl::Image13);
    EXPECT_FALSE(b.ex.montre(Ctl::btrefaire));
    b.ex.clic(Ctl::btannul);
    for (int i = 0; i < 7; ++i) travailler(b.ex, 'J');

    // The tenth wrong: offered; reopened for correction: no longer, the
    // series is not over; right at the re-check: the first one is still wrong.
    taperfaux(b.ex);
    b.ex.clic(Ctl::verif);
    EXPECT_TRUE(b.ex.montre(Ctl::btrefaire));
    b.ex.clic(Ctl::correction);
    EXPECT_FALSE(b.ex.montre(Ctl::btrefaire));
    taperjuste(b.ex);
    b.ex.clic(Ctl::verif);
    EXPECT_TRUE(b.ex.montre(Ctl::btrefaire));
    refaire(b.ex);
    EXPECT_EQ(b.ex.serie().longueur(), 1);

    // A cancelled second chance leaves nothing of it on the sheet.
    b.ex.clic(Ctl::Button6);
    for (Ctl c : {Ctl::btrefaire, Ctl::Labelrefaire, Ctl::Labelserierefaite}) EXPECT_FALSE(b.ex.montre(c));
    EXPECT_EQ(b.ex.etatfenetre(), EtatFenetre::sansserie);
}

TEST(Refaire, ItsSheetAndJournalLineSayWhatItRedoes) {
    Banc b;
    donnerprenom(b.ex, "Léa");
    jouer(b.ex, Ctl::Button2, "JJFJJJJJFJ");
    b.ex.clic(Ctl::Image13);
    b.ex.clic(Ctl::Btenregistrerresultat);

    b.bureau.heure = Horodatage{2026, 12, 21, 1, 14, 12};
    b.ex.clic(Ctl::btrefaire);
    EXPECT_EQ(b.ex.serie().titre(), "refaire mes erreurs  lundi 21 décembre 2026  14 h 12");
    travailler(b.ex, 'J');
    travailler(b.ex, 'F');
    b.ex.clic(Ctl::Image13);
    EXPECT_TRUE(b.ex.montre(Ctl::Labelrefaire));
    EXPECT_TRUE(b.ex.montre(Ctl::Labelserierefaite));
    EXPECT_EQ(*b.ex.textede(Ctl::Labelserierefaite), "nombres à 2 chiffres sans retenue");
    EXPECT_EQ(b.ex.fiche().Labelprenom(), "Léa");
    b.ex.clic(Ctl::Btenregistrerresultat);

    ASSERT_EQ(b.bureau.journal.size(), 2u);
    const Ligne premiere = lirecsv(b.bureau.journal[0]).at(0);
    const Ligne l = lirecsv(b.bureau.journal[1]).at(0);
    ASSERT_EQ(l.size(), 18u);
    EXPECT_EQ(premiere[2], "nombres à 2 chiffres sans retenue");
    EXPECT_EQ((Ligne(l.begin(), l.begin() + 5)),
              (Ligne{"2026-12-21 14:12", "Léa", "refaire mes erreurs : nombres à 2 chiffres sans retenue", "1 / 2",
                     "Léa refaire mes erreurs  lundi 21 décembre 2026  14 h 12.bmp"}));
    EXPECT_EQ(l[5].rfind("[F] ", 0), std::string::npos);
    EXPECT_EQ(l[6].rfind("[F] ", 0), 0u);
    EXPECT_EQ(l[7], "");
    // The kind's own word: the summary counts the sheet with its kind.
    EXPECT_EQ((Ligne(l.begin() + 15, l.end())), (Ligne{"1", "2", "add2"}));
    EXPECT_EQ(sorteserie(l[2]), "add2");
    Bilan bilan;
    bilan.ajouter("journal.csv", debutjournal() + b.bureau.journal[0] + b.bureau.journal[1]);
    EXPECT_EQ(bilan.fiches(), 2u);
    EXPECT_TRUE(bilan.ignorees().empty());
    EXPECT_NE(bilan.html(b.bureau.maintenant()).find("refaire mes erreurs : nombres à 2 chiffres sans retenue"),
              std::string::npos);
}

TEST(Refaire, ItsOwnWrongAnswersCanBeRedoneAgain) {
    Banc b;
    const std::vector<std::string> fausses = jouer(b.ex, Ctl::Button7, "FJFJFJFJJJ");
    ASSERT_EQ(fausses.size(), 4u);
    refaire(b.ex);
    const std::string nom = b.ex.serie().Label2();
    for (char c : std::string("JFJF")) travailler(b.ex, c);
    EXPECT_EQ(b.ex.fiche().Labelnote(), "2 / 4");
    refaire(b.ex);
    EXPECT_EQ(b.ex.serie().Label2(), nom);  // still named after the first series
    EXPECT_EQ(*b.ex.textede(Ctl::Labelserierefaite), "soustraction sans retenue");
    EXPECT_EQ(b.ex.serie().longueur(), 2);
    EXPECT_EQ(aubord(b.ex), fausses[1]);
    travailler(b.ex, 'J');
    EXPECT_EQ(aubord(b.ex), fausses[3]);
    travailler(b.ex, 'J');
    EXPECT_EQ(b.ex.etatfenetre(), EtatFenetre::seriefinie);

    // Then a series button starts a plain series of ten of its own kind.
    b.ex.clic(Ctl::btannul);
    b.ex.clic(Ctl::Button2);
    EXPECT_EQ(b.ex.serie().Label2(), "nombres à  2 chiffres sans retenue");
    EXPECT_EQ(b.ex.serie().longueur(), 10);
    EXPECT_FALSE(b.ex.serie().refaite());
    EXPECT_FALSE(b.ex.montre(Ctl::Labelrefaire));
}

TEST(Refaire, TheButtonAnswersItsLetterTabEnterAndSpace) {
    struct Cas {
        const char* nom;
        std::vector<Touche> touches;
        int tabulations;  // Tab pressed first until the button holds the focus
    };
    const Cas cas[] = {
        {"r alone", {lettre('r')}, 0},
        {"Alt+R", {lettre('r', true)}, 0},
        {"Tab, Enter", {touchecode(CodeTouche::entree)}, 1},
        {"Tab, space", {touchecode(CodeTouche::espace)}, 1},
    };
    for (const Cas& c : cas) {
        SCOPED_TRACE(c.nom);
        Banc b;
        jouer(b.ex, Ctl::Button2, "JJJJJJJJJF");
        // Sheet closed: the letter finds no button to press.
        b.appuyer(lettre('r'));
        EXPECT_EQ(b.ex.etatfenetre(), EtatFenetre::seriefinie);
        b.ex.clic(Ctl::Image13);
        for (int i = 0; c.tabulations && b.ex.focus() != Ctl::btrefaire && i < 20; ++i)
            b.appuyer(touchecode(CodeTouche::tab));
        if (c.tabulations) {
            ASSERT_EQ(b.ex.focus(), Ctl::btrefaire);
        }
        for (const Touche& t : c.touches) b.appuyer(t);
        EXPECT_EQ(b.ex.etatfenetre(), EtatFenetre::attentereponse);
        EXPECT_EQ(b.ex.serie().longueur(), 1);
        EXPECT_TRUE(b.ex.serie().refaite());
    }

    // An r typed in the first name goes into the name.
    Banc b;
    jouer(b.ex, Ctl::Button2, "JJJJJJJJJF");
    b.ex.clic(Ctl::Image13);
    b.ex.clic(Ctl::Image28);
    b.saisir("Margot");
    EXPECT_EQ(b.ex.fiche().Editidentification(), "Margot");
    EXPECT_EQ(b.ex.etatfenetre(), EtatFenetre::seriefinie);
}

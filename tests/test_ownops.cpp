// The child's own operations: the key filter and its counter, the validation
// and its refusals; and the borrow marks the child clicks in subtractions.
#include <gtest/gtest.h>

#include <vector>

#include "board/retenuesmoins.h"
#include "fixtures/bureaufactice.h"
#include "fixtures/etats.h"
#include "fixtures/plateau.h"

using namespace colonnix;

namespace {

Banc& seriepersonnelle(Banc& b) {
    b.ex.clic(Ctl::operationsperso);
    return b;
}

}  // namespace

TEST(Ownops, KeyFilterAndCounter) {
    struct Cas {
        int avant;
        unsigned char c;
        bool garde;
        int apres;
    };
    const Cas cas[] = {
        {0, '5', true, 1}, {41, '0', true, 42},
        // a sign counts only after a digit, and only once
        {0, '+', true, 0}, {3, '+', true, 80}, {79, '-', true, 80}, {80, '-', true, 80}, {81, '+', true, 81},
        {80, '9', true, 81},
        // the counter is a byte
        {255, '7', true, 0},
        {5, ' ', true, 5}, {5, '=', true, 5}, {5, 8, true, 5}, {5, 9, true, 5}, {5, 11, true, 5},
        // everything else never reaches the line: letters, other signs, Enter,
        // the copy, paste and cut shortcuts, accented letters
        {5, 'a', false, 5}, {5, 'X', false, 5}, {5, '*', false, 5}, {5, '/', false, 5}, {5, '.', false, 5},
        {5, 13, false, 5}, {5, 3, false, 5}, {5, 22, false, 5}, {5, 24, false, 5}, {5, 0xE9, false, 5},
        {5, 10, false, 5}, {5, 12, false, 5},
    };
    for (const Cas& c : cas) {
        Banc b;
        // the counter brought to its value by digits typed into the line
        seriepersonnelle(b).saisir(std::string(static_cast<std::size_t>(c.avant), '1'));
        ASSERT_EQ(b.ex.etat().nbchiffres, c.avant % 256);
        EXPECT_EQ(b.ex.saisieoperationKeyPress(c.c), c.garde) << int(c.c);
        EXPECT_EQ(b.ex.etat().nbchiffres, c.apres) << int(c.c);
    }
}

TEST(Ownops, Validation) {
    const std::string longnombre(40, '9');
    std::string moinslong = "1-";
    moinslong.append(longnombre).append("\n");
    struct Cas {
        std::string tape;  // '\n' is Enter, '\b' Backspace
        bool ok;           // then a click on "ok"
        const char* message;  // nullptr: accepted, or "" when nothing happens
        const char *r1 = "", *r2 = "", *r3 = "";
        int soustraction = 0, retenue = 0, attendu = 0;
    };
    const Cas cas[] = {
        {"25+13\n", false, nullptr, "", "25", "13", 0, 0, 38},
        {"25 + 13\n", false, nullptr, "", "25", "13", 0, 0, 38},
        {"25+13=\n", false, nullptr, "", "25", "13", 0, 0, 38},
        {"+25+13\n", false, nullptr, "", "25", "13", 0, 0, 38},
        {"2a5+1x3\n", false, nullptr, "", "25", "13", 0, 0, 38},  // letters never reach the line
        // what follows the first "=" is the child's answer, not a number of the operation
        {"12+34=46\n", false, nullptr, "", "12", "34", 0, 0, 46},
        {"5-3=2\n", false, nullptr, "", "5", "3", 1, 0, 2},
        {"52-7=45-9+1\n", false, nullptr, "", "52", "7", 1, 1, 45},
        {"12+34=46=80\n", false, nullptr, "", "12", "34", 0, 0, 46},
        {"=12+34\n", false, "l'opération n'est pas complète."},
        {"12=+34\n", false, "l'opération n'est pas complète."},
        {"10+20+30+40\n", false, nullptr, "10", "20", "30", 0, 0, 60},
        {"25-+13\n", false, "l'opération n'est pas correcte."},
        {"2513", true, "opération incomplète!"},
        {"2513\n", false, ""},
        {"12+\n", false, ""},
        {"12+", true, "opération incomplète!"},
        {"12+3\n", false, nullptr, "", "12", "3", 0, 0, 15},
        {"12+3\b\n", false, "l'opération n'est pas complète!."},
        {"1+2\b\b2\n", false, "l'opération n'est pas complète."},
        {"99999+1\n", false, "Nombres trop grands !"},
        {"60000-50000\n", false, "Nombres trop grands !"},
        {"99998+1\n", false, nullptr, "", "99998", "1", 0, 0, 99999},
        {"13-25\n", false, "Le premier nombre doit être supérieur au deuxième."},
        {"25-25\n", false, nullptr, "", "25", "25", 1, 0, 0},
        {"52-7\n", false, nullptr, "", "52", "7", 1, 1, 45},
        {"57-2\n", false, nullptr, "", "57", "2", 1, 0, 55},
        {"503-8\n", false, nullptr, "", "503", "8", 1, 1, 495},
        {"007+5\n", false, nullptr, "", "007", "5", 0, 0, 12},
        {"007-5\n", false, nullptr, "", "7", "5", 1, 0, 2},
        // numbers too long for 32 bits, however long
        {"4294967297+1\n", false, "Nombres trop grands !"},
        {longnombre + "+1\n", false, "Nombres trop grands !"},
        {moinslong, false, "Nombres trop grands !"},
        // long runs of typed zeros are no large numbers; the board shows five digits
        {"0000000000000000000012+5\n", false, nullptr, "", "00012", "5", 0, 0, 17},
        {"0000000091-9\n", false, nullptr, "", "91", "9", 1, 1, 82},
        // a minus sign over three numbers
        {"10-5-3\n", false, "l'opération n'est pas correcte."},
    };
    for (const Cas& c : cas) {
        SCOPED_TRACE(c.tape);
        Banc b;
        seriepersonnelle(b);
        b.saisir(c.tape);
        if (c.ok) b.ex.clic(Ctl::btvalideoperation);
        if (c.message == nullptr) {
            EXPECT_TRUE(b.bureau.messages.empty());
            EXPECT_FALSE(b.ex.montre(Ctl::Panel3));
            EXPECT_EQ(rangee(b.ex, 1), c.r1);
            EXPECT_EQ(rangee(b.ex, 2), c.r2);
            EXPECT_EQ(rangee(b.ex, 3), c.r3);
            EXPECT_EQ(b.ex.etat().soustraction, c.soustraction);
            EXPECT_EQ(b.ex.etat().retenuemoinsok, c.retenue);
            EXPECT_EQ(b.ex.etat().resultatattendu, c.attendu);
            EXPECT_EQ(b.ex.cel(Cel::signe).texte, c.soustraction ? "-" : "+");
            EXPECT_EQ(reponse(b.ex), "ut=a");
        } else {
            // refused, or not validated: the line stays as typed, the numbers empty
            if (*c.message)
                EXPECT_EQ(b.bureau.messages, std::vector<std::string>{c.message});
            else
                EXPECT_TRUE(b.bureau.messages.empty());
            EXPECT_TRUE(b.ex.montre(Ctl::Panel3));
            EXPECT_FALSE(b.ex.saisie().saisieoperation().empty());
            EXPECT_TRUE(b.ex.etat().saisie1.empty() && b.ex.etat().saisie2.empty() && b.ex.etat().saisie3.empty());
            EXPECT_EQ(b.ex.etat().retenuemoinsok, 0);
            EXPECT_EQ(rangee(b.ex, 2), "");
        }
    }
}

TEST(Ownops, ARefusedTextIsMendedAndValidatedWithoutRetyping) {
    Banc b;
    seriepersonnelle(b);
    b.saisir("12+3-4\n");
    ASSERT_EQ(b.bureau.messages, std::vector<std::string>{"l'opération n'est pas correcte."});
    EXPECT_EQ(b.ex.saisie().saisieoperation(), "12+3-4");
    b.saisir("\b\b\n");
    EXPECT_EQ(b.bureau.messages.size(), 1u);
    EXPECT_EQ(rangee(b.ex, 2), "12");
    EXPECT_EQ(rangee(b.ex, 3), "3");
}

TEST(Ownops, ChangingTheLineEmptiesTheNumbers) {
    Banc b;
    seriepersonnelle(b).saisir("12+3\n");
    ASSERT_EQ(b.ex.etat().saisie2, "12");
    ASSERT_EQ(b.ex.etat().saisie3, "3");
    // ">" gives the line a new, empty text: the numbers typed go with it
    taperjuste(b.ex);
    b.ex.clic(Ctl::verif);
    b.ex.clic(Ctl::Button1);
    ASSERT_TRUE(b.ex.effectif(Ctl::saisieoperation));
    EXPECT_EQ(b.ex.saisie().saisieoperation(), "");
    EXPECT_TRUE(b.ex.etat().saisie2.empty() && b.ex.etat().saisie3.empty());
    // the same text given again is no change: the cursor stays where the
    // child put it; another text puts it at its end
    b.saisir("12+3");
    b.ex.curseurdeplace(Ctl::saisieoperation, 1, 1);
    b.ex.textemodifie(Ctl::saisieoperation, "12+3");
    EXPECT_EQ(b.ex.saisie().curseursaisie(), 1);
    b.ex.textemodifie(Ctl::saisieoperation, "12+34");
    EXPECT_EQ(b.ex.saisie().saisieoperation(), "12+34");
    EXPECT_EQ(b.ex.saisie().curseursaisie(), 5);
}

TEST(Ownops, BorrowMarkClicks) {
    struct Cas {
        Cel clic;
        Ctl marque;  // Ctl::aucun: nothing toggles
    };
    // 5032 - 8: the minuend has no ten-thousands, the subtrahend only units
    const Cas cas[] = {
        {Cel::u2, Ctl::labelretenuemoinsu2}, {Cel::d2, Ctl::labelretenuemoinsd2},
        {Cel::c2, Ctl::labelretenuemoinsc2}, {Cel::m2, Ctl::labelretenuemoinsm2},
        {Cel::d3, Ctl::labelretenuemoinsd3}, {Cel::c3, Ctl::labelretenuemoinsc3},
        {Cel::m3, Ctl::labelretenuemoinsm3}, {Cel::dm3, Ctl::aucun},
        {Cel::dm2, Ctl::aucun}, {Cel::u3, Ctl::aucun}, {Cel::u1, Ctl::aucun},
        {Cel::ut, Ctl::aucun}, {Cel::rd, Ctl::aucun}, {Cel::signe, Ctl::aucun},
    };
    for (const Cas& c : cas) {
        Banc b;
        seriepersonnelle(b).saisir("5032-8\n");
        ASSERT_EQ(b.ex.etat().retenuemoinsok, 1);
        b.ex.u2Click(c.clic);
        for (const RetenueMoins& p : retenuesmoins())
            EXPECT_EQ(b.ex.montre(p.marque), p.marque == c.marque) << static_cast<int>(c.clic);
        b.ex.u2Click(c.clic);
        for (const RetenueMoins& p : retenuesmoins()) EXPECT_FALSE(b.ex.montre(p.marque));
    }
    // no borrow in the operation: clicks do nothing
    Banc b;
    seriepersonnelle(b).saisir("57-2\n");
    b.ex.u2Click(Cel::u2);
    EXPECT_FALSE(b.ex.montre(Ctl::labelretenuemoinsu2));
    // a row-3 cell without a digit toggles its mark all the same: only the
    // minuend's digit counts
    Banc d;
    seriepersonnelle(d).saisir("12345-6\n");
    ASSERT_EQ(d.ex.etat().retenuemoinsok, 1);
    d.ex.u2Click(Cel::dm3);
    EXPECT_TRUE(d.ex.montre(Ctl::labelretenuemoinsdm3));
}

TEST(Ownops, BorrowMarksLifecycle) {
    // still clickable after the check; hidden by ">"
    {
        Banc b;
        seriepersonnelle(b).saisir("52-7\n");
        b.ex.u2Click(Cel::u2);
        b.taper("54");
        b.appuyer(Banc::code(CodeTouche::entree));
        ASSERT_EQ(b.ex.etat().nbjustes, 1);
        EXPECT_TRUE(b.ex.montre(Ctl::labelretenuemoinsu2));
        b.ex.u2Click(Cel::d3);
        EXPECT_TRUE(b.ex.montre(Ctl::labelretenuemoinsd3));
        b.appuyer(Banc::code(CodeTouche::entree));
        EXPECT_FALSE(b.ex.montre(Ctl::labelretenuemoinsu2));
        EXPECT_FALSE(b.ex.montre(Ctl::labelretenuemoinsd3));
        // a click on the old board while the line is open, then the next
        // operation laid out: hidden again
        b.ex.u2Click(Cel::u2);
        ASSERT_TRUE(b.ex.montre(Ctl::labelretenuemoinsu2));
        b.saisir("61-8\n");
        EXPECT_EQ(rangee(b.ex, 2), "61");
        EXPECT_FALSE(b.ex.montre(Ctl::labelretenuemoinsu2));
    }
    // hidden by a correction
    {
        Banc b;
        seriepersonnelle(b).saisir("52-7\n");
        b.taper("44");
        b.appuyer(Banc::code(CodeTouche::entree));
        ASSERT_TRUE(b.ex.montre(Ctl::correction));
        b.ex.u2Click(Cel::u2);
        ASSERT_TRUE(b.ex.montre(Ctl::labelretenuemoinsu2));
        b.appuyer(Banc::code(CodeTouche::entree));
        EXPECT_EQ(b.ex.etat().nbop, 0);
        EXPECT_FALSE(b.ex.montre(Ctl::labelretenuemoinsu2));
    }
}

// After a wrong answer the previous board is still open to Backspace while the
// line is typed in; after a right one it is not.
TEST(Ownops, BackspaceInTheLineAndThePreviousAnswer) {
    for (bool juste : {true, false}) {
        Banc b;
        seriepersonnelle(b).saisir("9-4\n");
        b.taper(juste ? "5" : "6");
        b.appuyer(Banc::code(CodeTouche::entree));
        b.ex.clic(Ctl::Button1);
        ASSERT_EQ(b.ex.focus(), Ctl::saisieoperation);
        b.saisir("3\b");
        EXPECT_EQ(b.ex.cel(Cel::ut).texte, juste ? "5" : "") << juste;
    }
}

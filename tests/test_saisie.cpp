// Typing the answer: where each digit goes, which carry cell lights, the aqua
// highlight, "vérifier", Backspace, the gates of the board and Enter.
#include <gtest/gtest.h>

#include <vector>

#include "fixtures/bureaufactice.h"
#include "fixtures/etats.h"
#include "fixtures/plateau.h"

using namespace colonnix;

namespace {

const Touche retour = Banc::code(CodeTouche::retour);
const Touche entree = Banc::code(CodeTouche::entree);

struct Pas {
    Touche touche;
    const char* attendu;  // reponse() after the key
    bool verifier;        // "vérifier" shown after the key (only a check hides it)
    bool veri;            // the answer is complete
};

struct Sequence {
    const char* nom;
    const char* operation;
    std::vector<Pas> pas;
};

// A board ready for the answer.
Banc& pret(Banc& b, const char* operation) {
    poser(b.ex, operation);
    return b;
}

}  // namespace

TEST(Saisie, KeyingSequences) {
    using B = Banc;
    const Sequence sequences[] = {
        {"456+378 with its carries", "456+378",
         {{B::chiffre(4), "rd=s dt=a ut=4w", false, false},
          {B::chiffre(1), "rd=1s dt=a ut=4w", false, false},
          {B::chiffre(3), "rc=s rd=1s ct=a dt=3w ut=4w", false, false},
          {B::chiffre(1), "rc=1s rd=1s ct=a dt=3w ut=4w", false, false},
          {B::chiffre(8), "rc=1s rd=1s ct=8a dt=3w ut=4w", true, true},
          // Backspace takes the last digit; the carry over the hundreds lights
          // again, the one over the tens stays white with its "1"; "vérifier"
          // and the complete flag stay as they were
          {retour, "rc=1s rd=1w ct=a dt=3w ut=4w", true, true},
          {retour, "rc=s rd=1w ct=a dt=3w ut=4w", true, true},
          {B::chiffre(1), "rc=1s rd=1w ct=a dt=3w ut=4w", true, false},
          {B::chiffre(8), "rc=1s rd=1w ct=8a dt=3w ut=4w", true, true},
          // a digit beyond the expected length still finds the next empty cell
          {B::chiffre(5), "rc=1s rd=1w mt=5w ct=8a dt=3w ut=4w", true, true}}},
        {"1500+1600: Backspace puts out the thousands carry over the digit it takes", "1500+1600",
         {{B::chiffre(0), "dt=a ut=0w", false, false},
          {B::chiffre(0), "ct=a dt=0w ut=0w", false, false},
          {B::chiffre(1), "rm=s mt=a ct=1w dt=0w ut=0w", false, false},
          {retour, "ct=a dt=0w ut=0w", false, false}}},
        {"456+378 without the carry: the silver cell takes the digit", "456+378",
         {{B::chiffre(4), "rd=s dt=a ut=4w", false, false},
          {B::chiffre(3), "rd=3s dt=a ut=4w", false, false}}},
        {"5+7: no carry cell over an empty column", "5+7",
         {{B::chiffre(2), "dt=a ut=2w", false, false}, {B::chiffre(1), "dt=1a ut=2w", true, true}}},
        {"105+207: no carry cell over zeros", "105+207",
         {{B::chiffre(2), "dt=a ut=2w", false, false},
          {B::chiffre(1), "ct=a dt=1w ut=2w", false, false},
          {B::chiffre(3), "ct=3a dt=1w ut=2w", true, true}}},
        {"43210+12345: the light walks to the ten-thousands", "43210+12345",
         {{B::chiffre(5), "dt=a ut=5w", false, false},
          {B::chiffre(5), "ct=a dt=5w ut=5w", false, false},
          {B::chiffre(5), "mt=a ct=5w dt=5w ut=5w", false, false},
          {B::chiffre(5), "dmt=a mt=5w ct=5w dt=5w ut=5w", false, false},
          {B::chiffre(5), "dmt=5a mt=5w ct=5w dt=5w ut=5w", true, true},
          // a full row drops the digit
          {B::chiffre(7), "dmt=5a mt=5w ct=5w dt=5w ut=5w", true, true}}},
        {"52-47: the leading zero is typed", "52-47",
         {{B::chiffre(5), "dt=a ut=5a", false, false}, {B::chiffre(0), "dt=0a ut=5a", true, true}}},
        {"9-4", "9-4", {{B::chiffre(5), "ut=5a", true, true}}},
        {"54321-12345: every cell stays aqua", "54321-12345",
         {{B::chiffre(6), "dt=a ut=6a", false, false},
          {B::chiffre(7), "ct=a dt=7a ut=6a", false, false},
          {B::chiffre(9), "mt=a ct=9a dt=7a ut=6a", false, false},
          {B::chiffre(1), "dmt=a mt=1a ct=9a dt=7a ut=6a", false, false},
          {B::chiffre(4), "dmt=4a mt=1a ct=9a dt=7a ut=6a", true, true}}},
    };
    for (const Sequence& s : sequences) {
        SCOPED_TRACE(s.nom);
        Banc b;
        pret(b, s.operation);
        int n = 0;
        for (const Pas& p : s.pas) {
            b.ex.FormKeyDown(p.touche);
            EXPECT_EQ(reponse(b.ex), p.attendu) << "key " << n;
            EXPECT_EQ(b.ex.montre(Ctl::verif), p.verifier) << "key " << n;
            EXPECT_EQ(b.ex.etat().veri, p.veri ? 1 : 0) << "key " << n;
            ++n;
        }
    }
}

TEST(Saisie, DigitKeysAreToldByKeyNotByCharacter) {
    Touche majuscule = Banc::chiffre(1);
    majuscule.shift = true;
    majuscule.caractere = '1';
    Touche azerty = Banc::chiffre(1);  // the plain "1" key of a French keyboard prints "&"
    azerty.caractere = '&';
    Touche pave = Banc::chiffre(1, true);
    for (const Touche& t : {Banc::chiffre(1), majuscule, azerty, pave}) {
        Banc b;
        pret(b, "7-4");
        b.appuyer(t);
        EXPECT_EQ(b.ex.cel(Cel::ut).texte, "1") << int(t.caractere) << t.pave;
    }
}

// The states in which the board takes a digit or Backspace, each reached as
// the child reaches it on 456+378 with a "4" typed.
TEST(Saisie, GatesOfTheBoard) {
    struct Cas {
        const char* nom;
        void (*regler)(Exercice&);
        EtatFenetre etat;
        bool chiffre, retour;  // whether a digit, whether Backspace, changes the board
    };
    // after the "4": a carry, 3, a carry, then 8 for the right answer, 7 for a wrong one
    const Cas cas[] = {
        {"open", [](Exercice&) {}, EtatFenetre::attentereponse, true, true},
        // a wrong answer stays open to Backspace while a token is left
        {"checked wrong",
         [](Exercice& ex) {
             taper(ex, "1317");
             ex.clic(Ctl::verif);
         },
         EtatFenetre::verifiee, false, true},
        {"checked right",
         [](Exercice& ex) {
             taper(ex, "1318");
             ex.clic(Ctl::verif);
         },
         EtatFenetre::verifiee, false, false},
        {"name panel shown", [](Exercice& ex) { ex.clic(Ctl::Image28); }, EtatFenetre::attentereponse, false, true},
        {"no token left",
         [](Exercice& ex) {
             taper(ex, "1317");
             ex.clic(Ctl::verif);
             ex.clic(Ctl::correction);
             repondre(ex, "733");
         },
         EtatFenetre::verifiee, false, false},
    };
    for (const Cas& c : cas) {
        SCOPED_TRACE(c.nom);
        for (const Touche& t : {Banc::chiffre(7), retour}) {
            Banc b;
            pret(b, "456+378");
            b.appuyer(Banc::chiffre(4));
            c.regler(b.ex);
            ASSERT_EQ(b.ex.etatfenetre(), c.etat);
            const std::string avant = reponse(b.ex);
            b.ex.FormKeyDown(t);
            const bool change = reponse(b.ex) != avant;
            EXPECT_EQ(change, t.code == CodeTouche::chiffre ? c.chiffre : c.retour) << avant << " / " << reponse(b.ex);
        }
    }
    // After a right tenth answer the board keeps what it shows.
    for (const Touche& t : {Banc::chiffre(7), retour}) {
        Banc b;
        dejafait(b.ex, 9, 9);
        pret(b, "456+378");
        repondre(b.ex, "834");
        ASSERT_EQ(b.ex.etat().dernierjuste, 1);
        const std::string avant = reponse(b.ex);
        b.ex.FormKeyDown(t);
        EXPECT_EQ(reponse(b.ex), avant);
    }
}

TEST(Saisie, BackspaceOnAnEmptyAnswerErasesNothing) {
    Banc b;
    pret(b, "456+378");
    b.ex.FormKeyDown(retour);
    EXPECT_EQ(reponse(b.ex), "ut=a");
}

// A right answer stays as it was checked; the next operation, even with the
// same expected result, can be mended.
TEST(Saisie, BackspaceFreezesOnlyTheAnswerCheckedRight) {
    Banc b;
    b.ex.Button2Click(Ctl::operationsperso);
    b.saisir("8-5\n");
    ASSERT_EQ(b.ex.etat().resultatattendu, 3);
    b.taper("3");
    b.appuyer(entree);
    ASSERT_EQ(b.ex.etat().nbjustes, 1);
    b.appuyer(retour);
    EXPECT_EQ(reponse(b.ex), "ut=3j");
    // ">" reopens the entry line; Backspace there leaves the checked answer too
    b.appuyer(entree);
    ASSERT_EQ(b.ex.focus(), Ctl::saisieoperation);
    EXPECT_EQ(reponse(b.ex), "ut=3w");
    b.saisir("7-4\b");
    EXPECT_EQ(reponse(b.ex), "ut=3w");
    b.saisir("4\n");
    ASSERT_EQ(b.ex.etat().resultatattendu, 3);
    ASSERT_EQ(b.ex.etat().resultatsaisi, 3);
    b.taper("2");
    b.appuyer(retour);
    EXPECT_EQ(reponse(b.ex), "ut=a");
    b.taper("3");
    EXPECT_EQ(reponse(b.ex), "ut=3a");
}

TEST(Saisie, EnterRouting) {
    // the name panel first: nothing is checked
    {
        Banc b;
        pret(b, "9-4");
        b.ex.FormKeyDown(Banc::chiffre(5));
        ASSERT_TRUE(b.ex.montre(Ctl::verif));
        b.ex.clic(Ctl::Image28);
        b.ex.FormKeyDown(entree);
        EXPECT_EQ(b.ex.etat().nbop, 0);
        EXPECT_TRUE(b.bureau.plateaux.empty());
    }
    // the own-operation line validates only once digits, a sign and digits were typed
    for (const char* tape : {"12+", "12+3"}) {
        Banc b;
        b.ex.Button2Click(Ctl::operationsperso);
        b.saisir(tape);
        const int compteur = b.ex.etat().nbchiffres;
        ASSERT_EQ(compteur, std::string(tape) == "12+" ? 80 : 81);
        b.ex.FormKeyDown(entree);
        EXPECT_EQ(b.ex.montre(Ctl::Panel3), compteur == 80) << compteur;
        EXPECT_EQ(rangee(b.ex, 2), compteur == 80 ? "" : "12") << compteur;
        EXPECT_TRUE(b.bureau.messages.empty()) << compteur;
    }
    // "vérifier" shown: Enter checks, and a wrong answer hands the focus to "corriger"
    {
        Banc b;
        pret(b, "9-4");
        b.ex.FormKeyDown(Banc::chiffre(6));
        b.ex.FormKeyDown(entree);
        EXPECT_EQ(b.ex.etat().nbop, 1);
        EXPECT_EQ(reponse(b.ex), "ut=6r");
        EXPECT_EQ(b.ex.focus(), Ctl::correction);
    }
    // otherwise Enter only works the carries and the light out again: it
    // leaves an answer under way as it is, and lights the cell to fill of an
    // answer reopened by "corriger", which is all white
    {
        Banc b;
        pret(b, "456+378");
        b.ex.FormKeyDown(Banc::chiffre(4));
        ASSERT_EQ(reponse(b.ex), "rd=s dt=a ut=4w");
        b.ex.FormKeyDown(entree);
        EXPECT_EQ(reponse(b.ex), "rd=s dt=a ut=4w");
        EXPECT_EQ(b.ex.etat().nbop, 0);
    }
    {
        Banc b;
        pret(b, "456+378");
        repondre(b.ex, "833");
        b.ex.clic(Ctl::correction);
        ASSERT_EQ(reponse(b.ex), "");
        b.ex.FormKeyDown(entree);
        EXPECT_EQ(reponse(b.ex), "ut=a");
        EXPECT_EQ(b.ex.etat().nbop, 0);
    }
}

TEST(Saisie, AltF9OpensTheResultsFolder) {
    struct Cas {
        bool alt, shift, ctrl;
        int ouvertures;
    };
    for (const Cas& c : {Cas{true, false, false, 1}, Cas{false, false, false, 0}, Cas{true, true, false, 0},
                         Cas{true, false, true, 0}}) {
        Banc b;
        Touche t = Banc::code(CodeTouche::f9);
        t.alt = c.alt;
        t.shift = c.shift;
        t.ctrl = c.ctrl;
        b.ex.FormKeyDown(t);
        EXPECT_EQ(b.bureau.dossiersouverts, c.ouvertures) << c.alt << c.shift << c.ctrl;
    }
    // whatever holds the focus
    Banc b;
    verifiefausse(b.ex);
    Touche t = Banc::code(CodeTouche::f9);
    t.alt = true;
    b.appuyer(t);
    EXPECT_EQ(b.bureau.dossiersouverts, 1);
}

// Correction and advancing: the two tokens, "corriger", ">" and Enter, walked
// through as a state machine over real series.
#include <gtest/gtest.h>

#include <vector>

#include "fixtures/bureaufactice.h"
#include "fixtures/etats.h"
#include "fixtures/plateau.h"

using namespace colonnix;

namespace {

const Touche entree = Banc::code(CodeTouche::entree);

const char* nomfocus(Ctl c) {
    switch (c) {
    case Ctl::aucun: return "-";
    case Ctl::Button1: return ">";
    case Ctl::correction: return "corriger";
    case Ctl::listeoperations: return "liste";
    case Ctl::saisieoperation: return "ligne";
    default: return "?";
    }
}

// "jetons=2 corriger > focus=corriger nbop=1 justes=0 log=F bande=F": the
// tokens shown, "corriger" and ">" when shown, the focus, the counters, the
// log lines and the strip as right (J) or wrong (F).
std::string resume(const Exercice& ex) {
    std::string s = "jetons=";
    if (ex.montre(Ctl::Shapecorriger1)) s += '1';
    if (ex.montre(Ctl::Shapecorriger2)) s += '2';
    if (ex.montre(Ctl::correction)) s += " corriger";
    if (ex.montre(Ctl::Button1)) s += " >";
    s += std::string(" focus=") + nomfocus(ex.focus());
    s += " nbop=" + std::to_string(ex.etat().nbop) + " justes=" + std::to_string(ex.etat().nbjustes) + " log=";
    for (const std::string& l : ex.verification().listeoperations()) s += l.rfind("[F] ", 0) == 0 ? 'F' : 'J';
    s += " bande=";
    for (Marque m : ex.serie().bande())
        if (m == Marque::juste || m == Marque::faux) s += m == Marque::juste ? 'J' : 'F';
    return s;
}

// The answer to the operation on the board, units first. The series used
// here have no carries, so the digits go straight into the result row.
void taperreponse(Banc& b, std::int32_t n) {
    do {
        b.appuyer(Banc::chiffre(n % 10));
        n /= 10;
    } while (n > 0);
}

// Actions: J a right answer and Enter, F a wrong one and Enter, E Enter alone,
// S a click on ">", C a click on "corriger", L a click in the log list,
// N a click on a series button, 9 nine right answers each followed by Enter.
void agir(Banc& b, char action) {
    const std::int32_t r = b.ex.etat().resultatattendu;
    switch (action) {
    case 'J': taperreponse(b, r); b.appuyer(entree); break;
    case 'F': taperreponse(b, r % 10 == 9 ? r - 1 : r + 1); b.appuyer(entree); break;
    case 'E': b.appuyer(entree); break;
    case 'S': b.ex.clic(Ctl::Button1); break;
    case 'C': b.ex.clic(Ctl::correction); break;
    case 'L': b.ex.clic(Ctl::listeoperations); break;
    case 'N': b.ex.clic(Ctl::Button2); break;
    case '9':
        for (int i = 0; i < 9; ++i) {
            agir(b, 'J');
            agir(b, 'E');
        }
        break;
    }
}

struct Pas {
    char action;
    const char* attendu;
};

struct Scenario {
    const char* nom;
    std::vector<Pas> pas;
};

}  // namespace

TEST(Correction, StateMachine) {
    const Scenario scenarios[] = {
        {"wrong, corrected by Enter, then right",
         {{'F', "jetons=2 corriger > focus=corriger nbop=1 justes=0 log=F bande=F"},
          {'E', "jetons=2 focus=- nbop=0 justes=0 log= bande=F"},
          {'J', "jetons=2 > focus=> nbop=1 justes=1 log=J bande=J"},
          {'E', "jetons=12 focus=- nbop=1 justes=1 log=J bande=J"}}},
        {"wrong twice: no token, no correction, Enter moves on",
         {{'F', "jetons=2 corriger > focus=corriger nbop=1 justes=0 log=F bande=F"},
          {'C', "jetons=2 focus=- nbop=0 justes=0 log= bande=F"},
          {'F', "jetons= > focus=- nbop=1 justes=0 log=F bande=F"},
          {'E', "jetons=12 focus=- nbop=1 justes=0 log=F bande=F"}}},
        {"wrong, then \">\" without correcting",
         {{'F', "jetons=2 corriger > focus=corriger nbop=1 justes=0 log=F bande=F"},
          {'S', "jetons=12 focus=- nbop=1 justes=0 log=F bande=F"},
          {'J', "jetons=12 > focus=> nbop=2 justes=1 log=FJ bande=FJ"}}},
        {"wrong, focus moved to the log: Enter skips the correction",
         {{'F', "jetons=2 corriger > focus=corriger nbop=1 justes=0 log=F bande=F"},
          {'L', "jetons=2 corriger > focus=liste nbop=1 justes=0 log=F bande=F"},
          {'E', "jetons=12 focus=- nbop=1 justes=0 log=F bande=F"}}},
        {"tenth answer wrong, corrected, right: the reward",
         {{'9', "jetons=12 focus=- nbop=9 justes=9 log=JJJJJJJJJ bande=JJJJJJJJJ"},
          {'F', "jetons=2 corriger focus=corriger nbop=10 justes=9 log=JJJJJJJJJF bande=JJJJJJJJJF"},
          {'E', "jetons=2 focus=- nbop=9 justes=9 log=JJJJJJJJJ bande=JJJJJJJJJF"},
          {'J', "jetons=2 focus=- nbop=10 justes=10 log=JJJJJJJJJJ bande=JJJJJJJJJJ"}}},
        {"tenth answer wrong, focus in the log: corrected when Enter is released",
         {{'9', "jetons=12 focus=- nbop=9 justes=9 log=JJJJJJJJJ bande=JJJJJJJJJ"},
          {'F', "jetons=2 corriger focus=corriger nbop=10 justes=9 log=JJJJJJJJJF bande=JJJJJJJJJF"},
          {'L', "jetons=2 corriger focus=liste nbop=10 justes=9 log=JJJJJJJJJF bande=JJJJJJJJJF"},
          {'E', "jetons=2 focus=liste nbop=9 justes=9 log=JJJJJJJJJ bande=JJJJJJJJJF"}}},
        {"tenth answer wrong, a new series instead",
         {{'9', "jetons=12 focus=- nbop=9 justes=9 log=JJJJJJJJJ bande=JJJJJJJJJ"},
          {'F', "jetons=2 corriger focus=corriger nbop=10 justes=9 log=JJJJJJJJJF bande=JJJJJJJJJF"},
          {'N', "jetons=12 focus=- nbop=0 justes=0 log= bande="}}},
    };
    for (const Scenario& s : scenarios) {
        SCOPED_TRACE(s.nom);
        Banc b;
        b.ex.clic(Ctl::Button2);  // "nombres à  2 chiffres sans retenue"
        ASSERT_EQ(b.ex.etat().gogo, 0);
        int n = 0;
        for (const Pas& p : s.pas) {
            agir(b, p.action);
            EXPECT_EQ(resume(b.ex), p.attendu) << "step " << n << " (" << p.action << ")";
            ++n;
        }
    }
}

TEST(Correction, CorrectionReopensTheAnswer) {
    Banc b;
    poser(b.ex, "47+25");
    for (int d : {3, 1, 6}) b.ex.FormKeyDown(Banc::chiffre(d));  // 63, the carry written
    b.ex.verifClick();
    ASSERT_EQ(b.ex.cel(Cel::dt).surfaux, true);
    const int vignettes = static_cast<int>(b.bureau.plateaux.size());

    b.ex.correctionClick();
    EXPECT_EQ(reponse(b.ex), "");  // result and carry cells empty and white
    EXPECT_EQ(b.ex.cel(Cel::dt).surfaux, false);
    EXPECT_EQ(b.ex.etat().veri, 1);
    EXPECT_EQ(b.ex.etat().gogo, 0);
    EXPECT_EQ(b.ex.etat().suite, 1);
    EXPECT_EQ(b.ex.fiche().Labelnote(), "0 / 1");
    EXPECT_EQ(static_cast<int>(b.bureau.plateaux.size()), vignettes);
    // the answer is typed again, carry included, and checked in the same place
    for (int d : {2, 1, 7}) b.ex.FormKeyDown(Banc::chiffre(d));
    EXPECT_EQ(reponse(b.ex), "rd=1s dt=7a ut=2w");
    EXPECT_TRUE(b.ex.montre(Ctl::verif));
    b.ex.verifClick();
    EXPECT_EQ(b.bureau.plateaux, (std::vector<int>{0, 0}));
    EXPECT_EQ(b.ex.fiche().vignettes()[0].marque, 'J');
    EXPECT_EQ(b.ex.verification().listeoperations(), std::vector<std::string>{"     47+25=72"});
}

TEST(Correction, NoTokenLeftFreezesTheWrongAnswer) {
    Banc b;
    b.ex.clic(Ctl::Button2);
    agir(b, 'F');
    agir(b, 'C');
    agir(b, 'F');
    const std::string avant = reponse(b.ex);
    b.appuyer(Banc::chiffre(5));
    b.appuyer(Banc::code(CodeTouche::retour));
    EXPECT_EQ(reponse(b.ex), avant);
}

TEST(Correction, NextOperationInAnOwnSeriesWaitsForTheChild) {
    Banc b;
    b.ex.clic(Ctl::operationsperso);
    b.saisir("12+34\n");
    ASSERT_EQ(rangee(b.ex, 2), "12");
    agir(b, 'J');
    agir(b, 'E');
    EXPECT_TRUE(b.ex.montre(Ctl::Panel3));
    EXPECT_EQ(b.ex.focus(), Ctl::saisieoperation);
    EXPECT_EQ(b.ex.saisie().saisieoperation(), "");
    EXPECT_EQ(b.ex.etat().nbchiffres, 0);
    EXPECT_TRUE(b.ex.etat().saisie2.empty() && b.ex.etat().saisie3.empty());
    EXPECT_FALSE(b.ex.montre(Ctl::Button1));
    EXPECT_EQ(b.ex.etat().suite, 0);
    // the board keeps the last operation, its answer whitened, until the next one is validated
    EXPECT_EQ(rangee(b.ex, 2), "12");
    EXPECT_EQ(reponse(b.ex), "dt=4w ut=6w");
    EXPECT_EQ(resume(b.ex), "jetons=12 focus=ligne nbop=1 justes=1 log=J bande=J");
    b.saisir("5+3\n");
    EXPECT_EQ(rangee(b.ex, 2), "5");
    EXPECT_EQ(reponse(b.ex), "ut=a");
}

// Checking the answer: colours, score, tokens, focus, the log line, the
// thumbnail with its mark, and the end of the series.
#include <gtest/gtest.h>

#include <vector>

#include "fixtures/bureaufactice.h"
#include "fixtures/etats.h"
#include "fixtures/plateau.h"

using namespace colonnix;

namespace {

// Types an answer as the child does, units first, writing a "1" into each
// carry cell that lights on the way, and checks it.
void repondre(Banc& b, const std::string& chiffres) { colonnix::repondre(b.ex, chiffres); }

}  // namespace

TEST(Verification, RightAndWrong) {
    struct Cas {
        const char* nom;
        const char* operation;
        int checks, justes;  // before
        bool jeton1;         // the left token still shown before
        const char* tape;
        // after
        const char* reponse;
        const char* note;
        const char* ligne;
        int nbjustes;
        Ctl focus;
        bool jeton1apres, jeton2apres, corriger;
    };
    const Cas cas[] = {
        {"right two-row addition", "47+25", 0, 0, true, "72",
         "rd=1w dt=7j ut=2j", "1 / 1", "     47+25=72", 1, Ctl::Button1, true, true, false},
        {"right three-row addition", "120+34+5", 0, 0, true, "159",
         "ct=1j dt=5j ut=9j", "1 / 1", "     120+34+5=159", 1, Ctl::Button1, true, true, false},
        {"right, shorter than the row", "300+57", 0, 0, true, "357",
         "ct=3j dt=5j ut=7j", "1 / 1", "     300+57=357", 1, Ctl::Button1, true, true, false},
        {"right with a leading zero typed", "52-50", 0, 0, true, "02",
         "dt=0j ut=2j", "1 / 1", "     52-50=2", 1, Ctl::Button1, true, true, false},
        {"first wrong answer", "305-128", 0, 0, true, "187",
         "ct=1r dt=8r ut=7r", "0 / 1", "[F] 305-128=187", 0, Ctl::correction, false, true, true},
        {"wrong three-row addition", "120+34+5", 0, 0, true, "160",
         "ct=1r dt=6r ut=0r", "0 / 1", "[F] 120+34+5=160", 0, Ctl::correction, false, true, true},
        {"second wrong answer of the operation", "47+25", 0, 0, false, "73",
         "rd=1w dt=7r ut=3r", "0 / 1", "[F] 47+25=73", 0, Ctl::aucun, false, false, false},
        {"wrong fourth after three right", "47+25", 3, 3, true, "71",
         "rd=1w dt=7r ut=1r", "3 / 4", "[F] 47+25=71", 3, Ctl::correction, false, true, true},
        {"right fourth after three right", "47+25", 3, 3, true, "72",
         "rd=1w dt=7j ut=2j", "4 / 4", "     47+25=72", 4, Ctl::Button1, true, true, false},
    };
    for (const Cas& c : cas) {
        SCOPED_TRACE(c.nom);
        Banc b;
        dejafait(b.ex, c.checks, c.justes);
        poser(b.ex, c.operation);
        if (!c.jeton1) {
            // the first token spent on a wrong answer, then corrected
            repondre(b, "70");
            b.ex.clic(Ctl::correction);
        }
        repondre(b, c.tape);
        EXPECT_EQ(reponse(b.ex), c.reponse);
        EXPECT_EQ(b.ex.fiche().Labelnote(), c.note);
        ASSERT_EQ(b.ex.verification().listeoperations().size(), static_cast<std::size_t>(c.checks + 1));
        EXPECT_EQ(b.ex.verification().listeoperations().back(), c.ligne);
        EXPECT_EQ(b.ex.etat().nbjustes, c.nbjustes);
        EXPECT_EQ(b.ex.etat().resultatsaisi, std::stoi(c.tape));
        EXPECT_EQ(b.ex.focus(), c.focus);
        EXPECT_EQ(b.ex.montre(Ctl::Shapecorriger1), c.jeton1apres);
        EXPECT_EQ(b.ex.montre(Ctl::Shapecorriger2), c.jeton2apres);
        EXPECT_EQ(b.ex.montre(Ctl::correction), c.corriger);
        // after every check: ">" to move on, no "vérifier", the mark off the board
        EXPECT_TRUE(b.ex.montre(Ctl::Button1));
        EXPECT_FALSE(b.ex.montre(Ctl::verif));
        EXPECT_FALSE(b.ex.montre(Ctl::Labeljustefaux));
        EXPECT_FALSE(b.ex.montre(Ctl::Shapejustefaux));
        EXPECT_EQ(b.ex.etat().nbop, c.checks + 1);
        EXPECT_EQ(b.ex.etat().veri, 0);
        EXPECT_EQ(b.ex.etat().gogo, 1);
        EXPECT_EQ(b.ex.etat().suite, 1);
        EXPECT_EQ(b.ex.etat().choixserie, 0);
        // the tens digit shows white on red only on a wrong answer
        const bool rougedizaines = b.ex.cel(Cel::dt).etat == EtatCellule::fausse;
        EXPECT_EQ(b.ex.cel(Cel::dt).surfaux, rougedizaines);
    }
}

// A desktop that notes what the board looked like when it was painted and
// when its thumbnail was taken.
struct BureauTemoin : BureauFactice {
    Exercice* ex = nullptr;
    std::vector<std::string> journal;
    std::string etat() const {
        return std::string(ex->montre(Ctl::Labeljustefaux) && ex->montre(Ctl::Shapejustefaux) ? "marque " : "") +
               ex->plateau().marque() + " " + reponse(*ex);
    }
    void repeindre() override { journal.push_back("repeint: " + etat()); }
    void copierplateau(int v) override { journal.push_back("vignette " + std::to_string(v) + ": " + etat()); }
};

TEST(Verification, ThumbnailTakenWithTheMarkAndTheCarriesBeforeTheWhitening) {
    BureauTemoin bureau;
    HasardScripte hasard;
    Exercice ex(bureau, hasard);
    bureau.ex = &ex;
    ex.FormCreate(MiseAEchelle::identite(), 632, 470);
    ex.FormActivate();
    dejafait(ex, 2, 2);
    poser(ex, "456+378");
    bureau.journal.clear();
    for (int d : {4, 1, 3, 1, 8}) appuyer(ex, touchechiffre(d));
    ex.verifClick();
    const std::vector<std::string> attendu = {
        "repeint: marque J rc=1s rd=1s ct=8w dt=3w ut=4w",
        "vignette 2: marque J rc=1s rd=1s ct=8w dt=3w ut=4w",
    };
    EXPECT_EQ(bureau.journal, attendu);
    EXPECT_TRUE(ex.fiche().vignettes()[2].remplie);
    EXPECT_EQ(ex.fiche().vignettes()[2].marque, 'J');
    // on the board the carries lost their silver; only the answer is coloured
    EXPECT_EQ(reponse(ex), "rc=1w rd=1w ct=8j dt=3j ut=4j");
    for (const Cellule& c : ex.plateau().toutes())
        if (c.texte.empty()) {
            EXPECT_EQ(c.etat, EtatCellule::neutre);
        }
}

TEST(Verification, WrongAnswerThumbnailHoldsF) {
    Banc b;
    poser(b.ex, "9-4");
    repondre(b, "4");
    EXPECT_EQ(b.bureau.plateaux, std::vector<int>{0});
    EXPECT_EQ(b.ex.fiche().vignettes()[0].marque, 'F');
    EXPECT_FALSE(b.ex.plateau().marquejuste());
    EXPECT_EQ(b.ex.serie().bande()[0], Marque::faux);
}

TEST(Verification, NothingToCheck) {
    // "vérifier" not earned: only the focus is taken
    {
        Banc b;
        poser(b.ex, "47+25");
        b.appuyer(Banc::chiffre(2));
        b.ex.clic(Ctl::listeoperations);
        b.ex.clic(Ctl::Image13);
        b.ex.verifClick();
        EXPECT_EQ(b.ex.focus(), Ctl::aucun);
        EXPECT_TRUE(b.ex.montre(Ctl::Panelimpression));
        EXPECT_EQ(reponse(b.ex), "rd=s dt=a ut=2w");
        EXPECT_EQ(b.ex.etat().nbop, 0);
    }
    // complete flag without a units digit (a wrong answer reopened by
    // "corriger", its units cell lit by Enter): the sheet closes, the answer
    // row whitens, the tens font is red, and nothing is checked
    {
        Banc b;
        poser(b.ex, "47+25");
        repondre(b, "70");
        b.ex.clic(Ctl::correction);
        ASSERT_EQ(b.ex.etatfenetre(), EtatFenetre::correction);
        b.appuyer(Banc::code(CodeTouche::entree));
        ASSERT_EQ(reponse(b.ex), "ut=a");
        ASSERT_EQ(b.ex.etat().veri, 1);
        b.ex.clic(Ctl::Image13);
        b.bureau.oublier();
        b.ex.verifClick();
        EXPECT_FALSE(b.ex.montre(Ctl::Panelimpression));
        EXPECT_EQ(reponse(b.ex), "");
        EXPECT_EQ(b.ex.cel(Cel::dt).surfaux, false);
        EXPECT_EQ(b.ex.etat().nbop, 0);
        EXPECT_EQ(b.bureau.repeints, 0);
        EXPECT_TRUE(b.ex.verification().listeoperations().empty());
    }
}

TEST(Verification, TenthCheckEndsTheSeries) {
    struct Cas {
        const char* nom;
        int justes;  // right answers among the first nine
        const char* tape;
        bool recompense, corriger;
        Ctl focus;
    };
    const Cas cas[] = {
        {"ten right", 9, "72", true, false, Ctl::aucun},
        {"right, fewer than ten", 8, "72", false, false, Ctl::aucun},
        {"wrong with a token left", 9, "71", false, true, Ctl::correction},
    };
    for (const Cas& c : cas) {
        SCOPED_TRACE(c.nom);
        Banc b;
        dejafait(b.ex, 9, c.justes);
        poser(b.ex, "47+25");
        b.bureau.oublier();
        repondre(b, c.tape);
        EXPECT_EQ(b.ex.etatfenetre(), EtatFenetre::seriefinie);
        EXPECT_EQ(b.ex.etat().nbop, 10);
        EXPECT_EQ(b.ex.verification().listeoperations().size(), 10u);
        EXPECT_EQ(b.ex.etat().choixserie, 1);
        EXPECT_EQ(b.ex.etat().gogo, 0);
        EXPECT_EQ(b.ex.etat().suite, 1);
        EXPECT_FALSE(b.ex.montre(Ctl::Button1));
        EXPECT_EQ(b.ex.montre(Ctl::Panel4), c.recompense);
        EXPECT_EQ(b.ex.montre(Ctl::correction), c.corriger);
        EXPECT_EQ(b.ex.focus(), c.focus);
        EXPECT_EQ(b.bureau.plateaux, std::vector<int>{9});
    }
}

// The log holds ten lines at most: the tenth answer reopened and checked
// again takes the place of its line and ends the series again.
TEST(Verification, TheTenthCheckedAgainReplacesItsLine) {
    Banc b;
    dejafait(b.ex, 9, 9);
    poser(b.ex, "47+25");
    repondre(b, "71");
    ASSERT_EQ(b.ex.verification().listeoperations().size(), 10u);
    b.ex.clic(Ctl::correction);
    ASSERT_EQ(b.ex.verification().listeoperations().size(), 9u);
    repondre(b, "72");
    EXPECT_EQ(b.ex.verification().listeoperations().size(), 10u);
    EXPECT_EQ(b.ex.verification().listeoperations().back(), "     47+25=72");
    EXPECT_EQ(b.ex.etat().nbop, 10);
    EXPECT_EQ(b.ex.etat().choixserie, 1);
    EXPECT_EQ(b.ex.etatfenetre(), EtatFenetre::seriefinie);
    EXPECT_FALSE(b.ex.montre(Ctl::Button1));
}

// The tenth answer checked by Enter keeps the colours of its check, although
// the board is open again for its correction: red with the tens digit white
// when wrong, aqua when right, with the focus in the answer or in the log.
TEST(Verification, TenthCheckByEnterKeepsTheColoursOfTheCheck) {
    struct Cas {
        const char* nom;
        const char* tape;
        Ctl focusavant;
        const char* reponse;
        bool dtsurfaux;  // the tens digit drawn to read on the wrong answer
    };
    const Cas cas[] = {
        {"wrong", "117", Ctl::aucun, "rd=1w dt=7r ut=1r", true},
        {"wrong, Enter from the log", "117", Ctl::listeoperations, "rd=1w dt=7r ut=1r", true},
        {"right", "217", Ctl::aucun, "rd=1w dt=7j ut=2j", false},
    };
    for (const Cas& c : cas) {
        SCOPED_TRACE(c.nom);
        Banc b;
        dejafait(b.ex, 9, 9);
        poser(b.ex, "47+25");
        b.taper(c.tape);
        if (c.focusavant == Ctl::listeoperations) b.ex.clic(Ctl::listeoperations);
        ASSERT_EQ(b.ex.focus(), c.focusavant);
        b.appuyer(Banc::code(CodeTouche::entree));
        EXPECT_EQ(b.ex.etat().nbop, 10);
        EXPECT_EQ(reponse(b.ex), c.reponse);
        EXPECT_EQ(b.ex.cel(Cel::dt).surfaux, c.dtsurfaux);
    }
}

// After the tenth check a wrong answer with a token left keeps the board open
// for its correction, but a retyped answer is no eleventh check.
TEST(Verification, NoCheckAfterTheTenth) {
    Banc b;
    dejafait(b.ex, 9, 9);
    poser(b.ex, "47+25");
    repondre(b, "71");
    ASSERT_TRUE(b.ex.montre(Ctl::correction));
    b.ex.FormKeyDown(Banc::code(CodeTouche::retour));
    b.ex.FormKeyDown(Banc::chiffre(7));
    EXPECT_EQ(b.ex.cel(Cel::dt).texte, "7");
    EXPECT_FALSE(b.ex.montre(Ctl::verif));
    EXPECT_EQ(b.ex.etat().veri, 0);
    b.ex.verifClick();
    EXPECT_EQ(b.ex.etat().nbop, 10);
    EXPECT_EQ(b.ex.verification().listeoperations().size(), 10u);
    EXPECT_EQ(b.ex.fiche().Labelnote(), "9 / 10");
    // the correction still reopens it, and the re-check counts
    b.ex.correctionClick();
    repondre(b, "72");
    EXPECT_EQ(b.ex.etat().nbop, 10);
    EXPECT_EQ(b.ex.fiche().Labelnote(), "10 / 10");
    EXPECT_TRUE(b.ex.montre(Ctl::Panel4));
}

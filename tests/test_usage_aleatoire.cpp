// The whole exercise under random use: seeded runs mixing every input a child
// can give, with the program's invariants checked after every event. A failing
// run prints its seed and event number; COLONNIX_GRAINE=<seed> replays it alone
// and COLONNIX_EVENEMENTS sets the number of events of each run.
#include <gtest/gtest.h>

#include <array>
#include <cstdio>
#include <cstdlib>
#include <random>
#include <sstream>
#include <string>

#include "fixtures/bureaufactice.h"
#include "fixtures/invariants.h"

using namespace colonnix;

namespace {

constexpr Ctl touscontroles[] = {
    Ctl::Button2, Ctl::Button4, Ctl::Button3, Ctl::Button5, Ctl::Button8, Ctl::Button7,
    Ctl::opsoustracretenue, Ctl::operationsperso, Ctl::Button6, Ctl::XiButton1, Ctl::XiButton3,
    Ctl::XiButton4, Ctl::verif, Ctl::Button1, Ctl::correction, Ctl::listeoperations, Ctl::Shapecorriger1,
    Ctl::Shapecorriger2, Ctl::Panel2, Ctl::Panel4, Ctl::Panel3, Ctl::saisieoperation, Ctl::btvalideoperation,
    Ctl::Image13, Ctl::Panelimpression, Ctl::Btenregistrerresultat, Ctl::btimprimer, Ctl::btannul,
    Ctl::Image28, Ctl::Panelidentification, Ctl::Editidentification, Ctl::btokidentification,
    Ctl::labelretenuemoinsu2, Ctl::labelretenuemoinsdm3,
    Ctl::Imageclavier, Ctl::Panelclavier, Ctl::btclavier0, Ctl::btclavier1, Ctl::btclavier2, Ctl::btclavier3,
    Ctl::btclavier4, Ctl::btclavier5, Ctl::btclavier6, Ctl::btclavier7, Ctl::btclavier8, Ctl::btclavier9,
    Ctl::btclavierplus, Ctl::btclaviermoins, Ctl::btclaviereffacer, Ctl::btclaviervalider,
};

Touche touchealeatoire(std::mt19937& g) {
    Touche t;
    const int n = std::uniform_int_distribution<int>(0, 99)(g);
    if (n < 45) {
        t = Banc::chiffre(static_cast<int>(g() % 10), g() % 4 == 0);
        t.shift = g() % 5 == 0;
    } else if (n < 55) {
        t = Banc::code(CodeTouche::retour);
    } else if (n < 68) {
        t = Banc::code(CodeTouche::entree);
    } else if (n < 71) {
        t = Banc::code(CodeTouche::tab);
        t.shift = g() % 2;
    } else if (n < 74) {
        t = Banc::code(CodeTouche::espace);
    } else if (n < 84) {
        const char s[] = "+-= ";
        t.caractere = static_cast<unsigned char>(s[g() % 4]);
    } else if (n < 94) {
        t.code = CodeTouche::lettre;
        t.valeur = 'A' + static_cast<int>(g() % 26);
        t.caractere = static_cast<unsigned char>(t.valeur - 'A' + 'a');
        t.ctrl = g() % 8 == 0;
        if (t.ctrl && (t.valeur == 'C' || t.valeur == 'V' || t.valeur == 'X'))
            t.caractere = static_cast<unsigned char>(t.valeur - 'A' + 1);
    } else if (n < 97) {
        t = Banc::code(CodeTouche::f9);
    } else {
        t.code = CodeTouche::autre;
    }
    t.alt = g() % 25 == 0;
    return t;
}

// How far the runs got: a random run that never finishes a series proves little.
struct Couverture {
    long seriesfinies = 0, corrections = 0, justes = 0, fausses = 0, operationsperso = 0, enregistrements = 0;
    std::array<long, 8> etats{};  // events after which the window was in each named state
};

// Runs one seeded run; returns "" or the first broken invariant.
std::string parcours(std::uint32_t graine, long evenements, Couverture& couv) {
    Banc b(graine);
    std::mt19937 g(graine);
    int avant = 0, justesavant = 0;
    bool persoavant = false;
    for (long i = 0; i < evenements; ++i) {
        const int n = std::uniform_int_distribution<int>(0, 99)(g);
        // Escape and Q would end the program; the fake only counts them, so
        // the run goes on as the next start would.
        if (n < 60) {
            const Touche t = touchealeatoire(g);
            b.livrer(t);
        } else if (n < 66) {
            // a child who knows the answer types it from the right
            const std::string r = std::to_string(b.ex.etat().resultatattendu);
            for (auto c = r.rbegin(); c != r.rend(); ++c) b.appuyer(Banc::chiffre(*c - '0'));
            b.appuyer(Banc::code(CodeTouche::entree));
        } else if (n < 72) {
            // a whole own operation typed at once, sound or not
            const char* ops[] = {"25+13", "52-7", "12+34+5", "13-25", "99999+1", "7-7", "+3+4", "10-5-3",
                                 "007+5", "9999999999999+1", "", "3", "456+378", "503-8"};
            b.saisir(ops[g() % (sizeof ops / sizeof *ops)]);
        } else if (n < 79) {
            b.ex.cliccellule(static_cast<Cel>(g() % nombrecellules));
        } else if (n < 80) {
            b.ex.toucherecran(touscontroles[g() % (sizeof touscontroles / sizeof *touscontroles)]);
        } else {
            b.ex.clic(touscontroles[g() % (sizeof touscontroles / sizeof *touscontroles)]);
        }
        const std::string faute = invariants(b.ex);
        if (!faute.empty())
            return "seed " + std::to_string(graine) + ", event " + std::to_string(i) + ": " + faute;
        ++couv.etats[static_cast<std::size_t>(b.ex.etatfenetre())];
        const int n2 = b.ex.etat().nbop;
        if (n2 == 10 && avant != 10) ++couv.seriesfinies;
        if (n2 + 1 == avant && b.ex.etat().veri) ++couv.corrections;
        if (b.ex.etat().nbjustes > justesavant) ++couv.justes;
        if (n2 == avant + 1 && b.ex.etat().nbjustes == justesavant) ++couv.fausses;
        if (b.ex.etat().modeperso && !b.ex.montre(Ctl::Panel3) && b.ex.etat().gogo == 0 && !b.ex.cel(Cel::signe).texte.empty() && persoavant) ++couv.operationsperso;
        avant = n2;
        justesavant = b.ex.etat().nbjustes;
        persoavant = b.ex.montre(Ctl::Panel3);
    }
    couv.enregistrements += static_cast<long>(b.bureau.enregistrements.size());
    return "";
}

long nombreevenements(long defaut) {
    const char* v = std::getenv("COLONNIX_EVENEMENTS");
    return v ? std::atol(v) : defaut;
}

}  // namespace

TEST(UsageAleatoire, InvariantsHoldOverAMillionEvents) {
    Couverture couv;
    if (const char* g = std::getenv("COLONNIX_GRAINE")) {
        EXPECT_EQ(parcours(static_cast<std::uint32_t>(std::atol(g)), nombreevenements(50000), couv), "");
        return;
    }
    const long parrun = nombreevenements(50000);
    for (std::uint32_t graine = 1; graine <= 20; ++graine) {
        const std::string faute = parcours(graine, parrun, couv);
        ASSERT_EQ(faute, "") << "replay with COLONNIX_GRAINE=" << graine;
    }
    std::printf("series finished %ld, right %ld, wrong %ld, corrections %ld, own operations %ld, saves %ld\n",
                couv.seriesfinies, couv.justes, couv.fausses, couv.corrections, couv.operationsperso,
                couv.enregistrements);
    for (int i = 0; i < 7; ++i)
        std::printf("%s %ld%s", nometat(static_cast<EtatFenetre>(i)), couv.etats[static_cast<std::size_t>(i)],
                    i < 6 ? ", " : "\n");
    // The runs must reach the deep states, or they prove little.
    EXPECT_GT(couv.seriesfinies, 0);
    EXPECT_GT(couv.justes, 0);
    EXPECT_GT(couv.fausses, 0);
    EXPECT_GT(couv.corrections, 0);
    EXPECT_GT(couv.operationsperso, 0);
    EXPECT_GT(couv.enregistrements, 0);
    for (int i = 0; i < 7; ++i) EXPECT_GT(couv.etats[static_cast<std::size_t>(i)], 0) << nometat(static_cast<EtatFenetre>(i));
}

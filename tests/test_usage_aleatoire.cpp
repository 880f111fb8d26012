// The whole exercise under random use: seeded runs mixing every input a child
// can give, with the program's invariants checked after every event. A failing
// run prints its seed and event number; COLONNIX_GRAINE=<seed> replays it alone
// and COLONNIX_EVENEMENTS sets the number of events of each run.
#include <gtest/gtest.h>

#include <cstdlib>
#include <random>
#include <sstream>
#include <string>

#include "fixtures/bureaufactice.h"
#include "fixtures/invariants.h"

using namespace colonnix;

namespace {

constexpr Ctl tousControles[] = {
    Ctl::Button2, Ctl::Button4, Ctl::Button3, Ctl::Button5, Ctl::Button8, Ctl::Button7,
    Ctl::opsoustracretenue, Ctl::operationsperso, Ctl::Button6, Ctl::XiButton1, Ctl::XiButton3,
    Ctl::XiButton4, Ctl::verif, Ctl::Button1, Ctl::correction, Ctl::listeoperations, Ctl::Shapecorriger1,
    Ctl::Shapecorriger2, Ctl::Panel2, Ctl::Panel4, Ctl::Panel3, Ctl::saisieoperation, Ctl::btvalideoperation,
    Ctl::Image13, Ctl::Panelimpression, Ctl::Btenregistrerresultat, Ctl::btimprimer, Ctl::btannul,
    Ctl::Image28, Ctl::Panelidentification, Ctl::Editidentification, Ctl::btokidentification,
    Ctl::labelretenuemoinsu2, Ctl::labelretenuemoinsdm3,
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

// Runs one seeded run; returns "" or the first broken invariant.
std::string parcours(std::uint32_t graine, long evenements) {
    Banc b(graine);
    std::mt19937 g(graine);
    for (long i = 0; i < evenements; ++i) {
        const int n = std::uniform_int_distribution<int>(0, 99)(g);
        // Escape and Q would end the program; the fake only counts them, so
        // the run goes on as the next start would.
        if (n < 60) {
            const Touche t = touchealeatoire(g);
            const Ctl ligne = b.ex.focus;
            if (b.ex.toucheEnfoncee(t) == Livraison::controle &&
                (ligne == Ctl::saisieoperation || ligne == Ctl::Editidentification) && b.ex.focus == ligne) {
                std::string texte = ligne == Ctl::saisieoperation ? b.ex.saisieoperation : b.ex.Editidentification;
                if (t.code == CodeTouche::retour) {
                    if (!texte.empty()) texte.pop_back();
                } else if (t.caractere >= ' ') {
                    texte.push_back(static_cast<char>(t.caractere));
                }
                b.ex.texteModifie(ligne, texte);
            }
            b.ex.toucheRelachee(t);
        } else if (n < 72) {
            // a whole own operation typed at once, sound or not
            const char* ops[] = {"25+13", "52-7", "12+34+5", "13-25", "99999+1", "7-7", "+3+4", "10-5-3",
                                 "007+5", "9999999999999+1", "", "3", "456+378", "503-8"};
            b.saisir(ops[g() % (sizeof ops / sizeof *ops)]);
        } else if (n < 80) {
            b.ex.clicCellule(static_cast<Cel>(g() % nombreCellules));
        } else {
            b.ex.clic(tousControles[g() % (sizeof tousControles / sizeof *tousControles)]);
        }
        const std::string faute = invariants(b.ex);
        if (!faute.empty())
            return "seed " + std::to_string(graine) + ", event " + std::to_string(i) + ": " + faute;
    }
    return "";
}

long nombreevenements(long defaut) {
    const char* v = std::getenv("COLONNIX_EVENEMENTS");
    return v ? std::atol(v) : defaut;
}

}  // namespace

TEST(UsageAleatoire, InvariantsHoldOverAMillionEvents) {
    if (const char* g = std::getenv("COLONNIX_GRAINE")) {
        EXPECT_EQ(parcours(static_cast<std::uint32_t>(std::atol(g)), nombreevenements(50000)), "");
        return;
    }
    const long parrun = nombreevenements(50000);
    for (std::uint32_t graine = 1; graine <= 20; ++graine) {
        const std::string faute = parcours(graine, parrun);
        ASSERT_EQ(faute, "") << "replay with COLONNIX_GRAINE=" << graine;
    }
}

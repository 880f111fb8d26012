// Drawing operations: the rules of each kind over long seeded runs, the worked
// examples reproduced draw by draw, and the layout of the board around them.
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <deque>
#include <map>
#include <set>
#include <string>
#include <vector>

#include "base/disposition.h"
#include "classroom/classe.h"
#include "fixtures/bureaufactice.h"
#include "fixtures/etats.h"
#include "generation/generateur.h"

using namespace colonnix;

namespace {

// The scripted source of the bench that also records the bound of every draw
// while `tracer` is on, and, for the borrow kind, the bound chosen after each
// Random(3) (past the quarter's Random(4) of a class that borrows by
// decomposition).
class HasardTrace : public HasardScripte {
public:
    using HasardScripte::HasardScripte;
    int Random(int n) override {
        if (tracer) bornes.push_back(n);
        if (apres3_ && n != 4) {
            derniereborne = n;
            apres3_ = false;
        }
        if (n == 3) apres3_ = true;
        return HasardScripte::Random(n);
    }

    // Grows by one entry per draw until a test clears it; the runs of 100000 operations therefore
    // switch `tracer` off.
    std::vector<int> bornes;
    bool tracer = true;
    // Stays 0 until a first Random(3) has been followed by another draw, then holds the bound of
    // the latest such draw.
    int derniereborne = 0;

private:
    bool apres3_ = false;
};

// A form ready for clicks, with its fake desktop and its traced random source. `ex` is built from
// `bureau` and `hasard`, so those two must stay declared before it.
struct Atelier {
    explicit Atelier(std::uint32_t graine = 7, MiseAEchelle echelle = MiseAEchelle::identite(),
                     int largeur = 632, int hauteur = 470)
        : hasard(graine), ex(bureau, hasard) {
        ex.FormCreate(echelle, largeur, hauteur);
        ex.FormActivate();
    }
    // Starts a series of that kind, then forgets what its first draw consumed.
    void demarrer(Ctl b) {
        // Kept because suivante() needs it to start the next series; a test that does not go
        // through demarrer() must set `bouton` itself before a series can end.
        bouton = b;
        ex.clic(bouton);
        // Clearing here lets the totals checked at the end of a run count only the operations
        // drawn by suivante().
        hasard.bornes.clear();
        hasard.ressemis = 0;
    }
    // Replaces whatever is left in the queue instead of adding to it.
    void script(std::initializer_list<int> v) { hasard.valeurs.assign(v.begin(), v.end()); }
    // The next operation as the child gets it: the answer typed right, checked,
    // then ">"; after the tenth, the series' button again.
    void suivante() {
        taperjuste(ex);
        ex.clic(Ctl::verif);
        if (ex.etatfenetre() == EtatFenetre::seriefinie)
            ex.clic(bouton);
        else
            ex.clic(Ctl::Button1);
    }
    BureauFactice bureau;
    HasardTrace hasard;
    Exercice ex;
    Ctl bouton = Ctl::aucun;
};

// Decimal digit of rank k, 0 being the units. chiffre(345, 1) divides once to get 34 and returns
// 4; a rank beyond the number gives 0, so shorter operands can be compared column by column.
int chiffre(int n, int k) {
    for (int i = 0; i < k; ++i) n /= 10;
    return n % 10;
}
// Sum of one column without the carry coming from its right. In a two-row operation nombre1 is 0
// and adds nothing. For 45 + 75 the units give 10 and the tens 11, not 12.
int sommecolonne(const EtatExercice& e, int k) {
    return chiffre(e.nombre1, k) + chiffre(e.nombre2, k) + chiffre(e.nombre3, k);
}
// True only if all five result cells, units to ten-thousands, hold nothing: a new operation must
// not keep a digit of the previous answer.
bool resultatvide(const Exercice& ex) {
    for (Cel c : {Cel::ut, Cel::dt, Cel::ct, Cel::mt, Cel::dmt})
        if (!ex.vide(c)) return false;
    return true;
}

// Also the base of the reseed totals and frequencies below, so the tolerances there depend on its
// size.
constexpr int tirages = 100000;

}  // namespace

// ---------------------------------------------------------------- additions

struct SorteAddition {
    const char* nom;
    Ctl bouton;
    bool avecretenue;
    // Exclusive upper bound of each operand, and the bound passed to Random for each of them.
    int plafond;
};

class AdditionsAuLong : public ::testing::TestWithParam<SorteAddition> {};

// Draws every kind of addition many times and checks the operands, their texts, the column rule
// and the emptied board on each one. The operation drawn by demarrer() itself is not examined: the
// loop moves on before its first check.
TEST_P(AdditionsAuLong, RespectentLaRegleDeLeurSorte) {
    const SorteAddition s = GetParam();
    Atelier a(11);
    a.hasard.tracer = false;
    a.demarrer(s.bouton);
    int troislignes = 0, premierunchiffre = 0, parlesdizaines = 0;
    for (int i = 0; i < tirages; ++i) {
        a.suivante();
        // read afresh at each use: the record is gathered from the subsystems
        const auto e = [&] { return a.ex.etat(); };
        ASSERT_TRUE(e().nblignes == 2 || e().nblignes == 3);
        const bool trois = e().nblignes == 3;
        troislignes += trois;
        ASSERT_GE(e().nombre2, 10);
        ASSERT_LT(e().nombre2, s.plafond);
        ASSERT_GE(e().nombre3, 10);
        ASSERT_LT(e().nombre3, s.plafond);
        if (trois) {
            // Row 1 is raised to at least 10 only in the kinds without carry; with carry it may be
            // 0 to 9.
            ASSERT_GE(e().nombre1, s.avecretenue ? 0 : 10);
            ASSERT_LT(e().nombre1, s.plafond);
            premierunchiffre += e().nombre1 < 10;
            ASSERT_EQ(a.ex.generateur().operation().ca1, std::to_string(e().nombre1));
        } else {
            // Two-row additions use rows 2 and 3. Row 1 then has the number 0 but an empty text,
            // not "0".
            ASSERT_EQ(e().nombre1, 0);
            ASSERT_EQ(a.ex.generateur().operation().ca1, "");
        }
        ASSERT_EQ(a.ex.generateur().operation().ca2, std::to_string(e().nombre2));
        ASSERT_EQ(a.ex.generateur().operation().ca3, std::to_string(e().nombre3));
        ASSERT_EQ(e().resultatattendu, e().nombre1 + e().nombre2 + e().nombre3);
        ASSERT_TRUE(resultatvide(a.ex));
        if (s.avecretenue) {
            // Only a units or tens column above 10 lets an addition through.
            const int u = sommecolonne(e(), 0), d = sommecolonne(e(), 1);
            // Exactly 10 is not enough: 45 + 55 has 10 in the units and 9 in the tens, and is
            // refused although it does carry.
            ASSERT_TRUE(u > 10 || d > 10) << e().nombre1 << "+" << e().nombre2 << "+" << e().nombre3;
            // Counts the additions that only their tens column let through, to show that this half
            // of the condition is reachable.
            parlesdizaines += u <= 10;
        } else {
            // Five columns cover the largest operand, 19999. Any sum of 9 or less in every column
            // means no carry can start anywhere.
            for (int k = 0; k < 5; ++k)
                ASSERT_LE(sommecolonne(e(), k), 9) << e().nombre1 << "+" << e().nombre2 << "+" << e().nombre3;
        }
    }
    // One draw of 0..99 per operation decides the rows: about one half.
    EXPECT_NEAR(troislignes / double(tirages), 0.5, 0.01);
    if (s.avecretenue) {
        EXPECT_GT(premierunchiffre, 0) << "row 1 of a carry addition is never raised to 10";
        EXPECT_GT(parlesdizaines, 0) << "the tens column alone must be able to accept";
    }
    // Two reseeds per operation: the driver's and the draw's.
    EXPECT_EQ(a.hasard.ressemis, 2 * tirages);
}

INSTANTIATE_TEST_SUITE_P(Sortes, AdditionsAuLong,
                         ::testing::Values(SorteAddition{"deux_chiffres_sans", Ctl::Button2, false, 100},
                                           SorteAddition{"deux_chiffres_avec", Ctl::Button3, true, 100},
                                           SorteAddition{"grands_sans", Ctl::Button4, false, 20000},
                                           SorteAddition{"grands_avec", Ctl::Button5, true, 20000}),
                         [](const auto& info) { return std::string(info.param.nom); });

// `script` lists the operand draws in order, refused attempts included, and n1 to n3 are the
// operands finally kept, with n1 at 0 for two rows.
struct CasAddition {
    const char* nom;
    Ctl bouton;
    int plafond;
    int lignes;
    std::vector<int> script;
    int n1, n2, n3;
};

class AdditionsScriptees : public ::testing::TestWithParam<CasAddition> {};

// Checks the drawing order and the bounds asked, not only the result: an extra, missing or
// reordered draw shifts the script and fails the case.
TEST_P(AdditionsScriptees, TirentCommeAttendu) {
    const CasAddition& c = GetParam();
    Atelier a;
    // The series' first operation: the row draw (odd: three rows), then the script.
    a.hasard.valeurs = {c.lignes == 3 ? 1 : 0};
    a.hasard.valeurs.insert(a.hasard.valeurs.end(), c.script.begin(), c.script.end());
    // Clicked directly, because demarrer() would clear the bounds and the reseed count that are
    // checked below.
    a.ex.clic(c.bouton);
    ASSERT_EQ(a.ex.etat().nblignes, c.lignes);
    EXPECT_EQ(a.ex.etat().nombre1, c.n1);
    EXPECT_EQ(a.ex.etat().nombre2, c.n2);
    EXPECT_EQ(a.ex.etat().nombre3, c.n3);
    EXPECT_EQ(a.ex.etat().resultatattendu, c.n1 + c.n2 + c.n3);
    EXPECT_EQ(a.ex.generateur().operation().ca1, c.lignes == 3 ? std::to_string(c.n1) : "");
    // Every scripted value was used, each as a draw below plafond, no more.
    EXPECT_TRUE(a.hasard.valeurs.empty());
    // One entry for the row draw plus one per scripted value. All start at plafond, then the first
    // is replaced by 100, the bound of the row draw.
    std::vector<int> bornes(c.script.size() + 1, c.plafond);
    bornes[0] = 100;
    EXPECT_EQ(a.hasard.bornes, bornes);
    EXPECT_EQ(a.hasard.ressemis, 2);
}

// Without carry, 12 + 34 + 55 has 2 + 4 + 5 = 11 in the units, so all three numbers are drawn
// again. With carry, row 1 is drawn once and kept: 5 stays while 12 and 13 (units 5 + 2 + 3 = 10)
// give way to 12 and 14 (units 11). 12300 + 1800 exceeds 10 only in the hundreds, which does not
// count for the carry kinds. Numbers under 10 in rows 2 and 3 gain 10, so 3 and 5 become 13 and
// 15.
INSTANTIATE_TEST_SUITE_P(
    Exemples, AdditionsScriptees,
    ::testing::Values(
        CasAddition{"sans_45_55_refuse_45_54_pris", Ctl::Button2, 100, 2, {45, 55, 45, 54}, 0, 45, 54},
        CasAddition{"sans_releve_a_10", Ctl::Button2, 100, 2, {3, 5}, 0, 13, 15},
        CasAddition{"sans_trois_tout_retire", Ctl::Button2, 100, 3, {12, 34, 55, 11, 34, 53}, 11, 34, 53},
        CasAddition{"sans_trois_premier_releve", Ctl::Button2, 100, 3, {4, 20, 31}, 14, 20, 31},
        CasAddition{"sans_centaines", Ctl::Button4, 20000, 2, {12300, 1800, 12300, 1600}, 0, 12300, 1600},
        CasAddition{"sans_dizaines_refuse", Ctl::Button4, 20000, 2, {19999, 10, 12345, 4321}, 0, 12345, 4321},
        CasAddition{"avec_45_65_refuse_46_65_pris", Ctl::Button3, 100, 2, {45, 65, 46, 65}, 0, 46, 65},
        CasAddition{"avec_unites_10_dizaines_11", Ctl::Button3, 100, 2, {45, 55, 45, 75}, 0, 45, 75},
        CasAddition{"avec_centaines_seules_refuse", Ctl::Button5, 20000, 2, {12300, 1800, 12345, 1867}, 0, 12345, 1867},
        CasAddition{"avec_releve_a_10", Ctl::Button3, 100, 2, {3, 8}, 0, 13, 18},
        CasAddition{"avec_premier_tire_une_fois", Ctl::Button3, 100, 3, {5, 12, 13, 12, 14}, 5, 12, 14},
        CasAddition{"avec_premier_zero", Ctl::Button3, 100, 3, {0, 19, 19}, 0, 19, 19}),
    [](const auto& info) { return std::string(info.param.nom); });

TEST(Additions, OperationPersoNeTireRien) {
    struct Cas {
        const char* tape;
        std::int32_t resultat;
        const char* ca2;
    };
    // Two typed numbers go to rows 2 and 3, so ca2 is the first number of "47-12" but the second
    // of "12+30+5".
    const Cas cas[] = {
        {"12+30+5", 47, "30"},
        {"47-12", 35, "47"},
        {"0047+012", 59, "0047"},  // typed leading zeros stay in the texts
    };
    for (const auto& c : cas) {
        SCOPED_TRACE(c.tape);
        Atelier a;
        // a first operation answered, so that the board holds an answer
        poser(a.ex, "1+1");
        repondre(a.ex, "2");
        a.ex.clic(Ctl::Button1);
        // Cleared after ">", so that only what the typed operation itself consumes is compared
        // below.
        a.hasard.bornes.clear();
        a.hasard.ressemis = 0;
        poser(a.ex, c.tape);
        EXPECT_EQ(a.ex.etat().resultatattendu, c.resultat);
        // only the driver's row draw: the typed numbers are not drawn
        EXPECT_EQ(a.hasard.bornes, std::vector<int>{100});
        // A typed operation still reseeds as often as a drawn addition, even though no operand is
        // drawn.
        EXPECT_EQ(a.hasard.ressemis, 2);
        EXPECT_TRUE(resultatvide(a.ex));
        EXPECT_EQ(a.ex.generateur().operation().ca2, c.ca2);
    }
}

// However long the typed texts, the result holds within 32 bits.
TEST(Additions, ResultatTapeSansDebordement) {
    // Far beyond 32 bits, so any conversion or sum that does not saturate would show up in the
    // expected limits below.
    const std::string tresgrand = "99999999999999999999999";
    EXPECT_EQ(resultattype("12", "30", "5", false), 47);
    EXPECT_EQ(resultattype("", "0047", "012", false), 59);
    EXPECT_EQ(resultattype("", tresgrand, "1", false), 2147483647);
    // The last argument asks for a subtraction. The lower limit is written as a difference because
    // 2147483648 does not fit in an int literal.
    EXPECT_EQ(resultattype("", "5", tresgrand, true), -2147483647 - 1);
    EXPECT_EQ(resultattype(tresgrand, tresgrand, tresgrand, true), 2147483647);  // three numbers are a sum
}

// ------------------------------------------------------------ subtractions

TEST(Soustractions, SansRetenueAuLong) {
    Atelier a(21);
    a.hasard.tracer = false;
    a.demarrer(Ctl::Button7);
    // Both counters only prove that the run reached equal operands and minuends under 100.
    int egales = 0, deuxchiffres = 0;
    for (int i = 0; i < tirages; ++i) {
        a.suivante();
        // read afresh at each use: the record is gathered from the subsystems
        const auto e = [&] { return a.ex.etat(); };
        ASSERT_EQ(e().nblignes, 2);
        ASSERT_EQ(a.ex.generateur().operation().ca1, "");
        ASSERT_GE(e().nombre3, 10);
        ASSERT_GE(e().nombre2, e().nombre3);
        // Digits are compared column by column: if no digit of nombre3 exceeds the one above it,
        // no column borrows. The minuend's digits come from Random(9), hence at most 8.
        for (int k = 0; k < 3; ++k) {
            ASSERT_LE(chiffre(e().nombre2, k), 8);
            ASSERT_LE(chiffre(e().nombre3, k), chiffre(e().nombre2, k)) << e().nombre2 << "-" << e().nombre3;
        }
        // Tens and hundreds of the subtrahend come from Random(8), so they stop at 7. Tens of 0
        // are refused, which keeps nombre3 at 10 or more.
        ASSERT_LE(chiffre(e().nombre3, 1), 7);
        ASSERT_GE(chiffre(e().nombre3, 1), 1);
        ASSERT_LE(chiffre(e().nombre3, 2), 7);
        ASSERT_EQ(e().resultatattendu, e().nombre2 - e().nombre3);
        ASSERT_EQ(a.ex.generateur().operation().ca2, std::to_string(e().nombre2));
        ASSERT_EQ(a.ex.generateur().operation().ca3, std::to_string(e().nombre3));
        ASSERT_TRUE(e().saisie2.empty() && e().saisie3.empty());
        ASSERT_TRUE(resultatvide(a.ex));
        egales += e().nombre2 == e().nombre3;
        deuxchiffres += e().nombre2 < 100;
    }
    EXPECT_GT(egales, 0);
    EXPECT_GT(deuxchiffres, 0);
    // The flag must still be up at the end, although the series has been restarted from its button
    // many times during the run.
    EXPECT_EQ(a.ex.etat().egalitevue, 1);
    EXPECT_EQ(a.hasard.ressemis, 2 * tirages);
}

// Checks the range of both operands against the bound chosen for that operation, and that at least
// one column really borrows.
TEST(Soustractions, AvecRetenueAuLong) {
    Atelier a(31);
    a.hasard.tracer = false;
    a.demarrer(Ctl::opsoustracretenue);
    std::map<int, int> bornes;
    for (int i = 0; i < tirages; ++i) {
        a.suivante();
        // read afresh at each use: the record is gathered from the subsystems
        const auto e = [&] { return a.ex.etat(); };
        // Random(3) is asked once per operation, and refused pairs are drawn again under the same
        // bound, so this value belongs to the operation on the board.
        const int b = a.hasard.derniereborne;
        ++bornes[b];
        ASSERT_TRUE(b == 999 || b == 9999) << b;
        ASSERT_EQ(e().nblignes, 2);
        ASSERT_GE(e().nombre3, 201);
        // The subtrahend's bound is nine tenths of the minuend's: 999 - 99 = 900, or 9999 - 999 =
        // 9000.
        ASSERT_LT(e().nombre3, b - b / 10);
        ASSERT_GT(e().nombre2, e().nombre3);
        ASSERT_LT(e().nombre2, b);
        bool emprunt = false;
        // A single column where the upper digit is smaller is enough. Ranks beyond the operands
        // compare 0 with 0 and change nothing.
        for (int k = 0; k < 6; ++k) emprunt |= chiffre(e().nombre2, k) < chiffre(e().nombre3, k);
        ASSERT_TRUE(emprunt) << e().nombre2 << "-" << e().nombre3;
        ASSERT_EQ(e().resultatattendu, e().nombre2 - e().nombre3);
        // laid out as drawn; the child typed nothing
        ASSERT_EQ(a.ex.generateur().operation().ca2, std::to_string(e().nombre2));
        ASSERT_EQ(a.ex.generateur().operation().ca3, std::to_string(e().nombre3));
        ASSERT_TRUE(e().saisie2.empty() && e().saisie3.empty());
        ASSERT_EQ(a.ex.serie().Label2(), "soustraction avec retenue");
        ASSERT_TRUE(resultatvide(a.ex));
    }
    // Two of the three values of Random(3), 0 and 1, choose 999 and only 2 chooses 9999, hence a
    // ratio near 2.
    EXPECT_NEAR(bornes[999] / double(bornes[9999]), 2.0, 0.1);
    // The driver, the draw, and the choice of the bound.
    EXPECT_EQ(a.hasard.ressemis, 3 * tirages);
}

struct CasRetenue {
    const char* nom;
    std::vector<int> tirage;  // from Random(3) on
    int n2, n3;
    std::vector<int> bornes;  // bounds asked from Random(3) on
};

class RetenueScriptee : public ::testing::TestWithParam<CasRetenue> {};

TEST_P(RetenueScriptee, ReproduitLExemple) {
    const CasRetenue& c = GetParam();
    Atelier a;
    // The series' first operation: the row draw, the addition draw, then a
    // digit draw taken at once (111 - 111).
    std::deque<int> v{0, 10, 10, 1, 1, 1, 1, 1, 1};
    v.insert(v.end(), c.tirage.begin(), c.tirage.end());
    a.hasard.valeurs = v;
    a.ex.clic(Ctl::opsoustracretenue);
    // read afresh at each use: the record is gathered from the subsystems
    const auto e = [&] { return a.ex.etat(); };
    EXPECT_EQ(e().nombre2, c.n2);
    EXPECT_EQ(e().nombre3, c.n3);
    EXPECT_EQ(a.ex.generateur().operation().ca2, std::to_string(c.n2));
    EXPECT_EQ(a.ex.generateur().operation().ca3, std::to_string(c.n3));
    EXPECT_EQ(e().resultatattendu, c.n2 - c.n3);
    EXPECT_EQ(a.ex.serie().Label2(), "soustraction avec retenue");
    EXPECT_TRUE(a.hasard.valeurs.empty());
    // The addition draw made ahead of a borrow subtraction uses the bound 89000, where Button7
    // asks for 20000 and Button8 for 9.
    std::vector<int> attendues{100, 89000, 89000, 9, 9, 9, 9, 8, 8};
    attendues.insert(attendues.end(), c.bornes.begin(), c.bornes.end());
    EXPECT_EQ(a.hasard.bornes, attendues);
    EXPECT_EQ(a.hasard.ressemis, 3);  // the driver, the draw, the borrow draw
}

// 486 - 231 has no borrow, so the units are swapped: 481 - 236. Equal units cannot be swapped to
// any effect; one more draw d raises the subtrahend's by 1 + d, so 453 - 223 gives 224 for d = 0
// and 228 for d = 4. 297 - 292 would become 292 - 297, which is negative, so a new pair is drawn.
// Pairs are also refused when the minuend is not the larger (20 and 300, 300 and 300) or the
// subtrahend is 200 or less. With units under 3, 9900 - 8800 and d = 1 give 9903 - 8805.
INSTANTIATE_TEST_SUITE_P(
    Exemples, RetenueScriptee,
    ::testing::Values(
        CasRetenue{"e486_231_devient_481_236", {0, 486, 231}, 481, 236, {3, 999, 900}},
        CasRetenue{"e453_223_devient_453_22x_bas", {1, 453, 223, 0}, 453, 224, {3, 999, 900, 5}},
        CasRetenue{"e453_223_devient_453_22x_haut", {0, 453, 223, 4}, 453, 228, {3, 999, 900, 5}},
        CasRetenue{"e297_292_tire_a_nouveau", {0, 297, 292, 512, 348}, 512, 348, {3, 999, 900, 999, 900}},
        CasRetenue{"e512_348_reste", {1, 512, 348}, 512, 348, {3, 999, 900}},
        CasRetenue{"refus_avant_echange", {0, 20, 300, 500, 200, 300, 300, 512, 348}, 512, 348,
                   {3, 999, 900, 999, 900, 999, 900, 999, 900}},
        CasRetenue{"borne_9999", {2, 4865, 2311}, 4861, 2315, {3, 9999, 9000}},
        CasRetenue{"unites_egales_inferieures_a_3", {2, 9900, 8800, 1}, 9903, 8805, {3, 9999, 9000, 5}}),
    [](const auto& info) { return std::string(info.param.nom); });

// ---------------------------------------------------------------- by decomposition

namespace {

Classe parcassage() {
    Classe k;
    k.methode = Methode::cassage;
    return k;
}

}  // namespace

TEST(Soustractions, UnZeroQuiPreteEstUnZeroAGaucheDUnEmprunt) {
    struct Cas {
        int haut, bas;
        bool prete;
        const char* pourquoi;
    };
    const Cas cas[] = {
        {402, 137, true, "the 0 of the tens is broken for the units"},
        {503, 268, true, "the same"},
        {105, 7, true, "a one-digit subtrahend"},
        {1000, 1, true, "across two zeros"},
        {2001, 1002, true, "a 0 lends, the next one is never reached"},
        {5003, 2468, true, "four digits"},
        {402, 131, false, "the 0 borrows for itself, it does not lend"},
        {420, 137, false, "the 0 is the one that borrows"},
        {4052, 1237, false, "the tens lend; the 0 of the hundreds borrows"},
        {10, 1, false, "the 1 lends, no 0"},
        {512, 348, false, "no 0"},
        {300, 200, false, "no borrow at all"},
    };
    for (const Cas& c : cas)
        EXPECT_EQ(zeroquiprete(c.haut, c.bas), c.prete) << c.haut << " - " << c.bas << ": " << c.pourquoi;
}

// Long seeded runs of "soustraction avec retenue", by compensation and by
// decomposition: the kind's rules hold for every draw; by decomposition
// about a quarter more have a 0 that must lend, in the tens and in the
// hundreds, across one zero and across two.
TEST(Soustractions, ParCassageUnQuartDeZerosQuiPretentEnPlus) {
    constexpr int n = 20000;
    double part[2] = {};
    for (const Methode m : {Methode::compensation, Methode::cassage}) {
        SCOPED_TRACE(m == Methode::cassage ? "cassage" : "compensation");
        Atelier a(31);
        a.hasard.tracer = false;
        if (m == Methode::cassage) a.ex.appliquerclasse(parcassage());
        a.demarrer(Ctl::opsoustracretenue);
        int zeros = 0, centaines = 0, deuxzeros = 0;
        std::map<int, int> bornes;  // the draws with a 0 that lends, by bound
        for (int i = 0; i < n; ++i) {
            a.suivante();
            const EtatExercice e = a.ex.etat();
            const int b = a.hasard.derniereborne;
            ASSERT_TRUE(b == 999 || b == 9999) << b;
            ASSERT_GE(e.nombre3, 201);
            ASSERT_LT(e.nombre3, b - b / 10);
            ASSERT_GT(e.nombre2, e.nombre3);
            ASSERT_LT(e.nombre2, b);
            bool emprunt = false;
            for (int k = 0; k < 6; ++k) emprunt |= chiffre(e.nombre2, k) < chiffre(e.nombre3, k);
            ASSERT_TRUE(emprunt) << e.nombre2 << "-" << e.nombre3;
            ASSERT_EQ(e.resultatattendu, e.nombre2 - e.nombre3);
            if (!zeroquiprete(e.nombre2, e.nombre3)) continue;
            ++zeros;
            ++bornes[b];
            if (e.nombre2 >= 1000 && chiffre(e.nombre2, 2) == 0) ++(chiffre(e.nombre2, 1) == 0 ? deuxzeros : centaines);
        }
        part[static_cast<int>(m)] = zeros / double(n);
        EXPECT_GT(bornes[999], 0);  // a 0 in the tens
        EXPECT_GT(bornes[9999], 0);
        EXPECT_GT(centaines, 0);
        EXPECT_GT(deuxzeros, 0);
    }
    // One in four drawn for it, and the share the plain draw has anyway.
    EXPECT_NEAR(part[0], 0.06, 0.02);
    EXPECT_NEAR(part[1], 0.25 + 0.75 * part[0], 0.02);
}

// The draw by decomposition, draw by draw: the quarter's draw comes right
// after the bound's, and a pair without a 0 that lends is drawn again.
TEST_P(RetenueScriptee, ParCassage) {
    const CasRetenue& c = GetParam();
    Atelier a;
    a.ex.appliquerclasse(parcassage());
    std::deque<int> v{0, 10, 10, 1, 1, 1, 1, 1, 1};
    // The same draws with the quarter's draw saying "no 0 asked".
    v.push_back(c.tirage.front());
    v.push_back(1);
    v.insert(v.end(), c.tirage.begin() + 1, c.tirage.end());
    a.hasard.valeurs = v;
    a.ex.clic(Ctl::opsoustracretenue);
    EXPECT_EQ(a.ex.etat().nombre2, c.n2);
    EXPECT_EQ(a.ex.etat().nombre3, c.n3);
    EXPECT_TRUE(a.hasard.valeurs.empty());
    std::vector<int> attendues{100, 89000, 89000, 9, 9, 9, 9, 8, 8, 3, 4};
    attendues.insert(attendues.end(), c.bornes.begin() + 1, c.bornes.end());
    EXPECT_EQ(a.hasard.bornes, attendues);
}

struct CasZero {
    const char* nom;
    std::vector<int> tirage;  // from Random(3) on, Random(4) giving 0
    int n2, n3;
    int bas;  // subtrahends drawn
};

class ZeroScripte : public ::testing::TestWithParam<CasZero> {};

TEST_P(ZeroScripte, TireJusquAUnZeroQuiPrete) {
    const CasZero& c = GetParam();
    Atelier a;
    a.ex.appliquerclasse(parcassage());
    std::deque<int> v{0, 10, 10, 1, 1, 1, 1, 1, 1};
    v.insert(v.end(), c.tirage.begin(), c.tirage.end());
    a.hasard.valeurs = v;
    a.ex.clic(Ctl::opsoustracretenue);
    EXPECT_EQ(a.ex.etat().nombre2, c.n2);
    EXPECT_EQ(a.ex.etat().nombre3, c.n3);
    EXPECT_EQ(a.ex.etat().resultatattendu, c.n2 - c.n3);
    EXPECT_TRUE(a.hasard.valeurs.empty());
    const auto b = a.hasard.bornes;
    ASSERT_GE(b.size(), 11u);
    EXPECT_EQ((std::vector<int>(b.begin() + 9, b.begin() + 11)), (std::vector<int>{3, 4}));
    EXPECT_EQ(std::count(b.begin() + 11, b.end(), c.tirage[0] == 2 ? 9000 : 900), c.bas);
}

INSTANTIATE_TEST_SUITE_P(
    Exemples, ZeroScripte,
    ::testing::Values(CasZero{"e402_237_garde", {0, 0, 402, 237}, 402, 237, 1},
                      CasZero{"e512_348_tire_a_nouveau", {1, 0, 512, 348, 503, 268}, 503, 268, 2},
                      CasZero{"e402_131_puis_un_refus", {0, 0, 402, 131, 105, 7, 601, 205}, 601, 205, 3},
                      CasZero{"e407_202_echange_donne_402_207", {0, 0, 407, 202}, 402, 207, 1},
                      CasZero{"e297_292_puis_700_238", {0, 0, 297, 292, 512, 348, 1000, 1, 700, 238}, 700, 238, 4},
                      CasZero{"borne_9999", {2, 0, 4865, 2311, 5003, 2468}, 5003, 2468, 2}),
    [](const auto& info) { return std::string(info.param.nom); });

// The method changes the borrowing kind's draws alone: the other kinds, for
// the same seed, draw what they draw by compensation.
TEST(Soustractions, ParCassageLesAutresSortesTirentCommeAvant) {
    for (const Ctl bouton : {Ctl::Button8, Ctl::Button7, Ctl::Button3, Ctl::Button4}) {
        SCOPED_TRACE(controle(bouton).legende);
        std::vector<std::array<int, 3>> tires[2];
        for (const Methode m : {Methode::compensation, Methode::cassage}) {
            Atelier a(17);
            a.hasard.tracer = false;
            if (m == Methode::cassage) a.ex.appliquerclasse(parcassage());
            a.demarrer(bouton);
            for (int i = 0; i < 300; ++i) {
                const EtatExercice e = a.ex.etat();
                tires[static_cast<int>(m)].push_back({e.nombre1, e.nombre2, e.nombre3});
                a.suivante();
            }
        }
        EXPECT_EQ(tires[1], tires[0]);
    }
}

struct CasChiffres {
    std::vector<int> script;  // after the addition draw
    int n2, n3;
};

TEST(Soustractions, TirageChiffresRejetteLesEmprunts) {
    // Digits are drawn units first, three for the minuend, then three for the subtrahend: {5, 4,
    // 0, 3, 2, 0} reads 45 - 23. A refused attempt costs all six digits, so the longer scripts
    // hold two attempts. {8, 8, 8, 8, 7, 7} takes the largest value of each draw and gives 888 -
    // 778.
    const CasChiffres cas[] = {
        {{5, 4, 0, 3, 2, 0}, 45, 23},
        {{5, 4, 3, 5, 4, 3}, 345, 345},
        {{1, 1, 1, 1, 0, 0, 5, 4, 0, 3, 2, 0}, 45, 23},  // tens of the subtrahend 0
        {{2, 4, 0, 3, 2, 0, 5, 4, 0, 3, 2, 0}, 45, 23},  // units would borrow
        {{5, 1, 0, 3, 2, 0, 5, 4, 0, 3, 2, 0}, 45, 23},  // tens would borrow
        {{5, 4, 0, 3, 2, 1, 5, 4, 0, 3, 2, 0}, 45, 23},  // hundreds would borrow
        {{8, 8, 8, 8, 7, 7}, 888, 778},
    };
    for (const auto& c : cas) {
        Atelier a;
        // a first operation of two different numbers, 45 - 23
        a.script({0, 10, 10, 5, 4, 0, 3, 2, 0});
        a.demarrer(Ctl::Button7);
        ASSERT_EQ(a.ex.etat().egalitevue, 0);
        // answered right, and ">" draws the next: the row draw, the addition
        // draw, then the scripted digits
        taperjuste(a.ex);
        a.ex.clic(Ctl::verif);
        a.hasard.valeurs = {0, 10, 10};
        a.hasard.valeurs.insert(a.hasard.valeurs.end(), c.script.begin(), c.script.end());
        a.hasard.bornes.clear();
        a.ex.clic(Ctl::Button1);
        EXPECT_EQ(a.ex.etat().nombre2, c.n2);
        EXPECT_EQ(a.ex.etat().nombre3, c.n3);
        EXPECT_EQ(a.ex.etat().resultatattendu, c.n2 - c.n3);
        EXPECT_EQ(a.ex.generateur().operation().ca3, std::to_string(c.n3));
        // The flag was 0 before this draw, so it can only have been raised by the equal pair 345 -
        // 345.
        EXPECT_EQ(a.ex.etat().egalitevue, c.n2 == c.n3 ? 1 : 0);
        EXPECT_TRUE(a.hasard.valeurs.empty());
        std::vector<int> bornes{100, 20000, 20000};
        // One group of six bounds per attempt: a refused attempt is not cut short at the digit
        // that causes the refusal.
        for (std::size_t i = 0; i < c.script.size(); i += 6)
            bornes.insert(bornes.end(), {9, 9, 9, 9, 8, 8});
        EXPECT_EQ(a.hasard.bornes, bornes);
    }
}

namespace {
// Both operands have one digit here, so the pair is always two characters: 6 - 0 is written "60".
// The two tests below rely on that length.
std::string paire(const EtatExercice& e) { return std::to_string(e.nombre2) + std::to_string(e.nombre3); }
bool egale(const std::string& p) { return p[0] == p[1]; }
bool zero(const std::string& p) { return p[1] == '0'; }
}  // namespace

// Follows the list of pairs from draw to draw and deduces, from what left it, which pairs were
// drawn over and whether the flags allowed that.
TEST(Soustractions, UnChiffreAuLong) {
    Atelier a(41);
    a.hasard.tracer = false;
    // Set by hand because each series is started inside the loop; demarrer() would draw one more
    // operation.
    a.bouton = Ctl::Button8;
    int ops = 0, apresegalite = 0, egalesapresegalite = 0, paire10 = 0, drapeauxleves = 0;
    while (ops < tirages) {
        // Leaves the series with its tenth operation unanswered. The flags still show what that
        // series left, which is what is counted next.
        a.ex.clic(Ctl::Button6);
        // The flags are cleared by the start of the series, whatever they were.
        drapeauxleves += a.ex.etat().egalitevue == 1 && a.ex.etat().zerovu == 1;
        // Each series starts again from the full source list, so the comparison does too.
        std::vector<std::string> avant = Listesourcesoustraction();
        // The flags as they stood before the draw under check, since those are the ones that
        // decide whether a pair is drawn over.
        std::uint8_t eg = 0, zv = 0;
        std::set<std::string> vues;
        for (int i = 0; i < 10; ++i, ++ops) {
            if (i == 0) a.ex.clic(Ctl::Button8);
            else a.suivante();
            // read afresh at each use: the record is gathered from the subsystems
            const auto e = [&] { return a.ex.etat(); };
            const std::string p = paire(e());
            ASSERT_EQ(e().nblignes, 2);
            ASSERT_GE(e().nombre2, 1);
            ASSERT_LE(e().nombre2, 9);
            ASSERT_LE(e().nombre3, e().nombre2);
            ASSERT_EQ(e().resultatattendu, e().nombre2 - e().nombre3);
            ASSERT_EQ(a.ex.generateur().operation().ca2, std::to_string(e().nombre2));
            ASSERT_EQ(a.ex.generateur().operation().ca3, std::to_string(e().nombre3));
            ASSERT_TRUE(vues.insert(p).second) << "pair " << p << " came twice";
            paire10 += p == "10";

            // What left the list: the pair kept and the ones drawn over.
            const auto& apres = a.ex.generateur().Listesoustraction();
            std::vector<std::string> partis;
            for (const auto& q : avant)
                if (std::find(apres.begin(), apres.end(), q) == apres.end()) partis.push_back(q);
            // Nothing was added to the list, and every pair missing from it is accounted for.
            ASSERT_EQ(partis.size() + apres.size(), avant.size());
            ASSERT_NE(std::find(partis.begin(), partis.end(), p), partis.end());
            std::vector<std::string> autres;
            for (const auto& q : partis)
                if (q != p) autres.push_back(q);
            // The first pair drawn was kept, so it cannot have repeated an equality or a zero
            // subtrahend already seen.
            if (autres.empty()) {
                ASSERT_FALSE(egale(p) && eg) << p;
                ASSERT_FALSE(zero(p) && zv) << p;
            } else if (autres.size() == 1) {
                const std::string& q = autres[0];
                // An equal pair was drawn over, once. The pair that replaces it still goes through
                // the zero check, but not through a second equality check, so it may itself be
                // equal.
                if (egale(q)) {
                    ASSERT_TRUE(eg) << q;
                    ASSERT_FALSE(zero(p) && zv) << p;
                } else {
                    // The zero check comes last: whatever is drawn after it is kept, even another
                    // zero or an equal pair.
                    ASSERT_TRUE(zero(q) && zv) << q;
                }
            } else {
                ASSERT_EQ(autres.size(), 2u);
                ASSERT_TRUE(eg && zv);
                // Two pairs drawn over means one for each check. The list does not tell which went
                // first, so both orders are accepted; the scripted cases fix the order.
                ASSERT_TRUE((egale(autres[0]) && zero(autres[1])) || (egale(autres[1]) && zero(autres[0])));
            }
            if (eg) {
                ++apresegalite;
                egalesapresegalite += egale(p);
            }
            if (egale(p)) {
                ASSERT_EQ(e().egalitevue, 1);
            }
            if (zero(p)) {
                ASSERT_EQ(e().zerovu, 1);
            }
            // Kept for the next turn only after all the checks above have used the earlier values.
            eg = e().egalitevue;
            zv = e().zerovu;
            avant = apres;
        }
    }
    EXPECT_GT(paire10, 0);
    EXPECT_GT(drapeauxleves, 0);
    // Equal pairs are 1 in 6 at first; once one has come, a second needs two in a row.
    EXPECT_LT(egalesapresegalite / double(apresegalite), 0.08);
}

// The two flags are the state wanted before the draw; `garde` is the pair left on the board, the
// last of `tires`.
struct CasListe {
    const char* nom;
    std::uint8_t egalitevue, zerovu;
    std::vector<std::string> tires;  // pairs the list draw takes, in order
    std::string garde;
};

class ListeScriptee : public ::testing::TestWithParam<CasListe> {};

TEST_P(ListeScriptee, RetireLesPairesTirees) {
    const CasListe& c = GetParam();
    Atelier a;
    a.bouton = Ctl::Button8;
    // A mirror of the generator's list: each scripted pair is removed from it as the generator
    // should remove it.
    std::vector<std::string> liste = Listesourcesoustraction();
    // The row, addition and digit draws, then the indices the pairs have when drawn.
    const auto script = [&](const std::vector<std::string>& tires) {
        std::deque<int> v{0, 0, 0, 1, 1, 1, 1, 1, 1};
        for (const auto& p : tires) {
            // An index is only valid for the list as it is at that draw, so the pair is erased
            // before the next one is looked up. Each pair must still be in the list.
            auto it = std::find(liste.begin(), liste.end(), p);
            EXPECT_NE(it, liste.end()) << p;
            v.push_back(static_cast<int>(it - liste.begin()));
            liste.erase(it);
        }
        return v;
    };
    // The series' operations before: an equal pair, a zero subtrahend, as the case has seen.
    std::vector<std::string> avant;
    // The flags are raised through real operations, not set directly. "99" and "90" are each the
    // first of their sort, so both are kept at once and cost one pair each.
    if (c.egalitevue) avant.push_back("99");
    if (c.zerovu) avant.push_back("90");
    for (std::size_t i = 0; i < avant.size(); ++i) {
        a.hasard.valeurs = script({avant[i]});
        if (i == 0) a.ex.clic(Ctl::Button8);
        else a.suivante();
    }
    ASSERT_EQ(a.ex.etat().egalitevue, c.egalitevue);
    ASSERT_EQ(a.ex.etat().zerovu, c.zerovu);
    // Must be read before script(c.tires), which shortens the mirror list.
    const int taille = static_cast<int>(liste.size());
    a.hasard.bornes.clear();
    a.hasard.valeurs = script(c.tires);
    if (avant.empty()) a.ex.clic(Ctl::Button8);
    else a.suivante();
    EXPECT_EQ(paire(a.ex.etat()), c.garde);
    // The order is compared as well: removing a pair must leave the others in place, or later
    // indices would name other pairs.
    EXPECT_EQ(a.ex.generateur().Listesoustraction(), liste);
    EXPECT_TRUE(a.hasard.valeurs.empty());
    std::vector<int> bornes{100, 9, 9, 9, 9, 9, 9, 8, 8};
    // Each pair drawn leaves the list at once, kept or not, so the next bound is one lower.
    for (std::size_t i = 0; i < c.tires.size(); ++i) bornes.push_back(taille - static_cast<int>(i));
    EXPECT_EQ(a.hasard.bornes, bornes);
}

// With both flags up, 88 is drawn over as a second equality, then 40 as a second zero, and 31 is
// kept. After 77 is drawn over, 22 stays although it is equal too, because equality is checked
// only once per operation.
INSTANTIATE_TEST_SUITE_P(
    Exemples, ListeScriptee,
    ::testing::Values(CasListe{"premiere_egalite_passe", 0, 0, {"77"}, "77"},
                      CasListe{"premier_zero_passe", 0, 0, {"60"}, "60"},
                      CasListe{"egalite_revue_retiree", 1, 0, {"77", "53"}, "53"},
                      CasListe{"zero_revu_retire", 0, 1, {"60", "42"}, "42"},
                      CasListe{"egalite_puis_zero", 1, 1, {"88", "40", "31"}, "31"},
                      CasListe{"egalite_tiree_en_dernier_reste", 0, 1, {"60", "77"}, "77"},
                      CasListe{"deuxieme_egalite_reste", 1, 0, {"77", "22"}, "22"},
                      CasListe{"paire_10", 0, 0, {"10"}, "10"}),
    [](const auto& info) { return std::string(info.param.nom); });

// ------------------------------------------------------------------ driver

struct CasLignes {
    const char* nom;
    Ctl bouton;  // Ctl::operationsperso: the operation is typed
    int tirage;  // the row draw
    const char* saisie1;
    int lignes;
    // The draw of the first operation, a three-row addition; empty: seeded.
    std::vector<int> premiere = {};
};

class Lignes : public ::testing::TestWithParam<CasLignes> {};

// Fills the board with a finished operation, then checks that the next one picks its number of
// rows, moves the carry row and clears every trace of the previous answer.
TEST_P(Lignes, ChoixEtPlaceDeLaRangeeDeRetenues) {
    const CasLignes& c = GetParam();
    Atelier a;
    const bool perso = c.bouton == Ctl::operationsperso;
    // A first operation answered right: the answer stays on the board, frozen
    // and coloured. An addition's has three rows, a borrow's gets two marks.
    a.hasard.valeurs.assign(c.premiere.begin(), c.premiere.end());
    if (perso) poser(a.ex, "10000+1+1");
    else a.demarrer(c.bouton);
    // Makes sure row 1 holds digits beforehand; otherwise finding it empty after a two-row
    // operation would prove nothing.
    if (perso || !c.premiere.empty()) {
        ASSERT_EQ(a.ex.etat().nblignes, 3);
        ASSERT_FALSE(a.ex.vide(Cel::u1));
    }
    taperjuste(a.ex);
    a.ex.clic(Ctl::verif);
    ASSERT_EQ(a.ex.etat().justefige, 1);
    ASSERT_EQ(a.ex.cel(Cel::ut).etat, EtatCellule::juste);
    if (c.bouton == Ctl::opsoustracretenue) {
        a.ex.cliccellule(Cel::u2);
        a.ex.cliccellule(Cel::d3);
        ASSERT_TRUE(a.ex.montre(Ctl::labelretenuemoinsu2));
        ASSERT_TRUE(a.ex.montre(Ctl::labelretenuemoinsd3));
    }
    a.hasard.bornes.clear();
    // Only the row draw is fixed; the draws that follow come from the seeded source.
    a.hasard.valeurs = {c.tirage};
    // ">", and in an own series the next operation typed
    a.ex.clic(Ctl::Button1);
    // With `saisie1` empty the text is "52+7", otherwise "12+52+7"; the newline ends the entry.
    if (perso) saisir(a.ex, std::string(c.saisie1) + (*c.saisie1 ? "+" : "") + "52+7\n");

    // Only the first bound matters here, since the number of later draws varies with the seed.
    EXPECT_EQ(a.hasard.bornes.at(0), 100);
    EXPECT_EQ(a.ex.etat().nblignes, c.lignes);
    EXPECT_EQ(a.ex.etat().gogo, 0);
    EXPECT_EQ(a.ex.etat().justefige, 0);
    // The carry row sits just above the operands, so it is 34 lower when row 1 is unused.
    const int haut = c.lignes == 3 ? 154 : 188;
    for (Cel r : {Cel::rdm, Cel::rm, Cel::rc, Cel::rd}) EXPECT_EQ(a.ex.cel(r).place.haut, haut);
    if (c.lignes == 2) {
        for (Cel r : {Cel::dm1, Cel::m1, Cel::c1, Cel::d1, Cel::u1}) EXPECT_TRUE(a.ex.vide(r));
        EXPECT_EQ(a.ex.generateur().operation().ca1, "");
    }
    EXPECT_FALSE(a.ex.montre(Ctl::labelretenuemoinsu2));
    EXPECT_FALSE(a.ex.montre(Ctl::labelretenuemoinsd3));
    EXPECT_TRUE(resultatvide(a.ex));
    for (Cel r : {Cel::dt, Cel::ct, Cel::mt, Cel::dmt}) EXPECT_EQ(a.ex.cel(r).etat, EtatCellule::neutre);
    // The units cell of the result is the one lit for typing, while the four others go back to
    // neutral.
    EXPECT_EQ(a.ex.cel(Cel::ut).etat, EtatCellule::eclairee);
}

// The row draw counts only for additions: odd gives three rows, even gives two. Subtractions keep
// two rows even with 7, 1 or 3, and a typed operation follows the numbers typed: three rows with
// the even draw 8, two with the odd draw 7.
INSTANTIATE_TEST_SUITE_P(
    Cas, Lignes,
    ::testing::Values(CasLignes{"addition_impaire", Ctl::Button2, 7, "", 3, {1, 12, 23, 34}},
                      CasLignes{"addition_99", Ctl::Button4, 99, "", 3, {1, 10000, 1200, 3400}},
                      CasLignes{"addition_paire", Ctl::Button3, 8, "", 2, {1, 12, 47, 25}},
                      CasLignes{"addition_0", Ctl::Button5, 0, "", 2, {1, 10002, 47, 25}},
                      CasLignes{"soustraction_impaire", Ctl::Button7, 7, "", 2},
                      CasLignes{"un_chiffre_impaire", Ctl::Button8, 1, "", 2},
                      CasLignes{"retenue_impaire", Ctl::opsoustracretenue, 3, "", 2},
                      CasLignes{"perso_trois_nombres", Ctl::operationsperso, 8, "12", 3},
                      CasLignes{"perso_deux_nombres_impaire", Ctl::operationsperso, 7, "", 2}),
    [](const auto& info) { return std::string(info.param.nom); });

// A dpi of 0 stands for the design scale, with a window of 632 by 470.
struct CasGeometrie {
    const char* nom;
    int hauteurecran, dpi;
    int hautrois, hautdeux;
    int gauche5, largeur5;  // rule line under a five-digit operand
    int gauche1, largeur1;  // rule line under one-digit operands
};

class Geometrie : public ::testing::TestWithParam<CasGeometrie> {};

TEST_P(Geometrie, RangeeDeRetenuesEtTrait) {
    const CasGeometrie& c = GetParam();
    // Screens are taken as 4:3, so a height of 768 gives a width of 1024 and 1080 gives 1440.
    const MiseAEchelle ech = c.dpi == 0 ? MiseAEchelle::identite() : MiseAEchelle::pour(c.hauteurecran * 4 / 3, c.hauteurecran, c.dpi);
    const int largeur = c.dpi == 0 ? 632 : c.hauteurecran * 4 / 3;
    {
        Atelier a(7, ech, largeur, c.hauteurecran);
        a.demarrer(Ctl::Button4);
        // Odd, so three rows; 12345 + 1234 + 10 has no column above 9 and is accepted at the first
        // attempt, which makes the five-digit layout certain.
        a.hasard.valeurs = {1, 12345, 1234, 10};
        a.suivante();
        for (Cel r : {Cel::rdm, Cel::rm, Cel::rc, Cel::rd}) EXPECT_EQ(a.ex.cel(r).place.haut, c.hautrois);
        a.hasard.valeurs = {2, 12345, 1234};
        a.suivante();
        for (Cel r : {Cel::rdm, Cel::rm, Cel::rc, Cel::rd}) EXPECT_EQ(a.ex.cel(r).place.haut, c.hautdeux);
        EXPECT_EQ(a.ex.plateau().regle().gauche, c.gauche5);
        EXPECT_EQ(a.ex.plateau().regle().largeur, c.largeur5);
        EXPECT_EQ(a.ex.plateau().regle().gauche, a.ex.cel(Cel::signe).place.gauche);
    }
    {
        Atelier a(7, ech, largeur, c.hauteurecran);
        // Taken before any operation: the width of the operands may move the line sideways, but
        // not change its height or thickness.
        const Rect avant = a.ex.plateau().regle();
        a.demarrer(Ctl::Button8);  // one-digit operands: the sign over the tens
        EXPECT_EQ(a.ex.plateau().regle().gauche, c.gauche1);
        EXPECT_EQ(a.ex.plateau().regle().largeur, c.largeur1);
        EXPECT_EQ(a.ex.plateau().regle().haut, avant.haut);
        EXPECT_EQ(a.ex.plateau().regle().hauteur, avant.hauteur);
    }
}

// The right end of the line is the same for both widths of operand: 356 + 154 = 460 + 50 = 510 at
// the design scale, 558 + 241 = 721 + 78 = 799 for the second, and 785 + 340 = 1014 + 111 = 1125
// for the third. Only the left end follows the sign.
INSTANTIATE_TEST_SUITE_P(Echelles, Geometrie,
                         ::testing::Values(CasGeometrie{"conception", 470, 0, 154, 188, 356, 154, 460, 50},
                                           CasGeometrie{"h768_96", 768, 96, 242, 295, 558, 241, 721, 78},
                                           CasGeometrie{"h1080_120", 1080, 120, 340, 416, 785, 340, 1014, 111}),
                         [](const auto& info) { return std::string(info.param.nom); });

// ------------------------------------------------------------ the generator

TEST(Hasard, HorlogeDonneChaqueValeurAussiSouvent) {
    HasardHorloge h;
    // A range of one value, or an empty one, gives 0 and must not divide by zero.
    EXPECT_EQ(h.Random(1), 0);
    EXPECT_EQ(h.Random(0), 0);
    for (int n : {3, 9, 100, 89000}) {
        std::vector<int> vus(static_cast<std::size_t>(std::min(n, 10)));
        const int fois = 200000;
        for (int i = 0; i < fois; ++i) {
            // Reseeding in the middle of the run, as the exercise does at each operation, must not
            // favour some values.
            if (i % 1000 == 0) h.ressemer();
            const int v = h.Random(n);
            ASSERT_GE(v, 0);
            ASSERT_LT(v, n);
            // Counts by tenth of the range (by value when n is below 10).
            ++vus[static_cast<std::size_t>(static_cast<long long>(v) * vus.size() / n)];
        }
        for (int c : vus) EXPECT_NEAR(c / double(fois), 1.0 / vus.size(), 0.01) << n;
    }
}

// The on-screen digit pad: when it shows, what each of its keys does, and
// whole series worked with its keys alone.
#include <gtest/gtest.h>

#include <random>
#include <sstream>
#include <string>

#include "base/disposition.h"
#include "fixtures/bureaufactice.h"
#include "fixtures/invariants.h"

using namespace colonnix;

namespace {

Ctl chiffre(int d) { return static_cast<Ctl>(static_cast<int>(Ctl::btclavier0) + d); }

// Clicks the pad's keys for a text: digits, "+", "-", 'e' for "effacer", 'v' for "valider".
void pave(Banc& b, const std::string& touches) {
    for (char c : touches) {
        const Ctl t = c >= '0' && c <= '9' ? chiffre(c - '0')
                      : c == '+'           ? Ctl::btclavierplus
                      : c == '-'           ? Ctl::btclaviermoins
                      : c == 'e'           ? Ctl::btclaviereffacer
                                           : Ctl::btclaviervalider;
        b.ex.clic(t);
    }
}

void montrerpave(Banc& b) {
    b.ex.clic(Ctl::Imageclavier);
    ASSERT_TRUE(b.ex.montre(Ctl::Panelclavier));
}

// Digit of column k (0: units) of an operand row as the board shows it.
int chiffrede(const Exercice& ex, int rangee, int k) {
    const std::string& t = ex.cel(rangeesoperandes[static_cast<std::size_t>(rangee)][static_cast<std::size_t>(4 - k)]).texte;
    return t.empty() ? 0 : t[0] - '0';
}

// A child who knows the answer clicks it on the pad: from the right, writing
// each carry in its cell when the cell is lit, as many digits as it takes to
// bring "vérifier"; returns how many carries were written.
int repondre(Banc& b) {
    const Exercice& ex = b.ex;
    const bool moins = ex.cel(Cel::signe).texte == "-";
    int retenues = 0;
    for (int pas = 0; pas < 12 && !ex.montre(Ctl::verif); ++pas) {
        int k = 0;
        while (k < 5 && !ex.vide(cellulesresultat[static_cast<std::size_t>(4 - k)])) ++k;
        if (k == 5) break;
        int r = ex.etat().resultatattendu;
        for (int i = 0; i < k; ++i) r /= 10;
        int chiffretape = r % 10;
        if (!moins && k >= 1) {
            const Cel case_ = cellulesretenue[static_cast<std::size_t>(4 - k)];
            if (ex.cel(case_).etat == EtatCellule::retenue && ex.vide(case_)) {
                int retenue = 0;
                for (int i = 0; i < k; ++i) retenue = (chiffrede(ex, 0, i) + chiffrede(ex, 1, i) + chiffrede(ex, 2, i) + retenue) / 10;
                chiffretape = retenue;
                ++retenues;
            }
        }
        pave(b, std::string(1, static_cast<char>('0' + chiffretape)));
    }
    return retenues;
}

// Clicks, for every column that borrows, the minuend's digit and the digit of
// the number subtracted one column to the left; returns the marks shown.
int marquer(Banc& b) {
    static constexpr Cel hauts[] = {Cel::u2, Cel::d2, Cel::c2, Cel::m2};
    static constexpr Cel bas[] = {Cel::d3, Cel::c3, Cel::m3, Cel::dm3};
    int emprunt = 0, marques = 0;
    for (int k = 0; k < 4; ++k) {
        emprunt = chiffrede(b.ex, 1, k) < chiffrede(b.ex, 2, k) + emprunt ? 1 : 0;
        if (emprunt) {
            b.ex.cliccellule(hauts[k]);
            b.ex.cliccellule(bas[k]);
            marques += 2;
        }
    }
    return marques;
}

int marquesmontrees(const Exercice& ex) {
    int n = 0;
    for (int c = static_cast<int>(Ctl::labelretenuemoinsu2); c <= static_cast<int>(Ctl::labelretenuemoinsdm3); ++c)
        n += ex.montre(static_cast<Ctl>(c));
    return n;
}

// Everything a key can change, in one text.
std::string etat(const Exercice& ex) {
    std::ostringstream s;
    const EtatExercice e = ex.etat();
    for (int v : {int(e.depop), int(e.sorte), int(e.soustraction), int(e.retenuemoinsok),
                  int(e.modeperso), int(e.choixserie), int(e.nbop), int(e.nbjustes), int(e.dernierjuste),
                  int(e.resultatattendu), int(e.resultatsaisi), int(e.nbchiffres), int(e.gogo), int(e.veri),
                  int(e.suite), int(e.justefige)})
        s << v << ',';
    s << e.saisie1 << '|' << e.saisie2 << '|' << e.saisie3 << '|';
    for (const Cellule& c : ex.plateau().toutes()) s << c.texte << int(c.etat) << c.surfaux << ';';
    for (int i = 0; i < nombrecontroles; ++i) s << ex.montre(static_cast<Ctl>(i));
    s << '|' << int(ex.focus()) << '|' << ex.saisie().saisieoperation() << '|' << ex.fiche().Labelnote() << '|';
    for (const std::string& l : ex.verification().listeoperations()) s << l << '/';
    for (Marque m : ex.serie().bande()) s << int(m);
    return s.str();
}

}  // namespace

TEST(ClavierEcran, ThePictureShowsAndHidesThePadWhichGivesWayToTheSheetAndTheNamePanel) {
    Banc b;
    EXPECT_TRUE(b.ex.montre(Ctl::Imageclavier));
    EXPECT_FALSE(b.ex.montre(Ctl::Panelclavier));  // today's screen until it is asked for
    b.ex.clic(Ctl::Button2);
    const std::string avant = b.ex.cel(Cel::ut).texte;
    b.ex.clic(chiffre(7));  // a hidden pad takes no click
    EXPECT_EQ(b.ex.cel(Cel::ut).texte, avant);

    b.ex.clic(Ctl::Imageclavier);
    EXPECT_TRUE(b.ex.montre(Ctl::Panelclavier));
    for (const auto& [ouvrir, fermer] : {std::pair{Ctl::Image13, Ctl::btannul}, std::pair{Ctl::Image28, Ctl::btokidentification}}) {
        SCOPED_TRACE(static_cast<int>(ouvrir));
        b.ex.clic(ouvrir);
        EXPECT_FALSE(b.ex.montre(Ctl::Panelclavier));
        b.ex.clic(Ctl::Imageclavier);  // nothing it could show
        EXPECT_FALSE(b.ex.montre(Ctl::Panelclavier));
        b.ex.clic(fermer);
        EXPECT_TRUE(b.ex.montre(Ctl::Panelclavier));
    }
    // a check closes the sheet, and the pad comes back
    const std::string r = std::to_string(b.ex.etat().resultatattendu);
    pave(b, std::string(r.rbegin(), r.rend()));
    b.ex.clic(Ctl::Image13);
    ASSERT_FALSE(b.ex.montre(Ctl::Panelclavier));
    b.appuyer(Banc::code(CodeTouche::entree));
    EXPECT_EQ(b.ex.etat().nbop, 1);
    EXPECT_FALSE(b.ex.montre(Ctl::Panelimpression));
    EXPECT_TRUE(b.ex.montre(Ctl::Panelclavier));

    b.ex.clic(Ctl::Imageclavier);
    EXPECT_FALSE(b.ex.montre(Ctl::Panelclavier));
}

TEST(ClavierEcran, TheFirstTouchShowsThePadOnce) {
    Banc b;
    b.ex.toucherecran(Ctl::Button2);
    EXPECT_TRUE(b.ex.montre(Ctl::Panelclavier));
    b.ex.clic(Ctl::Imageclavier);
    b.ex.toucherecran(Ctl::aucun);  // hidden by the child: it stays hidden
    EXPECT_FALSE(b.ex.montre(Ctl::Panelclavier));

    // A first touch on the picture leaves the showing to the picture's click.
    Banc c;
    c.ex.toucherecran(Ctl::Imageclavier);
    EXPECT_FALSE(c.ex.montre(Ctl::Panelclavier));
    c.ex.clic(Ctl::Imageclavier);
    EXPECT_TRUE(c.ex.montre(Ctl::Panelclavier));

    // A first touch while the sheet is shown: the pad comes when the sheet goes.
    Banc d;
    d.ex.clic(Ctl::Image13);
    d.ex.toucherecran(Ctl::aucun);
    EXPECT_FALSE(d.ex.montre(Ctl::Panelclavier));
    d.ex.clic(Ctl::btannul);
    EXPECT_TRUE(d.ex.montre(Ctl::Panelclavier));
}

// Two programs from the same seed, one worked with keys, the other with the
// pad's keys standing for them, amid the same clicks: after every event they
// must be in the very same state.
TEST(ClavierEcran, EachPadKeyDoesWhatItsKeyDoes) {
    const Ctl touches[] = {chiffre(0), chiffre(1), chiffre(2), chiffre(3), chiffre(4), chiffre(5), chiffre(6),
                           chiffre(7), chiffre(8), chiffre(9), Ctl::btclavierplus, Ctl::btclaviermoins,
                           Ctl::btclaviereffacer, Ctl::btclaviervalider};
    auto physique = [](Ctl t) {
        if (t == Ctl::btclaviereffacer) return Banc::code(CodeTouche::retour);
        if (t == Ctl::btclaviervalider) return Banc::code(CodeTouche::entree);
        Touche k;
        if (t == Ctl::btclavierplus || t == Ctl::btclaviermoins) {
            k.caractere = t == Ctl::btclavierplus ? '+' : '-';
            k.shift = t == Ctl::btclavierplus;  // as on a French keyboard
            return k;
        }
        return Banc::chiffre(static_cast<int>(t) - static_cast<int>(Ctl::btclavier0));
    };
    // Clicks that leave the focus where keys and pad keys go the same way
    // (the log list, the sheet and the name panel are where they differ).
    const Ctl clics[] = {Ctl::Button2, Ctl::Button3, Ctl::Button5, Ctl::Button7, Ctl::Button8,
                         Ctl::opsoustracretenue, Ctl::operationsperso, Ctl::Button6, Ctl::verif,
                         Ctl::Button1, Ctl::correction};
    long finies = 0, perso = 0, corrections = 0;
    for (std::uint32_t graine = 1; graine <= 30; ++graine) {
        Banc clavier(graine), ecran(graine);
        montrerpave(clavier);
        montrerpave(ecran);
        std::mt19937 g(graine);
        for (int i = 0; i < 3000; ++i) {
            const int n = static_cast<int>(g() % 100);
            if (n < 70) {
                const Ctl t = touches[g() % std::size(touches)];
                clavier.livrer(physique(t));
                ecran.ex.clic(t);
            } else if (n < 80) {
                // a child who knows the answer
                const std::string r = std::to_string(ecran.ex.etat().resultatattendu);
                for (auto c = r.rbegin(); c != r.rend(); ++c) clavier.livrer(Banc::chiffre(*c - '0'));
                pave(ecran, std::string(r.rbegin(), r.rend()));
            } else if (n < 85) {
                const char* ops[] = {"25+13v", "52-7v", "12+34+5v", "13-25v", "7-7v", "12+v", "456+378v"};
                const std::string op = ops[g() % std::size(ops)];
                for (char c : op) {
                    const Ctl t = c == 'v' ? Ctl::btclaviervalider
                                  : c == '+' ? Ctl::btclavierplus
                                  : c == '-' ? Ctl::btclaviermoins : chiffre(c - '0');
                    clavier.livrer(physique(t));
                }
                pave(ecran, op);
            } else if (n < 90) {
                const Cel c = static_cast<Cel>(g() % nombrecellules);
                clavier.ex.cliccellule(c);
                ecran.ex.cliccellule(c);
            } else {
                const Ctl c = clics[g() % std::size(clics)];
                // a locked series button drops the focus, away from the line the pad still types into
                if (sortedebouton(c) != nullptr && ecran.ex.etat().choixserie == 0) continue;
                clavier.ex.clic(c);
                ecran.ex.clic(c);
            }
            ASSERT_EQ(etat(clavier.ex), etat(ecran.ex)) << "seed " << graine << ", event " << i;
            ASSERT_EQ(invariants(ecran.ex), "") << "seed " << graine << ", event " << i;
            finies += ecran.ex.etat().nbop == 10;
            perso += ecran.ex.montre(Ctl::Panel3) && !ecran.ex.saisie().saisieoperation().empty();
            corrections += ecran.ex.montre(Ctl::correction);
        }
        EXPECT_EQ(clavier.bureau.messages, ecran.bureau.messages);
    }
    // the runs went deep enough to mean something
    EXPECT_GT(finies, 0);
    EXPECT_GT(perso, 0);
    EXPECT_GT(corrections, 0);
}

TEST(ClavierEcran, ASeriesWithCarriesWorkedOnThePadAlone) {
    Banc b(7);
    montrerpave(b);
    b.ex.clic(Ctl::Button5);  // "grands nombres avec retenue"
    int retenues = 0;
    for (int op = 1; op <= 10; ++op) {
        SCOPED_TRACE(op);
        ASSERT_EQ(b.ex.etat().nbop, op - 1);
        if (op == 3) {
            // a slip of the finger, erased
            pave(b, "9e");
            ASSERT_TRUE(b.ex.vide(Cel::ut));
        }
        if (op == 5) {
            // a wrong answer, checked, corrected with "valider" on the focused "corriger"
            pave(b, std::string(1, static_cast<char>('0' + (b.ex.etat().resultatattendu + 1) % 10)));
            repondre(b);
            pave(b, "v");
            ASSERT_EQ(b.ex.focus(), Ctl::correction);
            pave(b, "v");
            ASSERT_TRUE(b.ex.vide(Cel::ut));
            ASSERT_EQ(b.ex.etat().nbop, op - 1);
        }
        retenues += repondre(b);
        ASSERT_TRUE(b.ex.montre(Ctl::verif));
        pave(b, "v");  // checks
        ASSERT_EQ(b.ex.verification().listeoperations().back().rfind("     ", 0), 0u) << b.ex.verification().listeoperations().back();
        pave(b, "v");  // moves on
    }
    EXPECT_GT(retenues, 10);  // carries written in their lit cells
    EXPECT_EQ(b.ex.etat().nbop, 10);
    EXPECT_EQ(b.ex.etat().nbjustes, 10);
    EXPECT_EQ(b.ex.fiche().Labelnote(), "10 / 10");
    EXPECT_TRUE(b.ex.montre(Ctl::Panel4));
    EXPECT_EQ(b.ex.etat().choixserie, 1);
    EXPECT_EQ(invariants(b.ex), "");
}

TEST(ClavierEcran, ABorrowSubtractionSeriesWorkedOnThePadWithItsMarksClicked) {
    Banc b(3);
    montrerpave(b);
    b.ex.clic(Ctl::opsoustracretenue);
    int marques = 0;
    for (int op = 1; op <= 10; ++op) {
        SCOPED_TRACE(op);
        const int m = marquer(b);
        EXPECT_GT(m, 0);  // every operation of this series borrows
        EXPECT_EQ(marquesmontrees(b.ex), m);
        marques += m;
        repondre(b);
        pave(b, "v");
        EXPECT_EQ(marquesmontrees(b.ex), m);  // kept on the checked board
        ASSERT_EQ(b.ex.etat().nbjustes, op);
        pave(b, "v");
        if (op < 10) {
            EXPECT_EQ(marquesmontrees(b.ex), 0);
        }
    }
    EXPECT_GE(marques, 20);
    EXPECT_EQ(b.ex.etat().nbop, 10);
    EXPECT_EQ(b.ex.fiche().Labelnote(), "10 / 10");
    EXPECT_TRUE(b.ex.montre(Ctl::Panel4));
    EXPECT_EQ(invariants(b.ex), "");
}

TEST(ClavierEcran, TheOwnOperationLineTakesThePadAtItsCursor) {
    Banc b;
    montrerpave(b);
    b.ex.clic(Ctl::operationsperso);
    ASSERT_EQ(b.ex.focus(), Ctl::saisieoperation);
    pave(b, "25+13");
    EXPECT_EQ(b.ex.saisie().saisieoperation(), "25+13");
    EXPECT_EQ(b.ex.saisie().curseursaisie(), 5);
    EXPECT_EQ(b.ex.etat().nbchiffres, 82);  // through the line's key filter

    struct Pas {
        int curseur, ancre;  // where the child put the cursor, and the selection's other end
        const char* touches;
        const char* texte;
        int apres;  // the cursor after the keys
    };
    const Pas pas[] = {
        {2, 2, "0", "250+13", 3},  // typed at the cursor
        {3, 3, "e", "25+13", 2},   // "effacer" erases the character before it
        {0, 0, "e", "25+13", 0},   // nothing before the cursor
        {5, 3, "4", "25+4", 4},    // a selection is replaced
        {0, 2, "e", "+4", 0},      // or erased, whichever way it was made
        {0, 0, "31", "31+4", 2},
    };
    for (const Pas& p : pas) {
        SCOPED_TRACE(p.texte);
        b.ex.curseurdeplace(Ctl::saisieoperation, p.curseur, p.ancre);
        pave(b, p.touches);
        EXPECT_EQ(b.ex.saisie().saisieoperation(), p.texte);
        EXPECT_EQ(b.ex.saisie().curseursaisie(), p.apres);
        EXPECT_EQ(b.ex.saisie().ancresaisie(), p.apres);
        EXPECT_EQ(b.ex.focus(), Ctl::saisieoperation);
    }

    // With the focus moved to the log, the pad still types into the shown line
    // and leaves the focus where it is.
    b.ex.clic(Ctl::listeoperations);
    b.ex.curseurdeplace(Ctl::saisieoperation, 4, 4);
    pave(b, "-");
    EXPECT_EQ(b.ex.saisie().saisieoperation(), "31+4-");
    EXPECT_EQ(b.ex.focus(), Ctl::listeoperations);
    pave(b, "v");  // both signs: refused, the line kept
    ASSERT_EQ(b.bureau.messages.size(), 1u);
    EXPECT_EQ(b.bureau.messages.back(), "l'opération n'est pas correcte.");
    EXPECT_TRUE(b.ex.montre(Ctl::Panel3));
    pave(b, "e");
    pave(b, "v");  // "valider" validates as Enter does
    EXPECT_FALSE(b.ex.montre(Ctl::Panel3));
    EXPECT_EQ(b.ex.etat().resultatattendu, 35);
    EXPECT_EQ(b.ex.focus(), Ctl::listeoperations);

    // On the board the signs are keys the board ignores.
    pave(b, "+-5+3");
    EXPECT_EQ(b.ex.cel(Cel::ut).texte, "5");
    EXPECT_EQ(b.ex.cel(Cel::dt).texte, "3");
    pave(b, "v");
    EXPECT_EQ(b.ex.etat().nbjustes, 1);
    pave(b, "v");  // the line comes back, empty, for the next operation
    EXPECT_TRUE(b.ex.montre(Ctl::Panel3));
    EXPECT_EQ(b.ex.saisie().saisieoperation(), "");
    EXPECT_EQ(b.ex.saisie().curseursaisie(), 0);
    pave(b, "12+v");  // the counter at 80: "valider" does nothing, as Enter
    EXPECT_TRUE(b.ex.montre(Ctl::Panel3));
    EXPECT_EQ(b.bureau.messages.size(), 1u);
    pave(b, "3v");
    EXPECT_FALSE(b.ex.montre(Ctl::Panel3));
    EXPECT_EQ(b.ex.etat().resultatattendu, 15);
}

// The pictures of the name and of the pad grow and show their captions once
// the pad was shown or the screen touched, and keep them; the keyboard's
// screen keeps them small, uncaptioned, where they always were.
TEST(ClavierEcran, ThePicturesAtTheLeftTakeTheirCaptionsOnceThePadOrATouchCame) {
    const Rect image28 = controle(Ctl::Image28).place, imageclavier = controle(Ctl::Imageclavier).place;
    auto legendees = [](const Banc& b) {
        return b.ex.pave().imageslegendees() && b.ex.montre(Ctl::Labelimage28) && b.ex.montre(Ctl::Labelimageclavier);
    };
    Banc clavier;
    clavier.ex.clic(Ctl::Button2);
    clavier.taper("1234");
    clavier.ex.clic(Ctl::Image28);
    clavier.ex.clic(Ctl::btokidentification);
    EXPECT_FALSE(clavier.ex.pave().imageslegendees());
    EXPECT_FALSE(clavier.ex.montre(Ctl::Labelimage28));
    EXPECT_FALSE(clavier.ex.montre(Ctl::Labelimageclavier));
    EXPECT_EQ(*clavier.ex.placede(Ctl::Image28), image28);
    EXPECT_EQ(*clavier.ex.placede(Ctl::Imageclavier), imageclavier);

    Banc pave;
    montrerpave(pave);
    EXPECT_TRUE(legendees(pave));
    // moved up together, each caption right under its picture, the last one above the pad
    const Rect a = *pave.ex.placede(Ctl::Image28), c = *pave.ex.placede(Ctl::Imageclavier);
    EXPECT_EQ(a.largeur, image28.largeur);
    EXPECT_EQ(c.hauteur, imageclavier.hauteur);
    EXPECT_LT(a.haut, image28.haut);
    EXPECT_EQ(controle(Ctl::Labelimage28).place.haut, a.haut + a.hauteur);
    EXPECT_EQ(controle(Ctl::Labelimageclavier).place.haut, c.haut + c.hauteur);
    const Rect l = controle(Ctl::Labelimageclavier).place;
    EXPECT_LE(l.haut + l.hauteur, controle(Ctl::Panelclavier).place.haut);
    pave.ex.clic(Ctl::Imageclavier);  // the pad hidden again: the captions stay
    EXPECT_FALSE(pave.ex.montre(Ctl::Panelclavier));
    EXPECT_TRUE(legendees(pave));

    // A touch captions them even where the pad cannot show, over the sheet.
    Banc toucher;
    toucher.ex.clic(Ctl::Image13);
    toucher.ex.toucherecran(Ctl::Btenregistrerresultat);
    EXPECT_FALSE(toucher.ex.montre(Ctl::Panelclavier));
    EXPECT_TRUE(legendees(toucher));
    Banc surimage;
    surimage.ex.toucherecran(Ctl::Imageclavier);
    EXPECT_TRUE(legendees(surimage));

    // At the window's scale, as every other place.
    const MiseAEchelle e = MiseAEchelle::pour(1920, 1080, 96);
    Banc grand(1, e, 1920, 1080);
    montrerpave(grand);
    EXPECT_EQ(*grand.ex.placede(Ctl::Image28), e.rect(a));
    EXPECT_EQ(*grand.ex.placede(Ctl::Imageclavier), e.rect(c));
}

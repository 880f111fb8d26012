// The window's keyboard convention: where Escape, Enter, access letters, Tab
// and other keys go, by what holds the focus.
#include <gtest/gtest.h>

#include "fixtures/bureaufactice.h"
#include "fixtures/etats.h"

using namespace colonnix;

namespace {

// Builds the key event of a letter. c must be a capital: valeur keeps it as it is, and caractere
// gets the small letter, 'P' - 'A' + 'a' giving 'p'.
Touche lettre(char c, bool alt = false) {
    Touche t;
    t.code = CodeTouche::lettre;
    t.valeur = c;
    t.caractere = static_cast<unsigned char>(c - 'A' + 'a');
    t.alt = alt;
    return t;
}

// Puts the focus on a control of each kind, the way a child gets it there.
void focaliser(Banc& b, Ctl c) {
    switch (c) {
    case Ctl::aucun: b.ex.clic(Ctl::Button2); break;  // a series started drops the focus
    case Ctl::Button6: break;                         // focused at start
    case Ctl::saisieoperation: b.ex.clic(Ctl::operationsperso); break;
    case Ctl::Editidentification: b.ex.clic(Ctl::Image28); break;
    case Ctl::listeoperations: b.ex.clic(Ctl::listeoperations); break;
    case Ctl::correction: verifiefausse(b.ex); break;
    case Ctl::verif:
        poser(b.ex, "47+25");
        taperreponse(b.ex, "72");
        b.appuyer(Banc::code(CodeTouche::tab));
        break;
    default: ADD_FAILURE() << "no road to the focus of " << static_cast<int>(c); break;
    }
    ASSERT_EQ(b.ex.focus(), c);
}

}  // namespace

TEST(Routage, EscapeQuitsWhateverHoldsTheFocus) {
    for (Ctl c : {Ctl::aucun, Ctl::Button6, Ctl::saisieoperation, Ctl::Editidentification,
                  Ctl::listeoperations, Ctl::correction, Ctl::verif}) {
        // A new Banc for each control, since quittes counts up. Expecting exactly 1 also rules out
        // quitting twice on one key.
        Banc b;
        focaliser(b, c);
        b.appuyer(Banc::code(CodeTouche::echap));
        EXPECT_EQ(b.bureau.quittes, 1) << static_cast<int>(c);
    }
}

TEST(Routage, AccessLettersByFocus) {
    // One key press and the counts expected after it. Zero in both means that the key was not
    // taken as an access letter.
    struct Cas {
        Ctl focus;
        Touche touche;
        int apropos, quitte;
    };
    const Cas cas[] = {
        // alone: only while the focus is in no entry line and not in the log
        {Ctl::aucun, lettre('P'), 1, 0},
        {Ctl::aucun, lettre('Q'), 0, 1},
        {Ctl::Button6, lettre('P'), 1, 0},
        {Ctl::verif, lettre('Q'), 0, 1},
        {Ctl::saisieoperation, lettre('P'), 0, 0},
        {Ctl::Editidentification, lettre('Q'), 0, 0},
        {Ctl::listeoperations, lettre('P'), 0, 0},
        // with Alt: wherever the focus is
        {Ctl::saisieoperation, lettre('P', true), 1, 0},
        {Ctl::Editidentification, lettre('Q', true), 0, 1},
        {Ctl::listeoperations, lettre('P', true), 1, 0},
        {Ctl::Button6, lettre('Q', true), 0, 1},
        // other letters do nothing
        {Ctl::aucun, lettre('X'), 0, 0},
        {Ctl::aucun, lettre('X', true), 0, 0},
    };
    for (const Cas& c : cas) {
        Banc b;
        focaliser(b, c.focus);
        b.appuyer(c.touche);
        EXPECT_EQ(b.bureau.aproposouverts, c.apropos) << static_cast<int>(c.focus) << " " << char(c.touche.valeur);
        EXPECT_EQ(b.bureau.quittes, c.quitte) << static_cast<int>(c.focus) << " " << char(c.touche.valeur);
    }
}

TEST(Routage, LettersTypedInTheNameLineReachTheLine) {
    Banc b;
    focaliser(b, Ctl::Editidentification);
    b.saisir("Paqui");
    EXPECT_EQ(b.ex.fiche().Editidentification(), "Paqui");
    EXPECT_EQ(b.bureau.quittes, 0);
    EXPECT_EQ(b.bureau.aproposouverts, 0);
}

TEST(Routage, EnterGoesToTheFocusedPushButtonWhenNoDefaultButtonIsShown) {
    Banc b;
    nomtape(b.ex, "Léa");
    b.appuyer(Banc::code(CodeTouche::entree));
    EXPECT_FALSE(b.ex.montre(Ctl::Panelidentification));
    EXPECT_EQ(b.ex.fiche().Labelprenom(), "Léa");
}

TEST(Routage, EnterGoesToTheDefaultButtonFirst) {
    // ">" shown with the focus on the name panel's ok: ">" takes Enter.
    Banc b;
    amener(b.ex, EtatFenetre::verifiee);
    nomtape(b.ex, "Léa");
    ASSERT_TRUE(b.ex.montre(Ctl::Button1));
    b.appuyer(Banc::code(CodeTouche::entree));
    EXPECT_TRUE(b.ex.montre(Ctl::Panelidentification));
    EXPECT_EQ(b.ex.fiche().Labelprenom(), "");
}

TEST(Routage, TabMovesAmongShownTabStopsOnly) {
    Banc b;
    focaliser(b, Ctl::aucun);
    b.appuyer(Banc::code(CodeTouche::tab));
    EXPECT_EQ(b.ex.focus(), Ctl::aucun);  // no tab stop is shown before an answer is typed
    // the own-operation line shown, and the focus dropped by a locked series button
    b.ex.clic(Ctl::Button6);
    b.ex.clic(Ctl::operationsperso);
    b.ex.clic(Ctl::Button2);
    ASSERT_EQ(b.ex.focus(), Ctl::aucun);
    ASSERT_TRUE(b.ex.montre(Ctl::Panel3));
    b.appuyer(Banc::code(CodeTouche::tab));
    EXPECT_EQ(b.ex.focus(), Ctl::saisieoperation);
    b.appuyer(Banc::code(CodeTouche::tab));
    EXPECT_EQ(b.ex.focus(), Ctl::btvalideoperation);
    b.appuyer(Banc::code(CodeTouche::tab));
    EXPECT_EQ(b.ex.focus(), Ctl::saisieoperation);
    Touche arriere = Banc::code(CodeTouche::tab);
    arriere.shift = true;
    b.appuyer(arriere);
    EXPECT_EQ(b.ex.focus(), Ctl::btvalideoperation);
    // with Ctrl or Alt, Tab moves nothing
    for (bool ctrl : {true, false}) {
        Touche t = Banc::code(CodeTouche::tab);
        (ctrl ? t.ctrl : t.alt) = true;
        b.appuyer(t);
        EXPECT_EQ(b.ex.focus(), Ctl::btvalideoperation) << (ctrl ? "Ctrl" : "Alt");
    }
}

TEST(Routage, ClicksGiveTheFocusOnlyToTabStops) {
    Banc b;
    focaliser(b, Ctl::correction);
    b.ex.clic(Ctl::XiButton4);  // skipped by Tab: the focus stays
    EXPECT_EQ(b.ex.focus(), Ctl::correction);
    EXPECT_EQ(b.bureau.reductions, 1);
    b.ex.clic(Ctl::listeoperations);
    EXPECT_EQ(b.ex.focus(), Ctl::listeoperations);
    b.ex.clic(Ctl::verif);  // hidden: ignored
    EXPECT_EQ(b.ex.focus(), Ctl::listeoperations);
    b.ex.clic(Ctl::XiButton3);
    EXPECT_EQ(b.bureau.presentationsouvertes, 1);
    b.ex.clic(Ctl::XiButton1);
    EXPECT_EQ(b.bureau.aproposouverts, 1);
}

TEST(Routage, HidingThePanelDropsTheFocusOfItsControls) {
    struct Cas {
        Ctl panneau, controle;
        void (*montrer)(Banc&);
        void (*cacher)(Banc&);
    };
    const auto ligne = [](Banc& b) { b.ex.clic(Ctl::operationsperso); };
    const auto fiche = [](Banc& b) { b.ex.clic(Ctl::Image13); };
    const auto nom = [](Banc& b) { b.ex.clic(Ctl::Image28); };
    const auto valider = [](Banc& b) { b.saisir("1+1\n"); };
    const auto annuler = [](Banc& b) { b.ex.clic(Ctl::Button6); };
    const auto fermer = [](Banc& b) { b.ex.clic(Ctl::btannul); };
    const auto entree = [](Banc& b) { b.appuyer(Banc::code(CodeTouche::entree)); };
    const Cas cas[] = {
        {Ctl::Panel3, Ctl::saisieoperation, ligne, valider},
        {Ctl::Panel3, Ctl::btvalideoperation, ligne, annuler},
        {Ctl::Panelimpression, Ctl::btannul, fiche, fermer},
        {Ctl::Panelidentification, Ctl::Editidentification, nom, entree},
    };
    for (const Cas& c : cas) {
        SCOPED_TRACE(static_cast<int>(c.controle));
        Banc b;
        c.montrer(b);
        b.ex.focusdonne(c.controle);
        EXPECT_EQ(b.ex.focus(), c.controle);
        c.cacher(b);
        ASSERT_FALSE(b.ex.montre(c.panneau));
        EXPECT_EQ(b.ex.focus(), Ctl::aucun);
        b.ex.focusdonne(c.controle);  // not on a hidden panel
        EXPECT_EQ(b.ex.focus(), Ctl::aucun);
    }
    // hiding another panel leaves the focus where it is: the sheet closed by
    // a cancel while the log holds the focus
    Banc b;
    b.ex.clic(Ctl::Button2);
    b.ex.clic(Ctl::Image13);
    b.ex.focusdonne(Ctl::listeoperations);
    ASSERT_EQ(b.ex.focus(), Ctl::listeoperations);
    b.ex.clic(Ctl::Button6);
    ASSERT_FALSE(b.ex.montre(Ctl::Panelimpression));
    EXPECT_EQ(b.ex.focus(), Ctl::listeoperations);
}

TEST(Routage, SpaceOnAFocusedButtonPressesItOnRelease) {
    Banc b;
    nomtape(b.ex, "Tom");
    const Touche espace = Banc::code(CodeTouche::espace);
    b.ex.toucheenfoncee(espace);
    EXPECT_EQ(b.ex.fiche().Labelprenom(), "");
    b.ex.toucherelachee(espace);
    EXPECT_EQ(b.ex.fiche().Labelprenom(), "Tom");
}

// Enter over the log at the end of a series whose tenth answer is wrong
// corrects when it is released, but only a release whose press this window
// saw and which closed nothing. p press, r repeat, q repeated release,
// R release, a press in another window.
TEST(Routage, AReleaseActsOnlyAfterAPressThatClosedNothing) {
    struct Cas {
        const char* nom;
        bool panneaunom;  // the name panel open, a name typed, the focus in its line
        const char* touches;
        int nbop;
    };
    const Cas cas[] = {
        {"pressed and released over the log", false, "pR", 9},
        {"released without its press", false, "R", 10},
        {"pressed in another window", false, "aR", 10},
        {"held in the name panel that it closed", true, "prrqrR", 10},
        {"pressed again after closing the name panel", true, "pRpR", 9},
    };
    for (const Cas& c : cas) {
        SCOPED_TRACE(c.nom);
        Banc b;
        dejafait(b.ex, 10, 9);
        b.ex.clic(Ctl::listeoperations);
        if (c.panneaunom) {
            b.ex.clic(Ctl::Image28);
            b.ex.textemodifie(Ctl::Editidentification, "Zoé");
        }
        Touche entree = Banc::code(CodeTouche::entree);
        for (const char* k = c.touches; *k; ++k) {
            entree.repetee = *k == 'r' || *k == 'q';
            if (*k == 'p' || *k == 'r') b.ex.toucheenfoncee(entree);
            if (*k == 'q' || *k == 'R') b.ex.toucherelachee(entree);
            if (*k == 'a') b.ex.toucheailleurs(entree, true);
        }
        EXPECT_EQ(b.ex.etat().nbop, c.nbop);
        EXPECT_EQ(b.ex.montre(Ctl::correction), c.nbop == 10);
        if (c.panneaunom) {
            EXPECT_FALSE(b.ex.montre(Ctl::Panelidentification));
            EXPECT_EQ(b.ex.fiche().Labelprenom(), "Zoé");
        }
    }
}

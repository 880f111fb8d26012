// The window's keyboard convention: where Escape, Enter, access letters, Tab
// and other keys go, by what holds the focus.
#include <gtest/gtest.h>

#include "fixtures/bureaufactice.h"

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

// Puts the focus on a control of each kind, showing what must be shown for it.
void focaliser(Banc& b, Ctl c) {
    switch (c) {
    case Ctl::saisieoperation: b.ex.montrer(Ctl::Panel3); break;
    case Ctl::Editidentification: b.ex.montrer(Ctl::Panelidentification); break;
    case Ctl::correction: b.ex.montrer(Ctl::correction); break;
    case Ctl::verif: b.ex.montrer(Ctl::verif); break;
    default: break;
    }
    // Assigned directly and not through focusdonne(), which refuses a control on a hidden panel.
    // The controls that fall under default thus get the focus without anything being shown for
    // them.
    b.ex.focus = c;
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
    // The name contains both access letters, p and q: taken as such, they would open the about box
    // and quit instead of being typed.
    b.saisir("Paqui");
    EXPECT_EQ(b.ex.Editidentification, "Paqui");
    EXPECT_EQ(b.bureau.quittes, 0);
    EXPECT_EQ(b.bureau.aproposouverts, 0);
}

TEST(Routage, EnterGoesToTheFocusedPushButtonWhenNoDefaultButtonIsShown) {
    Banc b;
    // Button1 is left hidden, which is what lets Enter reach the focused button; the next test
    // shows it and expects the opposite.
    b.ex.montrer(Ctl::Panelidentification);
    b.ex.focus = Ctl::btokidentification;
    b.ex.Editidentification = "Léa";
    b.appuyer(Banc::code(CodeTouche::entree));
    EXPECT_FALSE(b.ex.montre(Ctl::Panelidentification));
    EXPECT_EQ(b.ex.Labelprenom, "Léa");
}

TEST(Routage, EnterGoesToTheDefaultButtonFirst) {
    // ">" shown with the focus on the name panel's ok: ">" takes Enter.
    Banc b;
    b.ex.montrer(Ctl::Panelidentification);
    b.ex.Editidentification = "Léa";
    b.ex.montrer(Ctl::Button1);
    b.ex.focus = Ctl::btokidentification;
    b.appuyer(Banc::code(CodeTouche::entree));
    // The panel still open and the label still empty show that the focused ok button did not act.
    EXPECT_TRUE(b.ex.montre(Ctl::Panelidentification));
    EXPECT_EQ(b.ex.Labelprenom, "");
}

TEST(Routage, TabMovesAmongShownTabStopsOnly) {
    Banc b;
    b.ex.focus = Ctl::aucun;
    b.appuyer(Banc::code(CodeTouche::tab));
    EXPECT_EQ(b.ex.focus, Ctl::aucun);  // nothing reachable is shown at start
    // Makes two tab stops reachable, the entry line and its button, so the third Tab wraps round
    // to the first.
    b.ex.montrer(Ctl::Panel3);
    b.appuyer(Banc::code(CodeTouche::tab));
    EXPECT_EQ(b.ex.focus, Ctl::saisieoperation);
    b.appuyer(Banc::code(CodeTouche::tab));
    EXPECT_EQ(b.ex.focus, Ctl::btvalideoperation);
    b.appuyer(Banc::code(CodeTouche::tab));
    EXPECT_EQ(b.ex.focus, Ctl::saisieoperation);
    Touche arriere = Banc::code(CodeTouche::tab);
    arriere.shift = true;
    // Going backwards from the first stop wraps to the last one.
    b.appuyer(arriere);
    EXPECT_EQ(b.ex.focus, Ctl::btvalideoperation);
    Touche ctrltab = Banc::code(CodeTouche::tab);  // the desktop's, not the window's
    ctrltab.ctrl = true;
    // Had this been handled as a plain Tab, the focus would have wrapped to saisieoperation.
    b.appuyer(ctrltab);
    EXPECT_EQ(b.ex.focus, Ctl::btvalideoperation);
}

TEST(Routage, ClicksGiveTheFocusOnlyToTabStops) {
    Banc b;
    b.ex.montrer(Ctl::correction);
    b.ex.focus = Ctl::correction;
    // The click does its work, as reductions shows, even though the focus does not follow it.
    b.ex.clic(Ctl::XiButton4);  // skipped by Tab: the focus stays
    EXPECT_EQ(b.ex.focus, Ctl::correction);
    EXPECT_EQ(b.bureau.reductions, 1);
    b.ex.clic(Ctl::listeoperations);
    EXPECT_EQ(b.ex.focus, Ctl::listeoperations);
    b.ex.clic(Ctl::verif);  // hidden: ignored
    EXPECT_EQ(b.ex.focus, Ctl::listeoperations);
    b.ex.clic(Ctl::XiButton3);
    EXPECT_EQ(b.bureau.presentationsouvertes, 1);
    b.ex.clic(Ctl::XiButton1);
    EXPECT_EQ(b.bureau.aproposouverts, 1);
}

TEST(Routage, HidingThePanelDropsTheFocusOfItsControls) {
    struct Cas {
        Ctl panneau, controle;
    };
    for (const Cas& c : {Cas{Ctl::Panel3, Ctl::saisieoperation}, Cas{Ctl::Panel3, Ctl::btvalideoperation},
                         Cas{Ctl::Panelimpression, Ctl::btannul},
                         Cas{Ctl::Panelidentification, Ctl::Editidentification}}) {
        SCOPED_TRACE(static_cast<int>(c.controle));
        Banc b;
        b.ex.montrer(c.panneau);
        // Goes through focusdonne() because its check is under test: it accepts the control while
        // the panel is shown and must refuse it once the panel is hidden.
        b.ex.focusdonne(c.controle);
        EXPECT_EQ(b.ex.focus, c.controle);
        b.ex.cacher(c.panneau);
        EXPECT_EQ(b.ex.focus, Ctl::aucun);
        b.ex.focusdonne(c.controle);  // not on a hidden panel
        EXPECT_EQ(b.ex.focus, Ctl::aucun);
    }
    // hiding another panel leaves the focus where it is
    Banc b;
    b.ex.montrer(Ctl::Panel3);
    b.ex.focusdonne(Ctl::saisieoperation);
    // Hiding a panel may only drop the focus of that panel's own controls, not clear it whatever
    // holds it.
    b.ex.cacher(Ctl::Panelimpression);
    EXPECT_EQ(b.ex.focus, Ctl::saisieoperation);
}

TEST(Routage, SpaceOnAFocusedButtonPressesItOnRelease) {
    Banc b;
    b.ex.montrer(Ctl::Panelidentification);
    b.ex.Editidentification = "Tom";
    b.ex.focus = Ctl::btokidentification;
    const Touche espace = Banc::code(CodeTouche::espace);
    // Press and release are sent separately because the name must still be empty after the press;
    // only the release carries out the button's action.
    b.ex.toucheenfoncee(espace);
    EXPECT_EQ(b.ex.Labelprenom, "");
    b.ex.toucherelachee(espace);
    EXPECT_EQ(b.ex.Labelprenom, "Tom");
}

// Where a key, a click or a focus change goes: the window's keyboard
// convention. Escape quits from anywhere; Enter goes to ">" while it is shown,
// else to the push button holding the focus; a push button holding the focus
// keeps every key pressed without Alt to itself; otherwise the window sees the
// key first (FormKeyDown) and then the focused control gets it, through the
// character filter for the own-operation line.
#include <algorithm>
#include <span>

#include "exercise/disposition.h"
#include "exercise/exercice.h"

namespace colonnix {

namespace {

bool atteintpartab(Ctl c) { return controle(c).rangtab > 0; }

// The controls a click gives the focus: the Tab stops, and the log.
bool prendfocusauclic(Ctl c) { return atteintpartab(c) || controle(c).focusclic; }

bool estboutonpoussoir(Ctl c) { return controle(c).genre == Genre::bouton; }

}  // namespace

bool Exercice::peutfocus(Ctl c) const {
    // correction and the focused-at-start Button6 get the focus from the
    // program only.
    return effectif(c) && prendfocusauclic(c);
}

void Exercice::tabulation(bool arriere) {
    const std::span<const Ctl> ordre = ordretabulation();
    const int n = static_cast<int>(ordre.size());
    auto it = std::find(ordre.begin(), ordre.end(), focus);
    int depart = it == ordre.end() ? (arriere ? 0 : n - 1) : static_cast<int>(it - ordre.begin());
    for (int pas = 1; pas <= n; ++pas) {
        const int i = ((depart + (arriere ? -pas : pas)) % n + n) % n;
        if (effectif(ordre[static_cast<std::size_t>(i)])) {
            focus = ordre[static_cast<std::size_t>(i)];
            return;
        }
    }
}

bool Exercice::touchedacces(const Touche& t) {
    if (t.code != CodeTouche::lettre) return false;
    const Ctl bouton = boutonacces(t.valeur);
    if (bouton == Ctl::aucun) return false;
    actionner(bouton);
    return true;
}

void Exercice::actionner(Ctl c) {
    if (const Action action = controle(c).clic) action(*this, c);
}

Livraison Exercice::toucheenfoncee(const Touche& t) {
    boutonespace = Ctl::aucun;
    // Escape presses the cancel button "&quitter", wherever the focus is.
    if (t.code == CodeTouche::echap) {
        XiButton2Click();
        return Livraison::absorbee;
    }
    const bool boutonfocus = estboutonpoussoir(focus) && effectif(focus);
    // Enter: the default button ">" first, then the push button holding the focus.
    if (t.code == CodeTouche::entree) {
        if (effectif(Ctl::Button1)) {
            Button1Click();
            return Livraison::absorbee;
        }
        if (boutonfocus) {
            actionner(focus);
            return Livraison::absorbee;
        }
    }
    // Tab moves the focus before any handler sees it.
    if (t.code == CodeTouche::tab && !t.alt && !t.ctrl) {
        tabulation(t.shift);
        return Livraison::absorbee;
    }
    if (t.alt) {
        // Alt combinations reach the window whatever holds the focus.
        FormKeyDown(t);
        touchedacces(t);
        return Livraison::absorbee;
    }
    if (boutonfocus) {
        // The button keeps the key: space presses it (on release), a letter
        // typed alone still works as an access letter.
        if (t.code == CodeTouche::espace) boutonespace = focus;
        touchedacces(t);
        return Livraison::absorbee;
    }
    FormKeyDown(t);
    if (focus == Ctl::saisieoperation && effectif(Ctl::saisieoperation)) {
        if (t.caractere != 0 && !saisieoperationKeyPress(t.caractere)) return Livraison::absorbee;
        return Livraison::controle;
    }
    if (focus == Ctl::Editidentification && effectif(Ctl::Editidentification)) return Livraison::controle;
    if (focus == Ctl::listeoperations && effectif(Ctl::listeoperations)) return Livraison::controle;
    touchedacces(t);
    return Livraison::absorbee;
}

void Exercice::toucherelachee(const Touche& t) {
    if (estboutonpoussoir(focus) && effectif(focus) && !t.alt) {
        if (t.code == CodeTouche::espace && boutonespace == focus) actionner(focus);
        boutonespace = Ctl::aucun;
        return;
    }
    boutonespace = Ctl::aucun;
    FormKeyUp(t);
}

void Exercice::clic(Ctl c) {
    if (!effectif(c)) return;
    // A button reached by Tab takes the focus when pressed with the mouse;
    // the others leave it where it is.
    if (prendfocusauclic(c)) focus = c;
    actionner(c);
}

void Exercice::cliccellule(Cel c) {
    if (cel(c).tag == 101) u2Click(c);
}

void Exercice::focusdonne(Ctl c) {
    if (peutfocus(c)) focus = c;
}

void Exercice::curseurdeplace(Ctl ligne, int curseur, int ancre) {
    if (ligne != Ctl::saisieoperation || !effectif(ligne)) return;
    curseursaisie = curseur;
    ancresaisie = ancre;
}

void Exercice::textemodifie(Ctl ligne, const std::string& texte) {
    if (controle(ligne).genre != Genre::ligne || !effectif(ligne)) return;
    if (ligne == Ctl::saisieoperation)
        changersaisieoperation(texte);
    else
        changerprenom(texte);
}

}  // namespace colonnix

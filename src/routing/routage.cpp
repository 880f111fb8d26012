#include "routing/routage.h"

#include <algorithm>
#include <span>

#include "base/controles.h"
#include "base/disposition.h"
#include "routing/pave.h"

namespace colonnix {

namespace {

bool atteintpartab(Ctl c) { return controle(c).rangtab > 0; }

// The controls a click gives the focus: the Tab stops, and the log.
bool prendfocusauclic(Ctl c) { return atteintpartab(c) || controle(c).focusclic; }

bool estboutonpoussoir(Ctl c) { return controle(c).genre == Genre::bouton; }

// The panels shown now, to tell afterwards whether a key closed one.
std::vector<Ctl> panneauxmontres(const Controles& controles) {
    std::vector<Ctl> montres;
    for (const Controle& c : disposition())
        if (c.genre == Genre::panneau && controles.montre(c.cle)) montres.push_back(c.cle);
    return montres;
}

}  // namespace

std::vector<Routage::Appui>::iterator Routage::appuide(const Touche& t) {
    return std::find_if(appuis.begin(), appuis.end(),
                        [&](const Appui& a) { return a.code == t.code && a.valeur == t.valeur && a.pave == t.pave; });
}

bool Routage::peutfocus(Ctl c) const {
    // correction and the focused-at-start Button6 get the focus from the
    // program only.
    return controles.effectif(c) && prendfocusauclic(c);
}

void Routage::tabulation(bool arriere) {
    const std::span<const Ctl> ordre = ordretabulation();
    const int n = static_cast<int>(ordre.size());
    auto it = std::find(ordre.begin(), ordre.end(), controles.focus());
    int depart = it == ordre.end() ? (arriere ? 0 : n - 1) : static_cast<int>(it - ordre.begin());
    for (int pas = 1; pas <= n; ++pas) {
        const int i = ((depart + (arriere ? -pas : pas)) % n + n) % n;
        if (controles.effectif(ordre[static_cast<std::size_t>(i)])) {
            controles.donnerfocus(ordre[static_cast<std::size_t>(i)]);
            return;
        }
    }
}

bool Routage::touchedacces(const Touche& t) {
    if (t.code != CodeTouche::lettre) return false;
    const Ctl bouton = boutonacces(t.valeur);
    if (bouton == Ctl::aucun) return false;
    destinataire.actionner(bouton);
    return true;
}

Livraison Routage::toucheenfoncee(const Touche& t) {
    if (t.repetee) {
        // Held down after it closed something, or since before this window
        // had it: the key stays spent.
        const auto a = appuide(t);
        if (a == appuis.end() || !a->arme) return Livraison::absorbee;
    } else {
        const auto a = appuide(t);
        if (a == appuis.end())
            appuis.push_back({t.code, t.valeur, t.pave, true});
        else
            a->arme = true;
    }
    const std::vector<Ctl> avant = panneauxmontres(controles);
    const Livraison livraison = livrerappui(t);
    // Looked up again: a box opened by the key ran its own events meanwhile.
    const auto a = appuide(t);
    if (a != appuis.end() && std::any_of(avant.begin(), avant.end(), [&](Ctl p) { return !controles.montre(p); }))
        a->arme = false;
    return livraison;
}

Livraison Routage::livrerappui(const Touche& t) {
    espace = Ctl::aucun;
    // The grid covers the exercise: nothing under it may take a key, Escape
    // included, which closes the grid and ends nothing.
    if (controles.montre(Ctl::Panelprenoms)) {
        destinataire.touchegrille(t);
        return Livraison::absorbee;
    }
    // Escape presses the cancel button "&quitter", wherever the focus is.
    if (t.code == CodeTouche::echap) {
        destinataire.actionner(Ctl::XiButton2);
        return Livraison::absorbee;
    }
    const Ctl focus = controles.focus();
    const bool boutonfocus = estboutonpoussoir(focus) && controles.effectif(focus);
    // Enter: the default button ">" first, then the push button holding the focus.
    if (t.code == CodeTouche::entree) {
        if (controles.effectif(Ctl::Button1)) {
            destinataire.actionner(Ctl::Button1);
            return Livraison::absorbee;
        }
        if (boutonfocus) {
            destinataire.actionner(focus);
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
        destinataire.FormKeyDown(t);
        touchedacces(t);
        return Livraison::absorbee;
    }
    if (boutonfocus) {
        // The button keeps the key: space presses it (on release), a letter
        // typed alone still works as an access letter.
        if (t.code == CodeTouche::espace) espace = focus;
        touchedacces(t);
        return Livraison::absorbee;
    }
    destinataire.FormKeyDown(t);
    const Ctl apres = controles.focus();
    if (apres == Ctl::saisieoperation && controles.effectif(Ctl::saisieoperation)) {
        if (t.caractere != 0 && !destinataire.saisieoperationKeyPress(t.caractere)) return Livraison::absorbee;
        return Livraison::controle;
    }
    if (apres == Ctl::Editidentification && controles.effectif(Ctl::Editidentification)) return Livraison::controle;
    if (apres == Ctl::listeoperations && controles.effectif(Ctl::listeoperations)) return Livraison::controle;
    touchedacces(t);
    return Livraison::absorbee;
}

void Routage::toucherelachee(const Touche& t) {
    const auto a = appuide(t);
    const bool arme = a != appuis.end() && a->arme;
    if (a != appuis.end() && !t.repetee) appuis.erase(a);
    if (!arme) {
        espace = Ctl::aucun;
        return;
    }
    livrerrelache(t);
}

void Routage::toucheailleurs(const Touche& t, bool enfoncee) {
    const auto a = appuide(t);
    if (!enfoncee) {
        if (a != appuis.end() && !t.repetee) appuis.erase(a);
        return;
    }
    if (a == appuis.end())
        appuis.push_back({t.code, t.valeur, t.pave, false});
    else
        a->arme = false;
}

void Routage::livrerrelache(const Touche& t) {
    if (controles.montre(Ctl::Panelprenoms)) return;
    const Ctl focus = controles.focus();
    if (estboutonpoussoir(focus) && controles.effectif(focus) && !t.alt) {
        if (t.code == CodeTouche::espace && espace == focus) destinataire.actionner(focus);
        espace = Ctl::aucun;
        return;
    }
    espace = Ctl::aucun;
    destinataire.FormKeyUp(t);
}

void Routage::clic(Ctl c) {
    if (!controles.effectif(c)) return;
    // A button reached by Tab takes the focus when pressed with the mouse;
    // the others leave it where it is.
    if (prendfocusauclic(c)) controles.donnerfocus(c);
    destinataire.actionner(c);
}

void Routage::focusdonne(Ctl c) {
    if (peutfocus(c)) controles.donnerfocus(c);
}

void Routage::btclavierClick(Ctl touche) {
    if (!Pave::esttouchepave(touche)) return;
    const Touche t = Pave::touchepave(touche);
    // While the own-operation line is shown the pad types into it, wherever
    // the focus is; the focus itself stays where it was.
    const Ctl garde = controles.focus();
    const bool ligne = controles.effectif(Ctl::saisieoperation);
    if (ligne) controles.donnerfocus(Ctl::saisieoperation);
    if (toucheenfoncee(t) == Livraison::controle && controles.focus() == Ctl::saisieoperation &&
        controles.effectif(controles.focus()))
        destinataire.tapersaisieoperation(t);
    toucherelachee(t);
    if (ligne && garde != Ctl::saisieoperation &&
        (controles.focus() == Ctl::saisieoperation || controles.focus() == Ctl::aucun))
        controles.donnerfocus(controles.effectif(garde) ? garde : Ctl::aucun);
}

}  // namespace colonnix

// Where a key, a click or a focus change goes: the window's keyboard
// convention. Escape quits from anywhere; Enter goes to ">" while it is shown,
// else to the push button holding the focus; a push button holding the focus
// keeps every key pressed without Alt to itself; otherwise the window sees the
// key first (FormKeyDown) and then the focused control gets it, through the
// character filter for the own-operation line.
#include <algorithm>
#include <array>

#include "series/exercice.h"

namespace colonnix {

namespace {

// Controls the Tab key reaches, in the window's tab order.
constexpr std::array ordretabulation{
    Ctl::verif, Ctl::Button1, Ctl::saisieoperation, Ctl::btvalideoperation, Ctl::Editidentification,
    Ctl::btokidentification, Ctl::Btenregistrerresultat, Ctl::btimprimer, Ctl::btannul,
};

bool atteintpartab(Ctl c) {
    return std::find(ordretabulation.begin(), ordretabulation.end(), c) != ordretabulation.end();
}

bool estligne(Ctl c) { return c == Ctl::saisieoperation || c == Ctl::Editidentification; }

}  // namespace

// The panel a control lies on, for the controls that lie on a panel that can be hidden.
Ctl Exercice::panneaude(Ctl c) {
    switch (c) {
    case Ctl::saisieoperation: case Ctl::btvalideoperation: return Ctl::Panel3;
    case Ctl::Btenregistrerresultat: case Ctl::btimprimer: case Ctl::btannul: return Ctl::Panelimpression;
    case Ctl::Editidentification: case Ctl::btokidentification: return Ctl::Panelidentification;
    default:
        if (esttouchepave(c)) return Ctl::Panelclavier;
        return estBoutonSerie(c) || c == Ctl::Button6 ? Ctl::Panel2 : Ctl::aucun;
    }
}

bool Exercice::effectif(Ctl c) const {
    if (c == Ctl::aucun || !montre(c)) return false;
    const Ctl p = panneaude(c);
    return p == Ctl::aucun || montre(p);
}

bool Exercice::peutfocus(Ctl c) const {
    // correction and the focused-at-start Button6 get the focus from the
    // program only; the mouse and Tab give it to these:
    return effectif(c) && (atteintpartab(c) || c == Ctl::listeoperations);
}

void Exercice::tabulation(bool arriere) {
    const int n = static_cast<int>(ordretabulation.size());
    auto it = std::find(ordretabulation.begin(), ordretabulation.end(), focus);
    int depart = it == ordretabulation.end() ? (arriere ? 0 : n - 1)
                                             : static_cast<int>(it - ordretabulation.begin());
    for (int pas = 1; pas <= n; ++pas) {
        const int i = ((depart + (arriere ? -pas : pas)) % n + n) % n;
        if (effectif(ordretabulation[static_cast<std::size_t>(i)])) {
            focus = ordretabulation[static_cast<std::size_t>(i)];
            return;
        }
    }
}

bool Exercice::touchedacces(const Touche& t) {
    if (t.code != CodeTouche::lettre) return false;
    // "à &propos" and "&quitter"
    const Ctl bouton = t.valeur == 'P' ? Ctl::XiButton1 : t.valeur == 'Q' ? Ctl::XiButton2 : Ctl::aucun;
    if (bouton == Ctl::aucun) return false;
    actionner(bouton);
    return true;
}

void Exercice::actionner(Ctl c) {
    if (estBoutonSerie(c)) {
        Button2Click(c);
        return;
    }
    if (esttouchepave(c)) {
        btclavierClick(c);
        return;
    }
    switch (c) {
    case Ctl::Button6: Button6Click(); break;
    case Ctl::XiButton1: XiButton1Click(); break;
    case Ctl::XiButton2: XiButton2Click(); break;
    case Ctl::XiButton3: XiButton3Click(); break;
    case Ctl::XiButton4: XiButton4Click(); break;
    case Ctl::verif: verifClick(); break;
    case Ctl::Button1: Button1Click(); break;
    case Ctl::correction: correctionClick(); break;
    case Ctl::btvalideoperation: btvalideoperationClick(); break;
    case Ctl::Image13: Image13Click(); break;
    case Ctl::Image28: Image28Click(); break;
    case Ctl::Imageclavier: ImageclavierClick(); break;
    case Ctl::btokidentification: btokidentificationClick(); break;
    case Ctl::Btenregistrerresultat: case Ctl::btimprimer: btimprimerClick(c); break;
    case Ctl::btannul: btannulClick(); break;
    default: break;
    }
}

Livraison Exercice::toucheEnfoncee(const Touche& t) {
    boutonespace = Ctl::aucun;
    // Escape presses the cancel button "&quitter", wherever the focus is.
    if (t.code == CodeTouche::echap) {
        XiButton2Click();
        return Livraison::absorbee;
    }
    const bool boutonfocus = estBoutonPoussoir(focus) && effectif(focus);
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

void Exercice::toucheRelachee(const Touche& t) {
    if (estBoutonPoussoir(focus) && effectif(focus) && !t.alt) {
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
    if (atteintpartab(c) || c == Ctl::listeoperations) focus = c;
    actionner(c);
}

void Exercice::clicCellule(Cel c) {
    if (cel(c).tag == 101) u2Click(c);
}

void Exercice::focusDonne(Ctl c) {
    if (peutfocus(c)) focus = c;
}

void Exercice::curseurDeplace(Ctl ligne, int curseur, int ancre) {
    if (ligne != Ctl::saisieoperation || !effectif(ligne)) return;
    curseursaisie = curseur;
    ancresaisie = ancre;
}

void Exercice::texteModifie(Ctl ligne, const std::string& texte) {
    if (!estligne(ligne) || !effectif(ligne)) return;
    if (ligne == Ctl::saisieoperation)
        changersaisieoperation(texte);
    else
        changerprenom(texte);
}

// ---- the on-screen pad ----

namespace {

// Each key of the pad and the key it stands for: a digit is a main-row digit,
// "effacer" is Backspace, "valider" is Enter.
struct ToucheDuPave {
    Ctl touche;
    CodeTouche code;
    int valeur;
    unsigned char caractere;
};

constexpr ToucheDuPave touchesdupave[] = {
    {Ctl::btclavier0, CodeTouche::chiffre, 0, '0'}, {Ctl::btclavier1, CodeTouche::chiffre, 1, '1'},
    {Ctl::btclavier2, CodeTouche::chiffre, 2, '2'}, {Ctl::btclavier3, CodeTouche::chiffre, 3, '3'},
    {Ctl::btclavier4, CodeTouche::chiffre, 4, '4'}, {Ctl::btclavier5, CodeTouche::chiffre, 5, '5'},
    {Ctl::btclavier6, CodeTouche::chiffre, 6, '6'}, {Ctl::btclavier7, CodeTouche::chiffre, 7, '7'},
    {Ctl::btclavier8, CodeTouche::chiffre, 8, '8'}, {Ctl::btclavier9, CodeTouche::chiffre, 9, '9'},
    {Ctl::btclavierplus, CodeTouche::autre, 0, '+'}, {Ctl::btclaviermoins, CodeTouche::autre, 0, '-'},
    {Ctl::btclaviereffacer, CodeTouche::retour, 0, 8}, {Ctl::btclaviervalider, CodeTouche::entree, 0, 13},
};

const ToucheDuPave* dupave(Ctl c) {
    for (const auto& t : touchesdupave)
        if (t.touche == c) return &t;
    return nullptr;
}

}  // namespace

bool Exercice::esttouchepave(Ctl c) { return dupave(c) != nullptr; }

Touche Exercice::touchepave(Ctl c) {
    Touche t;
    if (const ToucheDuPave* p = dupave(c)) {
        t.code = p->code;
        t.valeur = p->valeur;
        t.caractere = p->caractere;
    }
    return t;
}

void Exercice::btclavierClick(Ctl touche) {
    if (!esttouchepave(touche)) return;
    const Touche t = touchepave(touche);
    // While the own-operation line is shown the pad types into it, wherever
    // the focus is; the focus itself stays where it was.
    const Ctl garde = focus;
    const bool ligne = effectif(Ctl::saisieoperation);
    if (ligne) focus = Ctl::saisieoperation;
    if (toucheEnfoncee(t) == Livraison::controle && focus == Ctl::saisieoperation && effectif(focus))
        tapersaisieoperation(t);
    toucheRelachee(t);
    if (ligne && garde != Ctl::saisieoperation && (focus == Ctl::saisieoperation || focus == Ctl::aucun))
        focus = effectif(garde) ? garde : Ctl::aucun;
}

void Exercice::ImageclavierClick() {
    // Nothing to show while the sheet or the name panel holds the pad hidden.
    if (montre(Ctl::Panelimpression) || montre(Ctl::Panelidentification)) return;
    clavierdemande = !clavierdemande;
    placerclavier();
}

void Exercice::toucherecran(Ctl sous) {
    if (touchervu) return;
    touchervu = true;
    // A touch on the picture shows the pad by the picture's own click.
    if (sous == Ctl::Imageclavier) return;
    clavierdemande = true;
    placerclavier();
}

}  // namespace colonnix

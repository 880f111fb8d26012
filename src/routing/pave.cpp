// The on-screen digit pad: each key handed on as the key it stands for,
// through the window's routing; shown by its picture or by the first touch,
// and giving way to the sheet and the name panel. Once it has been shown, or
// the screen touched, the pictures at the left say what they do.
#include "exercise/disposition.h"
#include "exercise/exercice.h"

namespace colonnix {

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

// With their captions under them the two pictures move up, clear of the
// series panel above and of the pad below.
constexpr Rect image28legendee{62, 95, 32, 32};
constexpr Rect imageclavierlegendee{62, 141, 32, 32};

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
    if (toucheenfoncee(t) == Livraison::controle && focus == Ctl::saisieoperation && effectif(focus))
        tapersaisieoperation(t);
    toucherelachee(t);
    if (ligne && garde != Ctl::saisieoperation && (focus == Ctl::saisieoperation || focus == Ctl::aucun))
        focus = effectif(garde) ? garde : Ctl::aucun;
}

void Exercice::placerclavier() {
    montrer(Ctl::Panelclavier,
            clavierdemande && !montre(Ctl::Panelimpression) && !montre(Ctl::Panelidentification));
    if (montre(Ctl::Panelclavier)) legenderimages();
}

void Exercice::legenderimages() {
    // A pen or a finger shows no tooltip: whoever uses them reads the
    // captions instead. The keyboard's screen stays as it always was.
    if (imageslegendees) return;
    imageslegendees = true;
    placeimage28 = echelle.rect(image28legendee);
    placeimageclavier = echelle.rect(imageclavierlegendee);
    montrer(Ctl::Labelimage28);
    montrer(Ctl::Labelimageclavier);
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
    legenderimages();
    // A touch on the picture shows the pad by the picture's own click.
    if (sous == Ctl::Imageclavier) return;
    clavierdemande = true;
    placerclavier();
}

}  // namespace colonnix

#include "routing/pave.h"

#include "base/controles.h"
#include "base/disposition.h"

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

Pave::Pave(Controles& c) : controles(c) { placesdedesign(); }

void Pave::placesdedesign() {
    image28 = controle(Ctl::Image28).place;
    imageclavier = controle(Ctl::Imageclavier).place;
    imagevoix = controle(Ctl::Imagevoix).place;
}

void Pave::ajuster(const MiseAEchelle& ech) {
    echelle = ech;
    image28 = ech.rect(image28);
    imageclavier = ech.rect(imageclavier);
    imagevoix = ech.rect(imagevoix);
    if (legendees) {
        legendees = false;
        legenderimages();
    }
}

bool Pave::esttouchepave(Ctl c) { return dupave(c) != nullptr; }

Touche Pave::touchepave(Ctl c) {
    Touche t;
    if (const ToucheDuPave* p = dupave(c)) {
        t.code = p->code;
        t.valeur = p->valeur;
        t.caractere = p->caractere;
    }
    return t;
}

void Pave::placerclavier() {
    controles.montrer(Ctl::Panelclavier,
                      demande && !controles.montre(Ctl::Panelimpression) && !controles.montre(Ctl::Panelidentification));
    if (controles.montre(Ctl::Panelclavier)) legenderimages();
}

void Pave::legenderimages() {
    // A pen or a finger shows no tooltip: whoever uses them reads the
    // captions instead. The keyboard's screen stays as it always was.
    if (legendees) return;
    legendees = true;
    image28 = echelle.rect(image28legendee);
    imageclavier = echelle.rect(imageclavierlegendee);
    controles.montrer(Ctl::Labelimage28);
    controles.montrer(Ctl::Labelimageclavier);
}

void Pave::ImageclavierClick() {
    // Nothing to show while the sheet or the name panel holds the pad hidden.
    if (controles.montre(Ctl::Panelimpression) || controles.montre(Ctl::Panelidentification)) return;
    demande = !demande;
    placerclavier();
}

void Pave::toucherecran(Ctl sous) {
    if (touche) return;
    touche = true;
    legenderimages();
    // A touch on the picture shows the pad by the picture's own click.
    if (sous == Ctl::Imageclavier) return;
    demande = true;
    placerclavier();
}

}  // namespace colonnix

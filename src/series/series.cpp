// Choosing a series, resetting its progress and cancelling it.
#include <cstdint>

#include "exercise/bureau.h"
#include "exercise/disposition.h"
#include "exercise/exercice.h"

namespace colonnix {

namespace {

// What each series button sets; its caption, which names the series, is in
// its row of the layout. The own-operation button keeps the carry setting and
// the bound of the series before it (garderparametres).
struct SorteSerie {
    Ctl bouton;
    std::uint8_t avecretenue;
    std::int32_t plafond;
    std::uint8_t soustraction;
    std::uint8_t grandesoustraction;
    std::uint8_t retenuemoinsok;
    bool garderparametres;  // operationsperso: avecretenue and plafond unchanged
    bool paires;            // the one-digit kind starts with a full pair list
};

constexpr SorteSerie sortesseries[] = {
    {Ctl::Button2, 0, 100, 0, 0, 0, false, false},              // two digits, no carry
    {Ctl::Button3, 1, 100, 0, 0, 0, false, false},              // two digits, with carry
    {Ctl::Button4, 0, 20000, 0, 0, 0, false, false},            // big numbers, no carry
    {Ctl::Button5, 1, 20000, 0, 0, 0, false, false},            // big numbers, with carry
    {Ctl::Button8, 0, 9, 1, 0, 0, false, true},                 // one-digit subtraction
    {Ctl::Button7, 0, 20000, 1, 0, 0, false, false},            // subtraction, no borrow
    {Ctl::opsoustracretenue, 0, 89000, 1, 1, 1, false, false},  // subtraction, with borrow
    {Ctl::operationsperso, 0, 0, 0, 0, 0, true, false},         // the child's own
};

const SorteSerie* sortede(Ctl bouton) {
    for (const auto& s : sortesseries)
        if (s.bouton == bouton) return &s;
    return nullptr;
}

}  // namespace

bool Exercice::estboutonserie(Ctl c) { return sortede(c) != nullptr; }

void Exercice::Button2Click(Ctl bouton) {
    const SorteSerie* sorte = sortede(bouton);
    if (sorte == nullptr) return;
    const bool perso = bouton == Ctl::operationsperso;

    // A running series keeps its buttons locked; the click only drops the focus.
    if (e.choixserie == 0) {
        focus = Ctl::aucun;
        return;
    }
    cel(Cel::dt).police = Couleur::rouge;
    e.modeperso = 0;
    e.dernierjuste = 0;
    e.grandesoustraction = 0;
    e.retenuemoinsok = 0;

    // nbop 1..9 with the buttons free: the tenth operation has been reopened
    // for correction, so no series may start.
    if (e.nbop == 0 || e.nbop >= 10) {
        if (e.nbop >= 10) {
            Listesoustraction.clear();
            reinitialiserserie();
            e.nbjustes = 0;
            cacher(Ctl::Panel4);
        }
        if (e.depop == 0) {
            bureau.effacervignettes();
            vignettes = {};
            fichiersfiche.clear();  // a new sheet: its saves are new files
            cacher(Ctl::Panelimpression);
            imageresultat = false;
            Labeldatenometnote.clear();
            Labelnote.clear();
            Label2 = controle(bouton).legende;
            montrer(Ctl::Shapecorriger1);
            montrer(Ctl::Shapecorriger2);
            cacher(Ctl::correction);
        }
        e.depop = 1;
        if (!sorte->garderparametres) {
            e.avecretenue = sorte->avecretenue;
            e.plafond = sorte->plafond;
        }
        e.soustraction = sorte->soustraction;
        e.grandesoustraction = sorte->grandesoustraction;
        e.retenuemoinsok = sorte->retenuemoinsok;
        if (sorte->paires) {
            e.egalitevue = 0;
            e.zerovu = 0;
            Listesoustraction = Listesourcesoustraction();
        }
        e.choixserie = 0;
        if (perso) {
            // The first operation comes when the child validates it.
            e.modeperso = 1;
            e.nbchiffres = 0;
            montrer(Ctl::Panel3);
            focus = Ctl::saisieoperation;
        } else {
            nouvelleoperation();
        }
    }

    if (!perso) focus = Ctl::aucun;
    // The own-operation series is stamped too, so that its results sheet gets
    // a file name of its own instead of overwriting the previous series' sheet.
    stamper();
}

void Exercice::stamper() {
    debutserie = bureau.maintenant();
    caption = legendeserie(*debutserie);
}

void Exercice::reinitialiserserie() {
    e.nbop = 0;
    Label2.clear();
    changersaisieoperation("");
    e.saisie1.clear();
    e.saisie2.clear();
    e.saisie3.clear();
    // Ten empty pictures, one per place of the strip.
    for (int i = 0; i < 10; ++i) {
        e.depop = 0;
        marqueprogression();
    }
    listeoperations.clear();
    operationsjournal.clear();
    encorrection = false;
    e.nbop = 0;
    e.gogo = 1;
}

void Exercice::Button6Click() {
    cel(Cel::signe).texte.clear();
    e.choixserie = 1;
    cacher(Ctl::Panel3);
    e.modeperso = 0;
    reinitialiserserie();
    e.nbjustes = 0;
    cacher(Ctl::Panel4);
    effacerreponse();
    cel(Cel::dt).police = Couleur::rouge;
    for (const auto& rangee : rangeesoperandes)
        for (Cel c : rangee) cel(c).texte.clear();
    cacherretenuesmoins();
    cacher(Ctl::verif);
    cacher(Ctl::correction);
    cacher(Ctl::Button1);
    bureau.effacervignettes();
    vignettes = {};
    fichiersfiche.clear();
    Labeldatenometnote.clear();
    Labelnote.clear();
    cacher(Ctl::Panelimpression);
    imageresultat = false;
}

}  // namespace colonnix

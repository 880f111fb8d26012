// Choosing a series, resetting its progress and cancelling it.
#include <cstdint>

#include "app/bureau.h"
#include "series/exercice.h"

namespace colonnix {

namespace {

// What each series button sets. The own-operation button keeps the carry
// setting and the bound of the series before it (garderparametres).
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
    {Ctl::Button2, 0, 100, 0, 0, 0, false, false},
    {Ctl::Button3, 1, 100, 0, 0, 0, false, false},
    {Ctl::Button4, 0, 20000, 0, 0, 0, false, false},
    {Ctl::Button5, 1, 20000, 0, 0, 0, false, false},
    {Ctl::Button8, 0, 9, 1, 0, 0, false, true},
    {Ctl::Button7, 0, 20000, 1, 0, 0, false, false},
    {Ctl::opsoustracretenue, 0, 89000, 1, 1, 1, false, false},
    {Ctl::operationsperso, 0, 0, 0, 0, 0, true, false},
};

const SorteSerie* sortede(Ctl bouton) {
    for (const auto& s : sortesseries)
        if (s.bouton == bouton) return &s;
    return nullptr;
}

constexpr Cel cellulesresultat[] = {Cel::dmt, Cel::mt, Cel::ct, Cel::dt, Cel::ut};
constexpr Cel cellulesretenue[] = {Cel::rdm, Cel::rm, Cel::rc, Cel::rd};
constexpr Cel cellulesoperandes[] = {Cel::dm1, Cel::m1, Cel::c1, Cel::d1, Cel::u1,
                                     Cel::dm2, Cel::m2, Cel::c2, Cel::d2, Cel::u2,
                                     Cel::dm3, Cel::m3, Cel::c3, Cel::d3, Cel::u3};

}  // namespace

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
            cacher(Ctl::Panelimpression);
            imageresultat = false;
            Labeldatenometnote.clear();
            Labelnote.clear();
            Label2 = legendebouton(bouton);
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
        if (perso) {
            e.modeperso = 1;
            e.nbchiffres = 0;
            montrer(Ctl::Panel3);
            focus = Ctl::saisieoperation;
            e.choixserie = 0;
            // Stamped too, so that this series' results sheet gets a file name
            // of its own instead of overwriting the previous series' sheet.
            stamper();
            return;  // the first operation comes when the child validates it
        }
        e.choixserie = 0;
        nouvelleoperation();
    }

    if (!perso) focus = Ctl::aucun;
    stamper();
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
    for (Cel c : cellulesresultat) cel(c).fond = Couleur::blanc;
    for (Cel c : cellulesretenue) cel(c).fond = Couleur::blanc;
    cel(Cel::dt).police = Couleur::rouge;
    for (Cel c : cellulesresultat) cel(c).texte.clear();
    for (Cel c : cellulesretenue) cel(c).texte.clear();
    for (Cel c : cellulesoperandes) cel(c).texte.clear();
    cacherretenuesmoins();
    cacher(Ctl::verif);
    cacher(Ctl::correction);
    cacher(Ctl::Button1);
    bureau.effacervignettes();
    vignettes = {};
    Labeldatenometnote.clear();
    Labelnote.clear();
    cacher(Ctl::Panelimpression);
    imageresultat = false;
}

}  // namespace colonnix

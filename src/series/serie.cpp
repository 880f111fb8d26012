// Choosing a series, its progress strip, resetting and cancelling it.
#include "series/serie.h"

#include "base/bureau.h"

namespace colonnix {

void Serie::commencer(Sorte s) {
    sorte_ = s;
    depop = true;
    choixserie = false;
    perso = sortede(s).tirage == Tirage::tapee;
    enseignant_ = false;
    donnees_ = refaite_ = false;
    longueur_ = 10;
}

void Serie::commencerenseignant(std::uint8_t operations) {
    commencer(Sorte::perso);
    enseignant_ = donnees_ = true;
    longueur_ = operations;
}

void Serie::commencerrefaire(std::uint8_t operations) {
    // The kind and the teacher's flag stay the series' redone: the journal
    // writes its word, the board draws its operations as it did.
    depop = true;
    choixserie = false;
    perso = donnees_ = refaite_ = true;
    longueur_ = operations;
}

void Serie::horodater(const std::string& prefixe) {
    debut = bureau.maintenant();
    titre_ = prefixe.empty() ? legendeserie(*debut) : prefixe + "  " + legendeserie(*debut);
}

void Serie::reinitialiserserie() {
    faites = 0;
    nom.clear();
    // Ten empty pictures, one per place of the strip.
    for (int i = 0; i < 10; ++i) {
        depop = false;
        marqueprogression(false);
    }
    faites = 0;
}

void Serie::annuler() {
    choixserie = true;
    perso = false;
}

void Serie::marqueprogression(bool juste) {
    Marque m = Marque::vide;
    if (depop) m = juste ? Marque::juste : Marque::faux;
    ++faites;
    if (faites >= 1 && faites <= 10) {
        const int place = faites - 1;
        bande_[place] = m;
        // The view reads the picture file afresh; one it cannot read shows as
        // the empty picture, and the check goes on regardless.
        bureau.chargermarque(place, m);
    }
    if (faites == longueur_ && m == Marque::juste) dernier = true;
}

}  // namespace colonnix

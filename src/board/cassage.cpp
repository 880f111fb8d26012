// Which digit may lend, and where its marks go on the board.
#include "board/cassage.h"

#include <algorithm>

#include "base/apparence.h"
#include "base/chiffres.h"
#include "base/disposition.h"

namespace colonnix {

namespace {

bool chiffre(const std::string& t) { return t.size() == 1 && estchiffre(t[0]); }

}  // namespace

char chiffredessus(char c) { return c == '0' ? '9' : static_cast<char>(c - 1); }

bool MarquesCassage::cliquer(int k, const RangeeHaute& haut) {
    if (k < 0 || k >= 4 || !chiffre(haut[k]) || !chiffre(haut[k + 1])) return false;
    if (pretes[k]) {
        // Taken back, and with it a 0 on the right that lent the ten it had
        // just received: its crossing would mean nothing any more.
        for (int j = k; j < 4 && pretes[j]; ++j) {
            pretes[j] = false;
            if (haut[j + 1] != "0") break;
        }
        return true;
    }
    // A 0 has nothing to give until it has become 10.
    if (haut[k] == "0" && !recu(k)) return false;
    pretes[k] = true;
    return true;
}

DessinCassage dessinercassage(const MarquesCassage& m, const RangeeHaute& haut, const MiseAEchelle& e) {
    // Design places, beside the row-2 cells (25 x 35, digits 27 px high from
    // 5 px below the top): the small digit just above the cell, in the band
    // the carries take in an addition; the "1" where compensation writes its
    // own, at the cell's upper left; the stroke across the digit's ink only.
    static constexpr std::array<Ctl, 5> uns{Ctl::aucun, Ctl::labelretenuemoinsm2, Ctl::labelretenuemoinsc2,
                                            Ctl::labelretenuemoinsd2, Ctl::labelretenuemoinsu2};
    const auto& rangee = rangeesoperandes[1];
    DessinCassage d;
    d.taille = std::max(1, e.valeur(13));
    d.epaisseur = std::max(1, e.valeur(2));
    for (int k = 0; k < 5; ++k) {
        const PlaceCellule& cellule = placescellules()[static_cast<std::size_t>(rangee[k])];
        const Rect& c = cellule.place;
        const Rgb couleur = coloris::rgb(coloris::chiffre(cellule.police, false));
        if (m.recu(k)) {
            const Controle& un = controle(uns[k]);
            d.chiffres.push_back({e.rect(un.place), '1', un.texte.value_or(couleur)});
        }
        if (m.preta(k)) {
            d.chiffres.push_back({e.rect({c.gauche + 6, c.haut - 12, 13, 12}), chiffredessus(haut[k][0]), couleur});
            d.ratures.push_back({e.valeur(c.gauche + 5), e.valeur(c.haut + 26), e.valeur(c.gauche + 20),
                                 e.valeur(c.haut + 4), couleur});
        }
    }
    return d;
}

}  // namespace colonnix

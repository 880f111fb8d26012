// Fuzzes the key routing and the clicks: every two bytes make one event (a
// key with its modifiers, a click on a control or on a board cell).
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>

#include "fixtures/bureaufactice.h"
#include "fixtures/invariants.h"

using namespace colonnix;

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* donnees, std::size_t taille) {
    Banc b(11);
    for (std::size_t i = 0; i + 1 < taille; i += 2) {
        const std::uint8_t genre = donnees[i], valeur = donnees[i + 1];
        if (genre < 0xA0) {
            Touche t;
            t.code = static_cast<CodeTouche>(genre % 9);
            t.valeur = t.code == CodeTouche::chiffre ? valeur % 10
                       : t.code == CodeTouche::lettre ? 'A' + valeur % 26 : valeur;
            t.pave = genre & 0x10;
            t.alt = genre & 0x20;
            t.shift = genre & 0x40;
            t.ctrl = genre & 0x80;
            t.caractere = t.code == CodeTouche::chiffre ? static_cast<std::uint8_t>('0' + t.valeur) : valeur;
            b.livrer(t);
        } else if (genre < 0xD0) {
            b.ex.clic(static_cast<Ctl>(valeur % nombrecontroles));
        } else {
            b.ex.cliccellule(static_cast<Cel>(valeur % nombrecellules));
        }
        const std::string faute = invariants(b.ex);
        if (!faute.empty()) {
            std::fprintf(stderr, "invariant broken after event %zu: %s\n", i / 2, faute.c_str());
            std::abort();
        }
    }
    return 0;
}

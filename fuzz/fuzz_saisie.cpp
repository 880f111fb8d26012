// Fuzzes the own-operation entry: arbitrary bytes typed into the entry line
// through the window's key routing (filter and counter), validated with Enter
// or "ok" at random, then worked on the board. Any crash, hang or broken
// invariant is a bug.
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>

#include "fixtures/bureaufactice.h"
#include "fixtures/invariants.h"

using namespace colonnix;

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* donnees, std::size_t taille) {
    Banc b(7);
    b.ex.clic(Ctl::operationsperso);
    for (std::size_t i = 0; i < taille; ++i) {
        const std::uint8_t o = donnees[i];
        if (o == 0x01) {
            b.ex.clic(Ctl::btvalideoperation);
        } else if (o == 0x02) {
            b.ex.clic(Ctl::Button1);
        } else if (o == 0x03) {
            b.ex.clic(Ctl::verif);
        } else {
            Touche t;
            if (o >= '0' && o <= '9') t = Banc::chiffre(o - '0', i % 2);
            else if (o == '\n') t = Banc::code(CodeTouche::entree);
            else if (o == 0x7f) t = Banc::code(CodeTouche::retour);
            else if (o == '\t') t = Banc::code(CodeTouche::tab);
            else t.caractere = o;
            b.livrer(t);
        }
        const std::string faute = invariants(b.ex);
        if (!faute.empty()) {
            std::fprintf(stderr, "invariant broken after byte %zu: %s\n", i, faute.c_str());
            std::abort();
        }
    }
    return 0;
}

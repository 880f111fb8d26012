// Fuzzes the recorded voice's pack reader: arbitrary bytes read as a pack. It
// must never read past them, and a pack it accepts says each of its pieces
// whole. Any crash or broken rule is a bug.
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string_view>

#include "voice/recueil.h"

using namespace colonnix;

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* donnees, std::size_t taille) {
    const std::optional<Recueil> r = Recueil::lire(std::string_view(reinterpret_cast<const char*>(donnees), taille));
    if (!r) return 0;
    // The texts are the pack's own; a sentence of every one at once as well.
    const std::string_view o(reinterpret_cast<const char*>(donnees), taille);
    std::string tout;
    for (std::size_t k = 0; k < r->pieces(); ++k) {
        const std::size_t i = 16 + k * 16;
        const auto champ = [&o](std::size_t j) {
            std::uint32_t v = 0;
            for (int b = 3; b >= 0; --b) v = v << 8 | static_cast<unsigned char>(o[j + static_cast<std::size_t>(b)]);
            return v;
        };
        const std::string texte(o.substr(champ(i), champ(i + 4)));
        if (!r->complet(texte) || r->dire(texte).size() != champ(i + 12)) {
            std::fprintf(stderr, "piece not said whole: %s\n", texte.c_str());
            std::abort();
        }
        tout += texte + " ";
    }
    if (!r->complet(tout)) std::abort();
    return 0;
}

// Fuzzes the class file's reader: arbitrary bytes read as a class file. It
// must never fail; every problem names a line of the file; and whatever it
// kept is a record the writer writes back whole, read again equal and with
// no problem. Any crash, hang or broken rule is a bug.
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string_view>

#include "classroom/classe.h"
#include "classroom/noms.h"

using namespace colonnix;

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* donnees, std::size_t taille) {
    const std::string_view texte(reinterpret_cast<const char*>(donnees), taille);
    const LectureClasse l = lireclasse(texte);
    long fins = 1;
    for (const char c : texte) fins += c == '\n' || c == '\r';
    for (const ProblemeClasse& p : l.problemes)
        if (p.ligne < 0 || p.ligne > fins || !utf8valide(p.raison)) {
            std::fprintf(stderr, "problem out of the file: line %d: %s\n", p.ligne, p.raison.c_str());
            std::abort();
        }
    const std::string ecrit = ecrireclasse(l.classe);
    const LectureClasse relue = lireclasse(ecrit);
    if (!relue.problemes.empty() || !(relue.classe == l.classe) || ecrireclasse(relue.classe) != ecrit) {
        std::fprintf(stderr, "not read back as written:\n%s\n", ecrit.c_str());
        std::abort();
    }
    return 0;
}

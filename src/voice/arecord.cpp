/*
 * Gathers the texts to record from two lists: whole sentences, kept as they stand, and texts
 * wanted only for their words. Both lists are then cut into single words. One set of keys serves
 * both passes, so a word that is already held as a one-word sentence is not added again.
 */
#include "voice/arecord.h"

#include <set>

#include "base/nombres.h"
#include "base/paroles.h"
#include "ownops/saisieoperation.h"
#include "results/fiche.h"
#include "voice/recueil.h"

namespace colonnix {

std::vector<std::string> arecord() {
    std::vector<std::string> entieres{paroles::juste, paroles::fauxcorriger, paroles::coupe, paroles::voixla};
    // The result's sentence without its number, which is said by its words.
    const std::string resultat = paroles::resultat(0);
    entieres.push_back(resultat.substr(0, resultat.rfind(' ')));
    for (const char* refus : refusoperationtapee) entieres.push_back(paroles::message(refus));
    for (const std::string& m : messagesfiche()) entieres.push_back(paroles::message(m));
    for (int c = 0; c < nombrecontroles; ++c) entieres.push_back(paroles::nom(static_cast<Ctl>(c)));

    // Said word by word: the operations' signs and every number the board can
    // show, which nombreenlettres writes with these words.
    std::vector<std::string> parmots{paroles::operation({0, 0}, false, true), paroles::operation({0, 0}, true, false)};
    for (std::uint64_t n = 0; n <= 100; ++n) parmots.push_back(nombreenlettres(n));
    for (const std::uint64_t n : {200ULL, 1000ULL, 1'000'000ULL, 2'000'000ULL, 1'000'000'000ULL, 2'000'000'000ULL})
        parmots.push_back(nombreenlettres(n));

    std::vector<std::string> pieces;
    std::set<std::string> tenues;
    // The key is the text's words joined by one space, so texts that differ only in capitals or
    // punctuation count as one, and the first is kept in its own spelling. A text without words
    // has an empty key and is dropped.
    const auto tenir = [&](const std::string& texte) {
        const std::vector<std::string> m = Recueil::mots(texte);
        std::string cle;
        for (const std::string& mot : m) cle += (cle.empty() ? "" : " ") + mot;
        if (!cle.empty() && tenues.insert(cle).second) pieces.push_back(texte);
    };
    for (const std::string& e : entieres) tenir(e);
    // The texts of parmots are not recorded whole, only their words.
    for (const std::vector<std::string>* source : {&entieres, &parmots})
        for (const std::string& texte : *source)
            for (const std::string& mot : Recueil::mots(texte)) tenir(mot);
    return pieces;
}

}  // namespace colonnix

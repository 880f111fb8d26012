/*
 * Builds French text for the voice as new strings, keeping no state between calls. Operands,
 * results and pad digits all go through nombreenlettres(), so a number is worded alike everywhere.
 * Control names come from a small table of exceptions first, then from the layout rows.
 */
#include "base/paroles.h"

#include <array>

#include "base/disposition.h"
#include "base/nombres.h"

namespace colonnix::paroles {

namespace {

// The controls whose caption is no word, or whose name says more than it.
struct NomDit {
    Ctl ctl;
    const char* nom;
};
// The array size must equal the number of rows: a spare element would hold a null nom, from which
// nom() could build a string.
constexpr std::array<NomDit, 12> nomsdits{{
    {Ctl::operationsperso, "mes opérations"},
    {Ctl::Button1, "opération suivante"},
    {Ctl::Button6, "annuler la série"},
    {Ctl::Image13, "voir la fiche d'opérations"},
    {Ctl::Panel4, "la coupe"},
    {Ctl::Image22, "la coupe"},
    {Ctl::btclavierplus, "plus"},
    {Ctl::btclaviermoins, "moins"},
    {Ctl::btvalideoperation, "valider l'opération"},
    {Ctl::btokidentification, "valider le prénom"},
    {Ctl::XiButton4, "réduire la fenêtre"},
    {Ctl::Imagevoix, "écouter"},
}};

}  // namespace

std::string operation(const std::vector<std::int32_t>& operandes, bool soustraction, bool egale) {
    std::string s;
    for (const std::int32_t n : operandes) {
        if (!s.empty()) s += soustraction ? " moins " : " plus ";
        // A negative operand is read as zero, since the cast to unsigned would turn -1 into a
        // number of billions of billions.
        s += nombreenlettres(static_cast<std::uint64_t>(n < 0 ? 0 : n));
    }
    if (egale) s += " égale";
    return s;
}

std::string resultat(std::int32_t n) {
    return "Le résultat est " + nombreenlettres(static_cast<std::uint64_t>(n < 0 ? 0 : n)) + ".";
}

std::string message(const std::string& texte) {
    std::string s = texte;
    // Each pass drops one full stop, so "!.." also shrinks to "!" and the loop ends.
    for (std::size_t i; (i = s.find("!.")) != std::string::npos;) s.erase(i + 1, 1);
    return s;
}

std::string nom(Ctl c) {
    for (const NomDit& n : nomsdits)
        if (n.ctl == c) return n.nom;
    // Relies on the ten digit keys being consecutive and ascending in Ctl: btclavier0 + 7 gives
    // "sept".
    if (c >= Ctl::btclavier0 && c <= Ctl::btclavier9)
        return nombreenlettres(static_cast<std::uint64_t>(static_cast<int>(c) - static_cast<int>(Ctl::btclavier0)));
    const Controle& k = controle(c);
    // Buttons and the pictures at the left say their caption or their hint,
    // without the access letter's mark.
    if (k.genre != Genre::bouton && k.genre != Genre::imagenaturelle) return "";
    std::string s = *k.legende ? k.legende : k.bulle;
    std::erase(s, '&');
    return s;
}

std::string pasdevoix(Silence s) {
    switch (s) {
    case Silence::aucune: return {};
    case Silence::sansserveur: return "Pas de voix : aucun serveur de son ne répond.";
    case Silence::sansvoixfrancaise: return "Pas de voix : la voix française d'espeak-ng manque.";
    case Silence::sanssynthetiseur: return "Pas de voix : espeak-ng manque ou ne démarre pas.";
    case Silence::sansrecueil: return "Pas de voix : le fichier de la voix manque.";
    case Silence::sanssortie: return "Pas de voix : aucune sortie de son ne répond.";
    case Silence::sansgeste: return "Pas de voix : le navigateur attend un toucher ou une touche pour parler.";
    case Silence::voixpastelechargee: return "Pas de voix : le fichier de la voix n'a pas pu être téléchargé.";
    }
    // Reached only by a value outside the listed cases, which is answered like Silence::aucune.
    return {};
}

}  // namespace colonnix::paroles

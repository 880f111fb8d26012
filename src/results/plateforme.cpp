#include "results/plateforme.h"

#include "results/nomfichier.h"

namespace colonnix {

namespace {

std::string_view sansblancs(std::string_view t) {
    while (std::size_t n = blancjournal(t)) t.remove_prefix(n);
    // The blanks that end it, one byte at a time from the end: blancjournal
    // reads forwards only.
    for (bool coupe = true; coupe && !t.empty();) {
        coupe = false;
        for (std::size_t k = 1; k <= 3 && k <= t.size(); ++k) {
            if (blancjournal(t.substr(t.size() - k)) == k) {
                t.remove_suffix(k);
                coupe = true;
                break;
            }
        }
    }
    return t;
}

bool enleverdebut(std::string_view& t, std::string_view debut) {
    if (t.substr(0, debut.size()) != debut) return false;
    t.remove_prefix(debut.size());
    return true;
}

std::string coupee(std::string s, std::size_t n) {
    couperaucaractere(s, n);
    return s;
}

// "[C] [F] 64+77=241 (141)": corrected, wrong again, 141 expected.
InteractionFiche interaction(std::string_view operation) {
    InteractionFiche i;
    const bool corrigee = enleverdebut(operation, "[C] ");
    // The first answer a correction took back is the journal's, not the
    // platform's: the written answer is the one the child left.
    if (const std::size_t d = operation.rfind(" (d'abord "); corrigee && d != std::string_view::npos &&
                                                                operation.back() == ')')
        operation = operation.substr(0, d);
    i.juste = !enleverdebut(operation, "[F] ");
    std::string_view ecrite = operation, attendu;
    const std::size_t parenthese = operation.rfind(" (");
    if (!i.juste && parenthese != std::string_view::npos && operation.back() == ')') {
        ecrite = operation.substr(0, parenthese);
        attendu = operation.substr(parenthese + 2, operation.size() - parenthese - 3);
    }
    const std::string_view gauche = ecrite.substr(0, ecrite.find('=') + 1);
    i.attendue = coupee(i.juste ? std::string(ecrite) : std::string(gauche) + std::string(attendu), longueurreponsemax);
    // The mark stays whole: the answer is cut before it, never the mark.
    const std::string marque = corrigee ? marquecorrigee : "";
    i.reponse = coupee(std::string(ecrite), longueurreponsemax - marque.size()) + marque;
    return i;
}

}  // namespace

std::string prenomdelaplateforme(std::string_view nomcomplet) {
    const std::size_t virgule = nomcomplet.find(',');
    if (virgule != std::string_view::npos) nomcomplet.remove_prefix(virgule + 1);
    return std::string(sansblancs(nomcomplet));
}

RapportFiche rapportfiche(const FicheJournal& fiche) {
    RapportFiche r;
    r.justes = fiche.justes.value_or(0);
    r.finie = fiche.faites.value_or(0) >= 10;
    for (const std::string& o : fiche.operations) r.interactions.push_back(interaction(o));
    r.fichier = fiche.fichier;
    r.ligne = lignejournal(fiche);
    while (!r.ligne.empty() && (r.ligne.back() == '\n' || r.ligne.back() == '\r')) r.ligne.pop_back();
    // One sheet a line in the kept data, whatever a quoted field held.
    for (char& c : r.ligne)
        if (c == '\n' || c == '\r') c = ' ';
    return r;
}

std::string suspendavec(std::string_view ancien, std::string_view ligne) {
    // A line longer than the whole field is not kept: half a line is no record.
    if (ligne.size() > longueursuspendmax) return coupee(std::string(ancien), longueursuspendmax);
    std::string_view garde = ancien;
    while (!garde.empty() && garde.size() + 1 + ligne.size() > longueursuspendmax) {
        const std::size_t fin = garde.find('\n');
        garde = fin == std::string_view::npos ? std::string_view{} : garde.substr(fin + 1);
    }
    std::string s(garde);
    if (!s.empty()) s += '\n';
    s += ligne;
    return s;
}

}  // namespace colonnix

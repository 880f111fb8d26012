#include "checking/verification.h"

namespace colonnix {

void Verification::verifier(std::int32_t lu, bool juste) {
    saisi = lu;
    fige = juste;
    veri_ = false;
    gogo_ = true;
    suite_ = true;
}

bool Verification::journaliser(bool juste, const Operation& op) {
    if (liste.size() > 9) return false;
    // What the child typed, which is the expected result when right.
    std::string termes;
    if (op.soustraction)
        termes = op.ca2 + "-" + op.ca3;
    else if (op.nblignes == 3)
        termes = op.ca1 + "+" + op.ca2 + "+" + op.ca3;
    else
        termes = op.ca2 + "+" + op.ca3;
    std::string ligne = (juste ? "     " : "[F] ") + termes + "=" + std::to_string(saisi);
    liste.push_back(ligne);
    verifiees.emplace_back(std::move(termes), juste);
    std::string propre = ligne.substr(juste ? 5 : 4);
    if (!juste) propre = "[F] " + propre + " (" + std::to_string(op.resultatattendu) + ")";
    // A corrected operation keeps the child's first answer too: the mistake
    // a teacher wants to see is often in it.
    if (corrige) propre = "[C] " + propre + " (d'abord " + std::to_string(premiere) + ")";
    journal.push_back(propre);
    corrige = false;
    return true;
}

void Verification::reouvrir() {
    veri_ = true;
    gogo_ = false;
    if (!liste.empty()) liste.pop_back();
    if (!journal.empty()) journal.pop_back();
    if (!verifiees.empty()) verifiees.pop_back();
    corrige = true;
    premiere = saisi;
    fige = false;
}

void Verification::effacerjournal() {
    liste.clear();
    journal.clear();
    verifiees.clear();
    corrige = false;
}

std::vector<std::string> Verification::operationsfausses() const {
    std::vector<std::string> fausses;
    for (const auto& [termes, juste] : verifiees)
        if (!juste) fausses.push_back(termes);
    return fausses;
}

}  // namespace colonnix

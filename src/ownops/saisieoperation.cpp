// The entry line's keys and its counter, and the validation that reads the
// typed text into operands.
#include "ownops/saisieoperation.h"

#include <algorithm>
#include <string_view>
#include <vector>

#include "base/bureau.h"
#include "base/chiffres.h"

namespace colonnix {

namespace {

constexpr std::int32_t tropgrand = 100000;  // any sum above 99999 is refused

// The sequences of consecutive digits, from the left; anything else separates them.
std::vector<std::string> nombres(std::string_view t) {
    std::vector<std::string> suites;
    std::size_t i = 0;
    while (i < t.size()) {
        if (!estchiffre(t[i])) {
            ++i;
            continue;
        }
        const std::size_t debut = i;
        while (i < t.size() && estchiffre(t[i])) ++i;
        suites.emplace_back(t.substr(debut, i - debut));
    }
    return suites;
}

// A typed number, held at tropgrand: however long, it is refused as too large.
std::int32_t valeur(const std::string& s) { return static_cast<std::int32_t>(valeurchiffres(s, tropgrand)); }

}  // namespace

bool SaisieOperation::saisieoperationKeyPress(unsigned char c) {
    const bool signe = c == '+' || c == '-';
    const bool chiffre = estchiffre(static_cast<char>(c));
    if (!(c == 8 || c == 9 || c == 11 || c == ' ' || signe || chiffre || c == '=')) return false;
    // 80 marks a sign typed after a digit; more means digits came after it.
    if (signe && compte >= 1 && compte <= 79) compte = 80;
    if (chiffre) ++compte;  // an 8-bit counter: it wraps as a byte does
    return true;
}

void SaisieOperation::effacertapees() {
    s1.clear();
    s2.clear();
    s3.clear();
}

void SaisieOperation::saisieoperationChange() { effacertapees(); }

void SaisieOperation::changersaisieoperation(const std::string& texte) {
    if (texte == ligne) return;
    ligne = texte;
    // A line given a new text has its cursor at the end.
    curseur = ancre = static_cast<int>(texte.size());
    saisieoperationChange();
}

void SaisieOperation::deplacercurseur(int c, int a) {
    curseur = c;
    ancre = a;
}

void SaisieOperation::tapersaisieoperation(const Touche& t) {
    const int n = static_cast<int>(ligne.size());
    const int c = std::clamp(curseur, 0, n), a = std::clamp(ancre, 0, n);
    std::size_t debut = static_cast<std::size_t>(std::min(c, a));
    std::size_t fin = static_cast<std::size_t>(std::max(c, a));
    std::string texte = ligne;
    // As an entry line does: a key replaces the selected text; Backspace
    // erases the selection, or else the character before the cursor.
    if (t.code == CodeTouche::retour) {
        if (debut == fin) {
            if (debut == 0) return;
            --debut;
        }
        texte.erase(debut, fin - debut);
    } else if (t.caractere >= ' ') {
        texte.replace(debut, fin - debut, 1, static_cast<char>(t.caractere));
        ++debut;
    } else {
        return;
    }
    changersaisieoperation(texte);
    curseur = ancre = static_cast<int>(debut);
}

Validation SaisieOperation::valider() {
    Validation v;
    auto refuser = [&](const char* message) {
        effacertapees();
        bureau.information(message);
        return v;
    };

    if (compte <= 80) return refuser("opération incomplète!");
    effacertapees();
    // The help text lets the child type the operation with its "=": what
    // follows it is the answer, never a number of the operation.
    const std::string_view t = std::string_view(ligne).substr(0, ligne.find('='));
    const bool moins = t.find('-') != std::string_view::npos;
    const bool plus = t.find('+') != std::string_view::npos;
    if (moins && plus) return refuser("l'opération n'est pas correcte.");
    if (!moins && !plus) return refuser("l'opération n'est pas complète.");

    const std::vector<std::string> suites = nombres(t);
    if (suites.size() < 2) return refuser("l'opération n'est pas complète!.");
    // A subtraction takes two numbers: a minus sign over three would be laid
    // out and scored as their sum.
    if (moins && suites.size() >= 3) return refuser("l'opération n'est pas correcte.");
    if (suites.size() >= 3) {
        s1 = suites[0];
        s2 = suites[1];
        s3 = suites[2];
    } else {
        s2 = suites[0];
        s3 = suites[1];
    }

    v.soustraction = 0;
    const std::int32_t n1 = s1.empty() ? 0 : valeur(s1);
    const std::int32_t n2 = valeur(s2);
    const std::int32_t n3 = valeur(s3);
    if (n1 + n2 + n3 > 99999) return refuser("Nombres trop grands !");

    if (moins) {
        v.soustraction = 1;
        if (n2 < n3) return refuser("Le premier nombre doit être supérieur au deuxième.");
        // A borrow is needed where a digit of the minuend is smaller than the
        // digit below it, column by column.
        for (std::int32_t a = n2, b = n3; a > 0 || b > 0; a /= 10, b /= 10)
            if (a % 10 < b % 10) v.emprunt = true;
        // typed leading zeros are dropped from a subtraction
        s2 = std::to_string(n2);
        s3 = std::to_string(n3);
    }
    v.acceptee = true;
    return v;
}

}  // namespace colonnix

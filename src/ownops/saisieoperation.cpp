// The child's own operations: the key filter of the entry line, its counter,
// and the validation that reads the typed text and lays the operation out.
#include "exercise/exercice.h"

#include <algorithm>
#include <string_view>
#include <vector>

#include "exercise/bureau.h"
#include "exercise/chiffres.h"

namespace colonnix {

namespace {

constexpr std::int32_t tropgrand = 100000;  // any sum above 99999 is refused

// The runs of consecutive digits, from the left; anything else separates them.
std::vector<std::string> nombres(std::string_view t) {
    std::vector<std::string> runs;
    std::size_t i = 0;
    while (i < t.size()) {
        if (!estchiffre(t[i])) {
            ++i;
            continue;
        }
        const std::size_t debut = i;
        while (i < t.size() && estchiffre(t[i])) ++i;
        runs.emplace_back(t.substr(debut, i - debut));
    }
    return runs;
}

// A typed number, held at tropgrand: however long, it is refused as too large.
std::int32_t valeur(const std::string& s) { return static_cast<std::int32_t>(valeurchiffres(s, tropgrand)); }

}  // namespace

bool Exercice::saisieoperationKeyPress(unsigned char c) {
    const bool signe = c == '+' || c == '-';
    const bool chiffre = estchiffre(static_cast<char>(c));
    if (!(c == 8 || c == 9 || c == 11 || c == ' ' || signe || chiffre || c == '=')) return false;
    // 80 marks a sign typed after a digit; more means digits came after it.
    if (signe && e.nbchiffres >= 1 && e.nbchiffres <= 79) e.nbchiffres = 80;
    if (chiffre) ++e.nbchiffres;  // an 8-bit counter: it wraps as a byte does
    return true;
}

void Exercice::saisieoperationChange() {
    e.saisie1.clear();
    e.saisie2.clear();
    e.saisie3.clear();
}

void Exercice::changersaisieoperation(const std::string& texte) {
    if (texte == saisieoperation) return;
    saisieoperation = texte;
    // A line given a new text has its cursor at the end.
    curseursaisie = ancresaisie = static_cast<int>(texte.size());
    saisieoperationChange();
}

void Exercice::tapersaisieoperation(const Touche& t) {
    const int n = static_cast<int>(saisieoperation.size());
    const int curseur = std::clamp(curseursaisie, 0, n), ancre = std::clamp(ancresaisie, 0, n);
    std::size_t debut = static_cast<std::size_t>(std::min(curseur, ancre));
    std::size_t fin = static_cast<std::size_t>(std::max(curseur, ancre));
    std::string texte = saisieoperation;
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
    curseursaisie = ancresaisie = static_cast<int>(debut);
}

void Exercice::btvalideoperationClick() {
    auto refuser = [&](const char* message) {
        e.saisie1.clear();
        e.saisie2.clear();
        e.saisie3.clear();
        bureau.information(message);
    };

    e.retenuemoinsok = 0;
    if (e.nbchiffres <= 80) return refuser("opération incomplète!");
    e.saisie1.clear();
    e.saisie2.clear();
    e.saisie3.clear();
    // The help text lets the child type the operation with its "=": what
    // follows it is the answer, never a number of the operation.
    const std::string_view t = std::string_view(saisieoperation).substr(0, saisieoperation.find('='));
    const bool moins = t.find('-') != std::string_view::npos;
    const bool plus = t.find('+') != std::string_view::npos;
    if (moins && plus) return refuser("l'opération n'est pas correcte.");
    if (!moins && !plus) return refuser("l'opération n'est pas complète.");

    const std::vector<std::string> runs = nombres(t);
    if (runs.size() < 2) return refuser("l'opération n'est pas complète!.");
    // A subtraction takes two numbers: a minus sign over three would be laid
    // out and scored as their sum.
    if (moins && runs.size() >= 3) return refuser("l'opération n'est pas correcte.");
    if (runs.size() >= 3) {
        e.saisie1 = runs[0];
        e.saisie2 = runs[1];
        e.saisie3 = runs[2];
    } else {
        e.saisie2 = runs[0];
        e.saisie3 = runs[1];
    }

    e.soustraction = 0;
    const std::int32_t s1 = e.saisie1.empty() ? 0 : valeur(e.saisie1);
    const std::int32_t s2 = valeur(e.saisie2);
    const std::int32_t s3 = valeur(e.saisie3);
    if (s1 + s2 + s3 > 99999) return refuser("Nombres trop grands !");

    if (moins) {
        e.soustraction = 1;
        if (s2 < s3) return refuser("Le premier nombre doit être supérieur au deuxième.");
        // A borrow is needed where a digit of the minuend is smaller than the
        // digit below it, column by column.
        for (std::int32_t a = s2, b = s3; a > 0 || b > 0; a /= 10, b /= 10)
            if (a % 10 < b % 10) e.retenuemoinsok = 1;
        // typed leading zeros are dropped from a subtraction
        e.saisie2 = std::to_string(s2);
        e.saisie3 = std::to_string(s3);
    }

    nouvelleoperation();
    cacher(Ctl::Panel3);
    cacherretenuesmoins();
}

}  // namespace colonnix

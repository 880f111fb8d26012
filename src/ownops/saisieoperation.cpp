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

// 80 marks a sign typed after a digit; more means digits came after it.
std::uint8_t compter(std::uint8_t compte, unsigned char c) {
    if ((c == '+' || c == '-') && compte >= 1 && compte <= 79) return 80;
    if (estchiffre(static_cast<char>(c))) ++compte;  // an 8-bit counter: it wraps as a byte does
    return compte;
}

}  // namespace

bool SaisieOperation::permis(unsigned char c) {
    return c == 8 || c == 9 || c == 11 || c == ' ' || c == '+' || c == '-' || estchiffre(static_cast<char>(c)) ||
           c == '=';
}

bool SaisieOperation::saisieoperationKeyPress(unsigned char c) {
    if (!permis(c)) return false;
    compte = compter(compte, c);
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

LectureOperation lireoperation(std::string_view ligne, std::uint8_t compte) {
    LectureOperation l;
    Validation& v = l.validation;
    auto refuser = [&](const char* message) {
        l.s1.clear();
        l.s2.clear();
        l.s3.clear();
        l.refus = message;
        return l;
    };

    if (compte <= 80) return refuser(refustropcourte);
    // The help text lets the child type the operation with its "=": what
    // follows it is the answer, never a number of the operation.
    const std::string_view t = ligne.substr(0, ligne.find('='));
    const bool moins = t.find('-') != std::string_view::npos;
    const bool plus = t.find('+') != std::string_view::npos;
    if (moins && plus) return refuser(refusdeuxsignes);
    if (!moins && !plus) return refuser(refussanssigne);

    const std::vector<std::string> suites = nombres(t);
    if (suites.size() < 2) return refuser(refusunnombre);
    // A subtraction takes two numbers: a minus sign over three would be laid
    // out and scored as their sum.
    if (moins && suites.size() >= 3) return refuser(refusdeuxsignes);
    if (suites.size() >= 3) {
        l.s1 = suites[0];
        l.s2 = suites[1];
        l.s3 = suites[2];
    } else {
        l.s2 = suites[0];
        l.s3 = suites[1];
    }

    v.soustraction = 0;
    const std::int32_t n1 = l.s1.empty() ? 0 : valeur(l.s1);
    const std::int32_t n2 = valeur(l.s2);
    const std::int32_t n3 = valeur(l.s3);
    if (n1 + n2 + n3 > 99999) return refuser(refustropgrands);

    if (moins) {
        v.soustraction = 1;
        if (n2 < n3) return refuser(refusordre);
        // A borrow is needed where a digit of the minuend is smaller than the
        // digit below it, column by column.
        for (std::int32_t a = n2, b = n3; a > 0 || b > 0; a /= 10, b /= 10)
            if (a % 10 < b % 10) v.emprunt = true;
        // typed leading zeros are dropped from a subtraction
        l.s2 = std::to_string(n2);
        l.s3 = std::to_string(n3);
    }
    v.acceptee = true;
    return l;
}

LectureOperation lireoperationtapee(std::string_view ligne) {
    std::string gardee;
    std::uint8_t compte = 0;
    for (const char c : ligne) {
        const auto u = static_cast<unsigned char>(c);
        if (!SaisieOperation::permis(u)) continue;
        gardee += c;
        compte = compter(compte, u);
    }
    return lireoperation(gardee, compte);
}

Validation SaisieOperation::valider() {
    LectureOperation l = lireoperation(ligne, compte);
    s1 = std::move(l.s1);
    s2 = std::move(l.s2);
    s3 = std::move(l.s3);
    if (l.refus) bureau.information(l.refus);
    return l.validation;
}

Validation SaisieOperation::prendreoperation(std::string_view operation) {
    LectureOperation l = lireoperationtapee(operation);
    s1 = std::move(l.s1);
    s2 = std::move(l.s2);
    s3 = std::move(l.s3);
    if (l.refus) l.validation.acceptee = false;
    return l.validation;
}

}  // namespace colonnix

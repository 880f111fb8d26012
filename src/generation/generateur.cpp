// The draws: the additions' under a bound, with or without carry; the
// subtractions' digit by digit, with a forced borrow, or out of the list of
// one-digit pairs; and the result of an operation the child typed.
#include "generation/generateur.h"

#include <algorithm>
#include <limits>
#include <utility>

#include "base/chiffres.h"
#include "base/hasard.h"

namespace colonnix {

namespace {

// Digit sum of column k of the three numbers (a zero stands for a missing row).
int sommecolonne(std::int32_t a, std::int32_t b, std::int32_t c, int k) {
    return chiffrecolonne(a, k) + chiffrecolonne(b, k) + chiffrecolonne(c, k);
}

bool sansretenue(std::int32_t a, std::int32_t b, std::int32_t c) {
    for (int k = 0; k < 5; ++k)
        if (sommecolonne(a, b, c, k) >= 10) return false;
    return true;
}

std::int32_t borne32(std::int64_t v) {
    using limites = std::numeric_limits<std::int32_t>;
    return static_cast<std::int32_t>(std::clamp<std::int64_t>(v, limites::min(), limites::max()));
}

// Numbers of the borrow draw are compared digit by digit on six places.
std::string sixchiffres(std::int32_t n) {
    std::string s = std::to_string(n);
    return s.size() < 6 ? std::string(6 - s.size(), '0') + s : s;
}

// Six digits at most: no ceiling is ever reached.
std::int32_t valeur(const std::string& chiffres) {
    return static_cast<std::int32_t>(valeurchiffres(chiffres, 999'999));
}

}  // namespace

const std::vector<std::string>& Listesourcesoustraction() {
    static const std::vector<std::string> paires = [] {
        std::vector<std::string> v;
        for (char a = '9'; a >= '1'; --a)
            for (char b = a; b >= '0'; --b) v.push_back(std::string{a, b});
        return v;
    }();
    return paires;
}

bool zeroquiprete(std::int32_t haut, std::int32_t bas) {
    int emprunt = 0;  // the column on the right borrowed
    for (; haut > 0 || bas > 0; haut /= 10, bas /= 10) {
        // A 0 with digits above it; a leading 0 is no digit of the number.
        if (emprunt == 1 && haut % 10 == 0 && haut > 9) return true;
        emprunt = haut % 10 - emprunt < bas % 10 ? 1 : 0;
    }
    return false;
}

std::int32_t resultattype(const std::string& saisie1, const std::string& saisie2, const std::string& saisie3,
                          bool soustraction) {
    // Read with a ceiling far above any operand instead of overflowing.
    constexpr std::int64_t plafondlecture = 10'000'000'000LL;
    const std::int64_t s1 = valeurchiffres(saisie1, plafondlecture), s2 = valeurchiffres(saisie2, plafondlecture),
                       s3 = valeurchiffres(saisie3, plafondlecture);
    if (!saisie1.empty()) return borne32(s1 + s2 + s3);
    if (soustraction) return borne32(s2 - s3);
    return borne32(s2 + s3);
}

void Generateur::commencerserie(const SorteSerie& sorte) {
    op.soustraction = sorte.soustraction;
    if (sorte.tirage == Tirage::paires) {
        egalite = zero = false;
        paires = Listesourcesoustraction();
    }
}

bool Generateur::tirerlignes(bool modeperso, bool troistapees) {
    hasard.ressemer();
    int r = hasard.Random(100);
    if (op.soustraction) r = 2;
    if (troistapees) r = 1;
    return r % 2 == 1 && !(modeperso && !troistapees);
}

void Generateur::poserlignes(bool troislignes) {
    op.nblignes = troislignes ? 3 : 2;
    if (!troislignes) op.ca1.clear();
}

void Generateur::genereroperation(const SorteSerie& sorte, bool modeperso, const Tapees& tapees, Methode methode) {
    hasard.ressemer();
    if (modeperso) {
        // The typed numbers are shown as typed; only the result is ours.
        op.resultatattendu = resultattype(tapees.saisie1, tapees.saisie2, tapees.saisie3, op.soustraction);
        return;
    }
    // Every generated kind starts from an addition's draw; a subtraction
    // replaces its operands.
    tirageadditions(sorte);
    if (!sorte.soustraction) return;
    tiragechiffres();
    if (sorte.tirage == Tirage::emprunt) tirageemprunt(methode);
    if (sorte.tirage == Tirage::paires) tirageliste();
    if (op.nombre2 == op.nombre3) egalite = true;
    if (op.nombre3 == 0) zero = true;
    op.resultatattendu = op.nombre2 - op.nombre3;
    op.ca2 = std::to_string(op.nombre2);
    op.ca3 = std::to_string(op.nombre3);
}

void Generateur::tirageadditions(const SorteSerie& sorte) {
    const bool troislignes = op.nblignes == 3;
    // Operands of rows 2 and 3, and row 1 without carry, are never one-digit.
    auto tirer = [&] {
        std::int32_t n = hasard.Random(sorte.plafond);
        return n < 10 ? n + 10 : n;
    };
    if (!sorte.retenue) {
        do {
            op.nombre1 = troislignes ? tirer() : 0;
            op.nombre2 = tirer();
            op.nombre3 = tirer();
        } while (!sansretenue(op.nombre1, op.nombre2, op.nombre3));
    } else {
        // Row 1 is drawn once and may be a single digit. Only a units or tens
        // column summing to more than 10 makes the pair acceptable.
        op.nombre1 = troislignes ? hasard.Random(sorte.plafond) : 0;
        do {
            op.nombre2 = tirer();
            op.nombre3 = tirer();
        } while (!(sommecolonne(op.nombre1, op.nombre2, op.nombre3, 0) > 10 ||
                   sommecolonne(op.nombre1, op.nombre2, op.nombre3, 1) > 10));
    }
    if (troislignes) op.ca1 = std::to_string(op.nombre1);
    op.ca2 = std::to_string(op.nombre2);
    op.ca3 = std::to_string(op.nombre3);
    op.resultatattendu = troislignes ? op.nombre1 + op.nombre2 + op.nombre3 : op.nombre2 + op.nombre3;
}

// Minuend and subtrahend of at most three digits, no column needing a borrow.
void Generateur::tiragechiffres() {
    Hasard& h = hasard;
    for (;;) {
        const int a = h.Random(9), b = h.Random(9), c = h.Random(9), d = h.Random(9);
        const int e = h.Random(8), f = h.Random(8);
        if (e == 0 || a < d || b < e || c < f) continue;
        op.nombre2 = 100 * c + 10 * b + a;
        op.nombre3 = 100 * f + 10 * e + d;
        return;
    }
}

// A subtraction of three or four digits with at least one borrow and a
// positive result. By decomposition, one operation in four (two or three a
// series) also has a 0 that must lend: every series meets it, and it does not
// crowd out the plain borrows. Asked only then, so that a class that borrows
// by compensation draws exactly the numbers it always did.
void Generateur::tirageemprunt(Methode methode) {
    Hasard& h = hasard;
    h.ressemer();
    const std::int32_t borne = h.Random(3) == 2 ? 9999 : 999;
    const bool zeroexige = methode == Methode::cassage && h.Random(4) == 0;
    // One pair in twenty or so has such a 0; drawing again keeps the kind's
    // own rules whole. The bound on tries only guards a source that never
    // gives one.
    constexpr int essais = 1000;
    std::string haut, bas;
    for (int essai = 0;; ++essai) {
        paireemprunt(borne, haut, bas);
        if (!zeroexige || essai == essais || zeroquiprete(valeur(haut), valeur(bas))) break;
    }
    op.nombre2 = valeur(haut);
    op.nombre3 = valeur(bas);
}

// One pair of the borrow draw: a pair without borrow gets one forced into
// the units.
void Generateur::paireemprunt(std::int32_t borne, std::string& haut, std::string& bas) {
    Hasard& h = hasard;
    for (;;) {
        std::int32_t n2, n3;
        do {
            n2 = h.Random(borne);
            n3 = h.Random(borne - borne / 10);
        } while (n2 <= 20 || n3 <= 200 || n2 <= n3);
        haut = sixchiffres(n2);
        bas = sixchiffres(n3);

        bool emprunt = false;
        for (std::size_t i = 0; i < haut.size(); ++i)
            if (haut[i] < bas[i]) emprunt = true;
        if (emprunt) return;

        std::swap(haut.back(), bas.back());
        if (haut.back() == bas.back()) {
            // Equal units cannot give a borrow by exchange: 3 over 4..8.
            haut.back() = '3';
            bas.back() = static_cast<char>('0' + 3 + 1 + h.Random(5));
        }
        // Numbers differing only in their units would now be the wrong way round.
        if (valeur(haut) > valeur(bas)) return;
    }
}

// One-digit pairs: a second equal pair, then a second zero subtrahend, each
// get one more draw from the list, once.
void Generateur::tirageliste() {
    tiragesoustraction();
    if (op.nombre2 == op.nombre3 && egalite) tiragesoustraction();
    if (op.nombre3 == 0 && zero) tiragesoustraction();
}

void Generateur::tiragesoustraction() {
    // A series takes at most 30 of the 54 pairs; should the list ever run dry
    // all the same, it starts over rather than fail.
    if (paires.empty()) paires = Listesourcesoustraction();
    const int n = static_cast<int>(paires.size());
    int indice = hasard.Random(n);
    if (indice < 0 || indice >= n) indice = 0;
    const std::string paire = paires[static_cast<std::size_t>(indice)];
    paires.erase(paires.begin() + indice);
    op.nombre2 = paire[0] - '0';
    op.nombre3 = paire[1] - '0';
}

void Generateur::prendretapees(const Tapees& t) {
    if (!t.saisie1.empty()) op.ca1 = t.saisie1;
    if (!t.saisie2.empty()) op.ca2 = t.saisie2;
    if (!t.saisie3.empty()) op.ca3 = t.saisie3;
}

}  // namespace colonnix

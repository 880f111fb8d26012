#include "results/erreurs.h"

#include <algorithm>
#include <array>
#include <string>

namespace colonnix {

namespace {

constexpr int colonnesmax = 10;
// 64 bits: a long is 32 on Windows.
constexpr std::array<std::int64_t, colonnesmax + 2> puissances = [] {
    std::array<std::int64_t, colonnesmax + 2> p{};
    std::int64_t v = 1;
    for (std::int64_t& x : p) {
        x = v;
        v *= 10;
    }
    return p;
}();

constexpr std::uint8_t bit(Erreur e) { return static_cast<std::uint8_t>(1u << static_cast<unsigned>(e)); }

int chiffre(std::int64_t n, int k) { return static_cast<int>(n / puissances[static_cast<std::size_t>(k)] % 10); }

int nbcolonnes(std::int64_t n) {
    int k = 1;
    while (k < colonnesmax && n >= puissances[static_cast<std::size_t>(k)]) ++k;
    return k;
}

// The column work replayed from the units, each column worked right or with
// one of the mistakes, and cut off as soon as a column's digit is not the
// child's: what reaches the last column with the child's whole answer is an
// explanation. The first pass tries the mistakes that follow a rule; the
// second, only when none fits, one column's wrong result and nothing else.
struct Travail {
    Methode methode;
    std::span<const int> retenues;
    int colonnes;
    int lignes;   // the terms
    bool calcul;  // the second pass
    Lecture& lecture;
    // By column, read once: the terms' digits added (an addition) or the
    // top one less the bottom one (a subtraction), and the child's digit.
    std::array<int, colonnesmax> colonne{}, lu{};
    std::int64_t haut = 0;  // what the child wrote beyond the last column

    Travail(std::span<const long> termes, bool moins, Methode m, long reponse, std::span<const int> r, int n,
            Lecture& l)
        : methode(m), retenues(r), colonnes(n), lignes(static_cast<int>(termes.size())), calcul(false), lecture(l) {
        for (int k = 0; k < colonnes; ++k) {
            for (std::size_t i = 0; i < termes.size(); ++i)
                colonne[static_cast<std::size_t>(k)] += (moins && i > 0 ? -1 : 1) * chiffre(termes[i], k);
            lu[static_cast<std::size_t>(k)] = chiffre(reponse, k);
        }
        haut = reponse / puissances[static_cast<std::size_t>(colonnes)];
    }

    void fin(std::uint8_t fautes) const {
        if (calcul ? fautes == bit(Erreur::calcul) : fautes != 0) lecture.ajouter(fautes);
    }

    // The carry r was left out of column k: forgotten, or written over it and
    // not added, which only the carry cells tell apart.
    void sansretenue(int k, int r, std::uint8_t fautes) const {
        const auto place = static_cast<std::size_t>(k - 1);
        if (retenues.empty()) {
            addition(k, 0, fautes | bit(Erreur::retenueoubliee), false);
            addition(k, 0, fautes | bit(Erreur::retenuenonajoutee), false);
        } else {
            const bool ecrite = place < retenues.size() && retenues[place] == r;
            addition(k, 0, fautes | bit(ecrite ? Erreur::retenuenonajoutee : Erreur::retenueoubliee), false);
        }
    }

    void addition(int k, int report, std::uint8_t fautes, bool faute) const {
        if (k == colonnes) {
            // The last carry goes straight into the result row: no carry cell
            // holds it, so leaving it out is forgetting it.
            if (haut == report) fin(fautes);
            if (!calcul && report > 0 && haut == 0) fin(fautes | bit(Erreur::retenueoubliee));
            return;
        }
        const int somme = report + colonne[static_cast<std::size_t>(k)];
        if (somme % 10 == lu[static_cast<std::size_t>(k)]) {
            addition(k + 1, somme / 10, fautes, faute);
            if (!calcul && somme >= 10 && k + 1 < colonnes) sansretenue(k + 1, somme / 10, fautes);
        } else if (calcul && !faute) {
            // A wrong sum, with whichever carry the child took from it.
            for (int r = 0; r < lignes; ++r) addition(k + 1, r, fautes | bit(Erreur::calcul), true);
        }
    }

    void soustraction(int k, int emprunt, std::uint8_t fautes, bool faute) const {
        if (k == colonnes) {
            if (emprunt == 0 && haut == 0) fin(fautes);
            return;
        }
        const int d = colonne[static_cast<std::size_t>(k)] - emprunt;
        const int lu = this->lu[static_cast<std::size_t>(k)];
        const int juste = d < 0 ? d + 10 : d;
        if (juste == lu) soustraction(k + 1, d < 0 ? 1 : 0, fautes, faute);
        if (calcul) {
            if (juste != lu && !faute)
                for (int e = 0; e < 2; ++e) soustraction(k + 1, e, fautes | bit(Erreur::calcul), true);
            return;
        }
        if (d >= 0) return;
        // The ten taken and never given back: the same digits by either way
        // of borrowing, told in the words of the class's.
        if (juste == lu)
            soustraction(k + 1, 0,
                         fautes | bit(methode == Methode::cassage ? Erreur::dizainenoncassee : Erreur::empruntnonrendu),
                         faute);
        if (-d == lu) soustraction(k + 1, 0, fautes | bit(Erreur::petitdugrand), faute);
    }

    void travailler(bool moins) const {
        if (moins)
            soustraction(0, 0, 0, false);
        else
            addition(0, 0, 0, false);
    }
};

// The right answer with one digit gone: an empty result cell adds nothing.
bool colonnesautee(std::int64_t juste, std::int64_t reponse) {
    if (juste < 10) return false;
    for (std::size_t i = 0; i < puissances.size() - 1 && puissances[i] <= juste; ++i) {
        const std::int64_t bas = juste % puissances[i], haut = juste / puissances[i + 1];
        if (haut * puissances[i] + bas == reponse) return true;
    }
    return false;
}

}  // namespace

std::size_t Lecture::explications() const {
    std::size_t n = 0;
    while (n < explicationsmax && explication(n) != 0) ++n;
    return n;
}

bool Lecture::contient(Erreur e) const {
    for (std::size_t i = 0; i < explications(); ++i)
        if (explication(i) & bit(e)) return true;
    return false;
}

void Lecture::ajouter(std::uint8_t fautes) {
    if (fautes == 0) return;
    std::array<std::uint8_t, explicationsmax> v{};
    std::size_t n = 0;
    for (std::size_t i = 0; i < explications(); ++i) {
        const std::uint8_t e = explication(i);
        if ((e & fautes) == e) return;           // as simple a reading is there already
        if ((e & fautes) != fautes) v[n++] = e;  // one holding the new one goes
    }
    if (n == explicationsmax) return;
    // In increasing order, so that the same readings are the same code.
    std::size_t place = n++;
    for (; place > 0 && v[place - 1] > fautes; --place) v[place] = v[place - 1];
    v[place] = fautes;
    code_ = 0;
    for (std::size_t i = 0; i < n; ++i) code_ |= static_cast<std::uint64_t>(v[i]) << (8 * i);
}

Lecture lireerreur(std::span<const long> termes, bool soustraction, Methode methode, long reponse,
                   std::span<const int> retenuesecrites) {
    Lecture lecture;
    if (termes.size() < 2 || termes.size() > 3 || (soustraction && termes.size() != 2) || reponse < 0 ||
        reponse >= puissances[colonnesmax])
        return lecture;
    std::int64_t plusgrand = 0, juste = soustraction ? std::int64_t{termes[0]} - termes[1] : 0;
    for (const long t : termes) {
        if (t < 0 || t >= puissances[colonnesmax]) return lecture;
        plusgrand = std::max<std::int64_t>(plusgrand, t);
        if (!soustraction) juste += t;
    }
    if (juste < 0 || juste == reponse) return lecture;
    Travail t(termes, soustraction, methode, reponse, retenuesecrites, nbcolonnes(plusgrand), lecture);
    t.travailler(soustraction);
    if (colonnesautee(juste, reponse)) lecture.ajouter(bit(Erreur::colonnesautee));
    if (lecture.explications() == 0) {
        t.calcul = true;
        t.travailler(soustraction);
    }
    if (lecture.explications() == 0) lecture.ajouter(bit(Erreur::autre));
    return lecture;
}

std::string motserreur(const Lecture& lecture) {
    // In the order of the enum.
    static constexpr const char* mots[] = {
        "retenue oubliée",
        "retenue écrite mais pas ajoutée",
        "petit chiffre ôté du grand",
        "dizaine empruntée non rendue",
        "dizaine prise sans être cassée",
        "erreur de calcul dans une colonne",
        "colonne sautée",
        "autre erreur",
    };
    std::string texte;
    for (std::size_t i = 0; i < lecture.explications(); ++i) {
        if (i) texte += " ou ";
        bool premier = true;
        for (unsigned b = 0; b < 8; ++b)
            if (lecture.explication(i) & (1u << b)) {
                if (!premier) texte += " et ";
                texte += mots[b];
                premier = false;
            }
    }
    return texte;
}

}  // namespace colonnix

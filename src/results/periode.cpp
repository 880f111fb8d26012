/*
 * Parses ISO days, tests whether a dated sheet falls between two of them, and words days, periods
 * and refusals in French. Typed text passes through lirejour, which yields a day only if the
 * calendar has it. Periode turns its bounds back into ISO text to compare them with a sheet's
 * date. It does not check their order: that is refusperiode's part, and reversed bounds would
 * match no date.
 */
#include "results/periode.h"

#include "base/types.h"

namespace colonnix {

namespace {

bool bissextile(int a) { return (a % 4 == 0 && a % 100 != 0) || a % 400 == 0; }

// m must be 1 to 12, since it indexes the table.
int joursdumois(int a, int m) {
    constexpr int jours[] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
    return m == 2 && bissextile(a) ? 29 : jours[m - 1];
}

std::string deux(int n) { return (n < 10 ? "0" : "") + std::to_string(n); }

// 0 for a Sunday up to 6 for a Saturday, by the days counted from 1970.
int joursemaine(const Jour& j) {
    // Years are counted from March, so that a leap day comes last: January and February belong to
    // the year before. 2027-01-04 gives a = 2026, ere = 5, ae = 26, jdl = 309, then 20822 days
    // since 1970, and (20822 + 4) % 7 = 1, a Monday.
    const int a = j.annee - (j.mois <= 2 ? 1 : 0);
    const int ere = (a >= 0 ? a : a - 399) / 400;
    const int ae = a - ere * 400;
    const int jdl = (153 * (j.mois + (j.mois > 2 ? -3 : 9)) + 2) / 5 + j.jour - 1;
    const int jde = ae * 365 + ae / 4 - ae / 100 + jdl;
    const long depuis1970 = static_cast<long>(ere) * 146097 + jde - 719468;
    // Days before 1970 are negative and so is their remainder; adding 7 brings it back into 0..6.
    return static_cast<int>(((depuis1970 + 4) % 7 + 7) % 7);  // 1970-01-01 was a Thursday
}

}  // namespace

std::optional<Jour> lirejour(std::string_view t) {
    if (t.size() != 10 || t[4] != '-' || t[7] != '-') return std::nullopt;
    int n[3] = {0, 0, 0};
    const std::size_t debut[3] = {0, 5, 8}, fin[3] = {4, 7, 10};
    for (int k = 0; k < 3; ++k)
        for (std::size_t i = debut[k]; i < fin[k]; ++i) {
            if (t[i] < '0' || t[i] > '9') return std::nullopt;
            n[k] = n[k] * 10 + (t[i] - '0');
        }
    const Jour j{n[0], n[1], n[2]};
    // The month is tested before joursdumois reads its table with it.
    if (j.annee < 1 || j.mois < 1 || j.mois > 12 || j.jour < 1 || j.jour > joursdumois(j.annee, j.mois))
        return std::nullopt;
    return j;
}

std::string isojour(const Jour& j) {
    // Four digits keep text order equal to date order, which contient relies on.
    std::string a = std::to_string(j.annee);
    while (a.size() < 4) a.insert(0, "0");
    return a + "-" + deux(j.mois) + "-" + deux(j.jour);
}

std::string textejour(const Jour& j) { return deux(j.jour) + "/" + deux(j.mois) + "/" + std::to_string(j.annee); }

std::string jourlong(const Jour& j) {
    Horodatage h;
    h.annee = j.annee;
    h.mois = j.mois;
    h.jour = j.jour;
    h.joursemaine = joursemaine(j);
    return datelongue(h);
}

bool Periode::contient(std::string_view date) const {
    if (!bornee()) return true;
    // A date cut short or empty is outside once there is a bound.
    if (date.size() < 10) return false;
    // ISO dates sort as text.
    const std::string_view jour = date.substr(0, 10);
    if (depuis && jour < isojour(*depuis)) return false;
    if (jusqua && jour > isojour(*jusqua)) return false;
    return true;
}

std::string Periode::texte() const {
    if (depuis && jusqua)
        return *depuis == *jusqua ? "le " + textejour(*depuis)
                                  : "du " + textejour(*depuis) + " au " + textejour(*jusqua);
    if (depuis) return "depuis le " + textejour(*depuis);
    if (jusqua) return "jusqu'au " + textejour(*jusqua);
    return {};
}

std::string refusjour(std::string_view option, std::string_view texte) {
    if (texte.empty())
        return std::string(option) + " : il manque la date (écrivez-la AAAA-MM-JJ, par exemple 2027-01-04).";
    if (lirejour(texte)) return {};
    return std::string(option) + " : « " + std::string(texte) +
           " » n'est pas une date du calendrier (écrivez-la AAAA-MM-JJ, par exemple 2027-01-04).";
}

std::string refusperiode(const Periode& p) {
    // Equal bounds pass: they make a period of one day.
    if (p.depuis && p.jusqua && *p.jusqua < *p.depuis)
        return "La période est vide : le " + textejour(*p.jusqua) + " vient avant le " + textejour(*p.depuis) + ".";
    return {};
}

}  // namespace colonnix

// The days a class summary covers: from one day, up to one, or both, each
// included; a teacher gives them as ISO dates ("2027-01-04").
#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace colonnix {

struct Jour {
    int annee = 2000, mois = 1, jour = 1;
    bool operator==(const Jour&) const = default;
    auto operator<=>(const Jour&) const = default;
};

// "2027-01-04" as a day of the calendar; nothing for anything else, a 31st
// of April or a 29th of February outside a leap year among them.
std::optional<Jour> lirejour(std::string_view texte);
// "2027-01-04", as a journal's dates start.
std::string isojour(const Jour& j);
// "04/01/2027", as a French teacher writes it.
std::string textejour(const Jour& j);
// "lundi 4 janvier 2027".
std::string jourlong(const Jour& j);

struct Periode {
    std::optional<Jour> depuis, jusqua;
    bool bornee() const { return depuis || jusqua; }
    // A sheet dated "2027-01-04 14:05" (or its day alone) falls in it; a
    // sheet without a date falls only in a period without bounds.
    bool contient(std::string_view date) const;
    // "du 04/01/2027 au 08/01/2027", "depuis le 04/01/2027",
    // "jusqu'au 08/01/2027"; empty without bounds.
    std::string texte() const;
};

// Why a period given on the command line or in the window cannot be taken,
// in French; empty when it can. option names the bound in the message.
std::string refusjour(std::string_view option, std::string_view texte);
std::string refusperiode(const Periode& p);

}  // namespace colonnix

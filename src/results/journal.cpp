#include "results/journal.h"

#include <cstddef>

namespace colonnix {

namespace {

constexpr std::string_view bom = "\xEF\xBB\xBF";
constexpr std::string_view finligne = "\r\n";
constexpr char separateur = ';';
constexpr std::size_t colonnesoperations = 10;

std::string deuxchiffres(int n) {
    return n >= 0 && n < 10 ? "0" + std::to_string(n) : std::to_string(n);
}

}  // namespace

std::string datejournal(const Horodatage& h) {
    return std::to_string(h.annee) + "-" + deuxchiffres(h.mois) + "-" + deuxchiffres(h.jour) + " " +
           deuxchiffres(h.heure) + ":" + deuxchiffres(h.minute);
}

std::string champjournal(std::string_view texte) {
    std::string champ;
    // A spreadsheet would run a first name such as "=HYPERLINK(...)" as a
    // formula; the series "======  mes opérations ======" would show an error.
    if (!texte.empty()) {
        switch (texte.front()) {
        case '=': case '+': case '-': case '@': case '\t': case '\r':
            champ += '\'';
            break;
        default:
            break;
        }
    }
    champ += texte;
    if (champ.find_first_of(";\"\r\n") == std::string::npos) return champ;
    std::string cite = "\"";
    for (char c : champ) {
        if (c == '"') cite += '"';
        cite += c;
    }
    cite += '"';
    return cite;
}

std::string debutjournal() {
    std::string s(bom);
    s += "Date et heure;Prénom;Série;Note;Fiche";
    for (std::size_t i = 1; i <= colonnesoperations; ++i) s += ";Opération " + std::to_string(i);
    s += finligne;
    return s;
}

std::string lignejournal(const FicheJournal& fiche) {
    std::string s = champjournal(fiche.date);
    for (const std::string* champ : {&fiche.prenom, &fiche.serie, &fiche.note, &fiche.fichier}) {
        s += separateur;
        s += champjournal(*champ);
    }
    // Always ten columns, so that every line lines up under the header.
    for (std::size_t i = 0; i < colonnesoperations; ++i) {
        s += separateur;
        if (i < fiche.operations.size()) s += champjournal(fiche.operations[i]);
    }
    s += finligne;
    return s;
}

void LecteurJournal::lire(std::string_view morceau) {
    for (const char c : morceau) {
        const std::size_t place = lus_++;
        // The byte order mark leaves the first field still to start.
        if (enbom_ && place < bom.size() && c == bom[place]) continue;
        enbom_ = false;
        finligne_ = false;
        if (guillemet_) {
            guillemet_ = false;
            if (c == '"') continue;  // a doubled quote: still inside
            cite_ = false;           // the field was closed before c
        }
        if (cite_) {
            if (c == '"') guillemet_ = true;
            continue;
        }
        // A quote opens a quoted field only at the start of a field.
        if (c == '"' && debutchamp_) {
            cite_ = true;
            debutchamp_ = false;
            continue;
        }
        finligne_ = c == '\n' || c == '\r';
        debutchamp_ = c == separateur || finligne_;
    }
}

std::string LecteurJournal::raccord() const {
    if (cite_ && !guillemet_) return "\"" + std::string(finligne);
    if (lus_ == 0 || finligne_) return {};
    return std::string(finligne);
}

std::string raccordjournal(std::string_view contenu) {
    LecteurJournal l;
    l.lire(contenu);
    return l.raccord();
}

}  // namespace colonnix

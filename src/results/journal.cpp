#include "results/journal.h"

#include <algorithm>
#include <cstddef>
#include <utility>
#include <vector>

namespace colonnix {

namespace {

constexpr std::string_view bom = "\xEF\xBB\xBF";
constexpr std::string_view finligne = "\r\n";
constexpr char separateur = ';';
constexpr std::size_t colonnesoperations = 10;

std::string deuxchiffres(int n) {
    return n >= 0 && n < 10 ? "0" + std::to_string(n) : std::to_string(n);
}

// Blanks a spreadsheet may drop before a field's first sign: no-break,
// em and other wide spaces, the zero-width ones and the byte order mark.
constexpr std::string_view blancs[] = {
    "\xC2\xA0",                                                      // U+00A0
    "\xE1\x9A\x80", "\xE1\xA0\x8E",                                  // U+1680, U+180E
    "\xE2\x80\x80", "\xE2\x80\x81", "\xE2\x80\x82", "\xE2\x80\x83",  // U+2000..
    "\xE2\x80\x84", "\xE2\x80\x85", "\xE2\x80\x86", "\xE2\x80\x87",
    "\xE2\x80\x88", "\xE2\x80\x89", "\xE2\x80\x8A", "\xE2\x80\x8B",
    "\xE2\x80\x8C", "\xE2\x80\x8D", "\xE2\x80\x8E", "\xE2\x80\x8F",  // ..U+200F
    "\xE2\x80\xA8", "\xE2\x80\xA9", "\xE2\x80\xAF",                   // U+2028, U+2029, U+202F
    "\xE2\x81\x9F", "\xE2\x81\xA0",                                  // U+205F, U+2060
    "\xE3\x80\x80", "\xEF\xBB\xBF",                                  // U+3000, U+FEFF
};

// Wide and small forms of = + - @, and the minus sign.
constexpr std::string_view signesformule[] = {
    "\xEF\xBC\x9D", "\xEF\xBC\x8B", "\xEF\xBC\x8D", "\xEF\xBC\xA0",  // U+FF1D U+FF0B U+FF0D U+FF20
    "\xEF\xB9\xA6", "\xEF\xB9\xA2", "\xEF\xB9\xA3", "\xEF\xB9\xAB",  // U+FE66 U+FE62 U+FE63 U+FE6B
    "\xE2\x88\x92",                                                  // U+2212
};

}  // namespace

std::string seriepropre(std::string_view serie) {
    std::string propre;
    for (const char c : serie) {
        if (c == ' ' && (propre.empty() || propre.back() == ' ')) continue;
        propre += c;
    }
    // The own-operation button's "======  ...  ======".
    const auto decor = [](char c) { return c == '=' || c == ' '; };
    while (!propre.empty() && decor(propre.back())) propre.pop_back();
    std::size_t debut = 0;
    while (debut < propre.size() && decor(propre[debut])) ++debut;
    return propre.substr(debut);
}

std::string_view sorteserie(std::string_view serie) {
    std::string propre = seriepropre(serie);
    // A second chance is of its series' kind.
    if (propre.starts_with(prefixerefaire))
        propre = seriepropre(propre.substr(std::string_view(prefixerefaire).size()));
    // The kinds' names as the journal writes them, cleaned once: the summary
    // asks for each line it reads.
    static const std::vector<std::pair<std::string, std::string_view>> noms = [] {
        std::vector<std::pair<std::string, std::string_view>> v;
        for (const SorteSerie& s : sortes()) v.emplace_back(seriepropre(s.legende), s.mot);
        return v;
    }();
    for (const auto& [nom, mot] : noms)
        if (nom == propre) return mot;
    return {};
}

std::string datejournal(const Horodatage& h) {
    return std::to_string(h.annee) + "-" + deuxchiffres(h.mois) + "-" + deuxchiffres(h.jour) + " " +
           deuxchiffres(h.heure) + ":" + deuxchiffres(h.minute);
}

std::size_t blancjournal(std::string_view t) {
    if (t.empty()) return 0;
    const auto c = static_cast<unsigned char>(t[0]);
    if (c == ' ' || c == '\t' || c == '\r' || c == '\n' || c == '\v' || c == '\f') return 1;
    for (std::string_view b : blancs)
        if (t.substr(0, b.size()) == b) return b.size();
    return 0;
}

bool commeformule(std::string_view texte) {
    for (std::size_t n; (n = blancjournal(texte)) > 0;) texte.remove_prefix(n);
    if (texte.empty()) return false;
    switch (texte.front()) {
    case '=': case '+': case '-': case '@': return true;
    default: break;
    }
    for (std::string_view s : signesformule)
        if (texte.substr(0, s.size()) == s) return true;
    return false;
}

namespace {

bool commeformuleoutab(std::string_view t) {
    return commeformule(t) || (!t.empty() && (t.front() == '\t' || t.front() == '\r'));
}

// The field, guarded or not, quoted when it must be.
std::string champ(std::string_view texte, bool garde) {
    std::string champ;
    if (garde) champ += '\'';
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

}  // namespace

bool gardejournal(std::string_view t) {
    while (!t.empty() && t.front() == '\'') t.remove_prefix(1);
    return commeformuleoutab(t);
}

std::string champjournal(std::string_view texte) {
    // A spreadsheet would run a first name such as "=HYPERLINK(...)" as a
    // formula; the series "======  mes opérations ======" would show an error.
    // Calc trims the blanks before the sign when asked to, and reads the
    // wide forms of the signs as the signs. A name typed with such a guard
    // of its own gets one more, so that the reader, which takes one off,
    // gives back what was typed.
    return champ(texte, gardejournal(texte));
}

std::string debutjournal() {
    std::string s(bom);
    s += "Date et heure;Prénom;Série;Note;Fiche";
    for (std::size_t i = 1; i <= colonnesoperations; ++i) s += ";Opération " + std::to_string(i);
    s += ";Justes;Opérations faites;Sorte de série";
    s += finligne;
    return s;
}

std::string lignejournal(const FicheJournal& fiche) {
    std::string s = champjournal(fiche.date);
    for (const std::string* champ : {&fiche.prenom, &fiche.serie, &fiche.note}) {
        s += separateur;
        s += champjournal(*champ);
    }
    // The picture's name as the spreadsheet must show it, the file's own:
    // only a formula's start is guarded, which a file name never has.
    s += separateur;
    s += champ(fiche.fichier, commeformuleoutab(fiche.fichier));
    // Always ten columns, so that every line lines up under the header.
    for (std::size_t i = 0; i < colonnesoperations; ++i) {
        s += separateur;
        if (i < fiche.operations.size()) s += champjournal(fiche.operations[i]);
    }
    for (const std::optional<int>& n : {fiche.justes, fiche.faites}) {
        s += separateur;
        if (n) s += std::to_string(*n);
    }
    s += separateur;
    s += champjournal(fiche.sorte);
    if (fiche.methode == Methode::cassage || !fiche.machine.empty()) s += separateur;
    if (fiche.methode == Methode::cassage) s += motcassage;
    if (!fiche.machine.empty()) {
        s += separateur;
        s += champjournal(fiche.machine);
    }
    s += finligne;
    return s;
}

bool soustractionjournal(std::string_view operation) {
    return operation.substr(0, operation.find('=')).find('-') != std::string_view::npos;
}

void LecteurJournal::lire(std::string_view morceau) {
    for (const char c : morceau) {
        const std::size_t place = lus_++;
        // The byte order mark leaves the first field still to start.
        if (enbom_ && place < bom.size() && c == bom[place]) continue;
        enbom_ = false;
        blanc_ = blanc_ && (c == ' ' || c == '\t' || c == '\r' || c == '\n');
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
        // A CR alone is no line end yet for every reader: an LF completes it.
        finligne_ = c == '\n';
        cr_ = c == '\r';
        debutchamp_ = c == separateur || c == '\n' || c == '\r';
    }
}

std::string LecteurJournal::debut() const {
    // Nothing yet but a byte order mark, or part of one: the header first.
    if (enbom_) return std::string(bom.substr(std::min(lus_, bom.size()))) + debutjournal().substr(bom.size());
    if (blanc_) return debutjournal();
    return raccord();
}

std::string LecteurJournal::raccord() const {
    if (cite_ && !guillemet_) return "\"" + std::string(finligne);
    if (lus_ == 0 || finligne_) return {};
    if (cr_) return "\n";
    return std::string(finligne);
}

std::string raccordjournal(std::string_view contenu) {
    LecteurJournal l;
    l.lire(contenu);
    return l.raccord();
}

}  // namespace colonnix

// The class summary, bilan.html: the journals of one or several machines
// read back, merged, and shown as one page a teacher opens in a browser or
// prints on A4. One self-contained file: no script, nothing fetched.
#pragma once

#include <cstddef>
#include <span>
#include <string>
#include <string_view>
#include <unordered_set>
#include <vector>

#include "base/types.h"

namespace colonnix {

inline constexpr const char* nombilan = "bilan.html";

// One saved sheet as a journal line tells it, in either of its forms: the
// fifteen fields of the first journals or the eighteen of the later ones.
struct FicheBilan {
    std::string date;  // "2026-12-21 14:05", or empty
    std::string prenom;
    std::string serie;  // cleaned of its decoration
    std::string sorte;  // kind word, empty when the series is none we know
    int justes = 0, faites = 0;
    std::string fichier;
    std::vector<std::string> operations;
    std::size_t rang = 0;  // order of reading, for sheets of the same minute
};

// The text of a field as it was before the journal defused a formula.
std::string champlu(std::string_view champ);

// One journal line read into a sheet; false when it is no line of ours.
bool lirefichebilan(std::span<const std::string> champs, FicheBilan& fiche);

// Text made safe inside HTML, as element content and as attribute value.
std::string echapperhtml(std::string_view texte);

class Bilan {
public:
    // Reads one journal's bytes; nom is how the footer names it. A line
    // already read from any journal is dropped.
    void ajouter(const std::string& nom, std::string_view contenu);
    // A journal that could not be read at all, and why.
    void illisible(const std::string& nom, const std::string& raison);

    // The whole page, dated fait.
    std::string html(const Horodatage& fait) const;

    const std::vector<FicheBilan>& fiches() const { return fiches_; }
    std::size_t doublons() const { return doublons_; }

private:
    struct Ignorees {
        std::string journal;
        std::vector<std::size_t> lignes;  // the first few
        std::size_t nombre = 0;
    };
    std::vector<FicheBilan> fiches_;
    std::vector<std::string> lus_;  // journal names in order
    std::vector<std::pair<std::string, std::string>> illisibles_;
    std::vector<Ignorees> ignorees_;
    std::unordered_set<std::string> vues_;  // every line read, for the duplicates
    std::size_t doublons_ = 0;
};

}  // namespace colonnix

// Where the class file is found: beside the program for a portable copy,
// then in the folders of the whole computer (an administrator's), then in the
// user's own data folder; in a browser, the file fetched beside the page or
// the copy the browser kept for offline use. The first found is used, and the
// teacher is told which; the folders themselves are the platform's to name.
#pragma once

#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace colonnix {

inline constexpr const char* nomfichierclasse = "classe.colonnix";

enum class Emplacement : std::uint8_t { programme, systeme, utilisateur, serveur, horsligne };

// The folders to look in; an empty one is not looked in (a platform without
// such a folder, or a program installed where a copy is not portable).
struct DossiersClasse {
    std::string programme;
    std::vector<std::string> systeme;  // in the platform's order of preference
    std::string utilisateur;
    // A browser's, where the page writes the file before the program starts:
    // fetched from the server beside the page, or the copy kept offline.
    std::string serveur;
    std::string horsligne;
};

struct ClasseTrouvee {
    Emplacement emplacement;
    std::string chemin;  // the class file's path
    bool operator==(const ClasseTrouvee&) const = default;
};

struct RechercheClasse {
    std::optional<ClasseTrouvee> trouvee;  // none: the program as it is without a class file
    std::vector<std::string> cherches;     // every path looked at, in order, up to the one found
};

// The file classe.colonnix in `dossier`.
std::string cheminclasse(std::string_view dossier);

// Looks for the class file in the folders in their order. existe tells
// whether a file is at a path: a file there that cannot be read is still the
// one found, and telling it is the caller's, rather than taking another one
// the teacher did not mean.
RechercheClasse trouverclasse(const DossiersClasse& dossiers, const std::function<bool(const std::string&)>& existe);

// "à côté du programme", as the about window says where the file was found.
const char* nomemplacement(Emplacement e);

}  // namespace colonnix

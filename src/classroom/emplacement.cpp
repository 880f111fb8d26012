/*
 * Builds the class file's path for a folder and tries the folders in a fixed order, using the
 * caller's existence test, so the search itself opens no file; a location is turned into French
 * words separately.
 */
#include "classroom/emplacement.h"

namespace colonnix {

std::string cheminclasse(std::string_view dossier) {
    std::string chemin(dossier);
    // Either slash counts as an ending: "C:\data\" stays as it is, while "/etc/x" gains "/".
    if (!chemin.ends_with('/') && !chemin.ends_with('\\')) chemin += '/';
    return chemin + nomfichierclasse;
}

RechercheClasse trouverclasse(const DossiersClasse& dossiers, const std::function<bool(const std::string&)>& existe) {
    RechercheClasse r;
    const auto chercher = [&](Emplacement e, const std::string& dossier) {
        if (r.trouvee || dossier.empty()) return;
        std::string chemin = cheminclasse(dossier);
        // Recorded before the test, so a path found is also the last one listed; chemin is moved
        // only afterwards.
        r.cherches.push_back(chemin);
        if (existe(chemin)) r.trouvee = ClasseTrouvee{e, std::move(chemin)};
    };
    chercher(Emplacement::programme, dossiers.programme);
    for (const std::string& d : dossiers.systeme) chercher(Emplacement::systeme, d);
    chercher(Emplacement::utilisateur, dossiers.utilisateur);
    chercher(Emplacement::serveur, dossiers.serveur);
    chercher(Emplacement::horsligne, dossiers.horsligne);
    return r;
}

const char* nomemplacement(Emplacement e) {
    switch (e) {
    case Emplacement::programme: return "à côté du programme";
    case Emplacement::systeme: return "dans le dossier de l'ordinateur";
    case Emplacement::utilisateur: return "dans le dossier de l'utilisateur";
    case Emplacement::serveur: return "sur le serveur, à côté de la page";
    case Emplacement::horsligne: return "copie gardée hors ligne";
    }
    return "";
}

}  // namespace colonnix

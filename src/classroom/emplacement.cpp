#include "classroom/emplacement.h"

namespace colonnix {

std::string cheminclasse(std::string_view dossier) {
    std::string chemin(dossier);
    if (!chemin.ends_with('/') && !chemin.ends_with('\\')) chemin += '/';
    return chemin + nomfichierclasse;
}

RechercheClasse trouverclasse(const DossiersClasse& dossiers, const std::function<bool(const std::string&)>& existe) {
    RechercheClasse r;
    const auto chercher = [&](Emplacement e, const std::string& dossier) {
        if (r.trouvee || dossier.empty()) return;
        std::string chemin = cheminclasse(dossier);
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

PlaceClasse placeclasse(const DossiersClasse& dossiers, const std::optional<ClasseTrouvee>& enusage,
                        const std::function<bool(const std::string&)>& existe,
                        const std::function<bool(const std::string&)>& inscriptible) {
    // Every place in the order the next start looks in.
    std::vector<ClasseTrouvee> places;
    const auto place = [&](Emplacement e, const std::string& dossier) {
        if (!dossier.empty()) places.push_back({e, cheminclasse(dossier)});
    };
    place(Emplacement::programme, dossiers.programme);
    for (const std::string& d : dossiers.systeme) place(Emplacement::systeme, d);
    place(Emplacement::utilisateur, dossiers.utilisateur);

    PlaceClasse r;
    if (enusage && inscriptible(enusage->chemin))
        r.cible = enusage;
    else
        // A new file is the teacher's own: a computer's folder that happens to
        // be writable (root, or %ProgramData% on Windows) is an
        // administrator's, and would set the class of every user.
        for (const ClasseTrouvee& p : places)
            if (p.emplacement != Emplacement::systeme && inscriptible(p.chemin)) {
                r.cible = p;
                break;
            }
    if (!r.cible) return r;
    // A file put since start in an earlier place counts as much as one that was there.
    for (const ClasseTrouvee& p : places) {
        if (p.chemin == r.cible->chemin) break;
        if (existe(p.chemin)) {
            r.gagnante = p;
            break;
        }
    }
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

namespace {

// Why a save failed, as the rest of a sentence; empty when nothing more is known.
const char* raisonechec(Enregistrement r) {
    switch (r) {
    case Enregistrement::disqueplein: return "le disque est plein";
    case Enregistrement::dossierprotege: return "on ne peut pas écrire dans ce dossier";
    case Enregistrement::dossierabsent: return "le dossier n'existe pas et ne peut pas être créé";
    case Enregistrement::erreurdisque: return "erreur du disque";
    case Enregistrement::accesrefuse: return "accès refusé";
    case Enregistrement::quota: return "quota dépassé";
    case Enregistrement::pris: return "un dossier, un lien ou un fichier spécial porte déjà ce nom";
    default: return "";
    }
}

}  // namespace

std::string texteenregistrementclasse(const PlaceClasse& place, Enregistrement resultat, bool ancien) {
    if (!place.cible)
        return "Le fichier de la classe n'a pas pu être enregistré : aucun des dossiers où Colonnix le cherche "
               "ne peut être écrit.";
    const std::string& chemin = place.cible->chemin;
    if (resultat == Enregistrement::fait || resultat == Enregistrement::sansjournal) {
        std::string t = "Le fichier de la classe est enregistré : " + chemin + ".";
        if (!place.gagnante) return t + " Il comptera au prochain démarrage de Colonnix.";
        // Said plainly: the teacher would otherwise wait for a change that never comes.
        return t + " Mais il ne comptera pas au prochain démarrage de Colonnix : le fichier " + place.gagnante->chemin +
               " (" + nomemplacement(place.gagnante->emplacement) +
               ") passe avant lui. Pour qu'il compte, remplacez ce fichier-là par celui-ci, ou retirez-le "
               "(il faut peut-être les droits d'administrateur).";
    }
    std::string t = "Le fichier de la classe n'a pas pu être enregistré dans " + chemin;
    const std::string raison = raisonechec(resultat);
    t += raison.empty() ? "." : " : " + raison + ".";
    if (ancien) t += " Le fichier qui y était est gardé tel quel.";
    return t;
}

}  // namespace colonnix

// The class file as the program finds and reads it, once at start: beside a
// portable copy, in the computer's folders for an installed one, then in the
// user's own data folder; in a browser, where the page wrote the file it
// fetched beside index.html (packaging/web/colonnix-avant.js).
#pragma once

#include <QString>

#include <optional>
#include <string>
#include <vector>

#include "classroom/classe.h"
#include "classroom/emplacement.h"

namespace colonnix {

// What start-up learnt of the class file, for the window and the about window.
struct ClasseLue {
    Classe classe;                         // the defaults when there is no file, or it could not be read
    std::optional<ClasseTrouvee> trouvee;  // none: no class file
    std::vector<std::string> problemes;    // each told as "ligne 4 : …"
};

// The folders of this platform, in their order. programme: the executable's
// folder (not looked in when it is an installed program's).
DossiersClasse dossiersclasse(const QString& programme);

// The file as the teacher knows it: its path, or in a browser its address
// beside the page.
QString designationclasse(const ClasseTrouvee& trouvee);

// Looks for the file, reads it, and tells every problem on the terminal
// ("classe.colonnix, ligne 4 : …"). Never fails: a file that cannot be read
// is told and the defaults are used.
ClasseLue chargerclasse(const DossiersClasse& dossiers);

}  // namespace colonnix

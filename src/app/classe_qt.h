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

// A class file can be written at chemin: nothing but a regular file is
// there, and its folder takes a new file (or can be made, under a folder
// that does).
bool classeinscriptible(const std::string& chemin);

// The teacher's window's save: the record written where placeclasse says,
// whole and flushed, over the earlier file only once the new one is on the
// disk. fait: it is written; message: what to tell the teacher, in French.
struct ClasseEnregistree {
    bool fait = false;
    std::string message;
};
ClasseEnregistree enregistrerclasse(const Classe& classe, const DossiersClasse& dossiers,
                                    const std::optional<ClasseTrouvee>& enusage);

}  // namespace colonnix

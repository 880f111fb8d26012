// What the teacher's window holds, as plain data: the class's name, the list
// as typed or pasted, the kinds ticked, the teacher's series as typed, the
// options. It is turned into the class record, with everything that stands in
// the way of saving it told in the reader's own words.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

#include "classroom/classe.h"

namespace colonnix {

// A teacher's series as the window holds it: the operations' lines as typed,
// blank ones included (they are left out).
struct SerieSaisie {
    std::string nom;
    std::vector<std::string> operations;
    bool operator==(const SerieSaisie&) const = default;
};

struct SaisieClasse {
    std::string nomclasse;
    std::string prenoms;  // the list box's text: one name a line, or a pasted row of cells
    std::vector<Sorte> sortes;
    std::vector<SerieSaisie> series;
    bool pavedemarrage = false;
    bool prenomachaqueserie = false;
    bool quitterreserve = false;
    bool voix = false;
    Methode methode = Methode::compensation;
    bool operator==(const SaisieClasse&) const = default;
};

// The window's fields for a record, the list one name a line.
SaisieClasse saisiede(const Classe& classe);

// One first name of the list box, cleaned by nettoyerprenom, with the box's
// line it came from (from 1) and whether it was cut to its bound.
struct PrenomSaisi {
    std::string prenom;
    int ligne = 0;
    bool coupe = false;
    bool operator==(const PrenomSaisi&) const = default;
};

// The names of the list box in order: one a line, whatever the lines' ends;
// a line pasted from a spreadsheet's row gives one name per cell (cells
// separated by tabs or semicolons). Empty names are left out.
std::vector<PrenomSaisi> lireprenoms(std::string_view texte);

// The record the window's fields give, as the reader would read it back.
// avertissements: what it keeps otherwise than typed, told as the reader
// tells it ("ligne 3 : prénom en double : « Léa » (déjà ligne 1)", a name
// cut to its bound). refus: what stands in the way of saving it, each
// "série 2 : …" or the reader's rule that something be offered; the record
// is only saved when there is none.
struct ClasseSaisie {
    Classe classe;
    std::vector<std::string> avertissements;
    std::vector<std::string> refus;
};
ClasseSaisie classede(const SaisieClasse& saisie);

// What the window says beside a series' name, empty when it is fine; autres:
// the other series' names, to tell one given twice.
std::string refusnomserie(std::string_view nom, const std::vector<std::string>& autres);

// The teacher's list of series edited: a new one at the end, under a name no
// other has ("Série 3"), and one taken away or moved up or down by one place.
// A move past either end, or of a series that is not there, changes nothing.
void ajouterserie(std::vector<SerieSaisie>& series);
void retirerserie(std::vector<SerieSaisie>& series, std::size_t i);
void deplacerserie(std::vector<SerieSaisie>& series, std::size_t i, int sens);

}  // namespace colonnix

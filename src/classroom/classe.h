// The class file: what the teacher sets for a whole class, once for every
// machine (the class list, the work offered, the options), as one plain
// record, with its reader and its writer.
//
// The file, classe.colonnix, is UTF-8 text a teacher can read and mend by
// hand, one statement a line. Lines end in LF, CR LF or CR; a byte order mark
// at the start is skipped. Blank lines, and lines whose first character after
// any spaces is "#", are left aside. Keys, section words, kind words and
// "oui"/"non" are read without regard to case, French accents or runs of
// spaces ("Pavé au démarrage", "pave au demarrage").
//
//     version = 2                         the format (missing: 1)
//     classe = CE1 B                      the class's name (may be empty)
//     sortes = add2 add2r sub1            the kinds offered, by their journal
//                                         words, spaces or commas between
//                                         them (missing: all eight)
//     pavé au démarrage = oui             the on-screen pad shown from the start
//     prénom à chaque série = oui         the first name asked at each new series
//     quitter réservé à l'enseignant = oui  "quitter", Q and Escape kept
//                                         behind the teacher's gesture
//     soustraction = cassage              how subtractions borrow:
//                                         "compensation" or "cassage"
//                                         (missing: "compensation")
//     voix = oui                          the voice on from the start, and
//                                         its speaker picture shown
//
//     [prénoms]                           the class list, one first name a line
//     Léa
//     Noé
//
//     [série Lundi 12 : retenues]         a teacher's series, by its name:
//     25 + 17                             up to ten operations, one a line,
//     64 - 38                             written as a child types them
//
// The settings come before the first section; the options are "oui" or
// "non" (missing: "non"). A first name, the class's name and a series' name
// are cleaned as the name panel cleans a name (one line, trimmed, no control
// character) and bounded. A first name and a series' name are each given
// once, compared trimmed and without regard to case. An operation is checked
// by the rules of the child's own operations, with the messages the child
// would get.
//
// Nothing in the file names a path, a command or markup: the record holds
// names, kinds, operations and flags only, and the names are plain text.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "base/sortes.h"

namespace colonnix {

// The newest format this program reads and writes: 2 added "soustraction"
// and "voix".
// A file is written in the oldest format that holds it.
inline constexpr int versionclasse = 2;
inline constexpr std::size_t operationsparserie = 10;

// A series the teacher wrote: its name and its operations, in order.
struct SerieEnseignant {
    std::string nom;
    std::vector<std::string> operations;  // as written, each one the own-operation rules accept
    bool operator==(const SerieEnseignant&) const = default;
};

// Every kind of series, in the order of their rows.
std::vector<Sorte> toutessortes();

// What the class file sets. Its defaults are the program without a class
// file: every kind offered, no list, no teacher's series, no option.
struct Classe {
    int version = 1;                             // the oldest format that holds the record
    std::string nomclasse;                       // "CE1 B"; empty: none
    std::vector<std::string> prenoms;            // the class list, in the teacher's order
    std::vector<Sorte> sortes = toutessortes();  // the kinds offered, in the order of their rows
    std::vector<SerieEnseignant> series;
    bool pavedemarrage = false;       // the on-screen pad shown from the start
    bool prenomachaqueserie = false;  // the first name asked at each new series
    bool quitterreserve = false;      // "quitter", Q and Escape behind the teacher's gesture
    Methode methode = Methode::compensation;  // how the class's subtractions borrow
    bool voix = false;                        // the voice on from the start

    bool operator==(const Classe&) const = default;
};

// One thing of the file the reader could not use, and why, in French for the
// teacher. ligne: from 1; 0 for the file as a whole.
struct ProblemeClasse {
    int ligne = 0;
    std::string raison;
    bool operator==(const ProblemeClasse&) const = default;
};

struct LectureClasse {
    Classe classe;                          // what could be used, defaults in place of the rest
    std::vector<ProblemeClasse> problemes;  // in the order of the lines
};

// Reads the text of a class file. It never fails as a whole: a line it
// cannot use is told and left aside; a file of a newer format is told and
// nothing of it is read. Reading the file from its folder, and telling that
// it could not be read, is the caller's.
LectureClasse lireclasse(std::string_view texte);

// The oldest format that holds the record: what the reader sets in
// Classe::version and the writer writes.
int versiondonnee(const Classe& classe);

// The text of the class file, UTF-8 without byte order mark, LF line ends,
// in the order above, with comments for the teacher; the same record always
// writes the same bytes, and lireclasse reads back an equal record (for a
// record whose names are cleaned and whose operations are accepted).
std::string ecrireclasse(const Classe& classe);

// A first name as the class list keeps it: cleaned and bounded as by
// nettoyernom, and never begun by "#" or "[", which would make its line a
// comment or a section. The teacher's window cleans a typed name with it.
std::string nettoyerprenom(std::string_view t, bool* coupe = nullptr);

// "ligne 4 : prénom en double : « Léa » (déjà ligne 2)", as the teacher's
// window and the terminal tell it.
std::string texteprobleme(const ProblemeClasse& p);

// Why the own-operation rules refuse a teacher's operation, empty when they
// accept it: the message a child typing it would get, or that a character of
// it cannot be typed in the entry line.
std::string refusoperation(std::string_view operation);

}  // namespace colonnix

// The class journal: journal.csv in the results folder, one line for each
// saved results sheet, for a spreadsheet to open as it is (UTF-8 with a byte
// order mark, fields separated by ";", one header line in French).
#pragma once

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "base/sortes.h"
#include "base/types.h"

namespace colonnix {

inline constexpr const char* nomjournal = "journal.csv";

// What one line tells of a saved sheet.
struct FicheJournal {
    std::string date;     // of the series, "2026-12-21 14:05"; empty before any series
    std::string prenom;   // as on the sheet, empty when none was given
    std::string serie;    // the series' name
    std::string note;     // "8 / 10"
    std::string fichier;  // the picture saved, its file name alone
    std::vector<std::string> operations;  // the checks in order, at most ten
    // After the ten operations, for a spreadsheet to compute with: the
    // score's two numbers (empty before any check) and the series' kind word.
    std::optional<int> justes, faites;
    std::string sorte;
    // How the subtractions borrowed: by decomposition a last field says so;
    // by compensation the line is the one it always was.
    Methode methode = Methode::compensation;
    // The machine it was saved on, empty where none is known.
    std::string machine;
};

// The last field of a subtraction series worked by decomposition.
inline constexpr const char* motcassage = "cassage";

// A line of the series' log ("[F] 52-27=35 (25)") is a subtraction.
bool soustractionjournal(std::string_view operation);

// The series' name without the decoration of its button: no "=" around it,
// single spaces. "======  mes opérations ======" is "mes opérations".
std::string seriepropre(std::string_view serie);

// The short stable word of a series' kind (add2, add2r, grands, grandsr,
// sub1, sub, subr, perso), from its name as the button or the journal
// writes it, a second chance at one ("refaire mes erreurs : ...") included;
// empty for a name of no series.
std::string_view sorteserie(std::string_view serie);

// "2026-12-21 14:05": read as a date and time by spreadsheets, sorted as text.
std::string datejournal(const Horodatage& h);

// Length of the blank (space, tab, line break, no-break, wide or zero-width
// space) that t starts with, 0 when it starts with something else.
std::size_t blancjournal(std::string_view t);

// t starts, after any blanks, with a sign a spreadsheet reads as the start of
// a formula: = + - @, their wide and small forms, the minus sign.
bool commeformule(std::string_view t);

// The field takes a leading "'" as a guard: it starts like a spreadsheet
// formula, with a tab or a CR, or is apostrophes before such a start (the
// reader takes one off, and gets back what was written).
bool gardejournal(std::string_view t);

// One field, quoted when it holds ";", a quote or a line break, and guarded
// by a leading "'" when gardejournal says so.
std::string champjournal(std::string_view texte);

// The start of a new journal: the byte order mark and the header line.
std::string debutjournal();

// One whole line, ending in CR LF: five fields, ten operation columns and
// the three numeric ones, then "cassage" for a series worked by
// decomposition, then the machine's name when known, the method's column
// then written empty by compensation so that the machine always has the
// twentieth (columns the header does not name, so that a journal's header
// stays the same whatever its lines, and an old journal's header still
// heads the new lines). The picture's name is guarded only when it starts
// like a formula, so that a spreadsheet shows it as the file is named.
std::string lignejournal(const FicheJournal& fiche);

// Reads a journal's present contents, piece by piece as they come from the
// disk, as a spreadsheet reads them. raccord() is what must be written after
// them so that a line appended next starts a line of its own: nothing after a
// whole line; a line break after a line cut short by another program (only
// the LF after a CR alone); a closing quote and a line break when it was cut
// inside a quoted field.
//
// A reader may start at the first whole line of the journal's tail instead
// of its first byte (audebut false): only a quoted field that runs over
// that line's start is then missed.
class LecteurJournal {
public:
    explicit LecteurJournal(bool audebut = true) : enbom_(audebut) {}
    void lire(std::string_view morceau);
    std::string raccord() const;
    // What goes before a line appended next: the byte order mark (or what is
    // missing of it) and the header when nothing else was read, the whole
    // start of a journal when it holds only blanks, else raccord().
    std::string debut() const;
    bool vide() const { return enbom_; }
    // Only blanks (spaces, tabs, line breaks) after the byte order mark: a
    // journal as empty as none, which is written again from its first byte.
    bool blanc() const { return blanc_ && !enbom_; }

private:
    std::size_t lus_ = 0;
    bool enbom_;               // only bytes of the byte order mark so far
    bool blanc_ = enbom_;      // only those and blanks, from the first byte
    bool debutchamp_ = true;   // the next byte starts a field
    bool cite_ = false;        // inside a quoted field
    bool guillemet_ = false;   // a quote inside a quoted field, doubled or closing
    bool finligne_ = true;     // the last byte ended a line
    bool cr_ = false;          // the last byte was a CR outside quotes
};

// The same for contents read whole.
std::string raccordjournal(std::string_view contenu);

}  // namespace colonnix

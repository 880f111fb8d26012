// The class summary, bilan.html: the journals of one or several machines
// read back, merged, and shown as one page a teacher opens in a browser or
// prints on A4. One self-contained file: no script, nothing fetched.
//
// A journal is read line by line as it comes from the disk, and each line is
// folded at once into what the page shows; neither the files nor their lines
// are kept, so that a school's years of journals fit in the memory.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <functional>
#include <map>
#include <span>
#include <string>
#include <string_view>
#include <unordered_map>
#include <utility>
#include <vector>

#include "base/types.h"
#include "classroom/classe.h"
#include "results/periode.h"
#include "results/erreurs.h"

namespace colonnix {

inline constexpr const char* nombilan = "bilan.html";
// Beside it, every sheet in one table for a spreadsheet.
inline constexpr const char* nomtableau = "bilan.csv";

// The text of a field as it was before the journal guarded it against a
// spreadsheet's formulas: one leading apostrophe less when the writer put it.
std::string_view champlu(std::string_view champ);

// Text made safe inside HTML, as element content and as attribute value.
std::string echapperhtml(std::string_view texte);

class Bilan {
public:
    // The class the journals are read against, taken before the first
    // journal: its list's names gather the sheets of the names written as
    // they are (compared as the class file compares them), and show as the
    // list writes them; the others are marked as outside the list, and the
    // listed children without a sheet as absent. Its series come first among
    // the teacher's series, by its names. fichier is how the footer names it.
    void prendreclasse(const Classe& classe, const std::string& fichier);
    // Something of a class file that was not taken (a line it could not
    // use, a file that could not be read, another one that differs), told
    // in the footer as the teacher reads it on the terminal.
    void remarqueclasse(const std::string& texte);
    const std::vector<std::string>& remarquesclasse() const { return remarquesclasse_; }
    const std::string& fichierclasse() const { return fichierclasse_; }

    // The days the summary covers, taken before the first journal: the
    // sheets of other days, and those without a date, are left out and
    // counted in the footer.
    void prendreperiode(const Periode& periode) { periode_ = periode; }
    const Periode& periode() const { return periode_; }
    std::size_t horsperiode() const { return horsperiode_; }

    // Reads one journal's bytes whole; nom is how the footer names it. A line
    // already read from any journal is dropped.
    void ajouter(const std::string& nom, std::string_view contenu);
    // The same piece by piece: commencer, lire for each piece in order
    // (cut anywhere), then finir, with why the rest could not be read when
    // the reading broke off.
    void commencer(const std::string& nom);
    void lire(std::string_view morceau);
    void finir(const std::string& interruption = {});
    // A journal or a folder that could not be read at all, and why.
    void illisible(const std::string& nom, const std::string& raison);

    // The whole page, dated fait.
    std::string html(const Horodatage& fait) const;
    // The same handed to sortie piece by piece, never held whole; false as
    // soon as sortie says false.
    bool ecrire(const Horodatage& fait, const std::function<bool(std::string_view)>& sortie) const;

    // The children's mistakes, each wrong answer read by lireerreur: the
    // class's section of the page (every reading counted, with an example),
    // and one child's own table, for wherever the child's part of a page
    // shows it. enfant is the child's number as the sheets hold it.
    std::string erreursclasse() const;
    std::string erreursenfant(std::uint32_t enfant) const;

    // bilan.csv: every sheet kept, one row each, oldest first, its fields as
    // the journal writes them (UTF-8 with a byte order mark, ";", CR LF, a
    // formula's start guarded) and the machine it came from; handed to
    // sortie piece by piece, false as soon as sortie says false.
    bool ecriretableau(const std::function<bool(std::string_view)>& sortie) const;
    std::string tableau() const;

    std::size_t fiches() const { return fiches_.size(); }
    std::size_t doublons() const { return doublons_; }
    std::size_t journauxlus() const { return lus_.size(); }

    struct Ignorees {
        std::string journal;
        std::vector<std::size_t> lignes;  // the first few
        std::size_t nombre = 0;
    };
    const std::vector<std::pair<std::string, std::string>>& illisibles() const { return illisibles_; }
    const std::vector<Ignorees>& ignorees() const { return ignorees_; }

    // What the kinds of operation are counted by: the sign, three rows or
    // two, the digits of the largest, a carry or a borrow.
    struct Compte {
        int faites = 0, fausses = 0;
        std::vector<std::string> exemples;
        bool compensation = false;  // subtractions with a borrow, by compensation
    };

private:
    // One sheet kept, as small as the page allows.
    struct Releve {
        char date[16];  // "2026-12-21 14:05", all zeros when none
        std::uint32_t enfant, serie;
        std::int8_t sorte;  // into sortes(), -1 for none we know
        std::uint8_t justes, faites;
        bool cassage;           // its subtractions borrowed by decomposition
        bool notee;             // it has a score, "0 / 0" included
        std::uint32_t machine;  // into machines_, aucunemachine when not told
    };
    static constexpr std::uint32_t aucunemachine = 0xFFFFFFFF;
    // The wrong answers of one reading: how many, and the first met.
    struct Erreurs {
        Lecture lecture;
        int nombre = 0;
        std::string exemple;  // "64+77=131"
        std::uint32_t enfant = 0;
    };
    struct Serie {
        std::string nom;  // cleaned of its decoration
        std::int8_t sorte;  // sorteenseignant for a teacher's series
        bool vue = false;   // a sheet of it was read
        // Operations in the whole series: fewer done is a partial sheet. A
        // teacher's series holds what the class file gives it, when known.
        std::uint8_t longueur = static_cast<std::uint8_t>(operationsparserie);
    };
    static constexpr std::int8_t sorteenseignant = -2;
    struct Egal {
        using is_transparent = void;
        bool operator()(std::string_view a, std::string_view b) const { return a == b; }
    };
    struct Hache {
        using is_transparent = void;
        std::size_t operator()(std::string_view t) const { return std::hash<std::string_view>{}(t); }
    };
    using Index = std::unordered_map<std::string, std::uint32_t, Hache, Egal>;

    void ligne(std::string_view brute);
    bool lireligne(std::span<const std::string_view> champs, bool coupee, Releve& r);
    bool nouvelle(std::pair<std::uint64_t, std::uint64_t> empreinte);
    void compter(std::string_view operation, std::uint32_t enfant);
    std::uint32_t enfant(std::string_view prenom);
    std::uint32_t enfant(std::string_view prenom, std::uint32_t machine);
    std::uint32_t machine(std::string_view nom);
    void noter(std::string_view operation, std::span<const long> termes, bool soustraction, std::uint32_t enfant);
    static void compter(std::vector<Erreurs>& erreurs, const Lecture& l, std::string_view pose, long reponse,
                        std::uint32_t enfant);
    std::string tableerreurs(const std::vector<Erreurs>& erreurs, bool nommer) const;
    std::uint32_t serieenseignant(std::string_view nom);

    std::vector<Releve> fiches_;
    std::vector<std::string> enfants_;
    Index indexenfants_;
    // Two children of one first name on two machines are two: the first
    // machine a name is seen on keeps the name's child (and the sheets that
    // tell no machine), each other one makes a child of its own, and all of
    // them are then shown with their machine.
    std::vector<std::string> machines_;
    Index indexmachines_;
    std::uint32_t dernieremachine_ = aucunemachine;
    std::vector<std::uint32_t> machinesenfants_;                   // by child, aucunemachine until one is seen
    Index indexhomonymes_;                                         // by first name and machine
    std::unordered_map<std::uint32_t, std::string> prenomsbruts_;  // those shown with their machine
    std::vector<Erreurs> erreursclasse_;
    std::vector<std::vector<Erreurs>> erreursenfants_;
    std::vector<Serie> series_;
    Index indexseries_;        // by the field as read
    Index indexpropres_;       // the same, by their names cleaned
    Index indexenseignant_;    // the teacher's series, by the field as read
    Index clesenseignant_;     // the same, by the key of their names

    // The class, when one was taken: its children are the first of enfants_.
    std::uint32_t listes_ = 0;
    Index indexliste_;  // by the key of their names
    std::string nomclasse_, fichierclasse_;
    std::vector<std::string> remarquesclasse_;
    unsigned sortesvues_ = 0;  // a bit per kind of series with a sheet
    bool autres_ = false;      // a scored sheet of no series we know
    std::map<std::string, Compte> comptes_;
    std::array<Compte*, 128> parcode_{};  // by the kind's number, into comptes_
    // A subtraction with a borrow was counted by decomposition: those by
    // compensation say so beside them.
    bool cassagevu_ = false;

    // Every line kept, as a 128-bit digest of its fields: the duplicates.
    std::vector<std::pair<std::uint64_t, std::uint64_t>> vues_;
    std::size_t nvues_ = 0;
    std::size_t doublons_ = 0;

    Periode periode_;
    std::size_t horsperiode_ = 0;

    std::vector<std::string> lus_;  // journal names in order
    std::vector<std::pair<std::string, std::string>> illisibles_;
    std::vector<Ignorees> ignorees_;

    // The journal being read.
    Ignorees courant_;
    std::string reste_;  // the start of a line cut between two pieces
    std::size_t numero_ = 0, octets_ = 0;
    bool apresCR_ = false;  // the last piece ended in CR: an LF next is its pair
    // Kept from line to line, so that a school's year is read without
    // memory taken per line.
    std::vector<std::string_view> champs_;
    std::string citees_;
    std::pair<std::uint64_t, std::uint64_t> cle_{};  // the digest of the line just read
    bool cassage_ = false;                           // the line just read was worked by decomposition
    std::string_view machine_;                       // the machine the line just read names
    std::vector<long> termes_, calcul_;
};

}  // namespace colonnix

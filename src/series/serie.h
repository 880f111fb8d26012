// The series: its kind, its progress over ten operations, the strip of marks
// that shows it, its name and the time it started.
#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <string>

#include "base/sortes.h"
#include "base/types.h"

namespace colonnix {

class Bureau;

class Serie {
public:
    explicit Serie(Bureau& bureau) : bureau(bureau) {}

    Sorte sorte() const { return sorte_; }
    const SorteSerie& ligne() const { return sortede(sorte_); }
    bool commencee() const { return depop; }            // a series was chosen; false again once it is reset
    bool choixpossible() const { return choixserie; }   // a series button may start a series
    bool modeperso() const { return perso; }            // the child types the operations
    std::uint8_t nbop() const { return faites; }        // operations checked, 0..10; the one on the board is nbop + 1
    std::uint8_t nbjustes() const { return justes; }
    bool dernierjuste() const { return dernier; }      // the tenth answer was right: the board takes no more keys
    const std::array<Marque, 10>& bande() const { return bande_; }  // the progress strip's pictures
    const std::string& Label2() const { return nom; }   // the name of the series
    const std::string& titre() const { return titre_; }  // the window's title: the series' date and time
    const std::optional<Horodatage>& debutserie() const { return debut; }  // when the title was stamped
    // Its kind's word in the journal; none once the series is reset, as it has no name then.
    const char* motjournal() const { return nom.empty() ? "" : enseignant_ ? motclasse : ligne().mot; }
    // A teacher's series: its operations are the class file's, not the child's.
    // A second chance at one keeps it so: its word stays "classe".
    bool enseignant() const { return enseignant_; }
    // Its operations come from a list, one after the other: a teacher's
    // series, or a second chance at the operations got wrong.
    bool donnees() const { return donnees_; }
    // A second chance: the operations a finished series got wrong, in the
    // same kind; its name says so.
    bool refaite() const { return refaite_; }
    // Checks that make the series: ten, or the number of its given operations.
    std::uint8_t longueur() const { return longueur_; }
    bool finie() const { return faites >= longueur_; }

    // A series of this kind is chosen: running from now, the buttons locked.
    void commencer(Sorte sorte);
    // A teacher's series of `operations` operations (1..10), typed as own operations are.
    void commencerenseignant(std::uint8_t operations);
    // A second chance at this series: `operations` (1..10) of its wrong
    // ones, posed as typed ones are, its kind kept.
    void commencerrefaire(std::uint8_t operations);
    void nommer(const std::string& nom_) { nom = nom_; }
    // The title of a series: date and time, after the name of a teacher's
    // series when given, so that its sheets are named after it.
    void horodater(const std::string& prefixe = {});
    // The ten places of the strip empty, the counter at 0, no series running.
    void reinitialiserserie();
    void oublierjustes() { justes = 0; }
    void annuler();  // the red bar: the buttons free again
    void finirperso() { perso = false; }
    // One more check: its mark on the strip; a right tenth answer closes the board.
    void marqueprogression(bool juste);
    void compterjuste() { ++justes; }
    void defaire() { if (faites > 0) --faites; }  // the last check is reopened for correction
    void finir() { choixserie = true; }          // the tenth check is made
    void oublierderniere() { dernier = false; }

private:
    Bureau& bureau;
    Sorte sorte_ = Sorte::add2;
    bool depop = false, choixserie = true, perso = false, dernier = false, enseignant_ = false;
    bool donnees_ = false, refaite_ = false;
    std::uint8_t longueur_ = 10;
    std::uint8_t faites = 0, justes = 0;
    std::array<Marque, 10> bande_{};
    std::string nom;
    std::string titre_ = "Colonnix 4- - opérations posées";
    std::optional<Horodatage> debut;
};

}  // namespace colonnix

// What mistake a wrong answer shows: the child's digits set against the
// right column work of the operation, column by column from the units, for
// the summary to tell a teacher. A pure judgement of the operation and the
// answer; it never picks between two readings that both give the digits.
#pragma once

#include <compare>
#include <cstdint>
#include <span>
#include <string>

#include "base/sortes.h"

namespace colonnix {

// The mistakes a teacher names, one bit each.
enum class Erreur : std::uint8_t {
    retenueoubliee,     // a carry missing from the next column
    retenuenonajoutee,  // the carry written over the column, the column worked without it
    petitdugrand,       // subtraction: the smaller digit taken from the larger one
    empruntnonrendu,    // compensation: ten added on top, the one below never added in the next column
    dizainenoncassee,   // decomposition: ten added to the column, the digit beside not made one less
    calcul,             // one column's sum or difference wrong, nothing else
    colonnesautee,      // a column's digit missing from the answer
    autre,              // none of these gives the child's digits
};

// One wrong answer's reading: one or more explanations, each a set of
// mistakes that together give the child's digits (two forgotten carries in
// two columns are one explanation). Several explanations when the digits fit
// several: the reading then says them all. Ordered, for counting by reading.
class Lecture {
public:
    static constexpr std::size_t explicationsmax = 8;

    std::size_t explications() const;
    // The mistakes of the i-th explanation, a bit per Erreur.
    std::uint8_t explication(std::size_t i) const { return static_cast<std::uint8_t>(code_ >> (8 * i)); }
    bool contient(Erreur e) const;  // in any explanation
    // An explanation that is a set of one mistake, or more, added; one that
    // holds another already there is dropped: the simpler reading stands.
    void ajouter(std::uint8_t mistakes);

    auto operator<=>(const Lecture&) const = default;

private:
    std::uint64_t code_ = 0;  // explanations a byte each, in increasing order
};

// The answer reponse of termes (two or three added, or the first less the
// second), worked by methode in a subtraction. retenuesecrites, when the
// board's carry cells are known: the carry written over each column, from
// the tens (index 0) up; without them a carry missing from a column is
// either forgotten or written and not added, and the reading says both.
// A right answer, or an operation the board cannot hold, reads as nothing.
Lecture lireerreur(std::span<const long> termes, bool soustraction, Methode methode, long reponse,
                   std::span<const int> retenuesecrites = {});

// The teacher's words for a reading: "retenue oubliée", "petit chiffre ôté
// du grand ou dizaine empruntée non rendue", "retenue oubliée et colonne
// sautée"...; empty for no reading.
std::string motserreur(const Lecture& lecture);

}  // namespace colonnix

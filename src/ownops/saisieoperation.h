// The child's own operations: the entry line with its cursor, the key filter
// and its counter, and the validation that reads the typed operation.
#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <string_view>

#include "base/touche.h"
#include "generation/generateur.h"

namespace colonnix {

class Bureau;

// What a validation found. soustraction: -1 when the line was refused before
// its sign was read; the sign read otherwise, refused or not.
struct Validation {
    bool acceptee = false;
    int soustraction = -1;
    bool emprunt = false;  // a column of the minuend needs a borrow
};

// What the child is told when the typed operation is refused; all of them
// in one list, for the recorded voice to hold.
inline constexpr const char* refustropcourte = "opération incomplète!";
inline constexpr const char* refusdeuxsignes = "l'opération n'est pas correcte.";
inline constexpr const char* refussanssigne = "l'opération n'est pas complète.";
inline constexpr const char* refusunnombre = "l'opération n'est pas complète!.";
inline constexpr const char* refustropgrands = "Nombres trop grands !";
inline constexpr const char* refusordre = "Le premier nombre doit être supérieur au deuxième.";
inline constexpr std::array<const char*, 6> refusoperationtapee{refustropcourte, refusdeuxsignes, refussanssigne,
                                                                refusunnombre,   refustropgrands, refusordre};

// An operation line read as the validation reads it: the typed operands, or
// the refusal the child is told (refus nullptr when it is accepted).
struct LectureOperation {
    Validation validation;
    const char* refus = nullptr;
    std::string s1, s2, s3;
};

// The reading of valider(), for a line and its key counter, telling no one:
// the class file checks the teacher's operations with it.
LectureOperation lireoperation(std::string_view ligne, std::uint8_t compte);
// The same line typed into an empty entry line, key by key: the characters
// the key filter drops are dropped, the counter counts the others.
LectureOperation lireoperationtapee(std::string_view ligne);

class SaisieOperation {
public:
    explicit SaisieOperation(Bureau& bureau) : bureau(bureau) {}

    const std::string& saisieoperation() const { return ligne; }  // the own-operation line
    // Cursor of the line and the other end of its selection (equal when
    // nothing is selected), in characters.
    int curseursaisie() const { return curseur; }
    int ancresaisie() const { return ancre; }
    // The typed operands as digits; empty: no typed operand.
    const std::string& saisie1() const { return s1; }
    const std::string& saisie2() const { return s2; }
    const std::string& saisie3() const { return s3; }
    Tapees tapees() const { return {s1, s2, s3}; }
    // The line's key count: +1 a digit; 80 once a sign follows a digit;
    // above 80: digits, a sign, digits.
    std::uint8_t nbchiffres() const { return compte; }

    bool saisieoperationKeyPress(unsigned char caractere);  // false: dropped
    // The key filter alone: whether the line takes this character.
    static bool permis(unsigned char caractere);
    void saisieoperationChange();  // the line changed: the typed operands go
    void changersaisieoperation(const std::string& texte);  // sets the line and notifies
    void tapersaisieoperation(const Touche& t);  // the line takes a key at its cursor
    void deplacercurseur(int curseur, int ancre);
    void nouvelleligne() { compte = 0; }  // a new operation to type
    void effacertapees();
    // Reads the line; a refusal is told to the child and leaves no typed operand.
    Validation valider();
    // A teacher's operation read as if typed into an empty line: its operands
    // taken, the line itself left untouched and nothing told (the class file
    // was checked when it was read).
    Validation prendreoperation(std::string_view operation);

private:
    Bureau& bureau;
    std::string ligne;
    int curseur = 0, ancre = 0;
    std::string s1, s2, s3;
    std::uint8_t compte = 0;
};

}  // namespace colonnix

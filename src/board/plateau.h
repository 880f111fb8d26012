// The column board: its cells (texts, meanings, places), the sign and the
// rule line, the right/wrong mark, the carries and the borrow marks. What
// the child types lands here; the cell texts are the operation and the answer.
#pragma once

#include <array>
#include <cstdint>
#include <string>

#include "base/echelle.h"
#include "base/sortes.h"
#include "base/types.h"
#include "board/cassage.h"

namespace colonnix {

class Controles;

struct Cellule {
    std::string texte;
    EtatCellule etat = EtatCellule::neutre;
    // The digit stands on a wrong answer's ground (the tens digit, whose red
    // would vanish there, is drawn in white).
    bool surfaux = false;
    Rect place;
};

class Plateau {
public:
    explicit Plateau(Controles& controles);

    const Cellule& cel(Cel c) const { return cellules[static_cast<int>(c)]; }
    bool vide(Cel c) const { return cel(c).texte.empty(); }
    const std::array<Cellule, nombrecellules>& toutes() const { return cellules; }
    const Rect& regle() const { return shape1; }          // Shape1, stretched under each operation
    const Rect& placemarque() const { return placejustefaux; }  // Labeljustefaux and Shapejustefaux
    const std::string& marque() const { return labeljustefauxtexte; }  // "J", "F" or nothing
    bool marquejuste() const { return justefaux; }
    std::uint8_t chiffretape() const { return chiffre; }  // the digit key last pressed
    bool marquesmoinspermises() const { return retenuemoinsok; }  // a top-row digit's click toggles its borrow mark
    // Decomposition's crossed digits, and how they are drawn at the board's scale.
    const MarquesCassage& cassage() const { return cassage_; }
    DessinCassage dessincassage() const;

    // Places at design size, then fitted to the scale.
    void placesdedesign();
    void ajuster(const MiseAEchelle& echelle);
    // The carry row just above the top operand row in play.
    void placerretenues(bool troislignes);

    // ---- an operation laid out ----
    // A new operation comes: no borrow mark, the result grounds neutral, the
    // carry row placed, row 1 emptied for two rows.
    void preparer(bool troislignes);
    void viderresultat();  // the result digits go
    void afficheroperation(const std::string& ligne1, const std::string& ligne2, const std::string& ligne3,
                           bool soustraction, std::int32_t resultatattendu);
    void placersigne();   // the sign beside the widest operand, the mark beside the sign
    void placerregle();   // the rule line from the sign to the units
    void casesuivante(std::int32_t resultatattendu);  // lights the result cell that takes the next digit
    void effacerreponse();  // result and carry cells empty and neutral
    void vider();          // nothing on the board: a series cancelled
    void permettremarquesmoins(bool oui) { retenuemoinsok = oui; }
    // How the class borrows: compensation's "1" marks, or decomposition's crossed digits.
    void choisirmethode(Methode m) { methode_ = m; }

    // ---- the answer typed ----
    void effacerdernier();  // Backspace: the digit or carry typed last goes
    void placerchiffre(std::uint8_t chiffre);
    // The answer has all its digits: as many as the minuend for a
    // subtraction, as the expected result for an addition.
    bool reponsecomplete(std::int32_t resultatattendu) const;
    void activerretenues();  // lights the carry cell that is due
    // A click on a board cell: the eight top-row digits toggle their borrow
    // marks; by decomposition, a top-row digit lends or takes its lending back.
    void u2Click(Cel cellule);
    void cacherretenuesmoins();  // no borrow mark left, of either method

    // ---- the check ----
    std::int32_t resultatlu() const;  // the result row's digits as a number
    void neutraliserresultat();       // the result grounds neutral, the tens digit red again
    void redresserdizaines();         // the tens digit red again
    void marquer(bool juste);         // the mark for the thumbnail
    void effacermarque() { labeljustefauxtexte.clear(); }
    void colorierresultat(bool juste);
    void neutralisertout();           // every ground neutral, once the thumbnail is taken

private:
    Cellule& cellule(Cel c) { return cellules[static_cast<int>(c)]; }
    void ecrireligne(const std::string& t, const std::array<Cel, 5>& rangee);
    RangeeHaute rangeehaute() const;

    Controles& controles;
    std::array<Cellule, nombrecellules> cellules{};
    Rect shape1, placejustefaux;
    std::string labeljustefauxtexte;
    bool justefaux = true;
    std::uint8_t chiffre = 0;
    bool retenuemoinsok = false;
    Methode methode_ = Methode::compensation;
    MarquesCassage cassage_;
    MiseAEchelle echelle_;
};

}  // namespace colonnix

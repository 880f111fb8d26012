// The draw: the operation put on the board, found from the series' kind by
// the random source, or computed from the operation the child typed.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "base/sortes.h"

namespace colonnix {

class Hasard;

// The operation on the board.
struct Operation {
    std::uint8_t nblignes = 0;  // operand rows, 2 or 3
    std::int32_t nombre1 = 0;   // row 1, three-row additions only
    std::int32_t nombre2 = 0;   // row 2: the first operand, the minuend
    std::int32_t nombre3 = 0;   // row 3: the last operand, the subtrahend
    std::int32_t resultatattendu = 0;
    // The operands of rows 1 to 3 as laid out, typed ones as typed; the log reads them.
    std::string ca1, ca2, ca3;
    bool soustraction = false;  // the operations are subtractions
};

// The typed operands, empty where none was typed.
struct Tapees {
    const std::string& saisie1;
    const std::string& saisie2;
    const std::string& saisie3;
};

class Generateur {
public:
    explicit Generateur(Hasard& hasard) : hasard(hasard) {}

    const Operation& operation() const { return op; }
    bool egalitevue() const { return egalite; }  // two equal operands were drawn in this series
    bool zerovu() const { return zero; }         // a 0 was subtracted in this series
    // The one-digit pairs not yet drawn in the series.
    const std::vector<std::string>& Listesoustraction() const { return paires; }

    // A series of this kind starts: its sign, and for the pairs a full list.
    void commencerserie(const SorteSerie& sorte);
    void oublierpaires() { paires.clear(); }  // the finished series' list goes
    void fixersoustraction(bool oui) { op.soustraction = oui; }

    // Three rows or two for the next operation: additions one time in two,
    // subtractions never, a typed operation as typed.
    bool tirerlignes(bool modeperso, bool troistapees);
    void poserlignes(bool troislignes);

    // The draw of the kind, or the result of the typed operation. The
    // class's method only changes the borrowing kind's draws by decomposition.
    void genereroperation(const SorteSerie& sorte, bool modeperso, const Tapees& tapees, Methode methode);
    // A typed operand always wins over the drawn text.
    void prendretapees(const Tapees& tapees);
    // One pair out of the list of the one-digit subtraction.
    void tiragesoustraction();

private:
    void tirageadditions(const SorteSerie& sorte);
    void tiragechiffres();
    void tirageemprunt(Methode methode);
    void paireemprunt(std::int32_t borne, std::string& haut, std::string& bas);
    void tirageliste();

    Hasard& hasard;
    Operation op;
    bool egalite = false, zero = false;
    std::vector<std::string> paires;
};

// A 0 of the top number must lend: the column on its right borrows, so the
// 0 is broken first (402 - 137, 503 - 268), the case children most often get
// wrong by decomposition.
bool zeroquiprete(std::int32_t haut, std::int32_t bas);

// The 54 one-digit subtraction pairs, "99" down to "10".
const std::vector<std::string>& Listesourcesoustraction();

// The texts of digits summed, or the last one taken from the second when
// `soustraction`; held within 32 bits however long the texts are.
std::int32_t resultattype(const std::string& saisie1, const std::string& saisie2, const std::string& saisie3,
                          bool soustraction);

}  // namespace colonnix

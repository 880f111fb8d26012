// The steps of working an operation (taking digits, complete, checked,
// reopened for correction) and the log of the series' checks.
#pragma once

#include <cstdint>
#include <string>
#include <utility>
#include <vector>

#include "generation/generateur.h"

namespace colonnix {

class Verification {
public:
    bool gogo() const { return gogo_; }    // no operation takes digits: the next one is laid out afresh
    bool veri() const { return veri_; }    // the answer can be checked: "vérifier" was earned
    bool suite() const { return suite_; }  // the operation was checked: ">" may move on
    // A right answer is on the board, checked and not yet replaced: Backspace
    // must not erase it.
    bool justefige() const { return fige; }
    std::int32_t resultatsaisi() const { return saisi; }  // the child's answer, read at the check
    const std::vector<std::string>& listeoperations() const { return liste; }  // the log as the window shows it
    // The same checks as the journal writes them: no leading blanks, a wrong
    // answer with the right result beside it, a corrected one marked and
    // its first answer after it: "[C] 64+77=141 (d'abord 131)".
    const std::vector<std::string>& operationsjournal() const { return journal; }
    // The operations whose last answer was wrong, in the order of the
    // series, each as the child would type it ("47+25", "5+23+45", "402-137").
    std::vector<std::string> operationsfausses() const;

    void ouvrir() { gogo_ = false; }  // the operation on the board takes digits
    void fermer() { gogo_ = true; }
    void defiger() { fige = false; }
    void completer(bool oui) { veri_ = oui; }
    // The check made: the answer read, the board closed, ">" free to move on.
    void verifier(std::int32_t lu, bool juste);
    void passer() { suite_ = false; }  // ">" moved on
    // The check's line in the log, while the log has room; false when full.
    bool journaliser(bool juste, const Operation& op);
    // "corriger": the answer open again, its line gone from the log.
    void reouvrir();
    void effacerjournal();

private:
    bool gogo_ = false, veri_ = false, suite_ = false, fige = false;
    bool corrige = false;  // the operation being answered was corrected: its log line says so
    std::int32_t saisi = 0;
    std::int32_t premiere = 0;  // the answer a correction took back
    std::vector<std::string> liste, journal;
    // Beside each line of the log: its operation's terms and whether its answer was right.
    std::vector<std::pair<std::string, bool>> verifiees;
};

}  // namespace colonnix

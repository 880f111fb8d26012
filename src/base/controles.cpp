/*
 * Keeps one visibility flag per control, indexed by Ctl value, and resolves panels through the
 * layout table.
 */
#include "base/controles.h"

#include "base/disposition.h"

namespace colonnix {

Controles::Controles() {
    for (const Controle& c : disposition()) visible_[static_cast<int>(c.cle)] = c.montre;
}

void Controles::montrer(Ctl c, bool oui) {
    visible_[static_cast<int>(c)] = oui;
    if (!oui && (focus_ == c || panneaude(focus_) == c)) focus_ = Ctl::aucun;
    // Runs last, so the callback sees the new visibility and focus.
    if (apreschangement) apreschangement(c, oui);
}

bool Controles::effectif(Ctl c) const {
    if (c == Ctl::aucun || !montre(c)) return false;
    const Ctl p = panneaude(c);
    return p == Ctl::aucun || montre(p);
}

}  // namespace colonnix

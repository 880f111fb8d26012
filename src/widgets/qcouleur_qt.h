// The program's colours as Qt's.
#pragma once

#include <QColor>

#include <optional>

#include "base/apparence.h"
#include "base/types.h"

namespace colonnix {

inline QColor qcouleur(const Rgb& v) { return QColor(v.r, v.g, v.b); }
inline QColor qcouleur(Couleur c) { return qcouleur(coloris::rgb(c)); }
// No colour stays no colour, which PanneauBiseaute::Habit takes as "not filled".
inline std::optional<QColor> qcouleur(const std::optional<Rgb>& v) {
    if (!v) return std::nullopt;
    // The dereferenced value selects the Rgb overload, so this does not recurse.
    return qcouleur(*v);
}

}  // namespace colonnix

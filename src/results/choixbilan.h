// What a teacher chooses in the window before the class summary is made:
// the days, the folders gathered from the other machines (a USB stick's),
// and whether this machine's own journal is read too.
#pragma once

#include <string>
#include <vector>

#include "results/periode.h"

namespace colonnix {

struct ChoixBilan {
    Periode periode;
    std::vector<std::string> dossiers;  // UTF-8 paths, in the teacher's order
    bool cetordinateur = true;
};

}  // namespace colonnix

// The result of an operation the child typed, which the generator computes
// instead of drawing one.
#pragma once

#include <cstdint>
#include <string>

namespace colonnix {

// The texts of digits summed, or the last one taken from the second when
// `soustraction`; held within 32 bits however long the texts are.
std::int32_t resultattype(const std::string& saisie1, const std::string& saisie2, const std::string& saisie3,
                          bool soustraction);

}  // namespace colonnix

// Numbers in words, as a child hears them read in class.
#pragma once

#include <cstdint>
#include <string>

namespace colonnix {

// Traditional spelling: hyphens between the tens and the units below a
// hundred only ("vingt et un", "quatre-vingt-deux", "mille deux cent quatre").
std::string nombreenlettres(std::uint64_t n);

}  // namespace colonnix

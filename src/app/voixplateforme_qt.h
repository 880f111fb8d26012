// This build's voice: espeak-ng on Linux, SAPI or the recorded voice on
// Windows, the browser's own or the recorded one in the browser (a Linux
// build without espeak-ng has none: the speaker picture then never shows).
#pragma once

#include <memory>

#include "base/voix.h"

namespace colonnix {

std::unique_ptr<Voix> voixplateforme();
// Why a build without a voice has none.
Silence silenceplateforme();

}  // namespace colonnix

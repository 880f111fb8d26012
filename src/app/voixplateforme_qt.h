// This build's voice: the Linux one where it is built, the browser's in the
// browser, none elsewhere yet (the speaker picture then never shows).
#pragma once

#include <memory>

#include "base/voix.h"

namespace colonnix {

std::unique_ptr<Voix> voixplateforme();
// Why a build without a voice has none.
Silence silenceplateforme();

}  // namespace colonnix

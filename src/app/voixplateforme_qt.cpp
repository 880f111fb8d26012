#include "app/voixplateforme_qt.h"

#include <QtGlobal>

#ifdef COLONNIX_VOIX
#include "app/voixespeak_qt.h"
#elif defined(Q_OS_WASM)
#include "app/voixnavigateur_qt.h"
#endif

namespace colonnix {

std::unique_ptr<Voix> voixplateforme() {
#ifdef COLONNIX_VOIX
    return std::make_unique<VoixEspeak>();
#elif defined(Q_OS_WASM)
    return std::make_unique<VoixNavigateur>();
#else
    return nullptr;
#endif
}

Silence silenceplateforme() {
#if defined(COLONNIX_VOIX) || defined(Q_OS_WASM)
    return Silence::aucune;
#else
    return Silence::windows;
#endif
}

}  // namespace colonnix

#include "app/voixplateforme_qt.h"

#include <QtGlobal>

#ifdef COLONNIX_VOIX
#include "app/voixespeak_qt.h"
#endif

namespace colonnix {

std::unique_ptr<Voix> voixplateforme() {
#ifdef COLONNIX_VOIX
    return std::make_unique<VoixEspeak>();
#else
    return nullptr;
#endif
}

Silence silenceplateforme() {
#if defined(COLONNIX_VOIX)
    return Silence::aucune;
#elif defined(Q_OS_WASM)
    return Silence::navigateur;
#else
    return Silence::windows;
#endif
}

}  // namespace colonnix

#include "app/voixplateforme_qt.h"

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

}  // namespace colonnix

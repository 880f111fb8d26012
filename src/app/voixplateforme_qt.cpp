#include "app/voixplateforme_qt.h"

#include <QCoreApplication>
#include <QtGlobal>

#ifdef COLONNIX_VOIX
#include "app/voixespeak_qt.h"
#endif
#ifdef Q_OS_WIN
#include "app/voixwindows_qt.h"
#endif

namespace colonnix {

std::unique_ptr<Voix> voixplateforme() {
#if defined(COLONNIX_VOIX)
    return std::make_unique<VoixEspeak>();
#elif defined(Q_OS_WIN)
    // The recorded voice's file lies beside colonnix.exe.
    return std::make_unique<VoixWindows>(QCoreApplication::applicationDirPath().toStdString());
#else
    return nullptr;
#endif
}

Silence silenceplateforme() {
#if defined(Q_OS_WASM)
    return Silence::navigateur;
#else
    return Silence::aucune;
#endif
}

}  // namespace colonnix

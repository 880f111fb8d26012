#include "app/voixplateforme_qt.h"

#include <QCoreApplication>
#include <QtGlobal>

#ifdef COLONNIX_VOIX
#include "app/voixespeak_qt.h"
#elif defined(Q_OS_WASM)
#include "app/voixnavigateur_qt.h"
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
#elif defined(Q_OS_WASM)
    return std::make_unique<VoixNavigateur>();
#else
    return nullptr;
#endif
}

Silence silenceplateforme() {
#if defined(COLONNIX_VOIX) || defined(Q_OS_WIN) || defined(Q_OS_WASM)
    return Silence::aucune;
#else
    // Built without espeak-ng: the teacher is told what is missing.
    return Silence::sanssynthetiseur;
#endif
}

}  // namespace colonnix

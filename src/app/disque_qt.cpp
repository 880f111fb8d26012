#include "app/disque_qt.h"

#include <QFile>

#include <cerrno>

#ifdef Q_OS_WIN
#include <io.h>
#include <windows.h>
#else
#include <fcntl.h>
#include <unistd.h>
#endif

namespace colonnix {

namespace {

#ifdef Q_OS_WIN
bool viderhandle(void* handle) { return ::FlushFileBuffers(static_cast<HANDLE>(handle)) != 0; }

VidageFichier vidage = viderhandle;
#endif

}  // namespace

#ifdef Q_OS_WIN

VidageFichier remplacervidage(VidageFichier nouveau) {
    const VidageFichier ancien = vidage;
    vidage = nouveau ? nouveau : viderhandle;
    return ancien;
}

bool synchroniserhandle(void* handle) {
    ::SetLastError(ERROR_SUCCESS);
    if (vidage(handle)) return true;
    if (::GetLastError() == ERROR_SUCCESS) ::SetLastError(ERROR_WRITE_FAULT);
    return false;
}

bool synchroniserfichier(QFileDevice& fichier) {
    // Qt's own flush stops at the system's cache, and its save file drops
    // the error of the flush to the disk.
    if (!fichier.flush()) {
        errno = EIO;
        return false;
    }
    const intptr_t handle = ::_get_osfhandle(fichier.handle());
    if (handle == -1 || reinterpret_cast<HANDLE>(handle) == INVALID_HANDLE_VALUE) {
        errno = EBADF;
        return false;
    }
    if (synchroniserhandle(reinterpret_cast<void*>(handle))) return true;
    errno = ::GetLastError() == ERROR_DISK_FULL ? ENOSPC : EIO;
    return false;
}

bool synchroniserdossier(const QString& dossier) {
    // Windows has no flush of a folder alone.
    Q_UNUSED(dossier);
    return true;
}

#else

bool synchroniserfichier(QFileDevice& fichier) {
    if (!fichier.flush()) {
        errno = EIO;
        return false;
    }
    return ::fsync(fichier.handle()) == 0;
}

bool synchroniserdossier(const QString& dossier) {
    const int fd = ::open(QFile::encodeName(dossier).constData(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd < 0) return true;
    const bool fait = ::fsync(fd) == 0;
    const int erreur = errno;
    ::close(fd);
    if (fait) return true;
    switch (erreur) {
    case EIO:
    case ENOSPC:
#ifdef EDQUOT
    case EDQUOT:
#endif
        errno = erreur;
        return false;
    default: return true;  // EINVAL and the like: this file system cannot
    }
}

#endif

}  // namespace colonnix

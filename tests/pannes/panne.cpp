// The C library's calls that write files, each passed on to the real one
// unless a failure or a crash is planted for it (tests/pannes/panne.h).
#undef _FORTIFY_SOURCE  // the checked inline forms would stand in front of ours

#include "pannes/panne.h"

#include <QFile>
#include <QFileInfo>

#include <atomic>
#include <cerrno>
#include <csignal>
#include <cstdarg>
#include <cstring>
#include <dlfcn.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace colonnix::essai::panne {
namespace {

// The tables below are sized from tous, so it must stay the last value of Appel.
constexpr int nbappels = static_cast<int>(Appel::tous) + 1;
constexpr int maxfd = 4096;

char dossier_[4096];  // watched prefix, "" when off
// compte_ numbers the counted calls of every kind together; tuerau_ is the number at which to
// kill. Numbers start at 1, so a tuerau_ of 0 never matches.
std::atomic<int> compte_{0}, tuerau_{0};
std::atomic<bool> moitie_{false};
// Per kind of call: how many were made, which one fails, with what error, and the error that hits
// them all. Zero means nothing is planted.
std::atomic<int> comptes_[nbappels];
std::atomic<int> rang_[nbappels], erreur_[nbappels], toujours_[nbappels];
// Indexed by descriptor; those from maxfd up are passed on without being counted.
std::atomic<bool> suivis_[maxfd];
std::atomic<bool> dossiers_[maxfd];  // the folders among them

// The character after the prefix must end a path component: watching /tmp/a takes in /tmp/a itself
// and /tmp/a/x but not /tmp/ab. The comparison is on the text alone, so a relative path does not
// match.
bool dedans(const char* chemin) {
    if (!dossier_[0] || !chemin) return false;
    const std::size_t n = std::strlen(dossier_);
    return std::strncmp(chemin, dossier_, n) == 0 && (chemin[n] == '/' || chemin[n] == '\0');
}

bool suivi(int fd) { return dossier_[0] && fd >= 0 && fd < maxfd && suivis_[fd]; }

// The call about to be made: 0 to go on, an error to fail with. Kills the
// process at the planted step.
int etape(Appel a, bool* moitie = nullptr) {
    const int i = static_cast<int>(a);
    const int n = ++compte_;
    // The kill is tested before the planted errors and wins over them. Only write() passes moitie;
    // it then gets 0 back and must kill the process itself after its half write.
    if (n == tuerau_) {
        if (moitie && moitie_) {
            *moitie = true;
            return 0;
        }
        ::raise(SIGKILL);
    }
    const int k = ++comptes_[i];
    // A lasting error hides one planted by rank, though the rank's count still moves on.
    if (toujours_[i]) return toujours_[i];
    if (rang_[i] && k == rang_[i]) return erreur_[i];
    return 0;
}

// RTLD_NEXT searches the libraries loaded after this object, which finds the real function; a
// plain lookup could return ours and recurse without end. Callers keep the result in a static, so
// each name is looked up once.
template <typename F>
F vrai(const char* nom) {
    return reinterpret_cast<F>(::dlsym(RTLD_NEXT, nom));
}

}  // namespace

void surveiller(const QString& dossier) {
    const QByteArray d = QFile::encodeName(QFileInfo(dossier).absoluteFilePath());
    // Clearing the whole buffer and copying at most one byte less than its size keeps the final
    // zero. Every planted failure and the kill are dropped as well, so plant them after this call.
    std::memset(dossier_, 0, sizeof dossier_);
    if (!dossier.isEmpty()) std::strncpy(dossier_, d.constData(), sizeof dossier_ - 1);
    compte_ = 0;
    tuerau_ = 0;
    for (int i = 0; i < nbappels; ++i) comptes_[i] = rang_[i] = erreur_[i] = toujours_[i] = 0;
}

// The kind's count restarts here, so rang 1 is the next call of that kind. A second plan for the
// same kind replaces the first.
void echouer(Appel appel, int erreur, int rang) {
    const int i = static_cast<int>(appel);
    comptes_[i] = 0;
    rang_[i] = rang;
    erreur_[i] = erreur;
}

// An error of 0 lifts it.
void echouertoujours(Appel appel, int erreur) { toujours_[static_cast<int>(appel)] = erreur; }

void tuer(int n, bool moitie) {
    moitie_ = moitie;
    // Relative to the calls already counted: after 5 of them, a tuer(3) strikes at the 8th.
    tuerau_ = compte_ + n;
}

int pas() { return compte_; }

}  // namespace colonnix::essai::panne

using namespace colonnix::essai::panne;

extern "C" {

int open(const char* chemin, int drapeaux, ...) {
    mode_t mode = 0;
    if (drapeaux & (O_CREAT | O_TMPFILE)) {
        va_list a;
        va_start(a, drapeaux);
        mode = static_cast<mode_t>(va_arg(a, int));
        va_end(a);
    }
    static const auto reel = vrai<int (*)(const char*, int, ...)>("open");
    // Opening only to read is neither counted nor made to fail.
    const bool compte = dedans(chemin) && (drapeaux & (O_WRONLY | O_RDWR | O_CREAT));
    if (compte)
        if (const int e = etape(Appel::open)) {
            // The real open() is not reached, so a planted failure creates or truncates nothing.
            errno = e;
            return -1;
        }
    const int fd = reel(chemin, drapeaux, mode);
    // A folder opened to be flushed: only its flush counts.
    const bool dossier = !compte && dedans(chemin) && (drapeaux & O_DIRECTORY);
    if ((compte || dossier) && fd >= 0 && fd < maxfd) {
        suivis_[fd] = true;
        // Written at each tracked open, because a descriptor number is reused and may have stood
        // for a folder before.
        dossiers_[fd] = dossier;
    }
    return fd;
}

int close(int fd) {
    static const auto reel = vrai<int (*)(int)>("close");
    // The mark goes before the real close: once closed, the number may be given to another
    // thread's open(), whose new mark would be wiped.
    if (fd >= 0 && fd < maxfd) suivis_[fd] = false;
    return reel(fd);
}

ssize_t write(int fd, const void* octets, size_t n) {
    static const auto reel = vrai<ssize_t (*)(int, const void*, size_t)>("write");
    if (suivi(fd)) {
        bool moitie = false;
        if (const int e = etape(Appel::write, &moitie)) {
            errno = e;
            return -1;
        }
        if (moitie) {
            // Called directly, so the half write is not counted again; 7 bytes leave 3. What the
            // kernel has received outlives the killed process.
            reel(fd, octets, n / 2);
            ::raise(SIGKILL);
        }
    }
    return reel(fd, octets, n);
}

int fsync(int fd) {
    static const auto reel = vrai<int (*)(int)>("fsync");
    if (suivi(fd))
        if (const int e = etape(dossiers_[fd] ? Appel::fsyncdossier : Appel::fsync)) {
            errno = e;
            return -1;
        }
    return reel(fd);
}

// Shares its kind with fsync(): both advance the same rank, and an error planted for one hits the
// other.
int fdatasync(int fd) {
    static const auto reel = vrai<int (*)(int)>("fdatasync");
    if (suivi(fd))
        if (const int e = etape(Appel::fsync)) {
            errno = e;
            return -1;
        }
    return reel(fd);
}

// A planted failure leaves the file at its former length.
int ftruncate(int fd, off_t taille) {
    static const auto reel = vrai<int (*)(int, off_t)>("ftruncate");
    if (suivi(fd))
        if (const int e = etape(Appel::ftruncate)) {
            errno = e;
            return -1;
        }
    return reel(fd, taille);
}

// One end below the watched folder is enough, and a move within it still counts as one call.
int rename(const char* de, const char* vers) {
    static const auto reel = vrai<int (*)(const char*, const char*)>("rename");
    if (dedans(de) || dedans(vers))
        if (const int e = etape(Appel::rename)) {
            errno = e;
            return -1;
        }
    return reel(de, vers);
}

int link(const char* de, const char* vers) {
    static const auto reel = vrai<int (*)(const char*, const char*)>("link");
    if (dedans(de) || dedans(vers))
        if (const int e = etape(Appel::link)) {
            errno = e;
            return -1;
        }
    return reel(de, vers);
}

// On a planted failure the name stays in place, as the real call is skipped.
int unlink(const char* chemin) {
    static const auto reel = vrai<int (*)(const char*)>("unlink");
    if (dedans(chemin))
        if (const int e = etape(Appel::unlink)) {
            errno = e;
            return -1;
        }
    return reel(chemin);
}

// Making the watched folder itself counts too, since dedans() accepts its exact path.
int mkdir(const char* chemin, mode_t mode) {
    static const auto reel = vrai<int (*)(const char*, mode_t)>("mkdir");
    if (dedans(chemin))
        if (const int e = etape(Appel::mkdir)) {
            errno = e;
            return -1;
        }
    return reel(chemin, mode);
}

}  // extern "C"

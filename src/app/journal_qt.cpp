#include "app/journal_qt.h"

#include <QFile>
#include <QFileInfo>

#include <algorithm>
#include <cerrno>
#include <string_view>

#ifndef Q_OS_WIN
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>
#endif

#include "app/disque_qt.h"
#include "results/journal.h"

namespace colonnix {

#ifdef Q_OS_WIN

// Windows: no links to fear in RESULTATS for a plain user, and no named pipes
// in a folder; the same rules through Qt's files. The end is sought, then
// written: the folder's lock keeps another computer from writing between.
bool ajouteraujournal(const QString& chemin, const std::string& ligne) {
    const QFileInfo info(chemin);
    if (info.isSymLink() || (info.exists() && !info.isFile())) return false;
    const bool cree = !info.exists();
    QFile fichier(chemin);
    if (!fichier.open(QIODevice::ReadWrite | QIODevice::Unbuffered)) return false;
    LecteurJournal lecteur;
    const qint64 taille = fichier.size();
    if (!cree && taille > 0) {
        // Only the tail, from the first line that starts there.
        constexpr qint64 fenetre = 64 * 1024;
        const qint64 depuis = std::max<qint64>(0, taille - fenetre);
        if (!fichier.seek(depuis)) return false;
        QByteArray queue = fichier.read(taille - depuis);
        if (queue.size() != taille - depuis) return false;
        if (depuis > 0) {
            const qsizetype ligne = queue.indexOf('\n');
            if (ligne >= 0) queue.remove(0, ligne + 1);
            lecteur = LecteurJournal(false);
        }
        lecteur.lire(std::string_view(queue.constData(), static_cast<std::size_t>(queue.size())));
    }
    // Blanks alone are no journal yet: it starts again at its first byte,
    // with its header.
    const bool blanc = lecteur.blanc();
    QByteArray lu;
    if (blanc && (!fichier.seek(0) || (lu = fichier.readAll()).size() != taille)) return false;
    std::string octets = lecteur.debut();
    octets += ligne;
    const qint64 n = static_cast<qint64>(octets.size());
    const qint64 depuis = blanc ? 0 : taille;
    // Unbuffered: the one write goes straight to the system, then to the disk.
    bool fait = (!blanc || fichier.resize(0)) && fichier.seek(depuis) && fichier.write(octets.data(), n) == n &&
                synchroniserfichier(fichier) && fichier.seek(depuis) && fichier.read(n) == QByteArray(octets.data(), n);
    if (!fait) {
        // Cut short by a full disk: what was written of it is taken back,
        // and a journal made just now goes again.
        fichier.resize(depuis);
        if (blanc && fichier.seek(0)) fichier.write(lu);
        fichier.close();
        if (cree) QFile::remove(chemin);
        return false;
    }
    fichier.close();
    return fichier.error() == QFileDevice::NoError;
}

#else

namespace {

bool ecriretout(int fd, const std::string& octets, off_t depuis) {
    std::size_t faits = 0;
    while (faits < octets.size()) {
        const ssize_t n =
            ::pwrite(fd, octets.data() + faits, octets.size() - faits, depuis + static_cast<off_t>(faits));
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) return false;
        faits += static_cast<std::size_t>(n);
    }
    return true;
}

// The bytes at depuis are octets, read back from the file: a network file
// system may have taken the write and lost it.
bool relire(int fd, const std::string& octets, off_t depuis) {
    std::string lu(octets.size(), '\0');
    for (std::size_t lus = 0; lus < lu.size();) {
        const ssize_t n = ::pread(fd, lu.data() + lus, lu.size() - lus, depuis + static_cast<off_t>(lus));
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) return false;
        lus += static_cast<std::size_t>(n);
    }
    return lu == octets;
}

// Reads what matters of the journal's end: all of a short journal, else its
// tail from the first line that starts there. Its cost does not grow with
// the journal.
bool lirejournal(int fd, off_t taille, LecteurJournal& lecteur, std::string& tampon) {
    constexpr off_t fenetre = 64 * 1024;
    tampon.assign(static_cast<std::size_t>(std::min(taille, fenetre)), '\0');
    const off_t depuis = taille - static_cast<off_t>(tampon.size());
    for (std::size_t lus = 0; lus < tampon.size();) {
        const ssize_t n = ::pread(fd, tampon.data() + lus, tampon.size() - lus, depuis + static_cast<off_t>(lus));
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) return false;
        lus += static_cast<std::size_t>(n);
    }
    std::string_view vu(tampon);
    if (depuis > 0) {
        const std::size_t ligne = vu.find('\n');
        if (ligne != std::string_view::npos) vu.remove_prefix(ligne + 1);
        lecteur = LecteurJournal(false);
    }
    lecteur.lire(vu);
    return true;
}
}  // namespace

bool ajouteraujournal(const QString& chemin, const std::string& ligne) {
    const QByteArray nom = QFile::encodeName(chemin);
    // No link is followed; O_NONBLOCK keeps a named pipe put there from
    // holding the program up, until it is refused below.
    const int commun = O_NOFOLLOW | O_CLOEXEC | O_NONBLOCK;
    bool cree = true;
    int fd = ::open(nom.constData(), O_RDWR | O_CREAT | O_EXCL | commun, 0666);
    if (fd < 0 && errno == EEXIST) {
        cree = false;
        // Written at the end seen here rather than through O_APPEND, which
        // keeps its promise on a local disk only: the save holds the
        // folder's lock, so no one else moves that end meanwhile.
        fd = ::open(nom.constData(), O_RDWR | commun);
    }
    if (fd < 0) return false;
    struct stat etat {};
    LecteurJournal lecteur;
    std::string lu;
    if (::fstat(fd, &etat) != 0 || !S_ISREG(etat.st_mode) || (!cree && !lirejournal(fd, etat.st_size, lecteur, lu))) {
        ::close(fd);
        return false;
    }
    const off_t taille = static_cast<off_t>(etat.st_size);
    // Blanks alone are no journal yet: it starts again at its first byte,
    // with its header.
    const bool blanc = lecteur.blanc();
    // One write of the whole line, flushed to the disk and read back before
    // it counts.
    std::string octets = lecteur.debut();
    octets += ligne;
    const off_t depuis = blanc ? 0 : taille;
    bool fait = (!blanc || ::ftruncate(fd, 0) == 0) && ecriretout(fd, octets, depuis) && ::fsync(fd) == 0 &&
                relire(fd, octets, depuis);
    if (!fait) {
        // Cut short by a full disk: what was written of it is taken back to
        // the end seen under the lock, and a journal made just now goes again.
        if (blanc) {
            if (::ftruncate(fd, 0) == 0 && ecriretout(fd, lu, 0)) ::fsync(fd);
        } else if (::ftruncate(fd, taille) == 0) {
            ::fsync(fd);
        }
        struct stat la {};
        if (cree && ::lstat(nom.constData(), &la) == 0 && la.st_dev == etat.st_dev && la.st_ino == etat.st_ino)
            ::unlink(nom.constData());
    }
    if (::close(fd) != 0) fait = false;
    return fait;
}

#endif

}  // namespace colonnix

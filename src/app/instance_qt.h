// One running program per user: a lock file in the user's runtime folder
// (on Windows, the user's temporary folder), held for the life of the object.
// Only a live instance of this user on this host keeps another start away: a
// lock left by a process that was killed, an empty or unreadable lock, one
// from another host is taken over. The lock is only ever a regular file of
// this user, opened without waiting: a named pipe, a folder, a link or
// another account's file in its place is no instance; where the lock cannot
// be used, a second place (the per-user data folder) serves, and only when
// neither can be used does the program run without the guard.
#pragma once

#include <QString>
#include <memory>

class QLockFile;

namespace colonnix {

class VerrouInstance {
public:
    // The lock named nom in dossier, by default the user's runtime folder;
    // the second place is repli, by default (with the default dossier) the
    // per-user data folder.
    explicit VerrouInstance(const QString& nom = "colonni001", const QString& dossier = {},
                            const QString& repli = {});
    ~VerrouInstance();
    VerrouInstance(const VerrouInstance&) = delete;
    VerrouInstance& operator=(const VerrouInstance&) = delete;

    // False only while a live instance of this user on this host holds the
    // lock; true when this object holds it (now or already), and also when
    // it cannot be held at all (see tenu()).
    bool acquerir();
    // This object holds the lock.
    bool tenu() const;
    QString chemin() const { return chemin_; }

private:
    enum class Issue { tenu, occupe, inutilisable };
    Issue prendre(const QString& chemin);
    bool tenantvivant() const;

    QString chemin_, repli_;
    std::unique_ptr<QLockFile> verrou_;  // Windows
    int fd_ = -1;                        // elsewhere: the lock file, locked
};

}  // namespace colonnix

// One running program per user: a lock file in the user's runtime folder
// (on Windows, the user's temporary folder), held for the life of the object. Only a live instance of this user on this
// host keeps another start away: a lock left by a process that was killed, an
// empty or unreadable lock, one from another host is taken over, and a lock
// that cannot be written at all lets the program run without the guard.
#pragma once

#include <QString>
#include <memory>

class QLockFile;

namespace colonnix {

class VerrouInstance {
public:
    // The lock named nom in dossier, by default the user's runtime folder.
    explicit VerrouInstance(const QString& nom = "colonni001", const QString& dossier = {});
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
    bool prendre();
    bool tenantvivant() const;

    QString chemin_;
    std::unique_ptr<QLockFile> verrou_;
};

}  // namespace colonnix

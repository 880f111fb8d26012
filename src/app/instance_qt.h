// One running program per user: a lock file in the user's runtime folder (on
// Windows, the user's temporary folder), held for the life of the object. A
// lock left by a process that was killed does not count.
#pragma once

#include <QString>
#include <memory>

class QLockFile;

namespace colonnix {

class VerrouInstance {
public:
    explicit VerrouInstance(const QString& nom = "colonni001");
    ~VerrouInstance();
    VerrouInstance(const VerrouInstance&) = delete;
    VerrouInstance& operator=(const VerrouInstance&) = delete;

    // True when this object holds the lock (now or already); false while
    // another living process holds it.
    bool acquerir();
    QString chemin() const { return chemin_; }

private:
    QString chemin_;
    std::unique_ptr<QLockFile> verrou_;
};

}  // namespace colonnix

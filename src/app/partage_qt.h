// The lock of a results folder that several computers may share (a school's
// file server mounted on every PC): one file made only where none is, held
// for the few milliseconds a save writes its sheet and journal line.
//
// File locks do not cross every network file system (sshfs keeps them on the
// client, some NAS drop them), while exclusive creation does (SMB, NFSv3 and
// later, sshfs): the lock is a file, and only one computer can make it.
#pragma once

#include <QByteArray>
#include <QString>

#include <string>

#include "base/types.h"

namespace colonnix {

// The lock file's name in the folder it guards.
extern const char* const nomverrou;

// This computer as its locks name it: its host name and a digest of its
// machine id (never the id itself, which a shared folder would show).
QByteArray ordinateurverrou();

class VerrouPartage {
public:
    struct Bornes {
        int attente = 15000;  // milliseconds of waiting before the save gives up
        // A lock seen unchanged this long (milliseconds) is left by a
        // computer that stopped mid-save. Counted on this computer's own
        // clock, from when it first saw it: the clocks of a computer room
        // seldom agree.
        int abandon = 10000;
    };

    // Waits, within the bounds, for the lock of dossier. On this computer a
    // lock whose process is gone (or from before the last start of the
    // computer) is taken over at once.
    explicit VerrouPartage(const QString& dossier);  // with bornes()
    VerrouPartage(const QString& dossier, Bornes bornes);
    ~VerrouPartage();  // the lock file goes, if it is still ours
    VerrouPartage(const VerrouPartage&) = delete;
    VerrouPartage& operator=(const VerrouPartage&) = delete;

    // The bounds of every lock made without its own; the tests shorten them.
    static Bornes& bornes();

    // Another computer (or program) held the folder for the whole wait.
    bool occupe() const { return occupe_; }

private:
    void attendre(const Bornes& bornes);
    bool creer();
    bool perime(const QByteArray& contenu) const;
    void reprendre(const QByteArray& contenu);

    QString chemin_;
    QByteArray contenu_;  // what this object wrote; empty while it holds nothing
    bool occupe_ = false;
};

// Writes octets as the file nom of the results folder dossier, with its
// journal line when ligne is not empty, under the folder's lock: the name
// is taken only while free (or replaced, with remplacer), the line goes at
// the journal's end, and an intent written first lets the next start finish
// a save cut short (app/reprise_qt.h).
Enregistrement enregistrerresultat(const QString& dossier, const QString& nom, const QByteArray& octets, bool remplacer,
                                   const std::string& ligne);

}  // namespace colonnix

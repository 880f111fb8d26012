// What a save that did not end leaves behind, and how the next start (or the
// next save) puts it right: its temporary files go, and a sheet whose picture
// went into place without its journal line gets the line.
#pragma once

#include <QByteArray>
#include <QString>

#include <string>

namespace colonnix {

// A name for a file being written into dossier, free of any other: hidden,
// naming this process, ".colonnix-<pid>-<n>.part". It is kept in this run's
// record of temporary files until temporairefini() says it is gone.
QString nomtemporaire(const QString& dossier);
// The temporary file chemin was put in place or removed.
void temporairefini(const QString& chemin);

// At start: removes from dossier what the program's own unfinished writes
// left there, and only that: its temporary files (names no person types) of
// processes that no longer run, or of this one, which writes nothing
// meanwhile. Those of a process that still runs are noted for
// reprendresiens(). A link, a folder or another user's file is never removed,
// nor any file under another name, whatever it looks like.
void nettoyer(const QString& dossier);

// The intent of one save, written into the results folder before the
// picture: the file, its bytes' digest and the journal line. Removed once
// the line is in the journal, or when the save failed. Locked while its
// owner lives: the lock goes with the process, whatever becomes of its id.
class Intention {
public:
    Intention(const QString& resultats, const QString& fichier, const QByteArray& octets, const std::string& ligne);
    ~Intention();
    Intention(const Intention&) = delete;
    Intention& operator=(const Intention&) = delete;

    // Written whole and flushed to the disk; errno tells why not.
    bool ecrite() const { return ecrite_; }
    int erreur() const { return erreur_; }
    // The save is over, whichever way: the intent goes.
    void terminer();

private:
    QString chemin_;
    bool ecrite_ = false;
    int erreur_ = 0;
    int fd_ = -1;  // the intent, open and locked (not on Windows)
};

// At start: every intent left by a program that no longer runs (none holds
// its lock, whatever became of its id) is settled. When its picture is in
// place with its bytes, the journal gets the line unless it already ends with
// it; otherwise the save never happened and the intent goes. An intent whose
// line cannot be written yet, or whose program still runs, stays and is noted
// for reprendresiens().
void reprendre(const QString& resultats);

// Before a save: what this run knows of in resultats is put right again, the
// folder unread: its own temporary files that could not be removed, and what
// nettoyer() and reprendre() had to leave there. Its cost does not grow with
// the folder.
void reprendresiens(const QString& resultats);

}  // namespace colonnix

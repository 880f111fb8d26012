// What was written goes to the disk before it counts: a file's bytes, and
// the names of a folder where a file was just put in place.
#pragma once

#include <QFileDevice>
#include <QString>

namespace colonnix {

// Flushes the open file's bytes to the disk; false, errno set, when the disk
// failed.
bool synchroniserfichier(QFileDevice& fichier);

// Flushes dossier's list of names to the disk, where the system can; false,
// errno set, when the disk failed. A folder that cannot be opened or a file
// system that cannot flush one is no failure: the file itself was flushed.
bool synchroniserdossier(const QString& dossier);

#ifdef Q_OS_WIN
// Flushes an open file's handle to the disk; false when the disk failed, the
// system's last error then saying why (a write fault when it says nothing).
bool synchroniserhandle(void* handle);

// The call that flushes a file's handle (FlushFileBuffers), put aside for
// one that fails in the tests; gives back the one it replaces.
using VidageFichier = bool (*)(void* handle);
VidageFichier remplacervidage(VidageFichier vidage);
#endif

}  // namespace colonnix

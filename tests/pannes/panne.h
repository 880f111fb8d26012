// Failures and crashes planted in the system calls that write files, for the
// tests of a save: linked into a test program, these calls stand in front of
// the C library's. Only calls on paths below the watched folder (and on the
// files opened there for writing) count.
#pragma once

#include <QString>

namespace colonnix::essai::panne {

// fsync is a file's flush, fsyncdossier that of a folder's names (a folder
// opened below the watched one, or that one itself).
enum class Appel { open, write, fsync, rename, link, unlink, ftruncate, mkdir, fsyncdossier, tous };

// Counts and acts on calls below dossier from now on ("" stops it all).
void surveiller(const QString& dossier);
// The rang-th call of that kind from now on fails with erreur, once.
void echouer(Appel appel, int erreur, int rang = 1);
// Every call of that kind fails with erreur.
void echouertoujours(Appel appel, int erreur);
// The process is killed (SIGKILL) just before its pas-th counted call; a
// write there is first made of half its bytes when moitie is set.
void tuer(int pas, bool moitie = false);
// The calls counted since surveiller().
int pas();

}  // namespace colonnix::essai::panne

// The class journal on disk: one whole line appended at a time.
#pragma once

#include <QString>

#include <string>

namespace colonnix {

// Appends ligne to the journal file at chemin, made with the journal's header
// when missing, empty or holding only its byte order mark (a journal of
// blanks alone is written again so, from its first byte). Only the tail is
// read (a quoted line break far before the end is not seen). Only a plain file is written, never through a link;
// the line goes in whole, after a line break of its own when the journal ends
// in a line cut short, at the end read, and is flushed to the disk and read
// back. false when the journal cannot be read or written: it is then as it
// was. Where computers share the folder, the caller holds its lock
// (app/partage_qt.h), so that the end read stays the end.
bool ajouteraujournal(const QString& chemin, const std::string& ligne);

}  // namespace colonnix

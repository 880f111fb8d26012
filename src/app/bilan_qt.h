// The class summary on disk: the journals read from the files and folders a
// teacher gives, the page written beside them or in RESULTATS, and opened in
// the browser. No journal given is ever written to.
#pragma once

#include <QString>
#include <QStringList>

#include <functional>

#include "results/bilan.h"
#include "results/choixbilan.h"

namespace colonnix {

// Reads every journal named: a file as it is, a folder searched through
// (links not followed) for files named journal.csv whatever the case of
// their letters. What cannot be read is named in the summary.
//
// The class is read first: from the file classe when given, else from the
// classe.colonnix in a folder given or beside a file given, the first of
// them when there are several (one that differs is told). A class file that
// cannot be read, and each of its lines that cannot be used, is told and the
// summary is made with what could be.
// Only the sheets of periode are kept.
Bilan lirejournaux(const QStringList& sources, const QString& classe = {}, const Periode& periode = {});

// Writes the page as chemin, whole or not at all; a link or anything but a
// regular file there is left alone, and a file too unless remplacer. false
// when it could not be written.
bool ecrirebilan(const QString& chemin, const std::string& html, bool remplacer = true);
// The same for the summary's page, made as it is written, never held whole.
bool ecrirebilan(const QString& chemin, const Bilan& bilan, const Horodatage& fait, bool remplacer = true);

// bilan.csv, every sheet for a spreadsheet, written beside the page the same way.
bool ecriretableau(const QString& chemin, const Bilan& bilan, bool remplacer = true);
// The table's place beside the page's: "bilan (2).html" has "bilan (2).csv".
QString tableaude(const QString& page);

// Where the summary of sources goes in dossier: bilan.html, or
// "bilan (2).html"... when that name or its table's is one of the sources
// or is taken by something that is not a plain file, or by a file at all
// unless remplacer.
QString placebilan(const QString& dossier, const QStringList& sources, bool remplacer = true);

// The page opened by the desktop's browser; false when nothing opens it.
// Where the opener tells later that nothing opened it (xdg-open's exit
// status), siechec is called then; without siechec the opener is left to
// run on its own, as a terminal's command ends before the browser.
bool ouvrirbilan(const QString& chemin, std::function<void()> siechec = {});

// The summary of the journal of the program folder dossier, written into its
// RESULTATS with its table, read against the class file classe when given;
// the page's path, or empty when either could not be written.
QString bilandudossier(const QString& dossier, const QString& classe = {}, const Periode& periode = {});

// The summary the window makes of choix, written into the RESULTATS of the
// program folder dossier (never over a journal read); the page's path, or
// empty when it could not be written. Without any folder, this machine's
// journal is read whatever choix says.
QString bilanchoisi(const QString& dossier, const ChoixBilan& choix);

// The folders and the choice of this machine's journal that the window
// last made a summary of, remembered in colonnix.ini in the program folder
// dossier (section [bilan]); the defaults when there is none.
ChoixBilan choixretenu(const QString& dossier);
// Remembers them; false when the file could not be written.
bool retenirchoix(const QString& dossier, const ChoixBilan& choix);

// colonnix --bilan [--classe FILE] [--depuis DATE] [--jusqu-au DATE]
// [FILE_OR_FOLDER...]: the dates ISO ones, each day included, a date that is
// none refused before anything is read; with no journal
// given, the summary of the user's own journal in RESULTATS; otherwise of the
// journals given, written with its table (bilan.csv) into the current folder
// beside any earlier one,
// and only when at least one journal could be read. Says on the terminal
// where it went and what was left out; the exit status.
int bilanligne(const QStringList& arguments);

}  // namespace colonnix

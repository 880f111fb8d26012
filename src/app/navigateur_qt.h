// The browser's side of the web build: what the desktop does with files, the
// printer and the window, a page does with its storage, downloads, the
// browser's print dialog and full screen. The page's own script
// (packaging/web/colonnix-avant.js) prepares what these rely on.
#pragma once

#include <QByteArray>
#include <QImage>
#include <QString>

#include "base/types.h"
#include "results/plateforme.h"

namespace colonnix::navigateur {

// The caption a control has in a browser where it differs from the
// desktop's (a save is a download there, the folder is the journal), or
// nullptr.
const char* legende(Ctl c);

// The program folder: kept in the browser's storage (IndexedDB), read back
// from it before the program starts.
QString dossier();

// Where the page writes the class file before the program starts: the one
// fetched beside index.html, or the copy the browser kept for offline use.
inline constexpr const char* classeserveur = "/classe/serveur";
inline constexpr const char* classehorsligne = "/classe/horsligne";

// The address of the file nom beside the page, as a teacher would type it.
QString adressepage(const char* nom);

// The program runs as a learning platform's package (its page brought the
// platform's glue, packaging/web/scorm.js): nothing is kept in the browser,
// whose storage every child of the tablet shares there.
bool paquet();

// The platform's run-time was found and opened: it names the child and
// takes each sheet saved. nomplateforme() is the learner's name as it
// gives it, "Nom, Prénom".
bool plateforme();
QString nomplateforme();
// Tells the platform of a sheet saved, and commits it.
void rapporter(const RapportFiche& rapport);

// The browser keeps that folder: false in private browsing, or when it
// refused the storage at start.
bool stockage();

// Writes the folder back to the browser's storage once the event being
// handled is over. When the browser refuses (storage full, private browsing)
// the user is told, once, through ditrefus, unless told is false (what
// start-up writes is not the user's).
void garder(bool dire = true);
void quandrefus(void (*ditrefus)());

// Hands the bytes to the browser as a download named nom.
void telecharger(const QString& nom, const QByteArray& octets, const char* type);

// The browser's print dialog with the picture alone, fitted to the page.
void imprimer(const QImage& image);

// The page that says the program is closed, with a way to start it again.
void fermer();
void sortirpleinecran();

// The main-row digit of the key being handled, told by the physical key the
// page saw (the DOM event's code), or -1.
int chiffreduclavier();

}  // namespace colonnix::navigateur

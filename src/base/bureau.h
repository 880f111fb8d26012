// What the exercise logic asks of the desktop. The Qt window implements it for
// real; the tests implement it as a recording fake.
#pragma once

#include <cstdint>
#include <string>

#include "base/types.h"

namespace colonnix {

struct RapportFiche;

// How a print on the default printer ended.
enum class Impression : std::uint8_t {
    imprimee,        // the page went to the printer
    sansimprimante,  // no printer is installed
    echec,           // the job could not start or the print server refused it
};

class Bureau {
public:
    virtual ~Bureau() = default;

    // Draw the logic's data into the widgets and paint the main window now.
    virtual void repeindre() = 0;
    // Copy the board, as drawn at this moment, into thumbnail 0..9 of the sheet.
    virtual void copierplateau(int vignette) = 0;
    // Clear the ten thumbnails and the kept picture of the sheet.
    virtual void effacervignettes() = 0;
    // Load the strip picture file for place 0..9 (read afresh at every call).
    virtual void chargermarque(int place, Marque m) = 0;
    // Modal information box with one OK button.
    virtual void information(const std::string& message) = 0;
    // Open the results folder with the desktop's default handler. false when
    // it is known at once that nothing opens it; a desk that learns it only
    // later calls Exercice::dossierfichesinjoignable() itself.
    virtual bool ouvrirresultats() = 0;
    // The results folder's full path, as the user would look for it.
    virtual std::string cheminresultats() = 0;
    // Take a picture of the results sheet into Imageresultat.
    virtual void capturerfiche() = 0;
    // Save Imageresultat as an 8-bit BMP named nomfichier inside RESULTATS,
    // whole or not at all, and, when ligne is not empty, append it to the
    // class journal there (made with its header when missing). A regular file
    // of that name is replaced only when remplacer is set; a link or anything
    // but a regular file never is. The picture and its line are both there
    // or both missing, a crash in between being put right at the next start;
    // sansjournal when the picture is saved but the journal could not be
    // written (it is then left exactly as it was).
    virtual Enregistrement enregistrerfiche(const std::string& nomfichier, bool remplacer,
                                            const std::string& ligne) = 0;
    // The series' title as it goes into a sheet's file name.
    virtual std::string titrefichier(const std::string& titre) = 0;
    // Print Imageresultat on the default printer, fitted to the page.
    virtual Impression imprimerfiche() = 0;
    // Tell the learning platform the program runs in, if any, of a sheet
    // just saved.
    virtual void rapporterfiche(const RapportFiche& rapport) = 0;
    virtual Horodatage maintenant() = 0;
    // The machine's name, which the journal's lines carry so that sheets
    // gathered from several machines keep their children apart; empty where
    // there is none to give.
    virtual std::string nommachine() = 0;
    // Window commands.
    virtual void quitter() = 0;
    virtual void reduire() = 0;
    virtual void apropos() = 0;
    virtual void presentation() = 0;
};

}  // namespace colonnix

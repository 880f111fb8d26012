// The desktop as the exercise needs it, for real: it paints and copies what the
// main window's widgets draw, talks to the files beside the program, the
// printer, the clock and the secondary windows.
#pragma once

#include <QString>

#include <string>

#include "app/bureau.h"

namespace colonnix {

class TForm1;

class BureauQt : public Bureau {
public:
    explicit BureauQt(TForm1& fenetre) : f_(fenetre) {}

    void repeindre() override;
    void copierplateau(int vignette) override;
    void effacervignettes() override;
    void chargermarque(int place, Marque m) override;
    void information(const std::string& message) override;
    void ouvrirresultats() override;
    void capturerfiche() override;
    Enregistrement enregistrerfiche(const std::string& nomfichier, bool remplacer) override;
    bool ajouterjournal(const std::string& ligne) override;
    Impression imprimerfiche() override;
    Horodatage maintenant() override;
    void quitter() override;
    void reduire() override;
    void apropos() override;
    void presentation() override;

private:
    TForm1& f_;
};

// Appends ligne to the journal file at chemin, made with the journal's header
// when missing or empty. Only a plain file is written, never through a link;
// the line goes in whole, after a line break of its own when the journal ends
// in a line cut short, and is flushed to the disk. false when the journal
// cannot be read or written: it is then as it was.
bool ajouteraujournal(const QString& chemin, const std::string& ligne);

}  // namespace colonnix

// The desktop as the exercise needs it, for real: it paints and copies what the
// main window's widgets draw, talks to the files beside the program, the
// printer, the clock and the secondary windows.
#pragma once

#include <QtGlobal>

#include <deque>
#include <string>

#include "base/bureau.h"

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
    bool ouvrirresultats() override;
    std::string cheminresultats() override;
    void capturerfiche() override;
    Enregistrement enregistrerfiche(const std::string& nomfichier, bool remplacer, const std::string& ligne) override;
    Impression imprimerfiche() override;
    void rapporterfiche(const RapportFiche& rapport) override;
    Horodatage maintenant() override;
    std::string titrefichier(const std::string& titre) override;
    std::string nommachine() override;
    void quitter() override;
    void reduire() override;
    void apropos() override;
    void presentation() override;

private:
    TForm1& f_;
    bool dossierdit_ = false;  // the folder used elsewhere was told
#ifdef Q_OS_WASM
    void montrerinformation();
    std::deque<std::string> enattente_;  // the messages to show, the one shown first
#endif
};

}  // namespace colonnix

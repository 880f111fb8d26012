#pragma once
// The teacher's window, opened from the about window by the teacher's
// gesture: the class file in use and what in it could not be read, the class
// list, the kinds offered, the teacher's series, the options, and
// "enregistrer", which writes the class file for the next start. The window
// only shows and gathers; turning its fields into the record and checking
// them is classroom/saisieclasse's, writing the file the caller's.

#include <QDialog>
#include <QString>
#include <QStringList>

#include <array>
#include <functional>
#include <vector>

#include "base/echelle.h"
#include "classroom/classe.h"
#include "classroom/saisieclasse.h"

class QCheckBox;
class QLabel;
class QLineEdit;
class QListWidget;
class QPlainTextEdit;
class QRadioButton;
class QScrollArea;

namespace colonnix {

class XiButton;

class TEnseignant : public QDialog {
    Q_OBJECT
public:
    struct Reglages {
        QString fichier;        // "Fichier de classe, à côté du programme : /chemin"; empty: none yet
        QStringList problemes;  // the file's lines that could not be used, "ligne 4 : …"
        Classe classe;          // what was read, the window's first fields
        // Writes the record; says what became of it, in French.
        std::function<QString(const Classe&)> enregistrer;
        // Set where the child may not quit: the teacher's "quitter Colonnix".
        std::function<void()> quitter;
    };

    TEnseignant(Reglages reglages, QWidget* parent = nullptr, const MiseAEchelle& echelle = MiseAEchelle::identite());

    // The window's fields as plain data, and the record they give.
    SaisieClasse saisie() const;

    // Why there is no voice, one line under the file's; empty: none, and no line.
    void montrerpasdevoix(const QString& pourquoi);

    // Handlers.
    void enregistrerClick();
    void ajouterserieClick();
    void retirerserieClick();
    void deplacerserieClick(int sens);

    QLabel* Labelfichier;
    QLabel* Labelpasdevoix;                   // hidden while the voice has nothing to say against it
    QPlainTextEdit* Memoproblemes = nullptr;  // only when the file had problems
    QLineEdit* Editclasse;
    QPlainTextEdit* Memoprenoms;
    QLabel* Labelprenoms;                 // what the list gives otherwise than typed
    std::vector<QCheckBox*> Checksortes;  // in the order of sortes()
    QCheckBox* Checkpave;
    QCheckBox* Checkprenom;
    QCheckBox* Checkquitter;
    QCheckBox* Checkvoix;
    QRadioButton* Radiocompensation;
    QRadioButton* Radiocassage;
    QListWidget* Listeseries;
    XiButton* btajouter;
    XiButton* btretirer;
    XiButton* btmonter;
    XiButton* btdescendre;
    QLineEdit* Editnomserie;
    QLabel* Labelnomserie;
    std::array<QLineEdit*, operationsparserie> Editoperations{};
    std::array<QLabel*, operationsparserie> Labeloperations{};
    QLabel* Labelresultat;  // what stands in the way, then the outcome of the save
    XiButton* btenregistrer;
    XiButton* btquitter = nullptr;  // only where the child may not quit
    XiButton* btfermer;

protected:
    void showEvent(QShowEvent* event) override;

private:
    void montrerserie();  // the series chosen in the list into its fields
    void serieeditee();   // its fields back into the series
    void remplirliste(int choisie);
    void verifierprenoms();
    void verifierserie();

    Reglages reglages_;
    QScrollArea* defileresultat_;  // holds Labelresultat
    std::vector<SerieSaisie> series_;
    int courante_ = -1;         // the series in the fields, -1: none
    bool remplissage_ = false;  // the fields are being filled, not edited
};

}  // namespace colonnix

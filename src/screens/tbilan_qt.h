#pragma once
// The window between the about window's "bilan de la classe" button and the
// summary: the period (from a day, up to a day, each optional), this
// machine's journal or not, and the folders of the other machines' journals
// (a USB stick's), added through a folder chooser. It only shows and
// gathers; making the summary and remembering the folders are the caller's.

#include <QDialog>

#include <functional>

#include "base/echelle.h"
#include "results/choixbilan.h"

class QCheckBox;
class QDateEdit;
class QLabel;
class QListWidget;

namespace colonnix {

class XiButton;

class TBilan : public QDialog {
    Q_OBJECT
public:
    // choix: what the window starts with (the folders remembered);
    // aujourdhui: the day the dates start from when no period was given.
    TBilan(const ChoixBilan& choix, const Jour& aujourdhui, QWidget* parent = nullptr,
           const MiseAEchelle& echelle = MiseAEchelle::identite());

    // The folder a teacher picks, from the one given; empty when none was
    // picked. The system's own folder chooser, unless a test sets another.
    static std::function<QString(QWidget* parent, const QString& depart)> choisirdossier;

    // What the window holds.
    ChoixBilan choix() const;

    // Handlers.
    void ajouterClick();
    void retirerClick();
    void fairebilanClick();

    QCheckBox* Checkdepuis;
    QDateEdit* Datedepuis;
    QCheckBox* Checkjusqua;
    QDateEdit* Datejusqua;
    QCheckBox* Checkcetordinateur;
    QListWidget* Listedossiers;
    XiButton* btajouter;
    XiButton* btretirer;
    QLabel* Labelrefus;  // why the summary cannot be made as chosen; empty otherwise
    XiButton* btfaire;
    XiButton* btannuler;
};

}  // namespace colonnix

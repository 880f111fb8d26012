// The program's information box: its message in the program's font at the
// scale of the main window, one large "OK" that a pen or a finger hits as
// easily as a key of the on-screen pad, on a panel of the program's look,
// centred over the window. Enter, Escape, the space bar on "OK" or a click
// close it.
#pragma once

#include <QDialog>
#include <QString>

#include "base/echelle.h"
#include "widgets/xibutton_qt.h"

namespace colonnix {

class TexteBoite;

class BoiteMessage : public QDialog {
    Q_OBJECT
public:
    BoiteMessage(const QString& texte, const MiseAEchelle& echelle, QWidget* parent);

    QString texte() const { return texte_; }
    XiButton* bouton() const { return ok_; }
    // The font of the message.
    QFont policetexte() const;
    // Where the message is painted.
    const TexteBoite* zonetexte() const { return zone_; }

protected:
    void keyPressEvent(QKeyEvent* evenement) override;
    void showEvent(QShowEvent* evenement) override;

private:
    QString texte_;
    TexteBoite* zone_ = nullptr;
    XiButton* ok_ = nullptr;
};

}  // namespace colonnix

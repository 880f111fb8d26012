#pragma once
// The presentation window: the help text, closed by "fermer" or Escape.

#include <QDialog>
#include <QStringList>

#include "base/sortes.h"

class QFrame;
class QPlainTextEdit;
class QPushButton;

namespace colonnix {

class TForm4 : public QDialog {
    Q_OBJECT
public:
    explicit TForm4(QWidget* parent = nullptr);

    // The help text, one entry per line; its lines on subtraction follow
    // how the class borrows.
    static QStringList lignesaide(Methode methode = Methode::compensation);
    // The window is made once; the method may change after (the teacher's
    // choice), so each opening tells it.
    void montrermethode(Methode methode);

    // The text must never hold the focus (nor show a text cursor): it hands it to "fermer".
    void Memo1Enter();

    QFrame* Panel1;
    QPushButton* Button1;
    QPlainTextEdit* Memo1;

protected:
    bool eventFilter(QObject* objet, QEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void showEvent(QShowEvent* event) override;

private:
    Methode methode_ = Methode::compensation;
};

}  // namespace colonnix

#pragma once
// The about window: program name, version, the maker's web address and an envelope that
// starts a mail to the maker, closed by "ok". An address the build leaves empty is not
// shown, and nothing opens in its place. It is laid out at the main window's
// scale, as the information boxes are: at design size it is the 489 x 276 window.

#include <QDialog>
#include <QStringList>
#include <QTimer>
#include <QUrl>

#include <functional>

#include "base/echelle.h"

class QLabel;
class QPlainTextEdit;

namespace colonnix {

class XiButton;

class TAboutBox : public QDialog {
    Q_OBJECT
public:
    // With the addresses the build was configured with.
    explicit TAboutBox(QWidget* parent = nullptr, const MiseAEchelle& echelle = MiseAEchelle::identite());
    TAboutBox(const QString& site, const QString& courriel, QWidget* parent = nullptr,
              const MiseAEchelle& echelle = MiseAEchelle::identite());

    // Hands an address to the desktop's default handler; true when it was taken.
    // Tests replace it to record the addresses instead of starting a browser.
    static std::function<bool(const QUrl&)> ouvriradresse;
    // Hands the class journal to the user where the program has no folder to
    // open (in a browser); when set, the window shows a button for it.
    static std::function<void()> donnerjournal;
    // Makes the class summary and hands it to the teacher; when set, the
    // window shows a button for it.
    static std::function<void()> donnerbilan;

    // What the teacher learns of the class file: which one is used and what
    // in it could not be used. Without a class file nothing of it shows: the
    // window stays as it is.
    struct Classe {
        QString fichier;        // "Fichier de classe, à côté du programme : /chemin"
        QStringList problemes;  // "ligne 4 : …"
    };
    void montrerclasse(const Classe& classe);

    // The teacher's gesture, which nothing on the window shows: the envelope
    // (or its place, where the build gives no mail address) held down for
    // dureemaintien ms, by the mouse or a finger, or Ctrl+Shift+E. A shorter
    // press is the click it always was.
    static constexpr int dureemaintien = 3000;
    std::function<void()> enseignant;  // opens the teacher's window

    // Empty when the build gives no such address.
    QUrl adressesite() const;
    QUrl adressecourriel() const;

    // Handlers: the web address (label or the strip below it) and the envelope.
    void CopyrightClick();
    void Image2Click();

    QWidget* Panel1;
    QLabel* ProductName;
    QLabel* Version;
    QLabel* Label2;
    QLabel* Copyright;
    QLabel* Image2;
    XiButton* XiButton1;
    XiButton* btjournal = nullptr;  // only where donnerjournal is set
    XiButton* btbilan = nullptr;    // only where donnerbilan is set
    QLabel* Labelclasse = nullptr;  // only with a class file
    QPlainTextEdit* Memoclasse = nullptr;  // its problems, only when it has some

protected:
    bool eventFilter(QObject* objet, QEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void showEvent(QShowEvent* event) override;

private:
    QString site_, courriel_;
    MiseAEchelle echelle_;
    QObject* appuisur_ = nullptr;  // link pressed with the left button and not yet released
    QTimer maintien_;              // the teacher's gesture: the envelope's place held down
    bool maintenu_ = false;        // this press was the gesture: its release does nothing
};

}  // namespace colonnix

#pragma once
// The about window: program name, version, the maker's web address and an envelope that
// starts a mail to the maker, closed by "ok". An address the build leaves empty is not
// shown, and nothing opens in its place. It is laid out at the main window's
// scale, as the information boxes are: at design size it is the 489 x 276 window.

#include <QDialog>
#include <QStringList>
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

    // What the teacher learns of the class file: which one is used, what in
    // it could not be used, and, where the child may not quit, the teacher's
    // own "quitter". Without a class file nothing of it shows: the window
    // stays as it is.
    struct Classe {
        QString fichier;                // "Fichier de classe, à côté du programme : /chemin"
        QStringList problemes;          // "ligne 4 : …"
        std::function<void()> quitter;  // set: the button is shown
    };
    void montrerclasse(const Classe& classe);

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
    XiButton* btquitter = nullptr;         // only where the child may not quit

protected:
    bool eventFilter(QObject* objet, QEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void showEvent(QShowEvent* event) override;

private:
    QString site_, courriel_;
    MiseAEchelle echelle_;
    QObject* appuisur_ = nullptr;  // link pressed with the left button and not yet released
};

}  // namespace colonnix

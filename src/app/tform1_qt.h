// The main window: a thin view over the exercise. It builds its widgets from
// the layout table scaled to the screen, hands every user event (keys, clicks,
// focus moved, text edited) to the exercise, and after each event draws the
// exercise's data again. No widget keeps a rule of its own.
#pragma once

#include <QImage>
#include <QPointer>
#include <QSize>
#include <QString>
#include <QWidget>

#include <array>
#include <map>
#include <string_view>

#include "app/bureauqt_qt.h"
#include "app/touche.h"
#include "generation/hasard.h"
#include "series/exercice.h"

class QKeyEvent;
class QLabel;
class QLineEdit;
class QListWidget;
class QTouchEvent;

namespace colonnix {

class TAboutBox;
class TForm4;
struct PlaceControle;

// The key as the exercise sees it: main-row digits by their physical key
// whatever the layout and Shift, keypad digits, and the clipboard shortcuts as
// their control characters.
Touche traduiretouche(const QKeyEvent& evenement);

class TForm1 : public QWidget {
    Q_OBJECT
public:
    // Fitted to the primary screen.
    explicit TForm1(const QString& dossier, QWidget* parent = nullptr);
    // Fitted to a screen of this full size and horizontal logical resolution.
    TForm1(const QString& dossier, QSize ecran, int dpi, QWidget* parent = nullptr);
    ~TForm1() override;

    Exercice& exercice() { return exercice_; }

    // Draws the exercise's data into the widgets.
    void rafraichir();

    // The about and presentation windows, created by the program entry.
    void fenetressecondaires(TAboutBox* apropos, TForm4* presentation);

    // A control by its design name ("verif", "Panel2", "ut" ...), or nullptr.
    QWidget* controle(std::string_view nom) const;
    QWidget* widgetde(Ctl c) const { return parctl_[static_cast<std::size_t>(c)]; }
    QWidget* widgetde(Cel c) const;
    QImage vignette(int i) const;  // thumbnail Imapr(i+1)
    QImage marque(int place) const;  // picture of the strip place 0..9
    const QImage& imageresultat() const { return imageresultat_; }

protected:
    bool eventFilter(QObject* objet, QEvent* evenement) override;
    bool event(QEvent* evenement) override;
    void resizeEvent(QResizeEvent* evenement) override;

private:
    friend class BureauQt;

    void construire();
    QWidget* creer(const PlaceControle& p, QWidget* parent);
    void creerplateau(QWidget* panneau);
    void habiller(const PlaceControle& p, QWidget* w);
    void empiler();
    QRect qrect(const Rect& r) const;
    int pixels(int taille) const;

    bool touche(QKeyEvent* evenement);
    void relivrer(QWidget* cible, QKeyEvent* evenement);
    void focusChange(QWidget* nouveau);
    void toucher(QObject* objet, const QTouchEvent& evenement);
    void curseurligne(Ctl ctl, const QLineEdit* ligne);
    Ctl ctlde(const QWidget* w) const;

    void mettrevignette(int i, const QImage& image);
    void mettremarque(int place, const QImage& image);

    QString dossier_;
    BureauQt bureau_;
    HasardHorloge hasard_;
    Exercice exercice_;

    std::map<std::string, QWidget*, std::less<>> parnom_;
    std::array<QWidget*, nombreControles> parctl_{};
    std::array<QLabel*, nombreCellules> cellules_{};
    std::array<QWidget*, 10> bande_{};
    std::array<QWidget*, 10> imapr_{};
    QWidget* image12_ = nullptr;
    QWidget* panel1_ = nullptr;
    QWidget* fiche_ = nullptr;
    QWidget* shape1_ = nullptr;
    QWidget* shapejustefaux_ = nullptr;
    QLabel* labeljustefaux_ = nullptr;
    QListWidget* liste_ = nullptr;
    QLineEdit* saisieoperation_ = nullptr;
    QLineEdit* editidentification_ = nullptr;
    std::vector<std::string> lignesmontrees_;

    QImage imageresultat_;
    QPointer<TAboutBox> apropos_;
    QPointer<TForm4> presentation_;

    int dessin_ = 0;        // inside rafraichir: focus moves are ours, not the user's
    bool relivraison_ = false;  // a key handed on to the focused widget
    std::map<int, QPointer<QWidget>> appuislivres_;  // key -> widget that got its press
};

}  // namespace colonnix

// The main window: a thin view over the exercise. It has its widgets made from
// the rows of the layout table scaled to the screen (fabrique_qt), hands every
// user event (keys, clicks, focus moved, text edited) to the exercise, and
// after each event draws the exercise's data again. No widget keeps a rule of
// its own.
#pragma once

#include <QImage>
#include <QPointer>
#include <QSize>
#include <QString>
#include <QTimer>
#include <QWidget>

#include <array>
#include <map>
#include <memory>
#include <string_view>
#include <vector>

#include "app/bureauqt_qt.h"
#include "app/classe_qt.h"
#include "app/fabrique_qt.h"
#include "base/voix.h"
#include "exercise/exercice.h"
#include "generation/hasardhorloge.h"
#include "screens/taboutbox_qt.h"
#include "screens/tenseignant_qt.h"

class QKeyEvent;
class QLabel;
class QLineEdit;
class QTouchEvent;

namespace colonnix {

class CassageVue;
class ImageVue;
class TForm4;
class XiButton;
struct Controle;

class TForm1 : public QWidget {
    Q_OBJECT
public:
    // Fitted to the primary screen.
    explicit TForm1(const QString& dossier, QWidget* parent = nullptr);
    // Fitted to a screen of this full size and horizontal logical resolution.
    TForm1(const QString& dossier, QSize ecran, int dpi, QWidget* parent = nullptr);
    ~TForm1() override;

    Exercice& exercice() { return exercice_; }
    BureauQt& bureau() { return bureau_; }
    const QString& dossier() const { return dossier_; }
    // The folder is the per-user one because the program's own could not be
    // used: the first sheet saved says where the sheets go.
    void dossierailleurs(bool ailleurs) { ailleurs_ = ailleurs; }
    bool dossierailleurs() const { return ailleurs_; }

    // What the class file read at start sets: the work offered, the options,
    // and what the about and teacher's windows tell the teacher of it;
    // dossiers: where it was looked for, where the teacher's window saves it.
    void appliquerclasse(const ClasseLue& lue, const DossiersClasse& dossiers = {});
    // The buttons of the teacher's series, in the file's order.
    const std::vector<XiButton*>& boutonsenseignant() const { return boutonsenseignant_; }
    // The name grid's buttons, in the class list's order.
    const std::vector<XiButton*>& boutonsprenoms() const { return boutonsprenoms_; }

    // Draws the exercise's data into the widgets.
    void rafraichir();
    // Fitted again to a screen of this size (a browser window resized): the
    // widgets are built anew at the new scale, the exercise keeps its state.
    void remettreaechelle(QSize ecran, int dpi);
    // The desktop learnt late that nothing opened the results folder.
    void dossierfichesinjoignable();

    // The about and presentation windows, made the first time they are opened.
    void ouvrirapropos();
    void ouvrirpresentation();
    // The teacher's window, over the about window (the teacher's gesture there).
    void ouvrirenseignant();

    QWidget* widgetde(Ctl c) const { return w_.parctl[static_cast<std::size_t>(c)]; }
    QWidget* widgetde(Cel c) const;
    // The decomposition marks over the board, shown only while there are some.
    QWidget* vuecassage() const;
    // A control or a board cell by its design name ("verif", "Panel2", "ut" ...), or nullptr.
    QWidget* widget(std::string_view nom) const;

    QImage vignette(int i) const;    // thumbnail Imapr(i+1)
    QImage marque(int place) const;  // picture of the strip place 0..9
    void mettrevignette(int i, const QImage& image);
    void mettremarque(int place, const QImage& image);
    const QImage& imageresultat() const { return imageresultat_; }
    void mettreimageresultat(const QImage& image) { imageresultat_ = image; }

protected:
    bool eventFilter(QObject* objet, QEvent* evenement) override;
    bool event(QEvent* evenement) override;
    void resizeEvent(QResizeEvent* evenement) override;

private:
    void construire();
    void construireseriesenseignant();
    void construirecassage();
    void construiregrilleprenoms();
    // The steps of rafraichir, in their order.
    void dessinertitre(const Exercice& ex);
    void dessinerplateau(const Exercice& ex);
    void dessinercassage(const Exercice& ex);
    void dessinerplacesettextes(const Exercice& ex);
    void dessinercurseursaisie(const Exercice& ex);
    void dessinermarque(const Exercice& ex);
    void dessinerliste(const Exercice& ex);
    void dessinervisibles(const Exercice& ex);
    void dessinervoix(const Exercice& ex);
    void minuteravis(const Exercice& ex);
    void donnerfocus(const Exercice& ex);
    QRect qrect(const Rect& r) const;
    int pixels(int taille) const;

    bool touche(QKeyEvent* evenement);
    void relivrer(QWidget* cible, QKeyEvent* evenement);
    void focuschange(QWidget* nouveau);
    void toucher(QObject* objet, const QTouchEvent& evenement);
    void survoler(QWidget* w, bool entre);
    void curseurligne(Ctl ctl, const QLineEdit* ligne);
    Ctl ctlde(const QWidget* w) const;

    QString dossier_;
    bool ailleurs_ = false;
    BureauQt bureau_;
    HasardHorloge hasard_;
    std::unique_ptr<Voix> voix_;
    Exercice exercice_;

    Widgets w_;
    CassageVue* cassage_ = nullptr;
    std::vector<std::string> lignesmontrees_;

    QImage imageresultat_;
    QTimer finavis_;    // the end of the notice of a save
    QTimer survol_;     // the pointer resting on a control says its name
    Ctl survole_ = Ctl::aucun;
    QTimer maintien_;        // the speaker held down turns the voice off
    bool maintenu_ = false;  // that press is spent: its release is no click
    int voixvue_ = -1;       // the speaker's picture drawn: 1 on, 0 off
    int avisvu_ = 0;    // the notice of a save last timed
    QPointer<TAboutBox> apropos_;
    TAboutBox::Classe classeapropos_;
    ClasseLue classelue_;
    DossiersClasse dossiersclasse_;
    QPointer<TEnseignant> enseignant_;  // kept with the about window: the teacher's edits stay
    std::vector<XiButton*> boutonsenseignant_;
    std::vector<XiButton*> boutonsprenoms_;
    bool quitterapresapropos_ = false;  // the teacher's "quitter" was pressed
    QPointer<TForm4> presentation_;

    int dessin_ = 0;        // inside rafraichir: focus moves are ours, not the user's
    bool relivraison_ = false;  // a key handed on to the focused widget
    std::map<int, QPointer<QWidget>> appuislivres_;  // key -> widget that got its press
};

}  // namespace colonnix

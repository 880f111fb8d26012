// Where a key, a click or a focus change goes: the window's keyboard
// convention. Escape quits from anywhere; Enter goes to ">" while it is shown,
// else to the push button holding the focus; a push button holding the focus
// keeps every key pressed without Alt to itself; otherwise the window sees the
// key first (FormKeyDown) and then the focused control gets it, through the
// character filter for the own-operation line. While the name grid is open
// every key is the grid's alone. A key that closes a box or a panel does only
// that: its release, and its repeats while it is held, reach nothing here.
#pragma once

#include <vector>

#include "base/touche.h"
#include "base/types.h"

namespace colonnix {

class Controles;

// What the routing hands keys and clicks on to: the composed exercise.
class Destinataire {
public:
    virtual ~Destinataire() = default;
    virtual void actionner(Ctl c) = 0;  // the click action of a control
    virtual void FormKeyDown(const Touche& t) = 0;
    virtual void FormKeyUp(const Touche& t) = 0;
    // The own-operation line's filter: false drops the character.
    virtual bool saisieoperationKeyPress(unsigned char caractere) = 0;
    virtual void tapersaisieoperation(const Touche& t) = 0;  // the line takes a key at its cursor
    virtual void touchegrille(const Touche& t) = 0;          // a key pressed while the name grid is open
};

class Routage {
public:
    Routage(Controles& controles, Destinataire& destinataire) : controles(controles), destinataire(destinataire) {}

    Livraison toucheenfoncee(const Touche& t);
    void toucherelachee(const Touche& t);
    // A key pressed or released in another window (an information box, the
    // about or presentation window): whatever it did there, it does nothing
    // here, its release included.
    void toucheailleurs(const Touche& t, bool enfoncee);
    void clic(Ctl controle);        // a mouse click on a control
    void focusdonne(Ctl controle);  // the user moved the focus (click, Tab)
    void btclavierClick(Ctl touche);  // one key of the pad, handed on as the key it stands for

    bool peutfocus(Ctl c) const;  // the mouse or Tab may give it the focus
    void tabulation(bool arriere);
    bool touchedacces(const Touche& t);  // the letters marked "&" in the buttons' captions
    Ctl boutonespace() const { return espace; }  // push button pressed by the space bar

private:
    // A key held down, and whether this window may still act on it: it saw
    // the press, and the press closed nothing.
    struct Appui {
        CodeTouche code;
        int valeur;
        bool pave;
        bool arme;
    };
    std::vector<Appui>::iterator appuide(const Touche& t);
    Livraison livrerappui(const Touche& t);
    void livrerrelache(const Touche& t);

    Controles& controles;
    Destinataire& destinataire;
    Ctl espace = Ctl::aucun;
    std::vector<Appui> appuis;
};

}  // namespace colonnix

// A key as the logic sees it, whatever the keyboard layout: the view turns a
// Qt key event into this, the logic decides where it goes.
#pragma once

#include <cstdint>

namespace colonnix {

enum class CodeTouche : std::uint8_t {
    autre,    // any key the program does not know
    chiffre,  // a digit key of the main row or of the keypad: valeur 0..9
    entree,   // Enter, main or keypad
    echap,
    retour,   // Backspace
    tab,
    espace,
    f9,
    lettre,   // a letter key: valeur is the upper-case letter 'A'..'Z'
    gauche, droite, haut, bas,  // the arrow keys
};

struct Touche {
    CodeTouche code = CodeTouche::autre;
    int valeur = 0;
    bool pave = false;     // the digit came from the numeric keypad
    // The character the key types into an entry line, 0 for none. The
    // clipboard shortcuts arrive as their control characters (3, 22, 24).
    unsigned char caractere = 0;
    bool alt = false, shift = false, ctrl = false;
    bool repetee = false;  // sent again by the keyboard while the key is held
};

// Whether the focused control still gets the key after the window saw it.
enum class Livraison : std::uint8_t { absorbee, controle };

}  // namespace colonnix

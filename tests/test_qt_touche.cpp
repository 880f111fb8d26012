// The key translation: what the exercise learns of a Qt key event.
#include <gtest/gtest.h>

#include <QKeyEvent>

#include "app/touche_qt.h"
#include "fixtures/appli_qt.h"

using namespace colonnix;

// Builds key presses by hand, passes each through traduiretouche and compares the Touche it
// returns with a table row. A row holds the event's inputs first, then the expected code, value,
// keypad mark and character; the modifier flags are worked out from the inputs, so they have no
// column.
TEST(Touche, QtKeyEventsAsTheExerciseSeesThem) {
    struct Cas {
        const char* nom;
        int cle;
        Qt::KeyboardModifiers mods;
        // The native scan code; with 0, as in the "no scan code" row, the digit 5 has to come from
        // the key or its text.
        quint32 scancode;
        QString texte;
        CodeTouche code;
        // The digit for chiffre, the capital's code for lettre even when the text is "p", and 0 in
        // the other rows.
        int valeur;
        // Set for the keypad's 7 but not for its Enter, which must come out the same as Return.
        bool pave;
        // Not always the event's text: Backtab has none yet gives 9, and "€", which doesn't fit in
        // 8 bits, gives '?', while "é" keeps 0xe9.
        int caractere;
    };
    const Cas cas[] = {
        // the main row by its physical key: an AZERTY "&" is the key of 1, Shift or not
        {"azerty 1", Qt::Key_Ampersand, Qt::NoModifier, 10, "&", CodeTouche::chiffre, 1, false, '&'},
        {"shifted 0", Qt::Key_0, Qt::ShiftModifier, 19, "0", CodeTouche::chiffre, 0, false, '0'},
        {"no scan code", Qt::Key_5, Qt::NoModifier, 0, "5", CodeTouche::chiffre, 5, false, '5'},
        {"keypad 7", Qt::Key_7, Qt::KeypadModifier, 79, "7", CodeTouche::chiffre, 7, true, '7'},
        {"keypad Enter", Qt::Key_Enter, Qt::KeypadModifier, 104, "\r", CodeTouche::entree, 0, false, 13},
        {"Return", Qt::Key_Return, Qt::NoModifier, 36, "\r", CodeTouche::entree, 0, false, 13},
        {"Backtab", Qt::Key_Backtab, Qt::ShiftModifier, 23, "", CodeTouche::tab, 0, false, 9},
        // some desktops send Backtab without Shift: it still goes backwards
        {"bare Backtab", Qt::Key_Backtab, Qt::NoModifier, 23, "", CodeTouche::tab, 0, false, 9},
        {"Backspace", Qt::Key_Backspace, Qt::NoModifier, 22, "\b", CodeTouche::retour, 0, false, 8},
        {"letter", Qt::Key_P, Qt::NoModifier, 33, "p", CodeTouche::lettre, 'P', false, 'p'},
        {"Alt+F9", Qt::Key_F9, Qt::AltModifier, 75, "", CodeTouche::f9, 0, false, 0},
        {"paste", Qt::Key_V, Qt::ControlModifier, 55, "\x16", CodeTouche::lettre, 'V', false, 22},
        {"beyond 8 bits", Qt::Key_unknown, Qt::NoModifier, 0, QString::fromUtf8("€"), CodeTouche::autre, 0, false, '?'},
        {"an accent", Qt::Key_Eacute, Qt::NoModifier, 0, QString::fromUtf8("é"), CodeTouche::autre, 0, false, 0xe9},
    };
    for (const Cas& c : cas) {
        SCOPED_TRACE(c.nom);
        // The two zeros are the native virtual key and native modifiers, so no row tests a
        // translation that depends on them.
        const QKeyEvent ev(QEvent::KeyPress, c.cle, c.mods, c.scancode, 0, 0, c.texte);
        const Touche t = traduiretouche(ev);
        EXPECT_EQ(t.code, c.code);
        EXPECT_EQ(t.valeur, c.valeur);
        EXPECT_EQ(t.pave, c.pave);
        EXPECT_EQ(t.caractere, c.caractere);
        EXPECT_EQ(t.alt, c.mods.testFlag(Qt::AltModifier));
        EXPECT_EQ(t.ctrl, c.mods.testFlag(Qt::ControlModifier));
        // Backtab alone must count as shifted: the "bare Backtab" row has no modifier and still
        // expects true.
        EXPECT_EQ(t.shift, c.mods.testFlag(Qt::ShiftModifier) || c.cle == Qt::Key_Backtab);
    }
}

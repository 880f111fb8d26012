#include "app/touche_qt.h"

#include <QGuiApplication>
#include <QKeyEvent>
#include <QKeySequence>

#ifdef Q_OS_WASM
#include "app/navigateur_qt.h"
#endif

namespace colonnix {

namespace {

// The main-row digit a key stands for, told by the physical key where the
// platform says which one it is: X11 and Wayland keycodes 10..19 are the keys
// 1..9, 0 of the main row on every layout; on Windows the virtual keys '0'..'9';
// in a browser the DOM event's code "Digit0".."Digit9", which the page notes
// since Qt passes no scan code there.
int chiffredurangprincipal(const QKeyEvent& ev) {
#ifdef Q_OS_WASM
    if (!ev.modifiers().testFlag(Qt::KeypadModifier))
        if (const int d = navigateur::chiffreduclavier(); d >= 0) return d;
#endif
    static const bool windows = QGuiApplication::platformName() == QLatin1String("windows");
    if (windows) {
        const quint32 vk = ev.nativeVirtualKey();
        if (vk >= 0x30 && vk <= 0x39) return static_cast<int>(vk - 0x30);
    } else {
        const quint32 sc = ev.nativeScanCode();
        if (sc >= 10 && sc <= 19) return static_cast<int>((sc - 9) % 10);
    }
    if (ev.key() >= Qt::Key_0 && ev.key() <= Qt::Key_9) return ev.key() - Qt::Key_0;
    return -1;
}

}  // namespace

Touche traduiretouche(const QKeyEvent& ev) {
    Touche t;
    const Qt::KeyboardModifiers mods = ev.modifiers();
    t.alt = mods.testFlag(Qt::AltModifier);
    t.shift = mods.testFlag(Qt::ShiftModifier);
    t.ctrl = mods.testFlag(Qt::ControlModifier);
    t.repetee = ev.isAutoRepeat();

    // The character typed: the entry lines are 8-bit, anything beyond is no
    // character they accept.
    const QString texte = ev.text();
    if (!texte.isEmpty()) {
        const char16_t u = texte.at(0).unicode();
        t.caractere = u < 256 ? static_cast<unsigned char>(u) : static_cast<unsigned char>('?');
    }

    const int k = ev.key();
    if (mods.testFlag(Qt::KeypadModifier) && k >= Qt::Key_0 && k <= Qt::Key_9) {
        t.code = CodeTouche::chiffre;
        t.valeur = k - Qt::Key_0;
        t.pave = true;
    } else if (const int d = chiffredurangprincipal(ev); d >= 0) {
        t.code = CodeTouche::chiffre;
        t.valeur = d;
    } else if (k == Qt::Key_Return || k == Qt::Key_Enter) {
        t.code = CodeTouche::entree;
        t.caractere = 13;
    } else if (k == Qt::Key_Escape) {
        t.code = CodeTouche::echap;
        t.caractere = 27;
    } else if (k == Qt::Key_Backspace) {
        t.code = CodeTouche::retour;
        t.caractere = 8;
    } else if (k == Qt::Key_Tab || k == Qt::Key_Backtab) {
        t.code = CodeTouche::tab;
        t.caractere = 9;
        if (k == Qt::Key_Backtab) t.shift = true;
    } else if (k == Qt::Key_Space) {
        t.code = CodeTouche::espace;
        t.caractere = ' ';
    } else if (k == Qt::Key_F9) {
        t.code = CodeTouche::f9;
    } else if (k == Qt::Key_Left) {
        t.code = CodeTouche::gauche;
    } else if (k == Qt::Key_Right) {
        t.code = CodeTouche::droite;
    } else if (k == Qt::Key_Up) {
        t.code = CodeTouche::haut;
    } else if (k == Qt::Key_Down) {
        t.code = CodeTouche::bas;
    } else if (k >= Qt::Key_A && k <= Qt::Key_Z) {
        t.code = CodeTouche::lettre;
        t.valeur = 'A' + (k - Qt::Key_A);
    }

    // Delete edits the line as the arrows, Home and End do: it types no
    // character, so the entry line's filter has nothing to drop.
    if (k == Qt::Key_Delete) t.caractere = 0;
    // The clipboard shortcuts reach the entry lines' filter as the control
    // characters they type on the original platform.
    if (ev.matches(QKeySequence::Copy)) t.caractere = 3;
    else if (ev.matches(QKeySequence::Cut)) t.caractere = 24;
    else if (ev.matches(QKeySequence::Paste)) t.caractere = 22;
    return t;
}

}  // namespace colonnix

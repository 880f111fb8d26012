// A panel: filled with its colour, with an outer bevel, a border and an inner
// bevel. The main window's panels and the about window's use it.
#pragma once

#include <QColor>
#include <QWidget>

#include <optional>

#include "base/apparence.h"

namespace colonnix {

class PanneauBiseaute : public QWidget {
public:
    struct Habit {
        std::optional<QColor> fond;  // none: not filled
        Biseau exterieur = Biseau::aucun;
        int bordure = 0;             // between the two bevels
        Biseau interieur = Biseau::aucun;
        // The bevels in the palette's light and dark colours, as a dialog of
        // the desktop draws them, instead of white and grey.
        bool teintessysteme = false;
    };

    explicit PanneauBiseaute(QWidget* parent) : QWidget(parent) {}
    PanneauBiseaute(QWidget* parent, const Habit& habit) : QWidget(parent), habit_(habit) {}
    void habiller(const Habit& habit);

protected:
    void paintEvent(QPaintEvent*) override;

private:
    Habit habit_;
};

// The ground of the program's secondary windows: the about window's panel
// and text colour, filling the window it is made for.
PanneauBiseaute* fondsecondaire(QWidget* fenetre);

}  // namespace colonnix

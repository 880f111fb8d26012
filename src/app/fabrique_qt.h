// The widgets of the main window, made and dressed from the rows of the layout
// table and the board's cell places, scaled as the exercise says. What the
// user does to them goes back through the window's callbacks: no widget keeps
// a rule of its own.
#pragma once

#include <QColor>
#include <QString>

#include <array>
#include <functional>
#include <optional>
#include <vector>

#include "base/apparence.h"
#include "base/types.h"

class QLabel;
class QLineEdit;
class QWidget;

namespace colonnix {

class Exercice;
class ImageVue;
struct Controle;

// The text colour, and the background that fills the widget when there is one.
void couleurs(QWidget* w, std::optional<QColor> fond, std::optional<QColor> texte);

// What the made widgets tell the window.
struct Rappels {
    std::function<void(Ctl)> clic;                // a picture or a button clicked
    std::function<void(Cel)> cliccellule;         // a board cell clicked
    std::function<void(Ctl, const QLineEdit*, const QString&)> texteedite;  // typed into an entry line
    std::function<void(Ctl, const QLineEdit*)> curseurbouge;  // its cursor or selection moved
};

// The made widgets, by their keys.
struct Widgets {
    std::array<QWidget*, nombrecontroles> parctl{};
    std::array<QLabel*, nombrecellules> cellules{};
    std::array<ImageVue*, 10> bande{};  // the progress strip
    std::array<ImageVue*, 10> imapr{};  // the sheet's thumbnails
    std::vector<const Controle*> deslogique;  // the rows whose place or text the exercise gives
};

// Makes every widget of the table and every board cell under the window,
// stacked as the table says.
Widgets fabriquer(QWidget* fenetre, const Exercice& ex, const Rappels& rappels);

}  // namespace colonnix

// The shapes of the main window, drawn as the layout describes them; the
// mouse goes through them.
#pragma once

#include <QWidget>

#include "base/apparence.h"

namespace colonnix {

class FormeVue : public QWidget {
public:
    FormeVue(QWidget* parent, Forme forme);
    Forme forme() const { return forme_; }

protected:
    void paintEvent(QPaintEvent*) override;

private:
    Forme forme_;
};

}  // namespace colonnix

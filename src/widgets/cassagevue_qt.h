// The decomposition marks drawn over the board: crossed digits, the small
// digits above them and the small "1" of the digits that received a ten. It
// lies over the board's cells and lets every click through to them.
#pragma once

#include <QPoint>
#include <QWidget>

#include "board/cassage.h"

namespace colonnix {

class CassageVue : public QWidget {
public:
    explicit CassageVue(QWidget* parent);
    // The marks, in their parent's pixels.
    void mettre(const DessinCassage& dessin);

protected:
    void paintEvent(QPaintEvent* evenement) override;

private:
    DessinCassage dessin_;
};

}  // namespace colonnix

// A widget that answers a left click (press and release inside it), and
// otherwise lets the mouse through to its parent like any picture or label.
#pragma once

#include <QMouseEvent>

#include <functional>

namespace colonnix {

template <class Base>
class Cliquable : public Base {
public:
    using Base::Base;
    std::function<void()> clic;

protected:
    void mousePressEvent(QMouseEvent* e) override {
        if (!clic || e->button() != Qt::LeftButton) {
            Base::mousePressEvent(e);
            return;
        }
        appui_ = true;
        e->accept();
    }
    void mouseReleaseEvent(QMouseEvent* e) override {
        if (!appui_ || e->button() != Qt::LeftButton) {
            Base::mouseReleaseEvent(e);
            return;
        }
        appui_ = false;
        e->accept();
        if (this->rect().contains(e->position().toPoint())) clic();
    }
    // The second press of a double click is no second click: a digit clicked
    // twice quickly toggles its borrow mark once.
    void mouseDoubleClickEvent(QMouseEvent* e) override {
        if (!clic || e->button() != Qt::LeftButton) {
            Base::mouseDoubleClickEvent(e);
            return;
        }
        e->accept();
    }

private:
    bool appui_ = false;
};

}  // namespace colonnix

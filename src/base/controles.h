// Which controls of the main window are shown and which holds the focus:
// every subsystem shows and hides its own controls here, the view draws them.
#pragma once

#include <array>
#include <functional>

#include "base/types.h"

namespace colonnix {

class Controles {
public:
    Controles();  // each control shown or hidden as the layout starts it

    bool montre(Ctl c) const { return visible_[static_cast<int>(c)]; }
    // Hiding the focused control, or the panel it lies on, drops the focus.
    void montrer(Ctl c, bool oui = true);
    void cacher(Ctl c) { montrer(c, false); }
    // Shown, and so is the panel it lies on.
    bool effectif(Ctl c) const;

    Ctl focus() const { return focus_; }
    void donnerfocus(Ctl c) { focus_ = c; }

    // Called after each change of a control's visibility: the composed
    // exercise makes the controls that give way to others follow.
    std::function<void(Ctl, bool)> apreschangement;

private:
    std::array<bool, nombrecontroles> visible_{};
    Ctl focus_ = Ctl::aucun;
};

}  // namespace colonnix

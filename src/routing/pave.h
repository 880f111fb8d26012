// The on-screen digit pad: asked for by a click on its picture or by the
// first touch; shown while asked for and neither the sheet nor the name panel
// covers its column. Once it has been shown, or the screen touched, the two
// pictures at the left grow and say what they do.
#pragma once

#include "base/echelle.h"
#include "base/touche.h"
#include "base/types.h"

namespace colonnix {

class Controles;

class Pave {
public:
    explicit Pave(Controles& controles);

    bool touchervu() const { return touche; }  // a touch has reached the window
    bool imageslegendees() const { return legendees; }  // the two pictures grown and captioned, for good
    const Rect& placeimage28() const { return image28; }
    const Rect& placeimageclavier() const { return imageclavier; }
    const Rect& placeimagevoix() const { return imagevoix; }

    void placesdedesign();
    void ajuster(const MiseAEchelle& echelle);  // the captioned pictures too, at the new scale

    void ImageclavierClick();     // shows or hides the pad
    void toucherecran(Ctl sous);  // a touch reached the window, over this control
    void placerclavier();         // the pad shown as asked, unless something covers its column
    void legenderimages();        // the two pictures grown and captioned

    static bool esttouchepave(Ctl c);
    static Touche touchepave(Ctl touche);  // the key a pad key stands for

private:
    Controles& controles;
    MiseAEchelle echelle;
    bool demande = false, touche = false, legendees = false;
    Rect image28, imageclavier, imagevoix;
};

}  // namespace colonnix

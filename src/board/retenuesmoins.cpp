// Borrow marks: the child clicks a digit to show or hide its little "1". They
// only help the child; nothing else reads them.
#include "board/retenuesmoins.h"

namespace colonnix {

const std::array<RetenueMoins, 8>& retenuesmoins() {
    static const std::array<RetenueMoins, 8> marques{{
        {Ctl::labelretenuemoinsu2, Cel::u2, Cel::u2},
        {Ctl::labelretenuemoinsd2, Cel::d2, Cel::d2},
        {Ctl::labelretenuemoinsc2, Cel::c2, Cel::c2},
        {Ctl::labelretenuemoinsm2, Cel::m2, Cel::m2},
        {Ctl::labelretenuemoinsd3, Cel::d3, Cel::d2},
        {Ctl::labelretenuemoinsc3, Cel::c3, Cel::c2},
        {Ctl::labelretenuemoinsm3, Cel::m3, Cel::m2},
        {Ctl::labelretenuemoinsdm3, Cel::dm3, Cel::dm2},
    }};
    return marques;
}

}  // namespace colonnix

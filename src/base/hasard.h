// The program's one random source as the logic sees it: Random(n) gives
// 0..n-1; ressemer() takes a new seed from the clock. The generation folder has
// the clock-seeded source and a seeded one; tests put scripted ones in place.
#pragma once

namespace colonnix {

class Hasard {
public:
    virtual ~Hasard() = default;
    virtual int Random(int n) = 0;
    virtual void ressemer() = 0;
};

}  // namespace colonnix

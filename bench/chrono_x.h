// What the two X server timers share: the monotonic clock in milliseconds,
// and xcb's replies freed as they go.
#pragma once

#include <time.h>

#include <cstdlib>
#include <memory>

namespace {

double maintenant() {
    timespec t;
    clock_gettime(CLOCK_MONOTONIC, &t);
    return static_cast<double>(t.tv_sec) * 1e3 + static_cast<double>(t.tv_nsec) / 1e6;
}

template <class T>
using Reponse = std::unique_ptr<T, decltype(&std::free)>;

}  // namespace

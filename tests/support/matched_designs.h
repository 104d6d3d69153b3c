// Loss-free L-section matches used by the tests of the figures of merit.
#pragma once

#include <cstdint>

#include "engine/impedance.h"

namespace tarvik::support {

struct design {
    std::int32_t variant;
    double xind, xcap;  // ohms at f
    impedance zs, zl;
};

// 50 ohm to 10 ohm (1, 2) and 10 ohm to 50 ohm (3, 4) with a loaded Q of
// sqrt(50/10 - 1) = 2, so the series reactance is 2 * 10 = 20 ohm and the
// shunt one 50 / 2 = 25 ohm:
//  1: (10 + j20) || -j25 = 50;   2: (10 - j20) || j25 = 50;
//  3: 50 || -j25 = 10 - j20, plus j20 = 10;   4: 50 || j25 = 10 + j20, minus j20 = 10.
inline constexpr design matched[] = {
    {1, 20, -25, {50, 0}, {10, 0}},
    {2, 25, -20, {50, 0}, {10, 0}},
    {3, 20, -25, {10, 0}, {50, 0}},
    {4, 25, -20, {10, 0}, {50, 0}},
};

}  // namespace tarvik::support

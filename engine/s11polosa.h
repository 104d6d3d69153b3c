// Bandwidth of a designed network at the |S11| = 0.1 level, by a sweep.
#pragma once

#include <cstdint>

#include "engine/impedance.h"

namespace tarvik {

// l in H, c in F, fa and step in Hz; bandwidth in kHz, not written when the
// sweep crosses the level more than five times, nor for a variant outside 1..4.
void subs11(std::int32_t variant, double l, double c, double fa, double step, std::int32_t npts, double qcapacitor,
            double qinductor, const impedance& zs, const impedance& zl, double& bandwidth);

// The crossing scan behind subs11, on its own so that any sequence of
// (frequency, |S11|) points can be fed through it.
namespace s11 {

// 0.1 rounded to single precision. The double nearest 0.1 lies below it.
inline constexpr double level = 0.10000000149011612;

// Where one |S11| lies against the level. A value exactly at the level, or a
// NaN, is on neither side and makes no crossing with either neighbour.
enum class side : std::uint8_t { below, above, neither };

inline side side_of(double gamma) {
    if (gamma < level) {
        return side::below;
    }
    if (gamma > level) {
        return side::above;
    }
    return side::neither;
}

// The crossings met so far, point by point in sweep order.
struct crossings {
    side last = side::neither;  // side of the previous point; neither before the first
    std::int32_t count = 0;     // every crossing, also those past the fifth
    double at[5] = {};          // frequency of the later point of each of the first five
    bool first_falls = false;   // the first crossing went from above the level to below it
};

// Takes the next point of the sweep: its frequency (Hz) and the side of its |S11|.
// A crossing is a change between below and above from one point to the next.
inline void scan(crossings& x, double freq, side s) {
    if (s != x.last && s != side::neither && x.last != side::neither) {
        if (x.count < 5) {
            x.at[x.count] = freq;
        }
        if (x.count == 0) {
            // Strictly above, then strictly below: the |S11| before the crossing
            // is the larger of the pair.
            x.first_falls = x.last == side::above;
        }
        ++x.count;
    }
    x.last = s;
}

// The bandwidth in kHz of a sweep of npts points, step Hz apart, with the
// crossings x. Returns false and leaves bandwidth unwritten after more than
// five crossings.
bool bandwidth_of(const crossings& x, double step, std::int32_t npts, double& bandwidth);

}  // namespace s11

}  // namespace tarvik

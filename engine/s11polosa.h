// Bandwidth of a designed network at the |S11| = 0.1 level, by a sweep.
#pragma once

#include <cstdint>

#include "engine/impedance.h"

namespace tarvik {

// l in H, c in F, fa and step in Hz; bandwidth in kHz, not written when the
// sweep crosses the level more than five times.
void subs11(std::int32_t variant, double l, double c, double fa, double step, std::int32_t npts, double qcapacitor,
            double qinductor, const impedance& zs, const impedance& zl, double& bandwidth);

}  // namespace tarvik

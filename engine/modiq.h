// The capacitor's reactive power and the inductor's RMS current.
#pragma once

#include <cstdint>

#include "engine/impedance.h"

namespace tarvik {

// l in H, c in F, f in Hz, p in W; qc (VAr, signed) and il (A). A variant
// outside 1..4 writes neither.
void iq(std::int32_t variant, double l, double c, double qinductor, double qcapacitor, const impedance& zs,
        const impedance& zl, double f, double p, double& qc, double& il);

}  // namespace tarvik

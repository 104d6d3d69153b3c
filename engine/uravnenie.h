// The network equation: the residual of the lossy network's input impedance
// against the target, for the four network forms.
#pragma once

#include <array>
#include <cstdint>
#include <span>

#include "engine/impedance.h"

namespace tarvik {

// Target resistance and reactance, load resistance and reactance, inductor Q,
// capacitor Q: three complex values laid one after another.
using netparams = std::array<double, 6>;

inline netparams make_netparams(const impedance& zs, const impedance& zl, double qinductor, double qcapacitor) {
    return {zs.re, zs.im, zl.re, zl.im, qinductor, qcapacitor};
}

// reactances: inductor x1, capacitor x2 (ohms). residual: r1, r2.
void fun(std::int32_t n, std::span<const double> reactances, std::span<double> residual, const netparams& p,
         std::int32_t variant);

}  // namespace tarvik

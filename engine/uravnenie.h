// The network equation: the residual of the lossy network's input impedance
// against the target, for the four network forms.
#pragma once

#include <array>
#include <cstdint>
#include <limits>
#include <span>

#include "engine/impedance.h"
#include "engine/sub.h"

namespace tarvik {

// Target resistance and reactance, load resistance and reactance, inductor Q,
// capacitor Q: three complex values laid one after another.
using netparams = std::array<double, 6>;

inline netparams make_netparams(const impedance& zs, const impedance& zl, double qinductor, double qcapacitor) {
    return {zs.re, zs.im, zl.re, zl.im, qinductor, qcapacitor};
}

// The input impedance of each network form, seen from the source: zind and
// zcap are the lossy inductor and capacitor, each caller forming them by its
// own loss rule, and zload the load. The residual, the sweep and the console
// all take it from here. There is no network for a variant outside 1..4, so
// there is no input impedance either: NaN in both parts.
inline impedance input_impedance(std::int32_t variant, const impedance& zind, const impedance& zcap,
                                 const impedance& zload) {
    switch (variant) {
        case 1:  // shunt capacitor at the input, series inductor to the load
            return parallcomplex(zind + zload, zcap);
        case 2:  // shunt inductor at the input, series capacitor to the load
            return parallcomplex(zcap + zload, zind);
        case 3:  // series inductor at the input, shunt capacitor across the load
            return zind + parallcomplex(zload, zcap);
        case 4:  // series capacitor at the input, shunt inductor across the load
            return zcap + parallcomplex(zload, zind);
        default: {
            const double nan = std::numeric_limits<double>::quiet_NaN();
            return {nan, nan};
        }
    }
}

// reactances: inductor x1, capacitor x2 (ohms). residual: r1, r2.
void fun(std::int32_t n, std::span<const double> reactances, std::span<double> residual, const netparams& p,
         std::int32_t variant);

}  // namespace tarvik

#include "engine/uravnenie.h"

#include <cmath>
#include <limits>

#include "engine/sub.h"

namespace tarvik {

void fun(std::int32_t /*n*/, std::span<const double> reactances, std::span<double> residual, const netparams& p,
         std::int32_t variant) {
    // The network always has two elements, so two reactances are read and two
    // residual components written whatever n says.
    const double x1 = reactances[0];
    const double x2 = reactances[1];

    // Lossy elements: the loss resistance is |X|/Q, non-negative even when an
    // iterate has the "wrong" sign of reactance.
    const impedance zind{std::fabs(x1) / p[4], x1};
    const impedance zcap{std::fabs(x2) / p[5], x2};
    const impedance zload{p[2], p[3]};

    impedance zin;
    switch (variant) {
        case 1:  // shunt capacitor at the input, series inductor to the load
            zin = parallcomplex(zind + zload, zcap);
            break;
        case 2:  // shunt inductor at the input, series capacitor to the load
            zin = parallcomplex(zcap + zload, zind);
            break;
        case 3:  // series inductor at the input, shunt capacitor across the load
            zin = zind + parallcomplex(zload, zcap);
            break;
        case 4:  // series capacitor at the input, shunt inductor across the load
            zin = zcap + parallcomplex(zload, zind);
            break;
        default: {
            // There is no such network: no input impedance, so the residual
            // is NaN and a solver fed with it stops without moving anywhere
            // meaningful.
            const double nan = std::numeric_limits<double>::quiet_NaN();
            zin = {nan, nan};
            break;
        }
    }

    residual[0] = zin.re - p[0];
    residual[1] = zin.im - p[1];
}

}  // namespace tarvik

#include "engine/uravnenie.h"

#include <cmath>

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

    // A variant outside 1..4 gives a NaN residual, and a solver fed with it
    // stops without moving anywhere meaningful.
    const impedance zin = input_impedance(variant, zind, zcap, zload);

    residual[0] = zin.re - p[0];
    residual[1] = zin.im - p[1];
}

}  // namespace tarvik

#include "engine/sub.h"

#include <cmath>
#include <limits>

namespace tarvik {

// Not std::round: the mingw-w64 runtime's round takes 0.49999999999999994
// to 1, so the Windows programs would count one sweep step more than the
// Linux one. The fractional part v - trunc(v) is exact, so the comparison with
// 0.5 decides correctly; NaN and infinities come back unchanged.
double round_half_away(double v) {
    const double t = std::trunc(v);
    if (std::fabs(v - t) >= 0.5) {
        return t + std::copysign(1.0, v);
    }
    return t;
}

void swrsub(const impedance& z1, const impedance& z2, double& gamma, double& swr) {
    const impedance q = (z2 - z1) / (z1 + z2);
    gamma = modulus(q);
    swr = (1.0 + gamma) / (1.0 - gamma);
}

void lc(double f, double xl, double xc, double& l, double& c) {
    const double omega = two_pi * f;
    l = (1e6 * xl) / omega;
    c = 1e12 / (xc * omega);
}

void poslpar(double r, double x, double& rp, double& xp) {
    if (std::fabs(x) < 0.001) {
        rp = r;
        xp = 1e9;
        return;
    }
    // Reciprocals of quotients, not s/r and s/x: those can differ in the last bit.
    const double s = x * x + r * r;
    rp = 1.0 / (r / s);
    xp = 1.0 / (x / s);
}

double parall(double a, double b) { return (a * b) / (a + b); }

void delta(double f, double fa, double fb, double& step, std::int32_t& nsteps) {
    if (f < 1.1e6) {
        step = 500.0;
    } else if (f < 1.201e8) {
        step = round_half_away(f * 1.552e-4 + 329.31);
    } else if (f >= 1.201e8) {
        step = 20000.0;
    } else {
        // Only a NaN frequency reaches here: no band applies, and the step
        // says so rather than holding an arbitrary value.
        step = std::numeric_limits<double>::quiet_NaN();
    }
    // A NaN quotient, or one whose rounded value does not fit 32 bits, would
    // make the conversion undefined; such a sweep has no meaningful count, so
    // it gets none.
    const double q = round_half_away((fb - fa) / step);
    if (q >= -2147483648.0 && q <= 2147483647.0) {
        nsteps = static_cast<std::int32_t>(q);
    } else {
        nsteps = 0;
    }
}

}  // namespace tarvik

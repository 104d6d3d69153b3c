#include "engine/s11polosa.h"

#include "engine/sub.h"
#include "engine/uravnenie.h"

namespace tarvik {

namespace {

// Deciding the side of a point.
//
// |S11| is |q| with q = n/d, n = zs - zin and d = zin + zs, the quotient and
// modulus of swrsub. Only its side of the level matters, and nearly every
// point lies far from the level, so the side is first read from the squared
// norms |n|^2 and |d|^2, without the quotient and the modulus; only a point
// close to the level (or out of the range below) takes the full path.
//
// Why the shortcut gives the full path's side, bit for bit: while |n|^2 and
// |d|^2 lie within 2^-900 .. 2^900, no step of the scaled quotient overflows
// or loses more than a negligible absolute amount to underflow, and its
// result is within about 12 units in the last place (2^-53) of |n|/|d| in
// norm; the library's hypot adds at most a few more. The computed squared
// norms are within 3 units of the true ones. The shortcut only decides when
// |n|^2 and level^2 |d|^2 differ by more than 2^-32 relative, a margin some
// million times wider than all those errors together, so |S11| computed in
// full lies on the same side.
constexpr double norm_low = 0x1p-900;
constexpr double norm_high = 0x1p900;
constexpr double surely_below = s11::level * s11::level * (1.0 - 0x1p-32);
constexpr double surely_above = s11::level * s11::level * (1.0 + 0x1p-32);

inline s11::side side_against(const impedance& zin, const impedance& zs) {
    const impedance n = zs - zin;
    const impedance d = zin + zs;
    const double nn = n.re * n.re + n.im * n.im;
    const double dd = d.re * d.re + d.im * d.im;
    // NaNs and infinities fail these tests and take the full path.
    if (nn >= norm_low && nn <= norm_high && dd >= norm_low && dd <= norm_high) {
        if (nn < surely_below * dd) {
            return s11::side::below;
        }
        if (nn > surely_above * dd) {
            return s11::side::above;
        }
    }
    return s11::side_of(modulus(n / d));
}

// The whole sweep, scanned as it goes: a point's side is all the scan keeps
// of it, so no table of points is built.
template <std::int32_t variant>
void sweep(double l, double c, double fa, double step, std::int32_t npts, double qcapacitor, double qinductor,
           const impedance& zs, const impedance& zl, s11::crossings& x) {
    double freq = fa;
    for (std::int32_t i = 1; i <= npts; ++i) {
        const double omega = two_pi * freq;
        const double xl = l * omega;
        const double cw = c * omega;
        const impedance zind{xl / qinductor, xl};
        const impedance zcap{1.0 / (qcapacitor * cw), -(1.0 / cw)};
        s11::scan(x, freq, side_against(input_impedance(variant, zind, zcap, zl), zs));
        // Repeated addition, not fa + (i - 1)*step: the two differ in the last bits.
        freq = freq + step;
    }
}

}  // namespace

void subs11(std::int32_t variant, double l, double c, double fa, double step, std::int32_t npts, double qcapacitor,
            double qinductor, const impedance& zs, const impedance& zl, double& bandwidth) {
    s11::crossings x;
    switch (variant) {
        case 1: sweep<1>(l, c, fa, step, npts, qcapacitor, qinductor, zs, zl, x); break;
        case 2: sweep<2>(l, c, fa, step, npts, qcapacitor, qinductor, zs, zl, x); break;
        case 3: sweep<3>(l, c, fa, step, npts, qcapacitor, qinductor, zs, zl, x); break;
        case 4: sweep<4>(l, c, fa, step, npts, qcapacitor, qinductor, zs, zl, x); break;
        default: return;  // no input impedance is defined for another form
    }
    s11::bandwidth_of(x, step, npts, bandwidth);
}

namespace s11 {

bool bandwidth_of(const crossings& x, double step, std::int32_t npts, double& bandwidth) {
    // Exact through single precision for any count up to 2^24.
    const double n = single(static_cast<double>(npts));
    switch (x.count) {
        case 0:
            // The whole sweep, whether it stayed below the level or above it.
            bandwidth = 0.001 * (step * n);
            return true;
        case 1:
            // Falling: from the crossing to the top, taken as n*step rather
            // than the last point's frequency. Rising: from 0 Hz, not from fa.
            bandwidth = x.first_falls ? 0.001 * (n * step - x.at[0]) : 0.001 * x.at[0];
            return true;
        case 2:
        case 3:
        case 4:
        case 5:
            bandwidth = 0.001 * (x.at[x.count - 1] - x.at[x.count - 2]);
            return true;
        default:
            return false;
    }
}

}  // namespace s11

}  // namespace tarvik

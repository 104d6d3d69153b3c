// A plain sweep of |S11| written out as the bandwidth is defined: a table of
// (frequency, |S11|) filled point by point through swrsub, then scanned pair
// by pair. The yardstick of the sweep's benchmark and the reference of its tests.
#pragma once

#include <cmath>
#include <cstdint>
#include <vector>

#include "engine/impedance.h"
#include "engine/sub.h"

namespace tarvik::reference {

struct design {
    std::int32_t variant;
    double l, c;  // H, F
    double qcapacitor, qinductor;
    impedance zs, zl;
    double fa, step;
    std::int32_t npts;
};

// |S11| of one point, as written out: elements, input impedance, swrsub.
inline double reference_gamma(const design& d, double freq) {
    const double omega = two_pi * freq;
    const impedance zind{(d.l * omega) / d.qinductor, d.l * omega};
    const impedance zcap{1.0 / (d.qcapacitor * (d.c * omega)), -(1.0 / (d.c * omega))};
    impedance zin;
    switch (d.variant) {
        case 1: zin = parallcomplex(zind + d.zl, zcap); break;
        case 2: zin = parallcomplex(zcap + d.zl, zind); break;
        case 3: zin = zind + parallcomplex(d.zl, zcap); break;
        default: zin = zcap + parallcomplex(d.zl, zind); break;
    }
    double gamma = 0.0;
    double swr = 0.0;
    swrsub(zin, d.zs, gamma, swr);
    return gamma;
}

struct entry {
    double freq, gamma;
};

inline std::vector<entry> reference_table(const design& d) {
    std::vector<entry> table;
    table.reserve(d.npts > 0 ? static_cast<std::size_t>(d.npts) : 0);
    double freq = d.fa;
    for (std::int32_t i = 1; i <= d.npts; ++i) {
        if (i > 1) {
            freq = freq + d.step;
        }
        table.push_back({freq, reference_gamma(d, freq)});
    }
    return table;
}

// The table filled, then scanned pair by pair. Returns the crossing count.
inline int reference_subs11(const design& d, double& bandwidth) {
    const std::vector<entry> table = reference_table(d);
    const double level = single(0.1);
    int count = 0;
    double f[5] = {};
    double a1 = 0.0;
    double b1 = 0.0;
    for (std::size_t i = 1; i < table.size(); ++i) {
        const double a = table[i - 1].gamma;
        const double b = table[i].gamma;
        if ((a < level && b > level) || (a > level && b < level)) {
            if (count < 5) {
                f[count] = table[i].freq;
            }
            if (count == 0) {
                a1 = a;
                b1 = b;
            }
            ++count;
        }
    }
    const double n = single(static_cast<double>(d.npts));
    if (count == 0) {
        bandwidth = 0.001 * (d.step * n);
    } else if (count == 1) {
        bandwidth = a1 > b1 ? 0.001 * (n * d.step - f[0]) : 0.001 * f[0];
    } else if (count <= 5) {
        bandwidth = 0.001 * (f[count - 1] - f[count - 2]);
    }
    return count;
}

// The lossless starting design of `variant` for f (Hz), with the sweep the
// console would run: fa = 1 kHz, fb = 1.99 f, the point count from delta.
inline design console_design(std::int32_t variant, double f, double rs, double r, double qcapacitor, double qinductor) {
    double x1 = 0.0;
    double x2 = 0.0;
    double rp = 0.0;
    double xp = 0.0;
    if (variant <= 2) {
        const double qm = std::sqrt(rs / r - 1.0);
        poslpar(r, r * qm, rp, xp);
        x1 = variant == 1 ? r * qm : xp;
        x2 = variant == 1 ? -xp : -(r * qm);
    } else {
        poslpar(r, 0.0, rp, xp);
        const double qm = std::sqrt(rp / rs - 1.0);
        x1 = variant == 3 ? rs * qm : parall(rp / qm, -xp);
        x2 = variant == 3 ? -parall(rp / qm, xp) : -(rs * qm);
    }
    double luh = 0.0;
    double cpf = 0.0;
    lc(f, x1, -x2, luh, cpf);

    const double fa = 1000.0;
    const double fb = 1.99 * f;
    double step = 0.0;
    std::int32_t nsteps = 0;
    delta(f, fa, fb, step, nsteps);
    const double n1 = single(static_cast<double>(nsteps));
    const auto npts = nsteps - static_cast<std::int32_t>(round_half_away(fa * n1 / fb));
    return {variant, luh * 1e-6, cpf * 1e-12, qcapacitor, qinductor, {rs, 0.0}, {r, 0.0}, fa, step, npts};
}

}  // namespace tarvik::reference

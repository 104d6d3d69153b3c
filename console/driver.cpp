/*
 * Chooses the variant pair by comparing Rs with R and forms each variant's lossless starting
 * reactances. evaluate then refines those reactances with the solver and rates the result into a
 * column and into that variant's S11 and S22 entries. Both evaluations share one pass_values,
 * whose netparams are built once from the source and load impedances and the two Q values. A
 * variant with a negative starting reactance is flagged in pass_state, still evaluated, and zeroed
 * at the end. The bandwidth sweep runs only for a resistive load, through the routine the caller
 * supplies.
 */
#include "console/driver.h"

#include <cmath>
#include <limits>
#include <span>

#include "console/results.h"
#include "engine/impedance.h"
#include "engine/kpdsub.h"
#include "engine/modiq.h"
#include "engine/sub.h"
#include "engine/sub_newton.h"
#include "engine/uravnenie.h"

namespace tarvik {

namespace {

// in refers to the caller's inputs, so these values must not outlive them.
struct pass_values {
    const inputs& in;
    impedance Zs;
    impedance ZL;
    netparams params;
    sweep_routine sweep;
};

// The solver's status is not used: a failed solve is shown like a converged
// one, from the reactances the solver wrote back.
struct solver_status {
    std::int32_t failed = 0;
    std::int32_t code = 0;
    std::int32_t count = 0;
};

void evaluate(const pass_values& pv, std::int32_t variant, double x1, double x2, result_column& col,
              resultcolumns& results) {
    const inputs& in = pv.in;
    // The solver refines the starting reactances in place; the second is the capacitor's, so xc
    // holds it with the sign turned.
    std::array<double, 2> reactances = {x1, x2};
    solver_status status;
    newton(2, std::span<double>(reactances), status.failed, status.code, status.count, pv.params, variant);
    x1 = reactances[0];
    const double xc = -reactances[1];

    findekpd(x1, -xc, pv.Zs, pv.ZL, in.qinductor, in.qcapacitor, variant, col.efficiency, col.Ku2);
    lc(in.f, x1, xc, col.L, col.C);

    // Unlike the solver's, this inductor's loss resistance keeps the sign of x1.
    const impedance Zind = {x1 / in.qinductor, x1};
    const impedance Zcap = {std::fabs(xc) / in.qcapacitor, -xc};
    const impedance Zin = input_impedance(variant, Zind, Zcap, pv.ZL);
    // Seen from the load, with Zs in the place of the load, the network is
    // the form turned around: 1 becomes 3, 2 becomes 4, and back.
    const std::int32_t turned = variant <= 2 ? variant + 2 : variant - 2;
    const impedance Zout = input_impedance(turned, Zind, Zcap, pv.Zs);
    double swr = 0.0;
    // swr is scratch; only the S11 and S22 values, stored by variant, are kept.
    swrsub(pv.Zs, Zin, results.S11[variant], swr);
    swrsub(pv.ZL, conj(Zout), results.S22[variant], swr);

    iq(variant, col.L * 1e-6, col.C * 1e-12, in.qinductor, in.qcapacitor, pv.Zs, pv.ZL, in.f, in.P, col.Qc,
       col.IL);
    col.Qc = std::fabs(col.Qc);

    if (resistiveload(in)) {
        // The span runs from 1000 Hz to 1.99 times the working frequency; delta sets step and
        // nsteps from it.
        const double fa = 1000.0;
        const double fb = 1.99 * in.f;
        double step = 0.0;
        std::int32_t nsteps = 0;
        delta(in.f, fa, fb, step, nsteps);
        const double n_single = single(static_cast<double>(nsteps));
        const std::int32_t npts = nsteps - static_cast<std::int32_t>(round_half_away(fa * n_single / fb));
        // A sweep that crosses the level more than five times writes no
        // bandwidth; the column must not go on showing the band of an
        // earlier calculation.
        col.bandwidth = std::numeric_limits<double>::quiet_NaN();
        pv.sweep(variant, col.L * 1e-6, col.C * 1e-12, fa, step, npts, in.qcapacitor, in.qinductor, pv.Zs, pv.ZL,
               col.bandwidth);
    }
}

// A column flagged unusable is cleared along with the S11 and S22 of its variant, which is 1 or 3
// for the pair plus the column index.
void zero_unusable(const pass_state& state, variant_pair pair, resultcolumns& results) {
    for (int k = 0; k < 2; ++k) {
        if (!state.unusable[k]) {
            continue;
        }
        results.column[k] = result_column{};
        const int variant = (pair == variant_pair::first ? 1 : 3) + k;
        results.S11[variant] = 0.0;
        results.S22[variant] = 0.0;
    }
}

}  // namespace

// Both bounds must hold: R = 0.05 with X = 0.0008 is under 0.001 but not under 0.0005, so no sweep
// runs.
bool resistiveload(const inputs& values) {
    return std::fabs(values.X) < 0.001 && std::fabs(values.X) < 0.01 * values.R;
}

variant_pair run_variants(const inputs& in, resultcolumns& results, pass_state& state, sweep_routine sweep) {
    const impedance Zs = {in.Rs, 0.0};
    const impedance ZL = {in.R, in.X};
    const pass_values pv = {in, Zs, ZL, make_netparams(Zs, ZL, in.qinductor, in.qcapacitor), sweep};
    double rp = 0.0;
    double xp = 0.0;

    if (in.Rs >= in.R) {
        // For inputs the dialogue accepted, Rs and R differ by at least 0.005, so qm is above
        // zero: Rs = 50 and R = 10 give qm = 2 and R qm = 20.
        const double qm = std::sqrt(in.Rs / in.R - 1.0);

        state.variant = 1;
        poslpar(in.R, in.R * qm, rp, xp);
        // An unusable variant is still evaluated; zero_unusable clears its results afterwards.
        state.unusable[0] = in.R * qm - in.X < 0.0;
        write_diagram_block(variant_pair::first);
        evaluate(pv, state.variant, in.R * qm - in.X, -xp, results.column[0], results);

        state.variant = 2;
        poslpar(in.R, in.R * qm, rp, xp);
        state.unusable[1] = in.X + in.R * qm < 0.0;
        evaluate(pv, state.variant, xp, -(in.X + in.R * qm), results.column[1], results);

        zero_unusable(state, variant_pair::first, results);
        return variant_pair::first;
    }

    state.variant = 3;
    write_diagram_block(variant_pair::second);
    poslpar(in.R, in.X, rp, xp);
    // Here qm rests on the load's parallel resistance rp rather than R, and only the sign of xsh
    // decides whether the variant is usable.
    double qm = std::sqrt(rp / in.Rs - 1.0);
    double xsh = parall(rp / qm, xp);
    state.unusable[0] = xsh < 0.0;
    evaluate(pv, state.variant, in.Rs * qm, -xsh, results.column[0], results);

    state.variant = 4;
    poslpar(in.R, in.X, rp, xp);
    qm = std::sqrt(rp / in.Rs - 1.0);
    xsh = parall(rp / qm, -xp);
    state.unusable[1] = xsh < 0.0;
    evaluate(pv, state.variant, xsh, -(in.Rs * qm), results.column[1], results);

    zero_unusable(state, variant_pair::second, results);
    return variant_pair::second;
}

}  // namespace tarvik

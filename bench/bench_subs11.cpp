// The S11 bandwidth sweep at 1000 MHz, the program's heaviest work, beside a
// plain yardstick of the same two passes: a table of (frequency, |S11|) filled
// through swrsub at every point, then scanned.
#include <benchmark/benchmark.h>

#include <cmath>
#include <cstdint>
#include <vector>

#include "engine/impedance.h"
#include "engine/s11polosa.h"
#include "engine/sub.h"

namespace {

using tarvik::impedance;

struct design {
    std::int32_t variant;
    double l, c;  // H, F
    double qcapacitor, qinductor;
    impedance zs, zl;
    double fa, step;
    std::int32_t npts;
};

// A working frequency of 1000 MHz, with the sweep values formed as the console
// forms them. x1 and x2 are the lossless starting reactances of the variant.
design at_1000_mhz(std::int32_t variant) {
    const double f = 1e9;
    const bool first_pair = variant <= 2;
    const double rs = first_pair ? 50.0 : 10.0;
    const double r = first_pair ? 10.0 : 50.0;
    const double x1 = (variant == 1 || variant == 3) ? 20.0 : 25.0;
    const double x2 = (variant == 1 || variant == 3) ? -25.0 : -20.0;
    double luh = 0.0;
    double cpf = 0.0;
    tarvik::lc(f, x1, -x2, luh, cpf);

    const double fa = 1000.0;
    const double fb = 1.99 * f;
    double step = 0.0;
    std::int32_t nsteps = 0;
    tarvik::delta(f, fa, fb, step, nsteps);
    const double n1 = tarvik::single(static_cast<double>(nsteps));
    const auto npts = nsteps - static_cast<std::int32_t>(tarvik::round_half_away(fa * n1 / fb));
    return {variant, luh * 1e-6, cpf * 1e-12, 1000.0, 200.0, {rs, 0.0}, {r, 0.0}, fa, step, npts};
}

// The two passes, written plainly.
void yardstick(const design& d, double& bandwidth) {
    struct entry {
        double freq, gamma;
    };
    std::vector<entry> table(d.npts > 0 ? static_cast<std::size_t>(d.npts) : 0);
    double freq = d.fa;
    for (std::int32_t i = 0; i < d.npts; ++i) {
        if (i > 0) {
            freq = freq + d.step;
        }
        const double omega = tarvik::two_pi * freq;
        const impedance zind{(d.l * omega) / d.qinductor, d.l * omega};
        const impedance zcap{1.0 / (d.qcapacitor * (d.c * omega)), -(1.0 / (d.c * omega))};
        impedance zin;
        switch (d.variant) {
            case 1: zin = tarvik::parallcomplex(zind + d.zl, zcap); break;
            case 2: zin = tarvik::parallcomplex(zcap + d.zl, zind); break;
            case 3: zin = zind + tarvik::parallcomplex(d.zl, zcap); break;
            default: zin = zcap + tarvik::parallcomplex(d.zl, zind); break;
        }
        double gamma = 0.0;
        double swr = 0.0;
        tarvik::swrsub(zin, d.zs, gamma, swr);
        table[static_cast<std::size_t>(i)] = {freq, gamma};
    }

    const double level = tarvik::single(0.1);
    std::int32_t count = 0;
    double at[5] = {};
    double a1 = 0.0;
    double b1 = 0.0;
    for (std::size_t i = 1; i < table.size(); ++i) {
        const double a = table[i - 1].gamma;
        const double b = table[i].gamma;
        if ((a < level && b > level) || (a > level && b < level)) {
            if (count < 5) {
                at[count] = table[i].freq;
            }
            if (count == 0) {
                a1 = a;
                b1 = b;
            }
            ++count;
        }
    }
    const double n = tarvik::single(static_cast<double>(d.npts));
    if (count == 0) {
        bandwidth = 0.001 * (d.step * n);
    } else if (count == 1) {
        bandwidth = a1 > b1 ? 0.001 * (n * d.step - at[0]) : 0.001 * at[0];
    } else if (count <= 5) {
        bandwidth = 0.001 * (at[count - 1] - at[count - 2]);
    }
}

void subs11(const design& d, double& bandwidth) {
    tarvik::subs11(d.variant, d.l, d.c, d.fa, d.step, d.npts, d.qcapacitor, d.qinductor, d.zs, d.zl, bandwidth);
}

template <void (*sweep)(const design&, double&)>
void run(benchmark::State& state) {
    const design d = at_1000_mhz(static_cast<std::int32_t>(state.range(0)));
    double expected = -1.0;
    yardstick(d, expected);
    double bandwidth = -1.0;
    for (auto _ : state) {
        sweep(d, bandwidth);
        benchmark::DoNotOptimize(bandwidth);
    }
    if (bandwidth != expected) {
        state.SkipWithError("the sweep's bandwidth differs from the yardstick's");
    }
    state.SetItemsProcessed(state.iterations() * d.npts);
    state.counters["points"] = d.npts;
    state.counters["bandwidth_khz"] = bandwidth;
    // Seconds per point, shown in ns.
    state.counters["per_point"] =
        benchmark::Counter(d.npts, benchmark::Counter::kIsIterationInvariantRate | benchmark::Counter::kInvert);
}

BENCHMARK(run<subs11>)->Name("subs11")->DenseRange(1, 4)->Unit(benchmark::kMicrosecond);
BENCHMARK(run<yardstick>)->Name("yardstick")->DenseRange(1, 4)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();

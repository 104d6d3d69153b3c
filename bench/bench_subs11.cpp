// The S11 bandwidth sweep at 1000 MHz, the program's heaviest work, beside a
// plain yardstick of the same two passes: a table of (frequency, |S11|) filled
// through swrsub at every point, then scanned.
#include <benchmark/benchmark.h>

#include <cstdint>

#include "engine/impedance.h"
#include "engine/s11polosa.h"
#include "engine/sub.h"
#include "tests/support/plain_sweep.h"

namespace {

using tarvik::reference::design;

// A working frequency of 1000 MHz with the lossless starting design of the
// variant and the sweep values formed as the console forms them.
design at_1000_mhz(std::int32_t variant) {
    const bool first_pair = variant <= 2;
    return tarvik::reference::console_design(variant, 1e9, first_pair ? 50.0 : 10.0, first_pair ? 10.0 : 50.0,
                                             1000.0, 200.0);
}

// The two passes, written plainly.
void yardstick(const design& d, double& bandwidth) { tarvik::reference::reference_subs11(d, bandwidth); }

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

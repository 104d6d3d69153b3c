// One whole pass of the variant driver: both variants of the pair solved and
// rated, sweeps included for a resistive load.
#include <benchmark/benchmark.h>

#include <cstdio>
#include <iostream>

#include "console/driver.h"

namespace {

using tarvik::inputs;

void run_pass(benchmark::State& state, const inputs& values) {
    tarvik::resultcolumns results;
    for (auto _ : state) {
        tarvik::pass_state pass;
        benchmark::DoNotOptimize(tarvik::run_variants(values, results, pass));
        benchmark::DoNotOptimize(results);
    }
}

void BM_PassResistive1000MHz(benchmark::State& state) {
    run_pass(state, inputs{1000e6, 50.0, 10.0, 0.0, 1000.0, 200.0, 100.0});
}
void BM_PassReactive14MHz(benchmark::State& state) {
    run_pass(state, inputs{14e6, 50.0, 10.0, 5.0, 1000.0, 200.0, 100.0});
}
BENCHMARK(BM_PassResistive1000MHz)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_PassReactive14MHz)->Unit(benchmark::kMicrosecond);

}  // namespace

int main(int argc, char** argv) {
    // The driver writes the diagram of the pair to standard output; the
    // report goes to standard error instead.
    if (std::freopen("/dev/null", "w", stdout) == nullptr) {
        return 1;
    }
    benchmark::Initialize(&argc, argv);
    benchmark::ConsoleReporter reporter;
    reporter.SetOutputStream(&std::cerr);
    reporter.SetErrorStream(&std::cerr);
    benchmark::RunSpecifiedBenchmarks(&reporter);
    benchmark::Shutdown();
    return 0;
}

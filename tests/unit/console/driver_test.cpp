// The variant driver with its sweep replaced: what each variant asks of the
// sweep, and what the table holds when the sweep finds no band.
#include "console/driver.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "engine/s11polosa.h"

namespace {

using namespace tarvik;

// One record per sweep call: every argument `silent_sweep` receives except the bandwidth
// out-parameter, so a test can check what the driver passed for each variant.
struct sweep_call {
    std::int32_t variant;
    double l, c, fa, step;
    std::int32_t npts;
    double qcapacitor, qinductor;
    impedance zs, zl;
};

// One recorder per test at a time; a plain function pointer cannot carry it.
std::vector<sweep_call>* recorded = nullptr;

// Like a sweep that crossed the level more than five times: no bandwidth.
void silent_sweep(std::int32_t variant, double l, double c, double fa, double step, std::int32_t npts,
                  double qcapacitor, double qinductor, const impedance& zs, const impedance& zl, double&) {
    recorded->push_back({variant, l, c, fa, step, npts, qcapacitor, qinductor, zs, zl});
}

// Everything one `run_variants` call leaves behind: the sweeps it asked for, its table, its pass
// state, the pair it chose and what it printed.
struct driven {
    std::vector<sweep_call> calls;
    resultcolumns results;
    pass_state state;
    variant_pair pair = variant_pair::first;
    std::string printed;
};

// Seeds both bandwidth cells with `stale_bandwidth` so a test can tell whether the driver
// overwrote them. `recorded` is set before the run and reset after it, and stdout is captured
// around the call only.
driven drive(const inputs& values, double stale_bandwidth) {
    driven d;
    d.results.column[0].bandwidth = stale_bandwidth;
    d.results.column[1].bandwidth = stale_bandwidth;
    recorded = &d.calls;
    testing::internal::CaptureStdout();
    d.pair = run_variants(values, d.results, d.state, silent_sweep);
    d.printed = testing::internal::GetCapturedStdout();
    recorded = nullptr;
    return d;
}

// 1 MHz, Rs 50, R 10, X 0: a resistive load of the first pair.
const inputs resistive = {1e6, 50.0, 10.0, 0.0, 1000.0, 200.0, 100.0};

// Both columns start at 1234.5 and the sweep never writes a bandwidth, so the NaN must be put
// there by the driver itself.
TEST(Driver, ASweepWithoutABandLeavesNaNNotAnEarlierBand) {
    const driven d = drive(resistive, 1234.5);
    ASSERT_EQ(d.calls.size(), 2u);
    EXPECT_TRUE(std::isnan(d.results.column[0].bandwidth));
    EXPECT_TRUE(std::isnan(d.results.column[1].bandwidth));
}

TEST(Driver, SweepsEachVariantWithTheConsolesSweepValues) {
    const driven d = drive(resistive, 0.0);
    ASSERT_EQ(d.calls.size(), 2u);
    for (int k = 0; k < 2; ++k) {
        const sweep_call& call = d.calls[k];
        const result_column& col = d.results.column[k];
        EXPECT_EQ(call.variant, k + 1);
        // 1.99 MHz over 500 Hz steps is 3978 steps; 1000*3978/1.99e6 rounds to 2.
        EXPECT_EQ(call.fa, 1000.0);
        EXPECT_EQ(call.step, 500.0);
        EXPECT_EQ(call.npts, 3976);
        // The column holds L in microhenries and C in picofarads, while the sweep is given henries
        // and farads.
        EXPECT_EQ(call.l, col.L * 1e-6);
        EXPECT_EQ(call.c, col.C * 1e-12);
        EXPECT_EQ(call.qcapacitor, 1000.0);
        EXPECT_EQ(call.qinductor, 200.0);
        EXPECT_EQ(call.zs.re, 50.0);
        EXPECT_EQ(call.zs.im, 0.0);
        EXPECT_EQ(call.zl.re, 10.0);
        EXPECT_EQ(call.zl.im, 0.0);
    }
}

TEST(Driver, SweepsOnlyAResistiveLoad) {
    struct row {
        const char* name;
        inputs values;
        std::size_t sweeps;
    };
    // With R = 10, a reactance of 0.0009 counts as resistive and 0.001 does not; with R = 0.04,
    // even 0.0004 does not.
    const row rows[] = {
        {"X = 0.001 is not resistive", {14e6, 50.0, 10.0, 0.001, 1000.0, 200.0, 100.0}, 0},
        {"X = -0.0009 is", {14e6, 50.0, 10.0, -0.0009, 1000.0, 200.0, 100.0}, 2},
        {"X = 0.01 R is not", {14e6, 1.0, 0.04, 0.0004, 1000.0, 200.0, 100.0}, 0},
        {"second pair", {14e6, 10.0, 50.0, 0.0, 1000.0, 200.0, 100.0}, 2},
    };
    for (const row& r : rows) {
        const driven d = drive(r.values, 77.0);
        EXPECT_EQ(d.calls.size(), r.sweeps) << r.name;
        // Only unswept rows can be checked against 77, because a swept row has its bandwidth
        // replaced by the driver.
        if (r.sweeps == 0) {
            // Not swept, not shown: the column keeps what it held.
            EXPECT_EQ(d.results.column[0].bandwidth, 77.0) << r.name;
        }
    }
}

TEST(Driver, AnUnusableVariantIsEvaluatedThenZeroed) {
    // X = 30 against R*qm = 20: variant 1 would need a negative inductor.
    const driven d = drive({14e6, 50.0, 10.0, 30.0, 1000.0, 200.0, 100.0}, 5.0);
    // qm = sqrt(50/10 - 1) = 2, so R*qm = 20 < 30. Variant 1 is flagged and the chosen variant
    // moves to 2.
    EXPECT_TRUE(d.state.unusable[0]);
    EXPECT_FALSE(d.state.unusable[1]);
    EXPECT_EQ(d.state.variant, 2);

    const result_column& zero = d.results.column[0];
    // Each zeroed figure must be +0.0; a -0.0 would pass `EXPECT_EQ` but fail the sign check.
    for (double v : {zero.C, zero.L, zero.efficiency, zero.Qc, zero.IL, zero.Ku2, zero.bandwidth}) {
        EXPECT_EQ(v, 0.0);
        EXPECT_FALSE(std::signbit(v));
    }
    // Index 1 of S11 and S22 goes with the unusable variant 1 and is zeroed, while index 2 keeps
    // the figure of variant 2.
    EXPECT_EQ(d.results.S11[1], 0.0);
    EXPECT_EQ(d.results.S22[1], 0.0);
    EXPECT_GT(d.results.column[1].C, 0.0);
    EXPECT_GT(d.results.S22[2], 0.0);
}

// Rs 50 above R 10 selects the first pair and Rs 10 below R 50 the second. Only the position of
// the series element in the header differs.
TEST(Driver, PrintsThePairsDiagramBlock) {
    const driven first = drive({14e6, 50.0, 10.0, 5.0, 1000.0, 200.0, 100.0}, 0.0);
    EXPECT_EQ(first.pair, variant_pair::first);
    EXPECT_EQ(first.printed,
              "\n"
              "  ---------L---------                 ---------C---------\n"
              "  вход   C      выход                 вход   L      выход\n"
              "  -------------------                 -------------------\n"
              "\n");
    const driven second = drive({14e6, 10.0, 50.0, 5.0, 1000.0, 200.0, 100.0}, 0.0);
    EXPECT_EQ(second.pair, variant_pair::second);
    EXPECT_EQ(second.printed,
              "\n"
              "  -------L-----------                 -------C-----------\n"
              "  вход     C    выход                 вход     L    выход\n"
              "  -------------------                 -------------------\n"
              "\n");
}

}  // namespace

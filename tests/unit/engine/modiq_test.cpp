#include "engine/modiq.h"

#include <gtest/gtest.h>

#include "tests/support/matched_designs.h"

#include <cmath>
#include <cstdint>
#include <limits>

#include "engine/sub.h"

namespace {

using tarvik::impedance;
using tarvik::iq;

constexpr double inf = std::numeric_limits<double>::infinity();

using tarvik::support::design;
using tarvik::support::matched;

constexpr double f = 14e6;
const double omega = tarvik::two_pi * f;

double henry(double x) { return x / omega; }
double farad(double x) { return 1 / (-x * omega); }

TEST(Iq, MatchedDesignCarriesTheLoadedQTimesThePower) {
    // P = 100 W into a match. E = 2 sqrt(Rs P) drives Rs + Rs, so the input
    // current is sqrt(P/Rs) and the input voltage sqrt(P Rs).
    //  1: Vin = sqrt(5000) = 70.71 V across -j25: Qc = -V^2/25 = -200 VAr;
    //     the inductor carries the load current sqrt(P/R) = sqrt(10) = 3.162 A.
    //  2: the inductor sees Vin: IL = 70.71/25 = sqrt(8) = 2.828 A; the
    //     capacitor carries the load current: Qc = -20 * 10 = -200 VAr.
    //  3: the inductor carries the input current sqrt(100/10) = sqrt(10) A;
    //     the load voltage sqrt(P R) = 70.71 V is across -j25: Qc = -200 VAr.
    //  4: the capacitor carries the input current: Qc = -20 * 10 = -200 VAr;
    //     the inductor sees the load voltage: IL = 70.71/25 = sqrt(8) A.
    // Both elements hold Q P = 2 * 100 VAr, as an L network's loaded Q says.
    const double expected_il[] = {std::sqrt(10.0), std::sqrt(8.0), std::sqrt(10.0), std::sqrt(8.0)};
    for (const design& d : matched) {
        double qc = 0;
        double il = 0;
        iq(d.variant, henry(d.xind), farad(d.xcap), 1e9, 1e9, d.zs, d.zl, f, 100, qc, il);
        EXPECT_NEAR(qc, -200.0, 1e-4) << "variant " << d.variant;
        EXPECT_NEAR(il, expected_il[d.variant - 1], 1e-6) << "variant " << d.variant;
    }
}

TEST(Iq, KeepsItsRoundingsToTheBit) {
    // Bits checked against an independent transcription of the same sequence
    // of operations and single-precision roundings: a rounding lost to the
    // optimiser, a regrouping or a fused multiply-add moves them. IL ends in
    // the platform's hypot, so it is held only to its last digits.
    struct row {
        std::int32_t variant;
        double l, c;
        impedance zs, zl;
        double qc, il;
    };
    // 24.5 and 31.25 ohm at 7.1 MHz, or 31.25 and 24.5 ohm.
    const row rows[] = {
        {1, 5.491966346128782e-07, 7.173180533719226e-10, {50, 0}, {12, 3}, -0x1.52f6bd208f0d4p+8,
         3.416953711446088},
        {2, 7.005059114960182e-07, 9.149464966478604e-10, {50, 0}, {12, 3}, -0x1.291198ae893d2p+8,
         2.7463748424477283},
        {3, 5.491966346128782e-07, 7.173180533719226e-10, {12, 0}, {50, -7}, -0x1.d67cb81596dbep+7,
         3.424087620253238},
        {4, 7.005059114960182e-07, 9.149464966478604e-10, {12, 0}, {50, -7}, -0x1.c1c4001c1fe2ap+7,
         2.7362615794015768},
        // Capacitances whose Xc/Q lies so near a midpoint between two floats
        // that the grouping of its division decides the rounding.
        {1, 5.491966346128782e-07, 7.173179037277467e-10, {50, 0}, {12, 3}, -0x1.52f6b978ceeep+8,
         3.4169537431535155},
        {2, 7.005059114960182e-07, 9.149464197144774e-10, {50, 0}, {12, 3}, -0x1.29119a440e4a3p+8,
         2.7463750330485017},
        {3, 5.491966346128782e-07, 7.173179037277467e-10, {12, 0}, {50, -7}, -0x1.d67cb30fb048ep+7,
         3.4240872169577727},
        {4, 7.005059114960182e-07, 9.149464197144774e-10, {12, 0}, {50, -7}, -0x1.c1c402379e1e6p+7,
         2.7362615707067026},
    };
    for (const row& r : rows) {
        double qc = 0;
        double il = 0;
        iq(r.variant, r.l, r.c, 85, 450, r.zs, r.zl, 7.1e6, 150, qc, il);
        EXPECT_EQ(qc, r.qc) << "variant " << r.variant;
        EXPECT_DOUBLE_EQ(il, r.il) << "variant " << r.variant;
    }
}

TEST(Iq, EmfIsHeldInSinglePrecision) {
    // With no inductance and an infinite capacitance both elements of
    // variant 3 are shorts, so the inductor carries E/Rs exactly.
    const double e = 2 * std::sqrt(50.0 * 100.0);
    double qc = 0;
    double il = 0;
    iq(3, 0, inf, 85, 450, {50, 0}, {10, 0}, f, 100, qc, il);
    EXPECT_EQ(il, tarvik::single(e) / 50);
    EXPECT_NE(il, e / 50);
}

TEST(Iq, SingularInputsFlowThroughAsIeeeValues) {
    enum kind { zero, finite, nan };
    struct row {
        const char* what;
        double l, c, f, p;
        impedance zs;
        kind qc[4], il[4];
    };
    const double l = henry(20);
    const double c = farad(-25);
    const row rows[] = {
        {"no power", l, c, f, 0, {50, 0}, {zero, zero, zero, zero}, {zero, zero, zero, zero}},
        {"no source resistance", l, c, f, 100, {0, 20}, {zero, zero, zero, zero}, {zero, zero, zero, zero}},
        {"negative power", l, c, f, -1, {50, 0}, {nan, nan, nan, nan}, {nan, nan, nan, nan}},
        {"no capacitance", l, 0, f, 100, {50, 0}, {nan, nan, nan, nan}, {nan, nan, nan, nan}},
        {"no frequency", l, c, 0, 100, {50, 0}, {nan, nan, nan, nan}, {nan, nan, nan, nan}},
        // The shunt inductor of 2 and 4 carries 0/0; 1 and 3 only lose it.
        {"no inductance", 0, c, f, 100, {50, 0}, {finite, finite, finite, finite},
         {finite, nan, finite, nan}},
    };
    const auto check = [](double v, kind k) {
        switch (k) {
        case zero:
            return v == 0;
        case finite:
            return std::isfinite(v);
        case nan:
            return std::isnan(v);
        }
        return false;
    };
    for (const row& r : rows) {
        for (std::int32_t variant = 1; variant <= 4; ++variant) {
            double qc = 12345;
            double il = 12345;
            iq(variant, r.l, r.c, 85, 450, r.zs, {10, 0}, r.f, r.p, qc, il);
            EXPECT_TRUE(check(qc, r.qc[variant - 1])) << r.what << ", variant " << variant << ": Qc " << qc;
            EXPECT_TRUE(check(il, r.il[variant - 1])) << r.what << ", variant " << variant << ": IL " << il;
        }
    }
}

TEST(Iq, VariantOutsideTheFourWritesNothing) {
    for (const std::int32_t variant : {0, 5, -1}) {
        double qc = -123.5;
        double il = 77.25;
        iq(variant, henry(20), farad(-25), 85, 450, {50, 0}, {10, 0}, f, 100, qc, il);
        EXPECT_EQ(qc, -123.5) << "variant " << variant;
        EXPECT_EQ(il, 77.25) << "variant " << variant;
    }
}

}  // namespace

#include "engine/kpdsub.h"

#include <gtest/gtest.h>

#include "tests/support/matched_designs.h"

#include <cmath>
#include <cstdint>
#include <limits>
#include <span>

namespace {

using tarvik::findekpd;
using tarvik::impedance;

constexpr double inf = std::numeric_limits<double>::infinity();
constexpr double nan = std::numeric_limits<double>::quiet_NaN();

// A few units in the last place of 100 %: the efficiency is a quotient of two
// powers that are each rounded along their own path.
const double last_digits = 8 * (std::nextafter(100.0, inf) - 100.0);

using tarvik::support::design;
using tarvik::support::matched;

// Designs off the match, with reactive loads and sources.
const design unmatched[] = {
    {1, 33.3, -41.7, {50, 0}, {7.5, 12}},
    {2, 18.1, -9.4, {75, -5}, {12, -30}},
    {3, 61, -150, {3, 2}, {120, 40}},
    {4, 0.7, -2.2, {1, 0}, {4, -1}},
    // A positive capacitor reactance: its loss still follows |X|, at f and 2f.
    {2, 14, 30, {50, 0}, {10, -35}},
};

TEST(Findekpd, LossFreeElementsDeliverAllInputPowerToTheLoad) {
    using designs = std::span<const design>;
    for (const designs set : {designs(matched), designs(unmatched)}) {
        for (const design& d : set) {
            double efficiency = 0;
            double ku2 = 0;
            findekpd(d.xind, d.xcap, d.zs, d.zl, inf, inf, d.variant, efficiency, ku2);
            EXPECT_NEAR(efficiency, 100.0, last_digits) << "variant " << d.variant << " xind " << d.xind;
        }
    }
}

// Real part of 1/z.
double conductance(const impedance& z) { return z.re / (z.re * z.re + z.im * z.im); }

TEST(Findekpd, EfficiencyIsTheLoadShareOfTheDissipatedPower) {
    // Loss by loss, with the lossy elements (|X|/Q, X):
    //  variants 1, 2: the series branch carries I, the shunt sees V = I (S + ZL):
    //    eta = RL / (RL + rS + |S + ZL|^2 gH)
    //  variants 3, 4: the shunt pair sees V, the series element carries I = V Ysh:
    //    eta = gL / (gL + gH + rS |1/ZL + 1/H|^2)
    const double qinductor = 40;
    const double qcapacitor = 300;
    for (const design& d : unmatched) {
        const impedance ind{std::fabs(d.xind) / qinductor, d.xind};
        const impedance cap{std::fabs(d.xcap) / qcapacitor, d.xcap};
        const bool inductor_in_series = d.variant == 1 || d.variant == 3;
        const impedance s = inductor_in_series ? ind : cap;
        const impedance h = inductor_in_series ? cap : ind;
        double expected = 0;
        if (d.variant <= 2) {
            const impedance zser = s + d.zl;
            const double m2 = zser.re * zser.re + zser.im * zser.im;
            expected = 100 * d.zl.re / (d.zl.re + s.re + m2 * conductance(h));
        } else {
            const impedance yl = impedance{1, 0} / d.zl;
            const impedance yh = impedance{1, 0} / h;
            const impedance ysh = yl + yh;
            const double m2 = ysh.re * ysh.re + ysh.im * ysh.im;
            expected = 100 * yl.re / (yl.re + yh.re + s.re * m2);
        }
        double efficiency = 0;
        double ku2 = 0;
        findekpd(d.xind, d.xcap, d.zs, d.zl, qinductor, qcapacitor, d.variant, efficiency, ku2);
        EXPECT_LT(efficiency, 100.0) << "variant " << d.variant;
        EXPECT_NEAR(efficiency, expected, 1e-12 * expected) << "variant " << d.variant;
    }
}

TEST(Findekpd, EfficiencyBelongsToTheNetworkWhileKu2FollowsTheSource) {
    const impedance sources[] = {{0, 0}, {50, 0}, {5000, 300}};
    for (const design& d : matched) {
        double efficiency[3];
        double ku2[3];
        for (int i = 0; i < 3; ++i) {
            findekpd(d.xind, d.xcap, sources[i], d.zl, 85, 450, d.variant, efficiency[i], ku2[i]);
        }
        EXPECT_NEAR(efficiency[0], efficiency[1], last_digits) << "variant " << d.variant;
        EXPECT_NEAR(efficiency[2], efficiency[1], last_digits) << "variant " << d.variant;
        EXPECT_GT(std::fabs(ku2[0] - ku2[1]), 0.01) << "variant " << d.variant;
        EXPECT_GT(std::fabs(ku2[2] - ku2[1]), 0.01) << "variant " << d.variant;
    }
}

TEST(Findekpd, Ku2OfTheMatchedDesigns) {
    // Variant 1 at 2f: j40 and -j12.5. (10 + j40) || -j12.5 = 1.8248 - j17.518,
    // |Vin| = 100 * 17.613 / |51.825 - j17.518| = 32.196 V, the load takes
    // 10 / |10 + j40| of it: 7.809 V. At f the match gives Vin = 50 V and
    // 10 / |10 + j20| of it: 22.361 V. 20 log10(7.809 / 22.361) = -9.138 dB.
    // Variant 2 at 2f: j50 and -j10. (10 - j10) || j50 = 14.706 - j8.824,
    // |Vin| = 100 * 17.150 / |64.706 - j8.824| = 26.262 V, load 10 / |10 - j10|
    // of it: 18.570 V; 20 log10(18.570 / 22.361) = -1.614 dB. The low-pass
    // form holds the harmonic back, the high-pass one hardly.
    // Variants 3 and 4 are 1 and 2 turned around, and a reciprocal network
    // keeps the ratio (see below).
    const double expected[] = {-9.138, -1.614, -9.138, -1.614};
    for (const design& d : matched) {
        double efficiency = 0;
        double ku2 = 0;
        findekpd(d.xind, d.xcap, d.zs, d.zl, inf, inf, d.variant, efficiency, ku2);
        EXPECT_NEAR(ku2, expected[d.variant - 1], 0.001) << "variant " << d.variant;
    }
}

TEST(Findekpd, Ku2IsTheSameWithTheNetworkTurnedAround) {
    // By reciprocity the EMF-to-load transfer of a passive two-port, driven
    // from either end, differs only by the factor ZL/Zs, which does not change
    // with frequency. Variant 3 is variant 1 seen from the load, 4 is 2.
    const double qinductor = 25;
    const double qcapacitor = 120;
    for (const design& d : unmatched) {
        const std::int32_t turned = d.variant <= 2 ? d.variant + 2 : d.variant - 2;
        double efficiency = 0;
        double forward = 0;
        double backward = 0;
        findekpd(d.xind, d.xcap, d.zs, d.zl, qinductor, qcapacitor, d.variant, efficiency, forward);
        findekpd(d.xind, d.xcap, d.zl, d.zs, qinductor, qcapacitor, turned, efficiency, backward);
        EXPECT_NEAR(backward, forward, 1e-12) << "variant " << d.variant;
    }
}

TEST(Findekpd, Ku2WithoutSourceImpedanceIsTheSeriesDivider) {
    // With Zs = 0 the input of variants 1 and 2 is held at E, so the shunt
    // element drops out: Ku2 = 20 log10(|S(f) + ZL| / |S(2f) + ZL|), where the
    // series element keeps its Q at 2f.
    const double qinductor = 30;
    const double qcapacitor = 200;
    for (const design& d : unmatched) {
        for (const std::int32_t variant : {1, 2}) {
            impedance s1;
            impedance s2;
            if (variant == 1) {
                s1 = {std::fabs(d.xind) / qinductor, d.xind};
                s2 = {std::fabs(2 * d.xind) / qinductor, 2 * d.xind};
            } else {
                s1 = {std::fabs(d.xcap) / qcapacitor, d.xcap};
                s2 = {std::fabs(d.xcap / 2) / qcapacitor, d.xcap / 2};
            }
            const double expected =
                20 * std::log10(tarvik::modulus(s1 + d.zl) / tarvik::modulus(s2 + d.zl));
            double efficiency = 0;
            double ku2 = 0;
            findekpd(d.xind, d.xcap, {0, 0}, d.zl, qinductor, qcapacitor, variant, efficiency, ku2);
            EXPECT_NEAR(ku2, expected, 1e-12) << "variant " << variant << " xind " << d.xind;
        }
    }
}

TEST(Findekpd, KeepsItsRoundingsToTheBit) {
    // Bits checked against an independent transcription of the same sequence
    // of operations; a regrouping or a fused multiply-add moves them. Ku2
    // passes through the platform's hypot and log10, so it is held only to
    // its last digits.
    struct row {
        design d;
        double efficiency, ku2;
    };
    const row rows[] = {
        {{1, 24.5, -31.25, {50, 0}, {12, 3}}, 0x1.8493d20e23a2cp+6, -8.765684581361985},
        {{2, 31.25, -24.5, {50, 0}, {12, 3}}, 0x1.86c78eaa65cfap+6, -1.3239293098667573},
        {{3, 24.5, -31.25, {12, 0}, {50, -7}}, 0x1.857607e02043dp+6, -8.756796435425748},
        {{4, 31.25, -24.5, {12, 0}, {50, -7}}, 0x1.8721afa0e46a0p+6, -1.2700142516648227},
    };
    for (const row& r : rows) {
        double efficiency = 0;
        double ku2 = 0;
        findekpd(r.d.xind, r.d.xcap, r.d.zs, r.d.zl, 85, 450, r.d.variant, efficiency, ku2);
        EXPECT_EQ(efficiency, r.efficiency) << "variant " << r.d.variant;
        EXPECT_DOUBLE_EQ(ku2, r.ku2) << "variant " << r.d.variant;
    }
}

TEST(Findekpd, VariantOutsideTheFourWritesNothing) {
    for (const std::int32_t variant : {0, 5, -1}) {
        double efficiency = -123.5;
        double ku2 = 77.25;
        findekpd(20, -25, {50, 0}, {10, 0}, 85, 450, variant, efficiency, ku2);
        EXPECT_EQ(efficiency, -123.5) << "variant " << variant;
        EXPECT_EQ(ku2, 77.25) << "variant " << variant;
    }
}

TEST(Findekpd, SingularInputsFlowThroughAsIeeeValues) {
    for (const design& d : matched) {
        // A shorted load: in 1 and 2 its voltage is 0 while current flows, so
        // no power reaches it and the harmonic ratio is 0/0. In 3 and 4 it
        // also shorts the shunt pair, and its current is 0/0 as well.
        double efficiency = 0;
        double ku2 = 0;
        findekpd(d.xind, d.xcap, d.zs, {0, 0}, 85, 450, d.variant, efficiency, ku2);
        if (d.variant <= 2) {
            EXPECT_EQ(efficiency, 0.0) << "variant " << d.variant;
        } else {
            EXPECT_TRUE(std::isnan(efficiency)) << "variant " << d.variant;
        }
        EXPECT_TRUE(std::isnan(ku2)) << "variant " << d.variant;

        findekpd(nan, d.xcap, d.zs, d.zl, 85, 450, d.variant, efficiency, ku2);
        EXPECT_TRUE(std::isnan(efficiency)) << "variant " << d.variant;
        EXPECT_TRUE(std::isnan(ku2)) << "variant " << d.variant;
    }
}

}  // namespace

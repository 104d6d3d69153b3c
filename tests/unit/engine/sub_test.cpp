#include "engine/sub.h"

#include <gtest/gtest.h>

#include "tests/support/exact.h"

#include <cmath>
#include <cstdint>
#include <limits>

namespace {

using tarvik::impedance;

constexpr double inf = std::numeric_limits<double>::infinity();
const double nan = std::numeric_limits<double>::quiet_NaN();

using tarvik::support::expect_same;

TEST(Swrsub, ReflectionAndStandingWaveRatio) {
    struct row {
        impedance z1, z2;
        double gamma, swr;
    };
    const row rows[] = {
        {{50, 10}, {50, 10}, 0.0, 1.0},
        // (1 + 0.2)/(1 - 0.2) in double, not 1.5.
        {{50, 0}, {75, 0}, 0.2, 1.4999999999999998},
        {{75, 0}, {50, 0}, 0.2, 1.4999999999999998},
        // A negative resistance reflects more than it receives.
        {{50, 0}, {-10, 0}, 1.5, -5.0},
        {{0, 0}, {50, 0}, 1.0, inf},
        {{30, -20}, {-30, 20}, nan, nan},
        {{inf, 0}, {50, 0}, nan, nan},
        {{50, 0}, {50, inf}, nan, nan},
    };
    for (const row& r : rows) {
        SCOPED_TRACE(testing::Message() << "z1=(" << r.z1.re << "," << r.z1.im << ") z2=(" << r.z2.re << ","
                                        << r.z2.im << ")");
        double gamma = -7;
        double swr = -7;
        tarvik::swrsub(r.z1, r.z2, gamma, swr);
        expect_same(gamma, r.gamma);
        expect_same(swr, r.swr);
    }
}

TEST(Swrsub, ExchangingTheImpedancesKeepsEveryBit) {
    const impedance pairs[][2] = {{{50, 0}, {12.3, -45.6}}, {{0.7, 3.1}, {91, 0.013}}, {{1e-3, 2e5}, {7, -7}}};
    for (const auto& pr : pairs) {
        double g1 = 0, s1 = 0, g2 = 0, s2 = 0;
        tarvik::swrsub(pr[0], pr[1], g1, s1);
        tarvik::swrsub(pr[1], pr[0], g2, s2);
        EXPECT_EQ(g1, g2);
        EXPECT_EQ(s1, s2);
    }
}

TEST(Parallcomplex, ParallelConnection) {
    struct row {
        impedance z1, z2, z;
    };
    const row rows[] = {
        {{50, 10}, {50, 10}, {25, 5}},
        {{0, 0}, {50, 10}, {0, 0}},
        {{50, 10}, {0, 0}, {0, 0}},
        {{30, -20}, {-30, 20}, {nan, nan}},
        // Pure reactances: 50 || -j50 = 25 - j25, through the equal-parts branch.
        {{50, 0}, {0, -50}, {25, -25}},
    };
    for (const row& r : rows) {
        SCOPED_TRACE(testing::Message() << "z1=(" << r.z1.re << "," << r.z1.im << ")");
        const impedance z = tarvik::parallcomplex(r.z1, r.z2);
        expect_same(z.re, r.z.re);
        expect_same(z.im, r.z.im);
    }
}

TEST(Parallcomplex, EitherOrderGivesTheSameBits) {
    const impedance pairs[][2] = {{{3, -7}, {0.1, 2.5}}, {{49.9, 13.7}, {0.25, -1234.5}}, {{1e-9, 1}, {1e9, -3}}};
    for (const auto& pr : pairs) {
        const impedance a = tarvik::parallcomplex(pr[0], pr[1]);
        const impedance b = tarvik::parallcomplex(pr[1], pr[0]);
        EXPECT_EQ(a.re, b.re);
        EXPECT_EQ(a.im, b.im);
    }
}

TEST(Parall, ParallelOfTwoReals) {
    struct row {
        double a, b, r;
    };
    const row rows[] = {
        {3, 6, 2},
        {2, -2, -inf},
        {-2, 2, -inf},
        {0, 0, nan},
    };
    for (const row& r : rows) {
        SCOPED_TRACE(testing::Message() << r.a << " || " << r.b);
        expect_same(tarvik::parall(r.a, r.b), r.r);
    }
}

TEST(Poslpar, SeriesToParallel) {
    struct row {
        double r, x, rp, xp;
    };
    const row rows[] = {
        // |x| below 0.001: the parallel reactance is +1e9 whatever the sign.
        {10, 0, 10, 1e9},
        {10, -0.0005, 10, 1e9},
        {10, -0.0, 10, 1e9},
        // The test is strict, so 0.001 takes the formula.
        {10, 0.001, 10.000000100000001, 100000.001},
        {10, -0.001, 10.000000100000001, -100000.001},
        // 1/(r/s) and 1/(x/s): here s/r and s/x would each be one bit higher.
        {7, 9, 18.57142857142857, 14.444444444444443},
        {0, 5, inf, 5},
        {10, nan, nan, nan},
    };
    for (const row& r : rows) {
        SCOPED_TRACE(testing::Message() << "r=" << r.r << " x=" << r.x);
        double rp = -7;
        double xp = -7;
        tarvik::poslpar(r.r, r.x, rp, xp);
        expect_same(rp, r.rp);
        expect_same(xp, r.xp);
    }
}

TEST(Lc, InductanceAndCapacitance) {
    struct row {
        double f, xl, xc, l, c;
    };
    const row rows[] = {
        // 1e6*(XL/w) and 1e12/XC/w would each differ from these in the last bit.
        {3.5e6, 3, 3, 0.13641852265019602, 15157.613627799557},
        {1.0, tarvik::two_pi, 1.0 / tarvik::two_pi, 1e6, 1e12},
        {0, 5, 5, inf, inf},
        {0, -5, 5, -inf, inf},
        {0, 0, 5, nan, inf},
        {1.0, tarvik::two_pi, 0, 1e6, inf},
    };
    for (const row& r : rows) {
        SCOPED_TRACE(testing::Message() << "f=" << r.f << " xl=" << r.xl << " xc=" << r.xc);
        double l = -7;
        double c = -7;
        tarvik::lc(r.f, r.xl, r.xc, l, c);
        expect_same(l, r.l);
        expect_same(c, r.c);
    }
}

TEST(Delta, StepByFrequencyBandAndRoundedCount) {
    struct row {
        double f, fa, fb, step;
        std::int32_t nsteps;
    };
    const double below_lower = std::nextafter(1.1e6, 0.0);
    const double below_upper = std::nextafter(1.201e8, 0.0);
    const row rows[] = {
        {below_lower, 1000, 1.99 * below_lower, 500, 4376},
        // The formula gives 500.03 at the lower edge, so the step is continuous there.
        {1.1e6, 1000, 1.99 * 1.1e6, 500, 4376},
        {0, 1000, 2000, 500, 2},
        {-5e6, 1000, 1e6, 500, 1998},
        // 1e7*1.552e-4 + 329.31 = 1881.31 -> 1881; 19899000/1881 = 10578.95 -> 10579.
        {1e7, 1000, 1.99e7, 1881, 10579},
        // Just below the top band the formula still rules: 18968.83 -> 18969.
        {below_upper, 1000, 1.99 * below_upper, 18969, 12599},
        {1.201e8, 1000, 1.99 * 1.201e8, 20000, 11950},
        {1e9, 1000, 1.99e9, 20000, 99500},
        // fb below fa gives a negative count.
        {1e6, 1000, 0, 500, -2},
        // Halves round away from zero; just below a half rounds down (a
        // runtime's round that adds 0.5 first gets this one wrong).
        {1e6, 0, 250, 500, 1},
        {1e6, 0, -250, 500, -1},
        {1e6, 0, 750, 500, 2},
        {1e6, 0, std::nextafter(250.0, 0.0), 500, 0},
        {1e6, 0, -std::nextafter(250.0, 0.0), 500, 0},
    };
    for (const row& r : rows) {
        SCOPED_TRACE(testing::Message() << "f=" << r.f << " fa=" << r.fa << " fb=" << r.fb);
        double step = -7;
        std::int32_t nsteps = -7;
        tarvik::delta(r.f, r.fa, r.fb, step, nsteps);
        EXPECT_EQ(step, r.step);
        EXPECT_EQ(nsteps, r.nsteps);
    }
}

TEST(Delta, FrequenciesOutsideEveryFiniteBand) {
    double step = -7;
    std::int32_t nsteps = -7;
    // +inf falls in the top band; the count (inf) does not fit 32 bits and is 0.
    tarvik::delta(inf, 1000, inf, step, nsteps);
    EXPECT_EQ(step, 20000.0);
    EXPECT_EQ(nsteps, 0);

    // A NaN frequency lies in no band: the step is NaN and so is the quotient,
    // which gives no count.
    step = -7;
    nsteps = -7;
    tarvik::delta(nan, 1000, 2000, step, nsteps);
    EXPECT_TRUE(std::isnan(step));
    EXPECT_EQ(nsteps, 0);

    // A quotient beyond the 32-bit range gives no count either.
    tarvik::delta(1e6, 0, 500.0 * 2147483648.0, step, nsteps);
    EXPECT_EQ(step, 500.0);
    EXPECT_EQ(nsteps, 0);
    tarvik::delta(1e6, 0, 500.0 * 2147483647.0, step, nsteps);
    EXPECT_EQ(nsteps, 2147483647);
    tarvik::delta(1e6, 0, -500.0 * 2147483648.0, step, nsteps);
    EXPECT_EQ(nsteps, -2147483647 - 1);
}

}  // namespace

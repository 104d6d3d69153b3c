#include "engine/sub_newton.h"

#include <gtest/gtest.h>

#include <array>
#include <cmath>
#include <cstdint>
#include <limits>
#include <vector>

#include "engine/impedance.h"
#include "engine/linur.h"
#include "engine/uravnenie.h"

namespace {

using tarvik::netparams;
using tarvik::single;

constexpr double inf = std::numeric_limits<double>::infinity();
const double nan = std::numeric_limits<double>::quiet_NaN();

using pair = std::array<double, 2>;

pair residual_at(const pair& x, const netparams& p, std::int32_t variant) {
    pair r{-7, -7};
    tarvik::fun(2, x, r, p, variant);
    return r;
}

TEST(Fun, InputImpedanceOfEachFormMinusTheTarget) {
    // Each case is built so that the parallel connection joins two equal
    // impedances, z || z = z/2 exactly, and the expected Zin follows by hand.
    // Loss resistances are |x|/Q: a negative reactance still has a positive loss.
    struct row {
        const char* what;
        std::int32_t variant;
        pair x;
        netparams p;  // target, load, Q inductor, Q capacitor
        pair r;
    };
    const row rows[] = {
        // (1, 4) + (49, 6) = (50, 10), capacitor (50, 10): half is (25, 5).
        {"shunt C, series L", 1, {4, 10}, {20, 1, 49, 6, 4, 0.2}, {5, 4}},
        // (1, -4) + (49, 14) = (50, 10), inductor (50, 10).
        {"shunt L, series C", 2, {10, -4}, {0, 0, 49, 14, 0.2, 4}, {25, 5}},
        // (50, -10) || (50, -10) = (25, -5), plus inductor (2, -4).
        {"series L, shunt C", 3, {-4, -10}, {0, 0, 50, -10, 2, 0.2}, {27, -9}},
        // (50, 10) || (50, 10) = (25, 5), plus capacitor (1, -3).
        {"series C, shunt L", 4, {10, -3}, {20, -1, 50, 10, 0.2, 3}, {6, 3}},
    };
    for (const row& r : rows) {
        SCOPED_TRACE(r.what);
        const pair got = residual_at(r.x, r.p, r.variant);
        EXPECT_EQ(got[0], r.r[0]);
        EXPECT_EQ(got[1], r.r[1]);
    }
}

TEST(Fun, LosslessDesignPresentsTheSourceExactly) {
    // 10 ohm source, 50 ohm load, Q = sqrt(50/10 - 1) = 2: series 20 and
    // shunt -25 in variant 3, the mirror (shunt 25, series -20) in variant 4.
    const netparams p{10, 0, 50, 0, inf, inf};
    const pair r3 = residual_at({20, -25}, p, 3);
    EXPECT_EQ(r3[0], 0.0);
    EXPECT_EQ(r3[1], 0.0);
    const pair r4 = residual_at({25, -20}, p, 4);
    EXPECT_NEAR(r4[0], 0.0, 1e-12);
    EXPECT_NEAR(r4[1], 0.0, 1e-12);
}

TEST(Fun, AnyNaNReactanceMakesEveryFormNaN) {
    const netparams p{50, 0, 10, 0, 200, 1000};
    for (std::int32_t v = 1; v <= 4; ++v) {
        for (const pair& x : {pair{nan, -25}, pair{20, nan}}) {
            SCOPED_TRACE(testing::Message() << "variant " << v << " x=(" << x[0] << "," << x[1] << ")");
            const pair r = residual_at(x, p, v);
            EXPECT_TRUE(std::isnan(r[0]));
            EXPECT_TRUE(std::isnan(r[1]));
        }
    }
}

TEST(Fun, UnknownFormHasNoInputImpedance) {
    const pair r = residual_at({20, -25}, {50, 0, 10, 0, 200, 1000}, 5);
    EXPECT_TRUE(std::isnan(r[0]));
    EXPECT_TRUE(std::isnan(r[1]));
}

struct outcome {
    pair x;
    std::int32_t failed, ier, count;
};

outcome run_newton(pair x, const netparams& p, std::int32_t variant) {
    outcome o{x, -7, -7, -7};
    tarvik::newton(2, o.x, o.failed, o.ier, o.count, p, variant);
    return o;
}

// An independent long-hand of the solver for two unknowns: the 2x2
// factorisation and solve written out in closed form, with the roundings
// where the LU routines put them.
outcome reference_newton(pair x, const netparams& p, std::int32_t variant) {
    outcome o{x, 0, 0, 1};
    double big = 1.0;
    while (big > 0.001) {
        double jac[2][2];
        for (int i = 0; i < 2; ++i) {
            for (int j = 0; j < 2; ++j) {
                pair up = x;
                pair down = x;
                up[j] = x[j] + 0.01;
                down[j] = x[j] - 0.01;
                jac[i][j] = (residual_at(up, p, variant)[i] - residual_at(down, p, variant)[i]) / 0.02;
            }
        }
        const pair f = residual_at(x, p, variant);
        ++o.count;
        const int top = std::fabs(jac[1][0]) > std::fabs(jac[0][0]) ? 1 : 0;
        const int bottom = 1 - top;
        if (2.0 + std::fabs(jac[top][0]) == 2.0) {
            o.ier = 65;
            o.failed = 1;
            break;
        }
        const double l = jac[bottom][0] / jac[top][0];
        const double u22 = single(jac[bottom][1] - l * jac[top][1]);
        const double y1 = single(-f[top]);
        const double y2 = single(-f[bottom] - l * y1);
        const double s2 = single(y2 / u22);
        const double s1 = single((y1 - jac[top][1] * s2) / jac[top][0]);
        big = std::fmax(std::fabs(s1), std::fabs(s2));  // NaN only when both are
        x[0] = x[0] + s1;
        x[1] = x[1] + s2;
        if (o.count > 1000) {
            o.failed = 1;
            break;
        }
    }
    o.x = x;
    return o;
}

void expect_same(const outcome& got, const outcome& want) {
    EXPECT_EQ(got.failed, want.failed);
    EXPECT_EQ(got.ier, want.ier);
    EXPECT_EQ(got.count, want.count);
    for (std::size_t k = 0; k < 2; ++k) {
        if (std::isnan(want.x[k])) {
            EXPECT_TRUE(std::isnan(got.x[k])) << got.x[k];
        } else {
            EXPECT_EQ(got.x[k], want.x[k]);
        }
    }
}

const netparams step_down{50, 0, 10, 0, 200, 1000};  // variants 1 and 2
const netparams step_up{10, 0, 50, 0, 200, 1000};    // variants 3 and 4

TEST(Newton, SolvesEachFormOfTheLossyNetwork) {
    struct row {
        std::int32_t variant;
        netparams p;
        pair start;     // the lossless design
    };
    const row rows[] = {
        {1, step_down, {20, -25}},
        {2, step_down, {25, -20}},
        {3, step_up, {20, -25}},
        {4, step_up, {25, -20}},
    };
    for (const row& r : rows) {
        SCOPED_TRACE(testing::Message() << "variant " << r.variant);
        const outcome got = run_newton(r.start, r.p, r.variant);
        EXPECT_EQ(got.failed, 0);
        EXPECT_EQ(got.ier, 0);
        expect_same(got, reference_newton(r.start, r.p, r.variant));

        const pair res = residual_at(got.x, r.p, r.variant);
        EXPECT_LT(std::fabs(res[0]), 1e-6);
        EXPECT_LT(std::fabs(res[1]), 1e-6);
        // The losses move the design only a little off the lossless one.
        EXPECT_NEAR(got.x[0], r.start[0], 0.5);
        EXPECT_NEAR(got.x[1], r.start[1], 0.5);
    }
}

TEST(Newton, CountIsOneMoreThanThePasses) {
    struct row {
        const char* what;
        std::int32_t variant;
        netparams p;
        pair start;
        std::int32_t count;
        std::int32_t failed;
    };
    const row rows[] = {
        {"converges on pass 2", 1, step_down, {20, -25}, 3, 0},
        {"converges on pass 9 from far away", 1, step_down, {1000, -1000}, 10, 0},
        {"converges on pass 11 from further away", 1, step_down, {1e5, -1e5}, 12, 0},
        // No solution is reached from here: the capacitor runs off and every
        // pass keeps moving it, so the cap ends the run after 1000 updates.
        {"never meets the tolerance", 3, step_up, {1e5, -1e5}, 1001, 1},
    };
    for (const row& r : rows) {
        SCOPED_TRACE(r.what);
        const outcome got = run_newton(r.start, r.p, r.variant);
        EXPECT_EQ(got.count, r.count);
        EXPECT_EQ(got.failed, r.failed);
        EXPECT_EQ(got.ier, 0);
        // The reactances are those after the last update, the k-th step included.
        expect_same(got, reference_newton(r.start, r.p, r.variant));
    }
}

TEST(Newton, StartThatAlreadySolvesStillMakesOnePass) {
    // Lossless elements, exact design: the residual is exactly zero, the step
    // is exactly zero and is applied.
    const netparams p{10, 0, 50, 0, inf, inf};
    const outcome got = run_newton({20, -25}, p, 3);
    EXPECT_EQ(got.failed, 0);
    EXPECT_EQ(got.ier, 0);
    EXPECT_EQ(got.count, 2);
    EXPECT_EQ(got.x[0], 20.0);
    EXPECT_EQ(got.x[1], -25.0);

    // A solved point handed back in converges on its first pass again.
    const outcome solved = run_newton({20, -25}, step_down, 1);
    const outcome again = run_newton(solved.x, step_down, 1);
    EXPECT_EQ(again.failed, 0);
    EXPECT_EQ(again.count, 2);
    EXPECT_NEAR(again.x[0], solved.x[0], 1e-6);
    EXPECT_NEAR(again.x[1], solved.x[1], 1e-6);
}

TEST(Newton, NegligiblePivotEndsTheRunWithoutAStep) {
    // Beyond 2^47 ohm, +-0.01 does not change the inductor reactance: the
    // first Jacobian column is zero. That pass is counted and moves nothing.
    const double huge = 0x1p48;
    struct row {
        std::int32_t variant;
        netparams p;
        pair start;
    };
    const row rows[] = {
        {1, step_down, {huge, -25}},
        {2, step_down, {huge, -20}},
        {3, step_up, {huge, -25}},
        {4, step_up, {-huge, -20}},
    };
    for (const row& r : rows) {
        SCOPED_TRACE(testing::Message() << "variant " << r.variant);
        const outcome got = run_newton(r.start, r.p, r.variant);
        EXPECT_EQ(got.failed, 1);
        EXPECT_EQ(got.ier, 65);
        EXPECT_EQ(got.count, 2);
        EXPECT_EQ(got.x[0], r.start[0]);
        EXPECT_EQ(got.x[1], r.start[1]);
    }
}

TEST(Newton, NegligiblePivotAfterSomeSteps) {
    // From this start the iteration runs the inductor away until its column
    // vanishes; the point handed back is the one the last good pass reached.
    const netparams p{10, 0, 50, 0, 200, 200};
    const outcome got = run_newton({20, -25}, p, 1);
    EXPECT_EQ(got.failed, 1);
    EXPECT_EQ(got.ier, 65);
    EXPECT_GT(got.count, 2);
    expect_same(got, reference_newton({20, -25}, p, 1));
}

TEST(Newton, OneNaNStepComponentIsStillApplied) {
    // An inductor Q of 1e-40 makes the resistance residual about 2e41, beyond
    // single precision: the solve's first component becomes NaN and the second
    // infinite. The largest step is then the infinite one, so the loop goes on;
    // the next pass sees a NaN reactance, every step component is NaN, and the
    // run ends like a converged one.
    const netparams p{0, 0, 50, 0, 1e-40, 1000};
    const pair start{20, -25};

    // First make sure the first step really has that shape.
    tarvik::square_matrix jac(2);
    for (std::int32_t i = 1; i <= 2; ++i) {
        for (std::int32_t j = 1; j <= 2; ++j) {
            pair up = start;
            pair down = start;
            up[static_cast<std::size_t>(j - 1)] += 0.01;
            down[static_cast<std::size_t>(j - 1)] -= 0.01;
            jac(i, j) = (residual_at(up, p, 3)[static_cast<std::size_t>(i - 1)] -
                         residual_at(down, p, 3)[static_cast<std::size_t>(i - 1)]) /
                        0.02;
        }
    }
    const pair f = residual_at(start, p, 3);
    tarvik::square_matrix lu(2);
    std::vector<std::int32_t> ipvt(2);
    double det = 0;
    std::int32_t ier = -1;
    tarvik::la10(jac, lu, ipvt, det, ier);
    ASSERT_EQ(ier, 0);
    std::vector<double> step{-f[0], -f[1]};
    tarvik::la11(lu, ipvt, step, step);
    ASSERT_TRUE(std::isnan(step[0]));
    ASSERT_TRUE(std::isinf(step[1]));

    const outcome got = run_newton(start, p, 3);
    EXPECT_EQ(got.failed, 0);
    EXPECT_EQ(got.ier, 0);
    EXPECT_EQ(got.count, 3);
    EXPECT_TRUE(std::isnan(got.x[0]));
    EXPECT_TRUE(std::isnan(got.x[1]));
}

TEST(Newton, NaNStartEndsAfterOnePass) {
    // Every step component is NaN: no largest step, the loop ends without failure.
    const outcome got = run_newton({nan, -25}, step_down, 1);
    EXPECT_EQ(got.failed, 0);
    EXPECT_EQ(got.ier, 0);
    EXPECT_EQ(got.count, 2);
    EXPECT_TRUE(std::isnan(got.x[0]));
    EXPECT_TRUE(std::isnan(got.x[1]));
}

}  // namespace

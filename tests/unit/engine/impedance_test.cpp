#include "engine/impedance.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

namespace {

using tarvik::impedance;

TEST(ScaledQuotient, TakesTheBranchOfTheLargerDenominatorPart) {
    struct row {
        impedance n, d, q;
    };
    const row rows[] = {
        {{1, 0}, {0, 2}, {0, -0.5}},       // |e| > |c|: rho = 0
        {{1, 1}, {1, 1}, {1, 0}},          // equal magnitudes take the second branch
        {{3, 4}, {1, 0}, {3, 4}},
        {{-2, 6}, {2, 2}, {1, 2}},
    };
    for (const row& r : rows) {
        const impedance q = r.n / r.d;
        EXPECT_EQ(q.re, r.q.re);
        EXPECT_EQ(q.im, r.q.im);
    }
}

TEST(ScaledQuotient, ZeroDenominatorGivesNaNInBothParts) {
    const impedance q = impedance{5, 1} / impedance{0, 0};
    EXPECT_TRUE(std::isnan(q.re));
    EXPECT_TRUE(std::isnan(q.im));
}

TEST(ScaledQuotient, InfinitiesAreNotRecovered) {
    // std::complex would return a finite or zero result here; the plain
    // formula gives NaN, and that is what flows on to the table.
    const double inf = std::numeric_limits<double>::infinity();
    const impedance q = impedance{1, 1} / impedance{inf, inf};
    EXPECT_TRUE(std::isnan(q.re));
    EXPECT_TRUE(std::isnan(q.im));
}

TEST(PlainProduct, RoundsEachProductAndSumOnItsOwn) {
    const impedance p = impedance{0.1, 0.2} * impedance{0.3, 0.7};
    EXPECT_EQ(p.re, 0.1 * 0.3 - 0.2 * 0.7);
    EXPECT_EQ(p.im, 0.2 * 0.3 + 0.1 * 0.7);
}

TEST(SingleRounding, RoundsToNearestFloat) {
    EXPECT_EQ(tarvik::single(0.1), 0.10000000149011612);
    EXPECT_EQ(tarvik::single(1.0 + 0x1p-24), 1.0);  // tie to even
    EXPECT_EQ(tarvik::single(1e300), std::numeric_limits<double>::infinity());
}

// Two neighbouring round trips, the shape in which GCC 12 at -O2 vectorises
// the conversions and then drops them; kept out of line so the optimiser sees
// exactly this shape.
[[gnu::noinline]] impedance rounded_pair(double a, double b) { return {tarvik::single(a / b), tarvik::single(a)}; }

TEST(SingleRounding, SurvivesNeighbouringRoundTrips) {
    const impedance z = rounded_pair(0.1, 3.0);
    EXPECT_EQ(z.re, 0.03333333507180214);
    EXPECT_EQ(z.im, 0.10000000149011612);
}

}  // namespace

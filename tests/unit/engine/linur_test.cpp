/*
 * Checks three small dense solvers bit for bit. la10 factors a row-major square_matrix with
 * partial pivoting into lu, 1-based pivot rows, a determinant and a code of 0 or 65, rounding
 * pivots and later entries to single precision. la11 then solves with those factors and leaves lu,
 * ipvt and b as they were. asg1d works on raw arrays in double precision: mode 1 eliminates in
 * place and solves, and modes 0 and 2 reuse the kept elimination and pivots for another right-hand
 * side. Sentinel presets show which outputs each call writes.
 */
#include "engine/linur.h"

#include <gtest/gtest.h>

#include "tests/support/exact.h"

#include <array>
#include <cmath>
#include <cstdint>
#include <limits>
#include <vector>

#include "engine/impedance.h"

namespace {

using tarvik::la10;
using tarvik::la11;
using tarvik::single;
using tarvik::square_matrix;

constexpr double inf = std::numeric_limits<double>::infinity();
const double nan = std::numeric_limits<double>::quiet_NaN();

using tarvik::support::expect_same;

// Fills an order-n matrix from elements in row order, so element (i, j) is e[(i - 1) * n + j - 1],
// which the expected lu vectors and the 1-based a(i, j) reads below rely on.
square_matrix matrix(std::int32_t n, const std::vector<double>& rows) {
    square_matrix m(n);
    m.e = rows;
    return m;
}

// Pivot rows that no step wrote keep this value.
constexpr std::int32_t untouched = 7;

TEST(La10, FactorsPivotsDeterminantAndCode) {
    struct row {
        const char* what;
        std::array<double, 4> a;
        std::int32_t ier;
        double det;
        std::array<std::int32_t, 2> ipvt;
        std::array<double, 4> lu;
    };
    // The float nearest 2/3. In the interchange row it is the last pivot, and 3 times it is
    // exactly 2 + 2^-24, which with the minus sign of the one interchange gives det = -(2 +
    // 2^-24).
    const double two_thirds_single = 0.666666686534881591796875;
    // Every pivot but the last is tested here: at order 2 a zero last pivot still gives code 0
    // with det -0.0, while a first pivot of 2^-52 fails the bound and 1.5 * 2^-52 passes it.
    const row rows[] = {
        {"zero first column: abandoned before any step", {0, 1, 0, 2}, 65, 0.0, {untouched, untouched}, {0, 1, 0, 2}},
        {"pivot 2^-52 is negligible against n = 2", {0x1p-52, 1, 0, 1}, 65, 0.0, {untouched, untouched},
         {0x1p-52, 1, 0, 1}},
        {"pivot 1.5*2^-52 is not", {0x1.8p-52, 1, 0, 1}, 0, 0x1.8p-52, {1, 2}, {0x1.8p-52, 1, 0, 1}},
        // The last pivot 2/3 is rounded to single precision, the multiplier is not.
        {"interchange, rounded last pivot", {1, 2, 3, 4}, 0, -(2 + 0x1p-24), {2, 2}, {3, 4, 1.0 / 3.0, two_thirds_single}},
        {"singular with a non-zero first column", {1, 2, 2, 4}, 0, -0.0, {2, 2}, {2, 4, 0.5, 0}},
        {"equal magnitudes: the upper row stays", {-3, 1, 3, 2}, 0, -9, {1, 2}, {-3, 1, -1, 3}},
        {"NaN on the diagonal stays the pivot", {nan, 1, 5, 2}, 0, nan, {1, 2}, {nan, 1, nan, nan}},
        {"an infinite pivot is not negligible", {inf, 1, 1, 1}, 0, inf, {1, 2}, {inf, 1, 0, 1}},
    };
    for (const row& r : rows) {
        SCOPED_TRACE(r.what);
        const square_matrix a = matrix(2, {r.a.begin(), r.a.end()});
        square_matrix lu(2);
        std::vector<std::int32_t> ipvt{untouched, untouched};
        // Both outputs start at -7 so the rows can tell written from untouched; the rows with code
        // 65 show that det is still set to 0 when the factorisation is abandoned.
        double det = -7;
        std::int32_t ier = -7;
        la10(a, lu, ipvt, det, ier);
        EXPECT_EQ(ier, r.ier);
        expect_same(det, r.det);
        EXPECT_EQ(ipvt[0], r.ipvt[0]);
        EXPECT_EQ(ipvt[1], r.ipvt[1]);
        for (std::size_t k = 0; k < 4; ++k) {
            expect_same(lu.e[k], r.lu[k]);
        }
        // The input is left alone, apart from NaN comparisons.
        for (std::size_t k = 0; k < 4; ++k) {
            expect_same(a.e[k], r.a[k]);
        }
    }
}

TEST(La10, InPlaceGivesTheSameFactors) {
    const square_matrix a = matrix(3, {2, 0.1, 0.3, 4, 1, 0.7, 1.3, 0.5, 5});
    square_matrix lu(3);
    std::vector<std::int32_t> ipvt(3);
    double det = 0;
    std::int32_t ier = 0;
    la10(a, lu, ipvt, det, ier);

    square_matrix same = a;
    std::vector<std::int32_t> ipvt2(3);
    double det2 = 0;
    std::int32_t ier2 = -1;
    la10(same, same, ipvt2, det2, ier2);
    EXPECT_EQ(same.e, lu.e);
    EXPECT_EQ(ipvt2, ipvt);
    EXPECT_EQ(det2, det);
    EXPECT_EQ(ier2, ier);
}

// At order 1 there is no pivot test, so a zero element still gives code 0. The element is only
// rounded to single, which turns 1e300 into infinity, and det equals the rounded value.
TEST(La10, OrderOneRoundsTheOnlyElement) {
    struct row {
        double a, lu;
    };
    const row rows[] = {
        {0.1, 0.10000000149011612},
        {0, 0},  // no pivot test at order 1
        {-0.0, -0.0},
        {1e300, inf},
    };
    for (const row& r : rows) {
        SCOPED_TRACE(r.a);
        const square_matrix a = matrix(1, {r.a});
        square_matrix lu(1);
        std::vector<std::int32_t> ipvt{untouched};
        double det = -7;
        std::int32_t ier = -7;
        la10(a, lu, ipvt, det, ier);
        EXPECT_EQ(ier, 0);
        expect_same(lu(1, 1), r.lu);
        expect_same(det, r.lu);
        EXPECT_EQ(ipvt[0], 1);
    }
}

TEST(La10, OrderThreeRoundsFromTheSecondStepOn) {
    // Worked by hand, step by step: row 2 is the first pivot, the first row of
    // U and every multiplier stay double, the later column and row entries and
    // the pivots are rounded to single.
    const square_matrix a = matrix(3, {2, 0.1, 0.3, 4, 1, 0.7, 1.3, 0.5, 5});
    const double l21 = 2.0 / 4.0;
    const double l31 = 1.3 / 4.0;
    // The second pivot is chosen between |c2| = 0.4 and |c3| = |0.5 - 0.325| = 0.175. Row 2
    // therefore stays, and ipvt reads 2, 2, 3, with the last entry holding n.
    const double c2 = single(0.1 - l21 * 1.0);  // -0.4: the second pivot
    const double c3 = single(0.5 - l31 * 1.0);
    const double l32 = c3 / c2;
    const double u23 = single(0.3 - l21 * 0.7);
    const double u33 = single((5.0 - l31 * 0.7) - l32 * u23);

    square_matrix lu(3);
    std::vector<std::int32_t> ipvt(3, untouched);
    double det = 0;
    std::int32_t ier = -1;
    la10(a, lu, ipvt, det, ier);
    EXPECT_EQ(ier, 0);
    EXPECT_EQ(ipvt, (std::vector<std::int32_t>{2, 2, 3}));
    const std::vector<double> expected{4, 1, 0.7, l21, c2, u23, l31, l32, u33};
    EXPECT_EQ(lu.e, expected);
    // The expected determinant multiplies the pivots in step order, with the first one carrying
    // the minus sign of the interchange; grouping them differently could move the last bit.
    EXPECT_EQ(det, u33 * (c2 * (4.0 * -1.0)));
    EXPECT_NE(c2, -0.4);  // the rounding is really there

    // The solve, by hand as well: forward with the interchange, then back.
    const std::vector<double> b{1, 2, 3};
    // The interchange of rows 1 and 2 brings b(2) = 2 to the front, so y1 is 2 and is not rounded.
    const double y1 = 2;
    const double y2 = single(1 - l21 * y1);
    const double y3 = single((3 - l31 * y1) - l32 * y2);
    const double x3 = single(y3 / u33);
    const double x2 = single((y2 - u23 * x3) / c2);
    // Back substitution runs from x3 upward, each component rounded to single before the next one
    // uses it; x1 divides by the unrounded first pivot 4.
    const double x1 = single(((y1 - 1.0 * x2) - 0.7 * x3) / 4.0);
    std::vector<double> x(3);
    la11(lu, ipvt, b, x);
    EXPECT_EQ(x, (std::vector<double>{x1, x2, x3}));
    // And it does solve the system, to single precision.
    for (std::int32_t i = 1; i <= 3; ++i) {
        const double ax = a(i, 1) * x[0] + a(i, 2) * x[1] + a(i, 3) * x[2];
        EXPECT_NEAR(ax, b[static_cast<std::size_t>(i - 1)], 1e-6);
    }
}

TEST(La10, NegligibleSecondPivotStopsAtOnce) {
    const square_matrix a = matrix(3, {1, 2, 3, 2, 4, 1, 3, 6, 5});
    square_matrix lu(3);
    std::vector<std::int32_t> ipvt(3, untouched);
    double det = -7;
    std::int32_t ier = -7;
    la10(a, lu, ipvt, det, ier);
    // Step 1 picks row 3 because |3| is largest. It leaves 4 - (2/3) * 6 = 0 and 2 - (1/3) * 6 = 0
    // in column 2, so the second pivot is negligible and la10 returns 65 with det 0.
    EXPECT_EQ(ier, 65);
    expect_same(det, 0.0);
    EXPECT_EQ(ipvt, (std::vector<std::int32_t>{3, untouched, untouched}));
    // Step 1 done; column 2 recomputed (to zero) but neither interchanged nor
    // divided; row 2 of U not formed.
    EXPECT_EQ(lu.e, (std::vector<double>{3, 6, 5, 2.0 / 3.0, 0, 1, 1.0 / 3.0, 0, 3}));
}

TEST(La10, EmptyMatrixIsACompleteFactorisation) {
    const square_matrix a(0);
    square_matrix lu(0);
    std::vector<std::int32_t> ipvt{untouched};
    double det = -7;
    std::int32_t ier = -7;
    la10(a, lu, ipvt, det, ier);
    // At order 0 no step runs: det is the empty product 1, the code is 0, and ipvt is not written
    // even though it holds an element.
    EXPECT_EQ(det, 1.0);
    EXPECT_EQ(ier, 0);
    EXPECT_EQ(ipvt, std::vector<std::int32_t>{untouched});
}

TEST(La11, SolvesInPlaceAndApartAlike) {
    struct row {
        const char* what;
        std::array<double, 4> a;
        std::array<double, 2> b, x;
    };
    // With the factors of [[1, 2], [2, 4]] the last pivot is 0. For b = (1, 1) the interchange
    // gives y = (1, 0.5), so x2 = 0.5 / 0 = inf and x1 = (1 - 4 inf) / 2 = -inf. For b = (1, 2),
    // y2 = 1 - 0.5 * 2 = 0, and 0/0 makes both components NaN.
    const row rows[] = {
        {"regular", {1, 2, 3, 4}, {1, 1}, {-1, 1}},
        {"zero last pivot, consistent signs", {1, 2, 2, 4}, {1, 1}, {-inf, inf}},
        {"zero last pivot, zero over zero", {1, 2, 2, 4}, {1, 2}, {nan, nan}},
    };
    for (const row& r : rows) {
        SCOPED_TRACE(r.what);
        const square_matrix a = matrix(2, {r.a.begin(), r.a.end()});
        square_matrix lu(2);
        std::vector<std::int32_t> ipvt(2);
        double det = 0;
        std::int32_t ier = -1;
        la10(a, lu, ipvt, det, ier);
        ASSERT_EQ(ier, 0);
        const square_matrix lu_before = lu;
        const std::vector<std::int32_t> ipvt_before = ipvt;

        const std::vector<double> b{r.b[0], r.b[1]};
        std::vector<double> apart(2, -7);
        la11(lu, ipvt, b, apart);
        std::vector<double> inplace = b;
        la11(lu, ipvt, inplace, inplace);
        for (std::size_t k = 0; k < 2; ++k) {
            expect_same(apart[k], r.x[k]);
            expect_same(inplace[k], r.x[k]);
        }
        EXPECT_EQ(b, (std::vector<double>{r.b[0], r.b[1]}));
        EXPECT_EQ(lu.e, lu_before.e);
        EXPECT_EQ(ipvt, ipvt_before);
    }
}

TEST(La11, EveryComponentIsASingleValue) {
    const square_matrix a = matrix(2, {3, 1, 1, 2});
    square_matrix lu(2);
    std::vector<std::int32_t> ipvt(2);
    double det = 0;
    std::int32_t ier = -1;
    la10(a, lu, ipvt, det, ier);
    std::vector<double> x{0.1, 0.3};
    la11(lu, ipvt, x, x);
    // The exact solution (-0.02, 0.16) has no single-precision value; the
    // solve lands on single values next to it.
    for (std::size_t k = 0; k < 2; ++k) {
        // Each result equals its own single rounding, so every component of the solve is rounded;
        // the single values next to -0.02 and 0.16 lie within the tolerances below.
        EXPECT_EQ(x[k], single(x[k]));
    }
    EXPECT_NEAR(x[0], -0.02, 1e-8);
    EXPECT_NEAR(x[1], 0.16, 1e-7);
}

TEST(La11, PivotRowsOutsideTheirRangeMeanNoInterchange) {
    // Stale pivot rows, as an abandoned factorisation leaves them, must not
    // steer the solve outside the vector.
    const square_matrix lu = matrix(2, {2, 1, 0.5, 3});
    const std::vector<double> b{1, 2};
    std::vector<double> good(2);
    la11(lu, {1, 2}, b, good);
    std::vector<double> stale(2);
    // 0 and 99 both lie outside 1..2; each must act as no interchange, so the solve matches the
    // one with pivots 1 and 2.
    la11(lu, {0, 99}, b, stale);
    EXPECT_EQ(stale, good);
}

TEST(Asg1d, EliminatesThenReusesTheElimination) {
    // 1/3.7 is inexact, and 1.3 times it is not the quotient 1.3/3.7: the
    // multiplier is formed from the pivot's reciprocal.
    const double reciprocal_multiplier = -(1.3 * (1.0 / 3.7));
    // If the two ways of forming the multiplier agreed for 1.3 and 3.7, the second row could not
    // tell them apart, so the test first checks that they differ.
    EXPECT_NE(reciprocal_multiplier, -(1.3 / 3.7));
    struct row {
        const char* what;
        std::array<double, 4> a;
        std::array<double, 2> x;
        std::array<std::int32_t, 2> ipvt;
        std::array<double, 4> eliminated;
    };
    // Only the n - 1 elimination steps write ipvt, so its last entry stays untouched. The stored
    // multipliers are negated, and the remaining U entry stays double: 2 - (1/3) * 4 =
    // 0.6666666666666667, where la10 keeps the single value.
    const row rows[] = {
        // Negated multiplier below the diagonal; U stays in double (2/3 is not rounded).
        {"interchange", {1, 2, 3, 4}, {-1, 1}, {2, untouched}, {3, 4, -(1.0 / 3.0), 0.6666666666666667}},
        {"a pivot whose reciprocal is inexact", {3.7, 1.5, 1.3, 2}, {0.09174311926605504, 0.44036697247706424},
         {1, untouched}, {3.7, 1.5, reciprocal_multiplier, 1.472972972972973}},
    };
    const std::array<double, 2> b{1, 1};
    for (const row& r : rows) {
        SCOPED_TRACE(r.what);
        std::array<double, 4> a = r.a;
        std::array<double, 2> x{};
        std::array<std::int32_t, 2> ipvt{untouched, untouched};
        tarvik::asg1d(a.data(), b.data(), x.data(), ipvt.data(), 2, 1);
        EXPECT_EQ(x, r.x);
        EXPECT_EQ(ipvt, r.ipvt);
        EXPECT_EQ(a, r.eliminated);

        const std::array<double, 4> eliminated = a;
        x = {};
        // Mode 0 skips the elimination: a stays exactly as mode 1 left it, and the kept pivots
        // give the same solution.
        tarvik::asg1d(a.data(), b.data(), x.data(), ipvt.data(), 2, 0);
        EXPECT_EQ(x, r.x);
        EXPECT_EQ(a, eliminated);
    }
}

TEST(Asg1d, ThreeByThreeInDoublePrecision) {
    std::array<double, 9> a{2, 1, 1, 4, -6, 0, -2, 7, 2};
    std::array<double, 3> x{};
    std::array<std::int32_t, 3> ipvt{untouched, untouched, untouched};
    const std::array<double, 3> b1{5, -2, 9};
    // Step 1 takes row 2 because |4| is largest. The column-2 candidates are then 1 - 0.5 * (-6) =
    // 4 and 7 - (-0.5) * (-6) = 4, a tie, so row 2 stays and ipvt reads 2, 2.
    tarvik::asg1d(a.data(), b1.data(), x.data(), ipvt.data(), 3, 1);
    EXPECT_EQ(x, (std::array<double, 3>{1, 1, 2}));
    EXPECT_EQ(ipvt, (std::array<std::int32_t, 3>{2, 2, untouched}));

    // A second right-hand side on the kept elimination; the exact answer is
    // (-0.1, -0.1, 0.4), and the double arithmetic lands one bit off in x(1).
    const std::array<double, 3> b2{0.1, 0.2, 0.3};
    tarvik::asg1d(a.data(), b2.data(), x.data(), ipvt.data(), 3, 2);
    EXPECT_EQ(x, (std::array<double, 3>{-0.10000000000000002, -0.1, 0.4}));
}

TEST(Asg1d, PivotChoice) {
    struct row {
        const char* what;
        std::int32_t n;
        std::array<double, 9> a;
        std::int32_t ipvt1;
    };
    // A column of zeros is not treated as a failure: no interchange is recorded and elimination
    // goes on, with the outcome shown in SingularColumnGivesNaN.
    const row rows[] = {
        {"equal magnitudes: the upper row", 2, {-3, 1, 3, 2}, 1},
        {"all-zero column: no interchange", 2, {0, 2, 0, 4}, 1},
        // Unlike la10, a NaN takes over, and every row after it takes over again.
        {"NaN candidate", 3, {1, 0, 0, nan, 1, 0, 0.5, 0, 1}, 3},
    };
    for (const row& r : rows) {
        SCOPED_TRACE(r.what);
        std::array<double, 9> a = r.a;
        const std::array<double, 3> b{1, 1, 1};
        std::array<double, 3> x{};
        std::array<std::int32_t, 3> ipvt{untouched, untouched, untouched};
        tarvik::asg1d(a.data(), b.data(), x.data(), ipvt.data(), r.n, 1);
        EXPECT_EQ(ipvt[0], r.ipvt1);
    }
}

TEST(Asg1d, SingularColumnGivesNaN) {
    std::array<double, 4> a{0, 2, 0, 4};
    const std::array<double, 2> b{1, 1};
    std::array<double, 2> x{};
    std::array<std::int32_t, 2> ipvt{};
    // The zero pivot is used as it stands, and NaN reaches both components.
    tarvik::asg1d(a.data(), b.data(), x.data(), ipvt.data(), 2, 1);
    EXPECT_TRUE(std::isnan(x[0]));
    EXPECT_TRUE(std::isnan(x[1]));
}

TEST(Asg1d, OrderOneAndZero) {
    // At order 1 each mode shown gives b/a and leaves a and ipvt alone; at order 0 nothing at all
    // is written.
    for (const std::int32_t mode : {0, 1, 5}) {
        SCOPED_TRACE(mode);
        double a = 3;
        const double b = 1;
        double x = -7;
        std::int32_t ipvt = untouched;
        tarvik::asg1d(&a, &b, &x, &ipvt, 1, mode);
        EXPECT_EQ(x, 1.0 / 3.0);
        EXPECT_EQ(a, 3.0);
        EXPECT_EQ(ipvt, untouched);

        x = -7;
        tarvik::asg1d(&a, &b, &x, &ipvt, 0, mode);
        EXPECT_EQ(x, -7.0);
        EXPECT_EQ(a, 3.0);
        EXPECT_EQ(ipvt, untouched);
    }
}

}  // namespace

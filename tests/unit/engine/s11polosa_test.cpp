#include "engine/s11polosa.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <iomanip>
#include <limits>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "engine/sub.h"
#include "tests/support/plain_sweep.h"

namespace {

using tarvik::impedance;
namespace s11 = tarvik::s11;
using namespace tarvik::reference;

// Written where a bandwidth may be left alone, to see whether it was.
constexpr double untouched = -12345.678;
constexpr double nan = std::numeric_limits<double>::quiet_NaN();

// Feeds |S11| values at fa, fa + step, ... through the crossing scan and
// returns the bandwidth of a sweep of that many points (untouched if none).
double scanned(const std::vector<double>& gammas, double fa, double step) {
    s11::crossings x;
    double freq = fa;
    for (std::size_t i = 0; i < gammas.size(); ++i) {
        if (i > 0) {
            freq = freq + step;
        }
        s11::scan(x, freq, s11::side_of(gammas[i]));
    }
    double bandwidth = untouched;
    const bool written = s11::bandwidth_of(x, step, static_cast<std::int32_t>(gammas.size()), bandwidth);
    EXPECT_EQ(written, bandwidth != untouched);
    return bandwidth;
}

// 0.5 and 0.05 alternating from the first point on, crossing the level
// `crossings` times, then holding the last value up to `points` points.
std::vector<double> alternating(int crossings, int points) {
    std::vector<double> g;
    for (int i = 0; i < points; ++i) {
        g.push_back(std::min(i, crossings) % 2 == 0 ? 0.5 : 0.05);
    }
    return g;
}

TEST(S11Scan, CrossingsAndTheBandwidthTheyGive) {
    const double level = s11::level;
    struct row {
        const char* what;
        std::vector<double> gammas;
        double fa, step;
        double bandwidth;
    };
    const row rows[] = {
        {"the double 0.1 lies below the level", {0.5, 0.1, 0.05}, 1000, 1000, 0.001 * (3.0 * 1000.0 - 2000.0)},
        {"a point at the level pairs with neither neighbour", {0.5, level, 0.05}, 1000, 1000, 3.0},
        {"nor on the way up", {0.05, level, 0.5}, 1000, 1000, 3.0},
        {"a NaN makes no crossing", {0.5, nan, 0.05, nan, 0.5}, 1000, 1000, 5.0},
        {"just off the level either way", {std::nextafter(level, 1.0), std::nextafter(level, 0.0)}, 1000, 1000,
         0.001 * (2.0 * 1000.0 - 2000.0)},
        {"above throughout", {0.5, 0.7, 0.2, 1.0}, 1000, 500, 2.0},
        {"below throughout", {0.0, 0.05, 0.09}, 1000, 500, 1.5},
        // A falling crossing runs to n*step, not to the last point's frequency;
        // here at 1000370.368 Hz, and 0.001*(n*step - f1) in that grouping.
        {"one falling crossing", {0.5, 0.5, 0.5, 0.05, 0.05}, 1e6, 123.456, -999.753088},
        // A rising one runs from 0 Hz, however far above it the sweep began;
        // 0.001*f1, which is not f1/1000 here.
        {"one rising crossing", {0.05, 0.5, 0.5, 0.5}, 1e6, 333.3, 1000.3333000000001},
        {"a band in the middle", {0.5, 0.05, 0.05, 0.05, 0.5}, 1000, 1000, 3.0},
        {"two crossings", alternating(2, 6), 1000, 1000, 1.0},
        {"three crossings", alternating(3, 6), 1000, 1000, 1.0},
        {"four crossings", alternating(4, 9), 1000, 1000, 1.0},
        {"five crossings", alternating(5, 9), 1000, 1000, 1.0},
        {"six crossings", alternating(6, 9), 1000, 1000, untouched},
        {"seven crossings", alternating(7, 9), 1000, 1000, untouched},
        // Crossings at 2, 3, 5, 9 and 14 kHz: always the last two recorded.
        {"last two of three", {0.5, 0.05, 0.5, 0.5, 0.05}, 1000, 1000, 2.0},
        {"last two of four", {0.5, 0.05, 0.5, 0.5, 0.05, 0.05, 0.05, 0.05, 0.5}, 1000, 1000, 4.0},
        {"last two of five",
         {0.5, 0.05, 0.5, 0.5, 0.05, 0.05, 0.05, 0.05, 0.5, 0.5, 0.5, 0.5, 0.5, 0.05},
         1000,
         1000,
         5.0},
        {"a sixth far away still counts",
         {0.5, 0.05, 0.5, 0.5, 0.05, 0.05, 0.05, 0.05, 0.5, 0.5, 0.5, 0.5, 0.5, 0.05, 0.05, 0.05, 0.5},
         1000,
         1000,
         untouched},
    };
    for (const row& r : rows) {
        EXPECT_EQ(scanned(r.gammas, r.fa, r.step), r.bandwidth) << r.what;
    }
}

TEST(S11Scan, ThePointCountPassesThroughSinglePrecision) {
    // 2^24 + 1 points count as 2^24.
    struct row {
        std::int32_t count;
        bool falls;
        double bandwidth;
    };
    const row rows[] = {
        {0, false, 0.001 * (3.0 * 16777216.0)},
        {1, true, 0.001 * (16777216.0 * 3.0 - 2e6)},
        {1, false, 0.001 * 2e6},
    };
    for (const row& r : rows) {
        s11::crossings x;
        x.count = r.count;
        x.first_falls = r.falls;
        x.at[0] = 2e6;
        double bandwidth = untouched;
        EXPECT_TRUE(s11::bandwidth_of(x, 3.0, 16777217, bandwidth));
        EXPECT_EQ(bandwidth, r.bandwidth) << r.count << " crossings";
    }
}

double swept(const design& d) {
    double bandwidth = untouched;
    tarvik::subs11(d.variant, d.l, d.c, d.fa, d.step, d.npts, d.qcapacitor, d.qinductor, d.zs, d.zl, bandwidth);
    return bandwidth;
}

std::string describe(const design& d) {
    std::ostringstream out;
    out << std::setprecision(17) << "variant " << d.variant << " l " << d.l << " c " << d.c << " q "
        << d.qcapacitor << "/" << d.qinductor << " zs " << d.zs.re << " zl " << d.zl.re << " fa " << d.fa
        << " step " << d.step << " npts " << d.npts;
    return out.str();
}

TEST(S11Sweep, WithoutACrossingGivesTheWholeSweep) {
    // Fewer than two points make no pair.
    struct row {
        std::int32_t npts;
        double step;
        double bandwidth;
    };
    const row rows[] = {
        {0, 20000, 0.0},
        {-3, 100, 0.001 * (100 * -3.0)},
        {1, 20000, 20.0},
        {1, 1462, 0.001 * 1462},
    };
    for (std::int32_t variant = 1; variant <= 4; ++variant) {
        design d = console_design(variant, 1e9, variant <= 2 ? 50.0 : 10.0, variant <= 2 ? 10.0 : 50.0, 1000, 200);
        for (const row& r : rows) {
            d.npts = r.npts;
            d.step = r.step;
            EXPECT_EQ(swept(d), r.bandwidth) << describe(d);
        }
    }
    // Vanishing elements leave the load at the input: matched (|S11| near 0)
    // or far from it (above the level) over the whole sweep.
    for (const double r : {50.0, 500.0}) {
        for (std::int32_t variant = 1; variant <= 2; ++variant) {
            const double l = variant == 1 ? 0.0 : 1e30;
            const double c = variant == 1 ? 1e-30 : 1e30;
            const design d{variant, l, c, 1000, 200, {50, 0}, {r, 0}, 1000, 20000, 99500};
            EXPECT_EQ(swept(d), 0.001 * (20000.0 * 99500.0)) << describe(d);
        }
    }
}

TEST(S11Sweep, TheDesignedBandAt1000MHz) {
    // Rs = 50, R = 10: both first-pair variants match at 1 GHz and leave
    // the level twice, some 113 MHz apart.
    for (std::int32_t variant = 1; variant <= 2; ++variant) {
        const design d = console_design(variant, 1e9, 50, 10, 1000, 200);
        ASSERT_EQ(d.npts, 99500);
        double expected = untouched;
        ASSERT_EQ(reference_subs11(d, expected), 2);
        EXPECT_EQ(swept(d), expected) << describe(d);
        EXPECT_GT(expected, 100e3);
        EXPECT_LT(expected, 130e3);
    }
}

// Designs across the console's range: both pairs, resistive loads, a spread
// of quality factors, mistuned elements, and windows of the sweep that start
// or stop inside the band.
std::vector<design> designs() {
    std::vector<design> all;
    const double mhz[] = {0.2, 1.0, 7.3, 64.0, 120.1, 450.0, 1000.0};
    struct pair {
        double rs, r;
    };
    const pair loads[] = {{50, 10}, {50, 45}, {50, 50}, {50, 75}, {10, 600}};
    struct quality {
        double qcapacitor, qinductor;
    };
    const quality qs[] = {{1000, 200}, {30, 8}, {1e4, 1e4}, {2, 1.5}};
    for (const double f : mhz) {
        for (const pair& p : loads) {
            for (const quality& q : qs) {
                const std::int32_t first = p.rs >= p.r ? 1 : 3;
                for (std::int32_t variant = first; variant <= first + 1; ++variant) {
                    if (p.rs == p.r && q.qinductor != 200) {
                        continue;  // a zero-length network: one case is enough
                    }
                    const design d = console_design(variant, f * 1e6, p.rs, p.r, q.qcapacitor, q.qinductor);
                    all.push_back(d);
                    if (q.qinductor != 200) {
                        continue;
                    }
                    design mistuned = d;
                    mistuned.l *= 1.7;
                    mistuned.c *= 0.6;
                    all.push_back(mistuned);
                    design upper = d;  // from the working frequency up: one rising crossing
                    upper.fa = f * 1e6;
                    upper.npts = d.npts / 2;
                    all.push_back(upper);
                    design lower = d;  // up to the working frequency: one falling crossing
                    lower.npts = d.npts / 2;
                    all.push_back(lower);
                }
            }
        }
    }
    return all;
}

TEST(S11Sweep, GivesTheBitsOfThePlainTwoPasses) {
    std::set<int> counts;
    for (const design& d : designs()) {
        double expected = untouched;
        counts.insert(std::min(reference_subs11(d, expected), 6));
        EXPECT_EQ(swept(d), expected) << describe(d);
    }
    // The designs meet no crossing, one and two; more than five come from
    // the sweeps that touch the level, below.
    for (const int c : {0, 1, 2}) {
        EXPECT_TRUE(counts.count(c)) << c << " crossings never met";
    }
}

// What the fine sweeps met: their crossing counts (6 for more than five),
// and whether a point's |S11| was the level itself.
struct dwell {
    std::set<int> counts;
    bool on_the_level = false;
};

// Fine sweeps centred on fstar, where |S11| is at the level; every pair of
// neighbours is also swept on its own, so that each point's side shows, not
// only the crossings that the whole sweep keeps.
void check_fine_sweeps(const design& d, double fstar, dwell& seen) {
    const double ulp = std::nextafter(fstar, 2 * fstar) - fstar;
    // From one frequency ulp to steps whose window reaches well past the
    // rounding noise of |S11|.
    const double steps[] = {ulp, 7 * ulp, fstar * 1e-12, fstar * 1e-10, fstar * 1e-9, fstar * 1e-8, fstar * 3e-8};
    for (const double step : steps) {
        design w = d;
        w.step = step;
        w.npts = 301;
        w.fa = fstar - 150 * step;
        double expected = untouched;
        seen.counts.insert(std::min(reference_subs11(w, expected), 6));
        EXPECT_EQ(swept(w), expected) << describe(w);
        const std::vector<entry> points = reference_table(w);
        for (std::size_t k = 1; k < points.size(); ++k) {
            seen.on_the_level = seen.on_the_level || points[k].gamma == s11::level;
            design pair = w;
            pair.fa = points[k - 1].freq;
            pair.npts = 2;
            double pair_expected = untouched;
            reference_subs11(pair, pair_expected);
            ASSERT_EQ(swept(pair), pair_expected) << describe(pair) << " at " << k;
        }
    }
}

// Where the sweep passes through the level, |S11| moves at every point; where
// its minimum just touches the level, only the rounding noise moves it, and
// the noise crosses the level back and forth and lands on it.
TEST(S11Sweep, KeepsTheBitsWhereTheSweepMeetsTheLevel) {
    dwell through;
    dwell touching;
    for (std::int32_t variant = 1; variant <= 4; ++variant) {
        for (const double f : {1e6, 64e6, 1e9}) {
            const double rs = variant <= 2 ? 50.0 : 10.0;
            const double r = variant <= 2 ? 10.0 : 50.0;
            design d = console_design(variant, f, rs, r, 1000, 200);

            // Through: the console sweep's first crossing, narrowed down by
            // bisection to two neighbouring frequencies.
            const std::vector<entry> table = reference_table(d);
            std::size_t i = 1;
            while (i < table.size() && (table[i - 1].gamma < s11::level) == (table[i].gamma < s11::level)) {
                ++i;
            }
            ASSERT_LT(i, table.size()) << describe(d);
            double lo = table[i - 1].freq;
            double hi = table[i].freq;
            const bool lo_below = table[i - 1].gamma < s11::level;
            while (std::nextafter(lo, hi) != hi) {
                const double mid = lo + (hi - lo) / 2;
                ((reference_gamma(d, mid) < s11::level) == lo_below ? lo : hi) = mid;
            }
            check_fine_sweeps(d, lo, through);

            // Touching: a load mismatched just so far that the least |S11|
            // (found by golden section) is the level.
            double fmin = f;
            const auto least = [&](const design& m) {
                double a = 0.5 * f;
                double b = 1.5 * f;
                const double g = (std::sqrt(5.0) - 1) / 2;
                for (int k = 0; k < 120; ++k) {
                    const double x1 = b - g * (b - a);
                    const double x2 = a + g * (b - a);
                    if (reference_gamma(m, x1) < reference_gamma(m, x2)) {
                        b = x2;
                    } else {
                        a = x1;
                    }
                }
                fmin = a;
                return reference_gamma(m, a);
            };
            double rlo = r;
            double rhi = 3 * r;
            d.zl.re = rhi;
            ASSERT_GT(least(d), s11::level) << describe(d);
            while (std::nextafter(rlo, rhi) != rhi) {
                d.zl.re = rlo + (rhi - rlo) / 2;
                (least(d) < s11::level ? rlo : rhi) = d.zl.re;
            }
            d.zl.re = rlo;
            least(d);
            check_fine_sweeps(d, fmin, touching);
        }
    }
    // Both shapes reach what they are for: a single crossing through the
    // level, and where the noise rules, more than five and exact ties.
    EXPECT_TRUE(through.counts.count(1));
    EXPECT_TRUE(touching.counts.count(6));
    EXPECT_TRUE(touching.on_the_level);
}

}  // namespace

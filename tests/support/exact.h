// Exact comparison of doubles for the engine's tests: the same value and, for
// zeros, the same sign; any NaN matches any NaN.
#pragma once

#include <gtest/gtest.h>

#include <cmath>

namespace tarvik::support {

inline void expect_same(double actual, double expected) {
    if (std::isnan(expected)) {
        EXPECT_TRUE(std::isnan(actual)) << actual;
        return;
    }
    EXPECT_EQ(actual, expected);
    EXPECT_EQ(std::signbit(actual), std::signbit(expected)) << actual;
}

}  // namespace tarvik::support

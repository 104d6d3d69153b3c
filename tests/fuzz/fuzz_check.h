// What the reader's fuzz targets share: a check that stops at once with the
// offending input shown, and the test of a table value field.
//
// The targets run under libFuzzer (clang, the fuzz preset), where an abort is
// a finding saved with its input, and as plain corpus replays in every other
// build, where an abort fails the test.
#pragma once

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <string_view>

#include "console/results.h"
#include "tests/support/shown.h"

namespace tarvik::fuzz {

inline std::string shown(std::string_view bytes) { return support::shown(bytes, 200); }

[[noreturn]] inline void failed_check(const char* what, std::string_view input, const char* file, int line) {
    std::fprintf(stderr, "%s:%d: check failed: %s\n  input: %s (%zu bytes)\n", file, line, what,
                 shown(input).c_str(), input.size());
    std::fflush(stderr);
    std::abort();
}

// The input of the current check is whatever `input` names at the call.
#define FUZZ_CHECK(cond)                                                  \
    do {                                                                  \
        if (!(cond)) {                                                    \
            ::tarvik::fuzz::failed_check(#cond, input, __FILE__, __LINE__); \
        }                                                                 \
    } while (0)

// A table value is exactly one of: "NaN", "Infinity" or "-Infinity" for the
// matching non-finite value, 11 asterisks for a finite value too wide, or the
// three-decimal form of |v| (ties to even, no leading zeros) with a minus sign
// exactly when the sign bit is set; always right-aligned in 11 characters.
inline void check_value_field(double v, std::string_view input) {
    const value_field_text field = value_field(v);
    const std::string_view text(field.data(), field.size());
    FUZZ_CHECK(text.size() == 11);

    if (text.find_first_not_of('*') == std::string_view::npos) {
        // Seven integer digits fit for a positive value, six for a negative.
        FUZZ_CHECK(std::isfinite(v));
        FUZZ_CHECK(std::fabs(v) >= (std::signbit(v) ? 999999.999 : 9999999.999));
        return;
    }
    const std::size_t first = text.find_first_not_of(' ');
    FUZZ_CHECK(first != std::string_view::npos);
    const std::string_view shown_value = text.substr(first);
    if (std::isnan(v)) {
        FUZZ_CHECK(shown_value == "NaN");
        return;
    }
    if (std::isinf(v)) {
        FUZZ_CHECK(shown_value == (v > 0 ? "Infinity" : "-Infinity"));
        return;
    }
    std::string_view digits = shown_value;
    FUZZ_CHECK((digits.front() == '-') == std::signbit(v));
    if (digits.front() == '-') {
        digits.remove_prefix(1);
    }
    const std::size_t point = digits.find('.');
    FUZZ_CHECK(point != std::string_view::npos && point >= 1 && digits.size() == point + 4);
    FUZZ_CHECK(digits.find_first_not_of("0123456789.") == std::string_view::npos);
    FUZZ_CHECK(digits.find('.', point + 1) == std::string_view::npos);
    FUZZ_CHECK(point == 1 || digits.front() != '0');
    // The C library's printf, here glibc's or mingw-w64's own, rounds the
    // exact binary value, ties to even, as the field must.
    char expected[400];
    std::snprintf(expected, sizeof expected, "%.3f", std::fabs(v));
    FUZZ_CHECK(digits == std::string_view(expected));
}

}  // namespace tarvik::fuzz

#include "console/screen.h"

#include <gtest/gtest.h>

#include <cerrno>
#include <cstdio>

namespace {

using tarvik::flush_error;

constexpr const char* read_only_path = "flush_error_test.tmp";

std::FILE* temporary_file() { return std::tmpfile(); }

// A stream that takes no writes at all: each one fails at once, and the flush
// that follows has nothing left to fail on.
std::FILE* read_only_file() {
    std::FILE* f = std::fopen(read_only_path, "wb");
    if (f == nullptr) {
        return nullptr;
    }
    std::fclose(f);
    return std::fopen(read_only_path, "rb");
}

#if !defined(_WIN32)
// Takes the bytes into its buffer, and fails when the flush passes them on.
std::FILE* full_device() { return std::fopen("/dev/full", "wb"); }
#endif

TEST(FlushError, ZeroOnlyWhenEverythingWrittenReachedTheFile) {
    constexpr int any_error = -1;
    struct row {
        const char* what;
        std::FILE* (*open)();
        int expected;
    };
    const row rows[] = {
        {"a file that takes the bytes", temporary_file, 0},
        {"a write that failed before the flush", read_only_file, any_error},
#if !defined(_WIN32)
        {"a flush that fails", full_device, ENOSPC},
#endif
    };
    for (const row& r : rows) {
        SCOPED_TRACE(r.what);
        std::FILE* f = r.open();
        ASSERT_NE(f, nullptr);
        std::fputs(" 73 !\n", f);
        const int error = flush_error(f);
        if (r.expected == any_error) {
            EXPECT_NE(error, 0);
        } else {
            EXPECT_EQ(error, r.expected);
        }
        std::fclose(f);
    }
    std::remove(read_only_path);
}

}  // namespace

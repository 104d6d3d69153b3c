#include "console/screen.h"

#include <cerrno>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <thread>

#ifndef TARVIK_CLEAR_COMMAND
#error "TARVIK_CLEAR_COMMAND names the build's screen-clearing command"
#endif

namespace tarvik {

namespace {

[[noreturn]] void fail_write(int error) {
    std::fprintf(stderr, "tarvik: a write to standard output failed: %s\n", std::strerror(error));
    std::fflush(stderr);
    // At once: whatever is still buffered for standard output cannot be
    // written either, and no farewell, pause or clearing follows.
    std::_Exit(2);
}

}  // namespace

// A write is checked where it happens too, because the C runtime may pass it
// on at once (as the Windows one does to a file), and its error number is
// only sure right after the call that failed.
void write_raw(std::string_view bytes) {
    if (std::fwrite(bytes.data(), 1, bytes.size(), stdout) != bytes.size()) {
        fail_write(errno);
    }
}

void write_line_end() {
    if (std::fputc('\n', stdout) == EOF) {
        fail_write(errno);
    }
}

void write_text_line(std::string_view text) {
    write_raw(" ");
    write_raw(text);
    write_line_end();
}

void write_empty_line() { write_line_end(); }

void write_prompt(std::string_view text) {
    write_raw(text);
    flush_output();
}

void clear_screen() {
    flush_output();
    std::fflush(nullptr);
    const int status = std::system(TARVIK_CLEAR_COMMAND);
    static_cast<void>(status);
}

void pause_one_second() {
    flush_output();
    std::fflush(nullptr);
    std::this_thread::sleep_for(std::chrono::seconds(1));
}

int flush_error(std::FILE* stream) {
    errno = 0;
    const int flushed = std::fflush(stream);
    const int error = errno;
    // The error indicator also keeps a failure that this flush did not meet
    // itself, such as a write that failed earlier on.
    if (flushed == 0 && std::ferror(stream) == 0) {
        return 0;
    }
    return error != 0 ? error : EIO;
}

void flush_output() {
    const int error = flush_error(stdout);
    if (error != 0) {
        fail_write(error);
    }
}

}  // namespace tarvik

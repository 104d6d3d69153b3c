#include "console/screen.h"

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <thread>

#ifndef TARVIK_CLEAR_COMMAND
#error "TARVIK_CLEAR_COMMAND names the build's screen-clearing command"
#endif

namespace tarvik {

void write_raw(std::string_view bytes) { std::fwrite(bytes.data(), 1, bytes.size(), stdout); }

void write_line_end() { std::fputc('\n', stdout); }

void write_text_line(std::string_view text) {
    std::fputc(' ', stdout);
    write_raw(text);
    write_line_end();
}

void write_empty_line() { write_line_end(); }

void write_prompt(std::string_view text) {
    write_raw(text);
    std::fflush(stdout);
}

void clear_screen() {
    std::fflush(nullptr);
    const int status = std::system(TARVIK_CLEAR_COMMAND);
    static_cast<void>(status);
}

void pause_one_second() {
    std::fflush(nullptr);
    std::this_thread::sleep_for(std::chrono::seconds(1));
}

}  // namespace tarvik

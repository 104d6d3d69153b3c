// The only code that reads standard input: the number reader behind every
// prompt and the reading of the 3-byte repeat answer.
//
// A read is first a value (read_number, read_answer) that says what was read
// or why the read failed; chislo and read_repeat_answer turn a failure into
// the report on standard error and exit status 2, in one place.
#pragma once

#include <array>
#include <cstddef>
#include <cstdio>
#include <string_view>

namespace tarvik {

// Bytes from a file (standard input) or from memory (tests, fuzzing).
struct input_stream {
    std::FILE* file = nullptr;
    const unsigned char* data = nullptr;
    std::size_t size = 0;
    std::size_t pos = 0;
};

// Standard input, switched to binary mode where the C runtime would otherwise
// translate line ends: the reader sees every byte and handles CR LF itself.
input_stream stdin_stream();
input_stream memory_stream(std::string_view bytes);

// One frame of the chain of active calls, for the failure report's backtrace.
struct call_frame {
    const char* name;
    const call_frame* caller;
};

enum class read_status { value, null, failed };

enum class read_reason {
    none,
    end_of_input,
    end_of_field,
    not_a_number,
    cannot_convert,
    zero_repeat_count,
    repeat_count_too_large,
    text_not_valid,
};

std::string_view reason_text(read_reason reason);

// A typed number is read from the first ten bytes of its line.
inline constexpr std::size_t number_field_size = 10;
using number_field = std::array<char, number_field_size>;

using answer_text = std::array<char, 3>;

struct number_read {
    read_status status = read_status::failed;
    double value = 0.0;
    read_reason reason = read_reason::none;
    const char* what = "";   // which read failed
    const char* where = "";  // the innermost routine that found the failure
};

struct answer_read {
    read_status status = read_status::failed;
    answer_text text = {' ', ' ', ' '};
    read_reason reason = read_reason::none;
    const char* where = "";
};

// Reads the next line into the field; false at end of input before any byte.
bool read_number_line(input_stream& in, number_field& field);

// The number in a field, by the item rules (the first comma counts as a point).
number_read read_number_field(number_field field);

// The next line of input, read as a number.
number_read read_number(input_stream& in);

// The first item of the input as a text, cut or filled with blanks to 3 bytes.
answer_read read_answer(input_stream& in);

// Writes the failure report to standard error and ends with exit status 2.
[[noreturn]] void fail_read(const char* what, read_reason reason, const char* where, const call_frame& caller);

// The number typed on the next line; a null value gives a NaN, which no range
// accepts, so the prompt is asked again. Does not return when the read fails.
double chislo(input_stream& in, const call_frame& caller);

// Reads the answer to the repeat question into answer; a null value leaves it
// as it was. Does not return when the read fails.
void read_repeat_answer(input_stream& in, answer_text& answer, const call_frame& caller);

// Texts compared as the repeat question compares them: the bytes in common are
// equal and the rest of the longer one is blanks.
bool same_text(std::string_view a, std::string_view b);

}  // namespace tarvik

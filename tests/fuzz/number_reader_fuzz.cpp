// Fuzz target: the number reader over arbitrary bytes, line after line until
// the input ends.
//
// For every read it checks, against expectations worked out here from the
// bytes alone:
// - the line it takes: the field holds the bytes before the line end (or the
//   first ten), padded with blanks, and the read consumes exactly through the
//   line end (a lone CR ends a line only within the first ten bytes; past them
//   the rest is dropped up to the next LF);
// - what the field gives: blanks only fail with "end of the field", a leading
//   slash or semicolon and a bare repeat count are null values, a repeat count
//   of 0 or above 200000000 fails with its reason, and an item is accepted
//   exactly when the C library's strtod, which knows nothing of D and Q
//   exponents or of the sign-only exponent, reads the same item rewritten to
//   its syntax, giving the same double (a NaN's sign counts, its payload
//   does not); hexadecimal floats are refused, and a NaN's tag is letters,
//   digits and underscores;
// - every failure names a reason, what failed and where;
// - the table's value field of every value read, and of the first eight input
//   bytes taken as a double, has one of the allowed forms.
#include <cctype>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <string>
#include <string_view>

#include "console/reader.h"
#include "tests/fuzz/fuzz_check.h"

namespace {

using namespace tarvik;
using tarvik::fuzz::check_value_field;

bool is_separator(char c) {
    return c == ' ' || c == '\t' || c == '\r' || c == '\n' || c == ',' || c == '/' || c == ';';
}
bool is_digit(char c) { return c >= '0' && c <= '9'; }

struct expected_line {
    std::string field;  // before the padding
    std::size_t next;
};

expected_line line_at(std::string_view bytes, std::size_t start) {
    expected_line e;
    std::size_t i = start;
    while (i < bytes.size() && e.field.size() < number_field_size) {
        const char c = bytes[i];
        if (c == '\n') {
            e.next = i + 1;
            return e;
        }
        if (c == '\r') {
            e.next = i + 1 < bytes.size() && bytes[i + 1] == '\n' ? i + 2 : i + 1;
            return e;
        }
        e.field += c;
        ++i;
    }
    if (e.field.size() < number_field_size) {
        e.next = i;  // the input ended without a line end
        return e;
    }
    const std::size_t lf = bytes.find('\n', i);
    e.next = lf == std::string_view::npos ? bytes.size() : lf + 1;
    return e;
}

// The item rewritten to strtod's syntax: a D or Q exponent letter becomes E,
// and a sign written straight after the mantissa gets an E in front.
std::string c_syntax(std::string_view item) {
    std::string out;
    std::size_t i = 0;
    if (i < item.size() && (item[i] == '+' || item[i] == '-')) {
        out += item[i++];
    }
    bool point = false;
    while (i < item.size() && (is_digit(item[i]) || (item[i] == '.' && !point))) {
        point = point || item[i] == '.';
        out += item[i++];
    }
    if (i < item.size()) {
        const char c = item[i];
        if (c == 'd' || c == 'D' || c == 'q' || c == 'Q') {
            out += 'e';
            ++i;
        } else if (c == '+' || c == '-') {
            out += 'e';
        }
    }
    out.append(item.substr(i));
    return out;
}

bool is_hexadecimal(std::string_view item) {
    if (!item.empty() && (item.front() == '+' || item.front() == '-')) {
        item.remove_prefix(1);
    }
    return item.size() >= 2 && item[0] == '0' && (item[1] == 'x' || item[1] == 'X');
}

// 1 for a NaN with a valid tag in parentheses, -1 for a NaN followed by a
// parenthesis and anything else, 0 for any other item.
int nan_tag(std::string_view item) {
    if (!item.empty() && (item.front() == '+' || item.front() == '-')) {
        item.remove_prefix(1);
    }
    if (item.size() < 4 || (item[0] | 0x20) != 'n' || (item[1] | 0x20) != 'a' || (item[2] | 0x20) != 'n' ||
        item[3] != '(') {
        return 0;
    }
    if (item.back() != ')' || item.size() < 5) {
        return -1;
    }
    for (const char c : item.substr(4, item.size() - 5)) {
        const bool letter = (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z');
        if (!letter && !is_digit(c) && c != '_') {
            return -1;
        }
    }
    return 1;
}

bool same_double(double a, double b) {
    if (std::isnan(a) || std::isnan(b)) {
        // A NaN's payload is not part of the value; its sign is.
        return std::isnan(a) && std::isnan(b) && std::signbit(a) == std::signbit(b);
    }
    return std::memcmp(&a, &b, sizeof a) == 0;
}

bool same_read(const number_read& a, const number_read& b) {
    return a.status == b.status && a.reason == b.reason &&
           (a.status != read_status::value || same_double(a.value, b.value));
}

// A failure here shows the field, not the whole input.
void check_field(const number_field& raw, const number_read& got) {
    const std::string_view input(raw.data(), raw.size());
    if (got.status == read_status::failed) {
        FUZZ_CHECK(got.reason != read_reason::none && got.reason != read_reason::end_of_input);
        FUZZ_CHECK(reason_text(got.reason).size() > 0 && *got.what != '\0' && *got.where != '\0');
    } else {
        FUZZ_CHECK(got.reason == read_reason::none);
    }

    std::string field(raw.data(), raw.size());
    const std::size_t comma = field.find(',');
    if (comma != std::string::npos) {
        field[comma] = '.';
    }
    std::size_t i = field.find_first_not_of(" \t");
    if (i == std::string::npos) {
        FUZZ_CHECK(got.status == read_status::failed && got.reason == read_reason::end_of_field);
        return;
    }
    if (field[i] == '/' || field[i] == ';') {
        FUZZ_CHECK(got.status == read_status::null);
        return;
    }
    std::size_t j = i;
    while (j < field.size() && is_digit(field[j])) {
        ++j;
    }
    if (j > i && j < field.size() && field[j] == '*') {
        const std::string_view digits = std::string_view(field).substr(i, j - i);
        const std::size_t significant = digits.find_first_not_of('0');
        const std::string_view count =
            significant == std::string_view::npos ? std::string_view() : digits.substr(significant);
        if (count.empty()) {
            FUZZ_CHECK(got.status == read_status::failed && got.reason == read_reason::zero_repeat_count);
            return;
        }
        if (count.size() > 9 || (count.size() == 9 && count > "200000000")) {
            FUZZ_CHECK(got.status == read_status::failed && got.reason == read_reason::repeat_count_too_large);
            return;
        }
        i = j + 1;
        if (i == field.size() || is_separator(field[i])) {
            FUZZ_CHECK(got.status == read_status::null);
            return;
        }
    }
    std::size_t end = i;
    while (end < field.size() && !is_separator(field[end])) {
        ++end;
    }
    const std::string_view item = std::string_view(field).substr(i, end - i);
    if (const int tag = nan_tag(item); tag != 0) {
        // C leaves the bytes of a NaN's tag to the library (and the Windows
        // runtimes take any); the rule is letters, digits and underscores.
        FUZZ_CHECK(got.status == (tag > 0 ? read_status::value : read_status::failed));
        FUZZ_CHECK(got.status == read_status::failed ||
                   (std::isnan(got.value) && std::signbit(got.value) == (item[0] == '-')));
        return;
    }
    const std::string text = c_syntax(item);
    char* text_end = nullptr;
    const double want = std::strtod(text.c_str(), &text_end);
    // strtod would skip a leading form feed or vertical tab; the reader must not.
    const bool c_reads_it = text_end == text.c_str() + text.size() && !text.empty() &&
                            !std::isspace(static_cast<unsigned char>(text.front()));
    if (!c_reads_it || is_hexadecimal(item)) {
        FUZZ_CHECK(got.status == read_status::failed);
        FUZZ_CHECK(got.reason == read_reason::not_a_number || got.reason == read_reason::cannot_convert);
        return;
    }
    FUZZ_CHECK(got.status == read_status::value);
    FUZZ_CHECK(same_double(got.value, want));
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string_view input(reinterpret_cast<const char*>(data), size);

    if (size >= sizeof(double)) {
        double v;
        std::memcpy(&v, data, sizeof v);
        check_value_field(v, input);
    }

    input_stream in = memory_stream(input);
    for (;;) {
        const std::size_t start = in.pos;
        input_stream line_in = in;
        number_field field;
        const bool got_line = read_number_line(line_in, field);
        const number_read got = read_number(in);
        FUZZ_CHECK(in.pos == line_in.pos);
        if (start == size) {
            FUZZ_CHECK(!got_line);
            FUZZ_CHECK(got.status == read_status::failed && got.reason == read_reason::end_of_input);
            FUZZ_CHECK(*got.what != '\0' && *got.where != '\0');
            break;
        }
        FUZZ_CHECK(got_line);
        const expected_line want = line_at(input, start);
        FUZZ_CHECK(in.pos == want.next);
        std::string padded = want.field;
        padded.resize(number_field_size, ' ');
        FUZZ_CHECK(std::string_view(field.data(), field.size()) == padded);
        FUZZ_CHECK(same_read(got, read_number_field(field)));
        check_field(field, got);
        if (got.status == read_status::value) {
            check_value_field(got.value, input);
        }
    }
    return 0;
}

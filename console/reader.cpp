/*
 * Turns bytes from standard input or from memory into the numbers typed at the prompts and into
 * the 3-byte repeat answer. next_byte and peek_byte read a file and a memory buffer alike and give
 * -1 at the end. A number comes from one line cut to ten bytes: read_number_line fills the field,
 * read_number_field passes over blanks, null marks and a repeat count and cuts the item at a
 * separator, and convert_number parses the item. The answer is read straight from the stream by
 * rules of its own. chislo and read_repeat_answer hand any failed read to fail_read, which never
 * returns.
 */
#include "console/reader.h"

#include <charconv>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <limits>
#include <string>

#ifdef _WIN32
#include <fcntl.h>
#include <io.h>
#endif

namespace tarvik {

namespace {

// Memory bytes are read as unsigned char, 0 to 255, so -1 never stands for a byte.
constexpr int end_of_input = -1;
// A larger count fails; because add_digit stops growing a value once it passes this, the value
// stays at most 2000000009, within uint32.
constexpr std::uint32_t max_repeat_count = 200000000;

int next_byte(input_stream& in) {
    if (in.file != nullptr) {
        const int c = std::getc(in.file);
        return c == EOF ? end_of_input : c;
    }
    if (in.pos >= in.size) {
        return end_of_input;
    }
    return in.data[in.pos++];
}

int peek_byte(input_stream& in) {
    // For a file the byte is read and pushed back with ungetc, so the next next_byte sees it
    // again.
    if (in.file != nullptr) {
        const int c = std::getc(in.file);
        if (c == EOF) {
            return end_of_input;
        }
        std::ungetc(c, in.file);
        return c;
    }
    return in.pos < in.size ? in.data[in.pos] : end_of_input;
}

// Reads and drops the rest of the current line, its line feed included.
void discard_line(input_stream& in) {
    // End of input ends it too, with no error.
    for (int c = next_byte(in); c != end_of_input && c != '\n'; c = next_byte(in)) {
    }
}

bool is_separator(int c) {
    return c == ' ' || c == '\t' || c == '\r' || c == '\n' || c == ',' || c == '/' || c == ';';
}
bool is_blank(int c) { return c == ' ' || c == '\t' || c == '\r'; }
// An item that starts with one of these is a null value.
bool is_null_mark(int c) { return c == ',' || c == '/' || c == ';'; }
bool is_digit(int c) { return c >= '0' && c <= '9'; }
bool is_sign(int c) { return c == '+' || c == '-'; }
bool is_alnum(int c) { return is_digit(c) || (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z'); }
int lower(int c) { return (c >= 'A' && c <= 'Z') ? c - 'A' + 'a' : c; }

// Only text is lowered, so word must be given in lowercase; then "InFiNiTy" matches "infinity".
bool equals_ignoring_case(std::string_view text, std::string_view word) {
    if (text.size() != word.size()) {
        return false;
    }
    for (std::size_t i = 0; i < text.size(); ++i) {
        if (lower(static_cast<unsigned char>(text[i])) != word[i]) {
            return false;
        }
    }
    return true;
}

// A repeat count: digits up to an asterisk. The value saturates, so any
// length of digits is judged without overflow.
struct repeat_count {
    bool present = false;
    std::uint32_t value = 0;
};

void add_digit(repeat_count& count, int c) {
    const std::uint32_t digit = static_cast<std::uint32_t>(c - '0');
    // Once the value passes the maximum it is frozen: 200000000 followed by 5 gives 2000000005,
    // and further digits leave it there.
    count.value = count.value > max_repeat_count ? count.value : count.value * 10 + digit;
}

read_reason check_repeat_count(const repeat_count& count) {
    // Zero is tested first, so "0*" and "000*" both give zero_repeat_count.
    if (count.value == 0) {
        return read_reason::zero_repeat_count;
    }
    if (count.value > max_repeat_count) {
        return read_reason::repeat_count_too_large;
    }
    return read_reason::none;
}

number_read field_failure(read_reason reason, const char* where) {
    number_read r;
    r.status = read_status::failed;
    r.reason = reason;
    r.what = "number from the field";
    r.where = where;
    return r;
}

// The value of an item that has the form of a number or of one of the words.
number_read convert_number(std::string_view item) {
    // One leading sign is taken, and the words are then matched in any case, so "-Inf" gives minus
    // infinity.
    std::size_t i = 0;
    bool negative = false;
    if (i < item.size() && is_sign(item[i])) {
        negative = item[i] == '-';
        ++i;
    }
    const std::string_view body = item.substr(i);
    number_read r;
    r.status = read_status::value;
    const double sign = negative ? -1.0 : 1.0;
    if (equals_ignoring_case(body, "inf") || equals_ignoring_case(body, "infinity")) {
        r.value = std::copysign(std::numeric_limits<double>::infinity(), sign);
        return r;
    }
    // nan may carry a tag in parentheses of letters, digits and underscores, as in "nan(x_1)" or
    // "nan()", while "nanx" fails; the sign goes onto the NaN's sign bit.
    if (body.size() >= 3 && equals_ignoring_case(body.substr(0, 3), "nan")) {
        const std::string_view tag = body.substr(3);
        bool tag_ok = tag.empty();
        if (tag.size() >= 2 && tag.front() == '(' && tag.back() == ')') {
            tag_ok = true;
            for (char c : tag.substr(1, tag.size() - 2)) {
                tag_ok = tag_ok && (is_alnum(static_cast<unsigned char>(c)) || c == '_');
            }
        }
        if (tag_ok) {
            r.value = std::copysign(std::numeric_limits<double>::quiet_NaN(), sign);
            return r;
        }
        return field_failure(read_reason::not_a_number, "convert_number");
    }

    // Mantissa: digits with at most one point.
    std::string text = negative ? "-" : "";
    std::size_t digits = 0;
    bool point = false;
    // The loop stops at the first character that is neither a digit nor the first point; text
    // keeps the sign and mantissa for from_chars.
    for (; i < item.size(); ++i) {
        const char c = item[i];
        if (is_digit(c)) {
            ++digits;
        } else if (c == '.' && !point) {
            point = true;
        } else {
            break;
        }
        text += c;
    }
    // Exponent: a letter E, D or Q with an optional sign, or a sign alone,
    // then at least one digit.
    bool exponent_negative = false;
    // Any other character after the mantissa is no number: "1.5.2" stops at its second point and
    // fails here.
    if (i < item.size()) {
        const int c = lower(static_cast<unsigned char>(item[i]));
        // A sign with no letter also starts an exponent: "1.5+3" reads as 1.5e+3 = 1500 and "2-1"
        // as 0.2. The letter is written as e for from_chars.
        if (c == 'e' || c == 'd' || c == 'q') {
            ++i;
        } else if (!is_sign(c)) {
            return field_failure(read_reason::not_a_number, "convert_number");
        }
        text += 'e';
        if (i < item.size() && is_sign(item[i])) {
            exponent_negative = item[i] == '-';
            text += item[i];
            ++i;
        }
        std::size_t exponent_digits = 0;
        for (; i < item.size() && is_digit(item[i]); ++i) {
            text += item[i];
            ++exponent_digits;
        }
        // The exponent needs digits and must end the item, so "1e" and "1e5x" fail.
        if (exponent_digits == 0 || i != item.size()) {
            return field_failure(read_reason::not_a_number, "convert_number");
        }
    }
    if (digits == 0) {
        // A sign alone is no number at all; a point without digits has the
        // form of one but no value.
        return field_failure(point ? read_reason::cannot_convert : read_reason::not_a_number, "convert_number");
    }
    double value = 0.0;
    const auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), value);
    if (ec == std::errc::result_out_of_range) {
        // The mantissa has at most ten characters, so only the exponent can
        // carry a magnitude past the double range: a positive one overflows
        // to an infinity, a negative one underflows to zero.
        value = std::copysign(exponent_negative ? 0.0 : std::numeric_limits<double>::infinity(), sign);
    } else if (ec != std::errc() || end != text.data() + text.size()) {
        return field_failure(read_reason::cannot_convert, "convert_number");
    }
    r.value = value;
    return r;
}

}  // namespace

input_stream stdin_stream() {
#ifdef _WIN32
    _setmode(_fileno(stdin), _O_BINARY);
#endif
    input_stream in;
    in.file = stdin;
    return in;
}

// The stream points into bytes without copying them, so bytes must outlive the stream.
input_stream memory_stream(std::string_view bytes) {
    input_stream in;
    in.data = reinterpret_cast<const unsigned char*>(bytes.data());
    in.size = bytes.size();
    return in;
}

std::string_view reason_text(read_reason reason) {
    switch (reason) {
        case read_reason::none: return "no failure";
        case read_reason::end_of_input: return "end of input";
        case read_reason::end_of_field: return "end of the field, no value found";
        case read_reason::not_a_number: return "the value is not a number";
        case read_reason::cannot_convert: return "the text cannot be converted to a number";
        case read_reason::zero_repeat_count: return "zero repeat count";
        case read_reason::repeat_count_too_large: return "repeat count too large";
        case read_reason::text_not_valid: return "the text is not valid";
    }
    return "unknown";
}

bool read_number_line(input_stream& in, number_field& field) {
    // The blank fill makes a short line look like one padded with blanks to ten bytes.
    field.fill(' ');
    int c = next_byte(in);
    // False only when no byte at all is left; a last line without a line feed is still read.
    if (c == end_of_input) {
        return false;
    }
    std::size_t n = 0;
    while (c != end_of_input && c != '\n') {
        if (c == '\r') {
            // Within the field a carriage return ends the line; CR LF is one end.
            if (peek_byte(in) == '\n') {
                next_byte(in);
            }
            break;
        }
        field[n++] = static_cast<char>(c);
        // At ten bytes the rest of the line is discarded, so "12345678901" keeps "1234567890"; a
        // line of exactly ten bytes loses only its line feed.
        if (n == field.size()) {
            discard_line(in);
            break;
        }
        c = next_byte(in);
    }
    return true;
}

number_read read_number_field(number_field field) {
    // Only the first comma becomes a point, so "1,5" gives 1.5. This happens before the null test,
    // so a field opening with a comma reads as a number: ",5" gives 0.5.
    for (char& c : field) {
        if (c == ',') {
            c = '.';
            break;
        }
    }
    std::size_t i = 0;
    while (i < field.size() && is_blank(static_cast<unsigned char>(field[i]))) {
        ++i;
    }
    // An all-blank field, as from an empty line, is a failure rather than a null, and it ends the
    // run in chislo.
    if (i == field.size()) {
        return field_failure(read_reason::end_of_field, "read_number_field");
    }
    number_read null_value;
    null_value.status = read_status::null;
    if (is_null_mark(field[i])) {
        return null_value;
    }
    // A repeat count: digits and an asterisk ahead of the item proper.
    std::size_t j = i;
    repeat_count count;
    while (j < field.size() && is_digit(field[j])) {
        add_digit(count, field[j]);
        ++j;
    }
    // Digits count as a repeat only when an asterisk follows them at once; otherwise j is dropped
    // and the digits are read as the item. "3*" gives a null, "2*5" gives 5 and "0*5" fails.
    if (j > i && j < field.size() && field[j] == '*') {
        const read_reason bad = check_repeat_count(count);
        if (bad != read_reason::none) {
            return field_failure(bad, "read_number_field");
        }
        i = j + 1;
        if (i == field.size() || is_separator(static_cast<unsigned char>(field[i]))) {
            return null_value;
        }
    }
    std::size_t end = i;
    // The item ends at the first separator and the rest of the field is ignored, so "12 34" gives
    // 12.
    while (end < field.size() && !is_separator(static_cast<unsigned char>(field[end]))) {
        ++end;
    }
    return convert_number(std::string_view(field.data() + i, end - i));
}

number_read read_number(input_stream& in) {
    number_field field;
    if (!read_number_line(in, field)) {
        number_read r;
        r.status = read_status::failed;
        r.reason = read_reason::end_of_input;
        r.what = "line read of a number prompt";
        r.where = "read_number_line";
        return r;
    }
    return read_number_field(field);
}

answer_read read_answer(input_stream& in) {
    answer_read r;
    std::size_t length = 0;
    // keep stores at most three bytes but counts every byte, so length tells whether any was kept.
    // Because r.text starts as blanks, "y" gives y and two blanks, and "yesplease" gives "yes".
    auto keep = [&r, &length](int c) {
        if (length < r.text.size()) {
            r.text[length] = static_cast<char>(c);
        }
        ++length;
    };
    auto fail = [&r](read_reason reason) {
        r.status = read_status::failed;
        r.reason = reason;
        r.where = "read_answer";
        r.text = {' ', ' ', ' '};
        return r;
    };

    // Blanks and whole empty lines before the item are passed over.
    int c = next_byte(in);
    // Unlike a number prompt, the answer is looked for across empty lines.
    while (c == ' ' || c == '\t' || c == '\r' || c == '\n') {
        c = next_byte(in);
    }
    if (c == end_of_input) {
        return fail(read_reason::end_of_input);
    }
    // A null discards the rest of the line, and read_repeat_answer then keeps the previous answer.
    if (is_null_mark(c)) {
        discard_line(in);
        r.status = read_status::null;
        return r;
    }
    // Leading digits are kept as text in case no asterisk follows, so "12ab" gives "12a", while
    // "2*yes" drops the count and gives "yes".
    if (is_digit(c)) {
        repeat_count count;
        while (is_digit(c)) {
            add_digit(count, c);
            keep(c);
            c = next_byte(in);
        }
        if (c == '*') {
            const read_reason bad = check_repeat_count(count);
            if (bad != read_reason::none) {
                return fail(bad);
            }
            length = 0;
            r.text = {' ', ' ', ' '};
            c = next_byte(in);
            // A count with nothing after it is a null, as in "2*" on its own line.
            if (c == end_of_input || is_separator(c)) {
                if (c != '\n' && c != end_of_input) {
                    discard_line(in);
                }
                r.status = read_status::null;
                return r;
            }
        }
    }
    // A quote counts only at the start of the item; inside it a doubled quote stands for one, so
    // 'it''s' gives "it'".
    if (length == 0 && (c == '\'' || c == '"')) {
        const int quote = c;
        for (;;) {
            c = next_byte(in);
            if (c == end_of_input) {
                return fail(read_reason::end_of_input);
            }
            if (c == quote) {
                if (peek_byte(in) != quote) {
                    break;
                }
                next_byte(in);
            } else if (c == '\n') {
                continue;  // a line end inside the quotes is passed over
            } else if (c == '\r' && peek_byte(in) == '\n') {
                next_byte(in);  // so is CR LF; a lone CR ends no line and is text
                continue;
            }
            keep(c);
        }
        c = next_byte(in);
        // The closing quote must be followed by a separator or by the end, so 'y'x fails as
        // text_not_valid.
        if (c != end_of_input && !is_separator(c)) {
            return fail(read_reason::text_not_valid);
        }
    } else {
        while (c != end_of_input && !is_separator(c)) {
            keep(c);
            c = next_byte(in);
        }
    }
    // The rest of the line is discarded unless the item already ended at its line feed or at the
    // end of input.
    if (c != '\n' && c != end_of_input) {
        discard_line(in);
    }
    r.status = read_status::value;
    return r;
}

void fail_read(const char* what, read_reason reason, const char* where, const call_frame& caller) {
    // Flushing standard output first keeps the prompts already written ahead of the report when
    // both go to one terminal.
    std::fflush(stdout);
    std::fprintf(stderr, "tarvik: a read failed: %s, from standard input\n", what);
    const std::string_view text = reason_text(reason);
    std::fprintf(stderr, "reason: %.*s\n", static_cast<int>(text.size()), text.data());
    std::fprintf(stderr, "backtrace, innermost call first:\n");
    int depth = 0;
    // Frame #0 is the routine that found the failure, followed by the chain from the caller out to
    // main: a bad number at the first prompt lists convert_number, chislo, read_inputs, run_pass
    // and main.
    std::fprintf(stderr, "  #%d %s\n", depth++, where);
    for (const call_frame* frame = &caller; frame != nullptr; frame = frame->caller) {
        std::fprintf(stderr, "  #%d %s\n", depth++, frame->name);
    }
    std::fflush(stderr);
    std::exit(2);
}

double chislo(input_stream& in, const call_frame& caller) {
    const call_frame self{"chislo", &caller};
    const number_read r = read_number(in);
    switch (r.status) {
        case read_status::value: return r.value;
        case read_status::null: return std::numeric_limits<double>::quiet_NaN();
        case read_status::failed: break;
    }
    fail_read(r.what, r.reason, r.where, self);
}

void read_repeat_answer(input_stream& in, answer_text& answer, const call_frame& caller) {
    const call_frame self{"read_repeat_answer", &caller};
    const answer_read r = read_answer(in);
    switch (r.status) {
        case read_status::value: answer = r.text; return;
        case read_status::null: return;
        case read_status::failed: break;
    }
    fail_read("answer to the repeat question", r.reason, r.where, self);
}

bool same_text(std::string_view a, std::string_view b) {
    // The comparison is byte for byte and case-sensitive, and the shorter text is padded with
    // blanks, so "no" equals "no " but not "NO".
    const std::size_t n = a.size() > b.size() ? a.size() : b.size();
    for (std::size_t i = 0; i < n; ++i) {
        const char x = i < a.size() ? a[i] : ' ';
        const char y = i < b.size() ? b[i] : ' ';
        if (x != y) {
            return false;
        }
    }
    return true;
}

}  // namespace tarvik

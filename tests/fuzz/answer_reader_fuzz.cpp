// Fuzz target: the reading of the repeat answer over arbitrary bytes, answer
// after answer until the input ends, as a long run of passes would read it.
//
// For every read it checks:
// - progress: every read but the last consumes at least one byte, and only a
//   read that has consumed all of the input fails with "end of input", so the
//   loop ends;
// - a value or a null value consumes its line to the end: the last byte taken
//   is a line feed, or the input is used up; and it looks no further: the
//   bytes it consumed, read on their own, give the same answer;
// - blanks, tabs, CRs and empty lines before the item change nothing;
// - a failure names its reason and leaves the answer blank; a value or a null
//   value has no reason;
// - what the start of the item decides: no item is "end of input", a leading
//   comma, slash or semicolon is a null value, and a repeat count of 0 or above
//   200000000 fails with its reason, or is null with only a separator after it;
// - an unquoted text (not starting with a digit) is its bytes up to the first
//   separator, cut or padded with blanks to 3, and reads the same in quotes of
//   either kind with each quote inside doubled;
// - a quoted text is its bytes with each doubled quote taken as one and the
//   line ends (LF, CR LF) inside dropped, and fails when the closing quote is
//   followed by anything but a separator or the end of input;
// - the 3 answer bytes never hold a line feed.
#include <cstdint>
#include <string>
#include <string_view>

#include "console/reader.h"
#include "tests/fuzz/fuzz_check.h"

namespace {

using namespace tarvik;

bool same_answer(const answer_read& a, const answer_read& b) {
    return a.status == b.status && a.reason == b.reason && a.text == b.text;
}

bool is_separator(char c) {
    return c == ' ' || c == '\t' || c == '\r' || c == '\n' || c == ',' || c == '/' || c == ';';
}
bool is_digit(char c) { return c >= '0' && c <= '9'; }

// What the start of the item alone decides: no item, a null value, a repeat
// count out of range or with nothing after its asterisk.
void check_item_start(const answer_read& got, std::string_view rest, std::string_view input) {
    const std::size_t first = rest.find_first_not_of(" \t\r\n");
    if (first == std::string_view::npos) {
        FUZZ_CHECK(got.status == read_status::failed && got.reason == read_reason::end_of_input);
        return;
    }
    const char c = rest[first];
    if (c == ',' || c == '/' || c == ';') {
        FUZZ_CHECK(got.status == read_status::null);
        return;
    }
    std::size_t j = first;
    while (j < rest.size() && is_digit(rest[j])) {
        ++j;
    }
    if (j == first || j == rest.size() || rest[j] != '*') {
        return;
    }
    const std::string_view digits = rest.substr(first, j - first);
    const std::size_t significant = digits.find_first_not_of('0');
    const std::string_view count =
        significant == std::string_view::npos ? std::string_view() : digits.substr(significant);
    if (count.empty()) {
        FUZZ_CHECK(got.status == read_status::failed && got.reason == read_reason::zero_repeat_count);
    } else if (count.size() > 9 || (count.size() == 9 && count > "200000000")) {
        FUZZ_CHECK(got.status == read_status::failed && got.reason == read_reason::repeat_count_too_large);
    } else if (j + 1 == rest.size() || is_separator(rest[j + 1])) {
        FUZZ_CHECK(got.status == read_status::null);
    } else {
        FUZZ_CHECK(got.reason != read_reason::zero_repeat_count && got.reason != read_reason::repeat_count_too_large);
    }
}

// An unquoted text that does not start with a digit: its bytes up to the first
// separator, cut or padded to three; the same text in quotes of either kind,
// each quote inside doubled, reads the same.
void check_plain_text(const answer_read& got, std::string_view rest, std::string_view input) {
    const std::size_t first = rest.find_first_not_of(" \t\r\n");
    if (first == std::string_view::npos) {
        return;
    }
    const char c = rest[first];
    if (c == '\'' || c == '"' || is_digit(c) || c == ',' || c == '/' || c == ';') {
        return;
    }
    std::size_t end = first;
    while (end < rest.size() && !is_separator(rest[end])) {
        ++end;
    }
    const std::string_view item = rest.substr(first, end - first);
    FUZZ_CHECK(got.status == read_status::value);
    std::string want = std::string(item.substr(0, 3));
    want.resize(3, ' ');
    FUZZ_CHECK(std::string_view(got.text.data(), got.text.size()) == want);

    for (const char quote : {'\'', '"'}) {
        std::string quoted(1, quote);
        for (const char b : item) {
            quoted += b;
            if (b == quote) {
                quoted += quote;
            }
        }
        quoted += quote;
        quoted += " rest\n";
        input_stream in = memory_stream(quoted);
        FUZZ_CHECK(same_answer(read_answer(in), got));
        FUZZ_CHECK(in.pos == quoted.size());
    }
}

// A quoted text at the start of the item: a doubled quote stands for one, a
// line end (LF, or CR LF) inside is passed over, every other byte is text;
// the closing quote must be followed by a separator or the end of input.
void check_quoted_text(const answer_read& got, std::string_view rest, std::string_view input) {
    const std::size_t first = rest.find_first_not_of(" \t\r\n");
    if (first == std::string_view::npos || (rest[first] != '\'' && rest[first] != '"')) {
        return;
    }
    const char quote = rest[first];
    std::string text;
    std::size_t i = first + 1;
    for (;; ++i) {
        if (i == rest.size()) {
            FUZZ_CHECK(got.status == read_status::failed && got.reason == read_reason::end_of_input);
            return;
        }
        const char c = rest[i];
        if (c == quote) {
            if (i + 1 < rest.size() && rest[i + 1] == quote) {
                text += quote;
                ++i;
                continue;
            }
            break;
        }
        if (c == '\n' || (c == '\r' && i + 1 < rest.size() && rest[i + 1] == '\n')) {
            continue;
        }
        text += c;
    }
    if (i + 1 < rest.size() && !is_separator(rest[i + 1])) {
        FUZZ_CHECK(got.status == read_status::failed && got.reason == read_reason::text_not_valid);
        return;
    }
    text.resize(3, ' ');
    FUZZ_CHECK(got.status == read_status::value);
    FUZZ_CHECK(std::string_view(got.text.data(), got.text.size()) == std::string_view(text).substr(0, 3));
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string_view input(reinterpret_cast<const char*>(data), size);
    input_stream in = memory_stream(input);
    for (std::size_t reads = 0;; ++reads) {
        const std::size_t start = in.pos;
        const std::string_view rest = input.substr(start);
        const answer_read got = read_answer(in);
        FUZZ_CHECK(in.pos <= size);
        const std::size_t used = in.pos - start;

        if (got.status == read_status::failed) {
            FUZZ_CHECK(got.reason != read_reason::none && *got.where != '\0');
            FUZZ_CHECK(got.text == (answer_text{' ', ' ', ' '}));
        } else {
            FUZZ_CHECK(got.reason == read_reason::none);
            FUZZ_CHECK(in.pos == size || input[in.pos - 1] == '\n');
            const std::string_view line = rest.substr(0, used);
            input_stream alone = memory_stream(line);
            FUZZ_CHECK(same_answer(read_answer(alone), got));
            FUZZ_CHECK(alone.pos == line.size());
        }

        // The copy makes this the costly check; the first reads are enough.
        if (reads < 8) {
            const std::string prefixed = " \t\r\n\r\n  \n" + std::string(rest);
            input_stream later = memory_stream(prefixed);
            FUZZ_CHECK(same_answer(read_answer(later), got));
            FUZZ_CHECK(later.pos == used + (prefixed.size() - rest.size()));
        }

        FUZZ_CHECK(std::string_view(got.text.data(), got.text.size()).find('\n') == std::string_view::npos);
        check_item_start(got, rest, input);
        check_plain_text(got, rest, input);
        check_quoted_text(got, rest, input);
        if (got.status == read_status::failed && got.reason == read_reason::end_of_input) {
            FUZZ_CHECK(in.pos == size);
            break;
        }
        FUZZ_CHECK(used > 0);
    }
    return 0;
}

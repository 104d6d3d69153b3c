// The keyboard reader: the number typed at a prompt, the 3-byte repeat answer,
// and the report that ends the program when a read fails. Input is fed from
// memory, so every case is exact bytes.
#include <gtest/gtest.h>

#include "tests/support/shown.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <limits>
#include <string>
#include <string_view>
#include <vector>

#include "console/dialogue.h"
#include "console/reader.h"

namespace {

using namespace tarvik;
using namespace std::string_view_literals;

constexpr double infinity = std::numeric_limits<double>::infinity();
constexpr double quiet_nan = std::numeric_limits<double>::quiet_NaN();

using tarvik::support::shown;

// ---------------------------------------------------------------------------
// Numbers

struct number_expect {
    read_status status;
    double value;
    read_reason reason;
};

number_expect is(double v) { return {read_status::value, v, read_reason::none}; }
number_expect null() { return {read_status::null, 0.0, read_reason::none}; }
number_expect fails(read_reason reason) { return {read_status::failed, 0.0, reason}; }

void expect_number(const number_read& got, const number_expect& want) {
    if (want.status == read_status::failed) {
        ASSERT_EQ(got.status, read_status::failed) << "read " << got.value;
        EXPECT_EQ(reason_text(got.reason), reason_text(want.reason));
        return;
    }
    ASSERT_EQ(got.status, want.status) << "failed with: " << reason_text(got.reason);
    if (want.status != read_status::value) {
        return;
    }
    // Exact bits: the value itself, and the sign of a zero or a NaN.
    if (std::isnan(want.value)) {
        EXPECT_TRUE(std::isnan(got.value)) << got.value;
    } else {
        EXPECT_EQ(got.value, want.value);
    }
    EXPECT_EQ(std::signbit(got.value), std::signbit(want.value)) << got.value;
}

struct number_case {
    std::string_view line;
    number_expect want;
};

// One line each; the expectation is for the first read from it.
TEST(NumberReader, ReadsTheFirstItemOfTheFirstTenBytes) {
    const number_case cases[] = {
        // Plain forms, with and without the optional parts.
        {"5\n", is(5)},
        {"  -2.5e3\n", is(-2500)},
        {"\t \t7\n", is(7)},
        {"+7\n", is(7)},  // from_chars itself takes no plus sign
        {"5.\n", is(5)},
        {".5\n", is(0.5)},
        {"-.5\n", is(-0.5)},
        {"0.1\n", is(0.1)},
        {"-0\n", is(-0.0)},
        {"1.5E+03\n", is(1500)},
        {"1d2\n", is(100)},
        {"1Q-2\n", is(0.01)},
        {"2.5D3\n", is(2500)},
        {"2.5+3\n", is(2500)},  // a sign straight after the mantissa starts the exponent
        {"1-5\n", is(1e-5)},
        // The first comma is a decimal point; a later one ends the number.
        {"3,5\n", is(3.5)},
        {"1,2,3\n", is(1.2)},
        {"  ,25\n", is(0.25)},
        // Only the first ten bytes are read.
        {"12345678901\n", is(1234567890)},
        {"1234567890123456789\n", is(1234567890)},
        // The item ends at a separator; what follows is ignored.
        {"5 text\n", is(5)},
        {"5\ttext\n", is(5)},
        {"5/7\n", is(5)},
        {"5;7\n", is(5)},
        // The words, in any case, with a sign.
        {"inf\n", is(infinity)},
        {"+INF\n", is(infinity)},
        {"-Infinity\n", is(-infinity)},
        {"NaN\n", is(quiet_nan)},
        {"-nan\n", is(-quiet_nan)},
        {"nan(tag1)\n", is(quiet_nan)},
        // Magnitudes beyond the double range are no failure.
        {"1e400\n", is(infinity)},
        {"-1e400\n", is(-infinity)},
        {"1.8e308\n", is(infinity)},
        {"1e-400\n", is(0.0)},
        {"-1e-400\n", is(-0.0)},
        {"2e-324\n", is(0.0)},      // below half the smallest subnormal
        {"-2e-324\n", is(-0.0)},
        {"2.5e-324\n", is(0x1p-1074)},  // just above half: rounds up
        {"5e-324\n", is(0x1p-1074)},
        {"-1e-320\n", is(-1e-320)},
        {"0e99999\n", is(0.0)},
        // Repeat counts.
        {"2*5\n", is(5)},
        {"1*-2.5\n", is(-2.5)},
        {"2*-inf\n", is(-infinity)},
        {"3*\n", null()},
        {"2* 5\n", null()},
        {"200000000*7\n", null()},  // the count is allowed; the 7 is the eleventh byte
        {"0*5\n", fails(read_reason::zero_repeat_count)},
        {"0*\n", fails(read_reason::zero_repeat_count)},
        {"300000000*\n", fails(read_reason::repeat_count_too_large)},
        {"200000001*\n", fails(read_reason::repeat_count_too_large)},
        // Null values.
        {"/\n", null()},
        {"  ;5\n", null()},
        // No item in the field.
        {"\n", fails(read_reason::end_of_field)},
        {"\t \t\n", fails(read_reason::end_of_field)},
        {"          5\n", fails(read_reason::end_of_field)},
        {"", fails(read_reason::end_of_input)},
        // A mantissa with no digit.
        {".\n", fails(read_reason::cannot_convert)},
        {"-.\n", fails(read_reason::cannot_convert)},
        {",\n", fails(read_reason::cannot_convert)},  // the comma became a point
        // Not of the number forms.
        {"1,000.5\n", fails(read_reason::not_a_number)},  // the comma makes a second point
        {"1.2.3\n", fails(read_reason::not_a_number)},
        {"123456789e1\n", fails(read_reason::not_a_number)},  // the digit is the eleventh byte
        {"-\n", fails(read_reason::not_a_number)},
        {"+\n", fails(read_reason::not_a_number)},
        {"1e\n", fails(read_reason::not_a_number)},
        {"1e+\n", fails(read_reason::not_a_number)},
        {"1+\n", fails(read_reason::not_a_number)},
        {"1.5d-\n", fails(read_reason::not_a_number)},
        {"e5\n", fails(read_reason::not_a_number)},
        {"5x\n", fails(read_reason::not_a_number)},
        {"1e5x\n", fails(read_reason::not_a_number)},
        {"2*5x\n", fails(read_reason::not_a_number)},
        {"*5\n", fails(read_reason::not_a_number)},
        {"'5'\n", fails(read_reason::not_a_number)},
        {"infinit\n", fails(read_reason::not_a_number)},
        {"infinityy\n", fails(read_reason::not_a_number)},
        {"nanx\n", fails(read_reason::not_a_number)},
        {"nan(a\n", fails(read_reason::not_a_number)},
        {"abc\n", fails(read_reason::not_a_number)},
        {"\0"sv, fails(read_reason::not_a_number)},
        {"5\0\n"sv, fails(read_reason::not_a_number)},
        {"\xD0\x9D\n", fails(read_reason::not_a_number)},
        {"5\x80\n", fails(read_reason::not_a_number)},
    };
    for (const number_case& c : cases) {
        SCOPED_TRACE(shown(c.line));
        input_stream in = memory_stream(c.line);
        expect_number(read_number(in), c.want);
    }
}

struct lines_case {
    std::string_view input;
    std::vector<number_expect> reads;
};

// Where one line ends and the next begins.
TEST(NumberReader, EachReadTakesOneLine) {
    const lines_case cases[] = {
        {"1\n2\n", {is(1), is(2), fails(read_reason::end_of_input)}},
        {"1\r\n2\r\n", {is(1), is(2), fails(read_reason::end_of_input)}},
        {"1\r2\n", {is(1), is(2)}},  // a lone CR within the field ends the line
        {"5", {is(5), fails(read_reason::end_of_input)}},
        {"5\r", {is(5), fails(read_reason::end_of_input)}},
        // An empty line is read, not skipped.
        {"\n5\n", {fails(read_reason::end_of_field), is(5)}},
        // The rest of a long line is discarded up to its line feed.
        {"12345678901234\n7\n", {is(1234567890), is(7)}},
        {"123456789012\r\n7\n", {is(1234567890), is(7)}},
        {"12345678901\r5\n6\n", {is(1234567890), is(6)}},  // past the field only LF ends it
        // A line of exactly ten bytes: its line end is not a further empty line.
        {"1234567890\n7\n", {is(1234567890), is(7)}},
        {"1234567890\r\n7\n", {is(1234567890), is(7)}},
        {"123456789\r\n7\n", {is(123456789), is(7)}},
        // A failed or null line still consumes the whole line.
        {"1e5x and more text\n8\n", {fails(read_reason::not_a_number), is(8)}},
        {"/ 1 2 3 4 5 6\n8\n", {null(), is(8)}},
    };
    for (const lines_case& c : cases) {
        SCOPED_TRACE(shown(c.input));
        input_stream in = memory_stream(c.input);
        for (std::size_t i = 0; i < c.reads.size(); ++i) {
            SCOPED_TRACE("read " + std::to_string(i + 1));
            expect_number(read_number(in), c.reads[i]);
        }
    }
}

TEST(NumberReader, ChisloGivesNaNForANullValue) {
    const call_frame top{"test", nullptr};
    input_stream in = memory_stream("/\n2*\n4.25\n");
    EXPECT_TRUE(std::isnan(chislo(in, top)));
    EXPECT_TRUE(std::isnan(chislo(in, top)));
    EXPECT_EQ(chislo(in, top), 4.25);
}

// ---------------------------------------------------------------------------
// The repeat answer

struct answer_case {
    std::string_view input;
    read_status status;
    std::string_view text;  // the three bytes, or the reason text of a failure
    const char* next;       // the text of the following read, when it matters
};

void expect_answer(const answer_read& got, read_status status, std::string_view text) {
    if (status == read_status::failed) {
        ASSERT_EQ(got.status, read_status::failed) << shown(std::string_view(got.text.data(), 3));
        EXPECT_EQ(reason_text(got.reason), text);
        return;
    }
    ASSERT_EQ(got.status, status) << "failed with: " << reason_text(got.reason);
    if (status == read_status::value) {
        EXPECT_EQ(shown(std::string_view(got.text.data(), got.text.size())), shown(text));
    }
}

TEST(AnswerReader, ReadsTheFirstItemAsThreeBytes) {
    constexpr read_status value = read_status::value;
    constexpr read_status null_value = read_status::null;
    constexpr read_status failed = read_status::failed;
    const std::string huge_count = std::string(1000, '9') + "*Y\n";
    const answer_case cases[] = {
        {"Y\n", value, "Y  ", nullptr},
        {"y\n", value, "y  ", nullptr},
        {"\xD0\x9D\n", value, "\xD0\x9D ", nullptr},
        {"\xD0\xBD\n", value, "\xD0\xBD ", nullptr},
        {" \t Y\n", value, "Y  ", nullptr},
        {"Y", value, "Y  ", nullptr},
        {"Yes\n", value, "Yes", nullptr},
        {"12\n", value, "12 ", nullptr},  // digits without an asterisk are text
        {"1234\n", value, "123", nullptr},
        {"*Y\n", value, "*Y ", nullptr},
        // Cut to three bytes: Н and another Cyrillic letter keep half of that letter.
        {"\xD0\x9D\xD0\xBE\n", value, "\xD0\x9D\xD0", nullptr},
        // The item ends at a separator, and the rest of its line is dropped.
        {"Y and more\nN\n", value, "Y  ", "N  "},
        {"Y,N\nD\n", value, "Y  ", "D  "},
        {"Y/N\n", value, "Y  ", nullptr},
        {"Y\r\nN\r\n", value, "Y  ", "N  "},
        // Empty lines and blank lines before the item are passed over.
        {"\n\n  \t\nY\n", value, "Y  ", nullptr},
        {"\r\n \r\nY\r\n", value, "Y  ", nullptr},
        // Quoted texts.
        {"'Y'\n", value, "Y  ", nullptr},
        {"\"y\"\n", value, "y  ", nullptr},
        {"  'Y' rest\nN\n", value, "Y  ", "N  "},
        {"'Y'", value, "Y  ", nullptr},  // end of input right after the quote
        {"'it''s'\n", value, "it'", nullptr},
        {"\"''\"\n", value, "'' ", nullptr},  // the other quote is an ordinary byte
        {"'a\"b'\n", value, "a\"b", nullptr},
        {"'a b'\n", value, "a b", nullptr},
        {"',/;'\n", value, ",/;", nullptr},
        {"' Y'\n", value, " Y ", nullptr},
        {"'Y\n'\nN\n", value, "Y  ", "N  "},  // a line end inside is skipped
        {"'a\r\nb'\n", value, "ab ", nullptr},
        {"''\n", value, "   ", nullptr},
        {"'Y'x\n", failed, "the text is not valid", nullptr},
        {"'Y''\n", failed, "end of input", nullptr},  // the doubled quote leaves it open
        {"'Y", failed, "end of input", nullptr},
        // Null values; the rest of the line goes with them.
        {",\n", null_value, "", nullptr},
        {"/\n", null_value, "", nullptr},
        {"  ;\n", null_value, "", nullptr},
        {",Y\nN\n", null_value, "", "N  "},
        // Repeat counts.
        {"2*Y\n", value, "Y  ", nullptr},
        {"2*'y'\n", value, "y  ", nullptr},
        {"200000000*Y\n", value, "Y  ", nullptr},
        {"00000000000000000001*Y\n", value, "Y  ", nullptr},
        {"2*\n", null_value, "", nullptr},
        {"2*", null_value, "", nullptr},
        {"2* Y\nN\n", null_value, "", "N  "},
        {"0*Y\n", failed, "zero repeat count", nullptr},
        {"200000001*Y\n", failed, "repeat count too large", nullptr},
        {"4294967297*Y\n", failed, "repeat count too large", nullptr},  // 2^32 + 1
        {huge_count, failed, "repeat count too large", nullptr},
        // End of input before any item.
        {"", failed, "end of input", nullptr},
        {"\n \t\n\r\n", failed, "end of input", nullptr},
    };
    for (const answer_case& c : cases) {
        SCOPED_TRACE(shown(c.input.substr(0, 40)));
        input_stream in = memory_stream(c.input);
        expect_answer(read_answer(in), c.status, c.text);
        if (c.next != nullptr) {
            SCOPED_TRACE("next read");
            expect_answer(read_answer(in), read_status::value, c.next);
        }
    }
}

TEST(AnswerReader, AVeryLongLineIsConsumedWhole) {
    const std::string long_line(5 * 1024 * 1024, 'x');
    for (const std::string& input : {long_line + "\nY\n", "N " + long_line + "\nY\n", "'" + long_line + "'\nY\n"}) {
        input_stream in = memory_stream(input);
        const answer_read first = read_answer(in);
        EXPECT_EQ(first.status, read_status::value);
        const answer_read second = read_answer(in);
        ASSERT_EQ(second.status, read_status::value);
        EXPECT_EQ(std::string_view(second.text.data(), 3), "Y  ");
    }
}

TEST(AnswerReader, ANullValueLeavesTheAnswerAsItWas) {
    const call_frame top{"test", nullptr};
    answer_text answer = {'Y', ' ', ' '};
    input_stream in = memory_stream(",\n2*\nNo\n");
    read_repeat_answer(in, answer, top);
    read_repeat_answer(in, answer, top);
    EXPECT_EQ(std::string_view(answer.data(), 3), "Y  ");
    read_repeat_answer(in, answer, top);
    EXPECT_EQ(std::string_view(answer.data(), 3), "No ");
}

// ---------------------------------------------------------------------------
// The yes comparison: common bytes equal, the rest of the longer text blanks.

TEST(RepeatAnswer, OnlyTheFourLettersAreAYes) {
    struct yes_case {
        std::string_view answer;
        bool yes;
    };
    const yes_case cases[] = {
        {"Y  ", true},
        {"y  ", true},
        {"\xD0\x9D ", true},
        {"\xD0\xBD ", true},
        {"   ", false},
        {"N  ", false},
        {"YY ", false},
        {"yes", false},
        {" Y ", false},
        {"Y\t ", false},
        {"\xD0\x94 ", false},        // Д
        {"\xD0\x9D\xD0", false},     // Н and the first byte of another letter
        {"\xD0\x9D\x00"sv, false},
    };
    for (const yes_case& c : cases) {
        SCOPED_TRACE(shown(c.answer));
        answer_text answer;
        ASSERT_EQ(c.answer.size(), answer.size());
        std::copy(c.answer.begin(), c.answer.end(), answer.begin());
        EXPECT_EQ(is_yes(answer), c.yes);
    }
}

TEST(RepeatAnswer, SameTextPadsTheShorterWithBlanks) {
    EXPECT_TRUE(same_text("Y  ", "Y"));
    EXPECT_TRUE(same_text("Y", "Y  "));
    EXPECT_TRUE(same_text("", "   "));
    EXPECT_FALSE(same_text("Y  ", "y"));
    EXPECT_FALSE(same_text("Y Y", "Y"));
    EXPECT_FALSE(same_text("Y\0 "sv, "Y"));
}

// ---------------------------------------------------------------------------
// A failed read: a report on standard error, a backtrace, exit status 2.
// GoogleTest's simple regex (used on Windows) has no "any character across
// lines", so each line break is matched by \s+.

TEST(ReadFailureDeathTest, NumberReportsTheReasonAndTheCallers) {
    const call_frame top{"main", nullptr};
    const call_frame inputs{"read_inputs", &top};
    input_stream in = memory_stream("1,000.5\n");
    EXPECT_EXIT(static_cast<void>(chislo(in, inputs)), ::testing::ExitedWithCode(2),
                "standard input\\s+.*the value is not a number\\s+.*\\s+.*\\s+"
                ".*chislo\\s+.*read_inputs\\s+.*main");
}

TEST(ReadFailureDeathTest, EndOfInputAtANumberPrompt) {
    const call_frame top{"main", nullptr};
    input_stream in = memory_stream("");
    EXPECT_EXIT(static_cast<void>(chislo(in, top)), ::testing::ExitedWithCode(2),
                "standard input\\s+.*end of input\\s+.*\\s+.*\\s+.*chislo\\s+.*main");
}

TEST(ReadFailureDeathTest, AnswerReportsTheReasonAndTheCallers) {
    const call_frame top{"main", nullptr};
    const call_frame ask{"ask_repeat", &top};
    answer_text answer = {' ', ' ', ' '};
    input_stream in = memory_stream("'Y'x\n");
    EXPECT_EXIT(read_repeat_answer(in, answer, ask), ::testing::ExitedWithCode(2),
                "repeat question.*standard input\\s+.*the text is not valid\\s+.*\\s+.*\\s+"
                ".*read_repeat_answer\\s+.*ask_repeat\\s+.*main");
}

}  // namespace

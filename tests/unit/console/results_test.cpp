// The 11-character value field and the rows of the results table.
#include "console/results.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <limits>
#include <string>

namespace {

using namespace tarvik;

// value_field hands back a fixed-size buffer; copying data() and size() into a std::string lets
// EXPECT_EQ compare it with a literal and print both sides on failure.
std::string field(double v) {
    const value_field_text f = value_field(v);
    return std::string(f.data(), f.size());
}

TEST(ValueField, ShowsEveryForm) {
    const double inf = std::numeric_limits<double>::infinity();
    const double nan = std::numeric_limits<double>::quiet_NaN();
    struct row {
        double v;
        const char* shown;
    };
    // Every expected string is eleven characters, right-aligned with three decimals; a value whose
    // rounded text would need more, such as -1000000.0 as -1000000.000 (twelve), shows eleven
    // asterisks instead.
    const row rows[] = {
        {0.0, "      0.000"},
        {-0.0, "     -0.000"},
        {0.5, "      0.500"},
        {-0.5, "     -0.500"},
        {100.0, "    100.000"},
        {-0.0004, "     -0.000"},          // the sign bit decides, not the digits
        {0.0625, "      0.062"},           // an exact tie goes to the even digit
        {0.1875, "      0.188"},
        {0.0005, "      0.001"},           // the double is a little above the tie
        {9999999.999, "9999999.999"},      // seven integer digits fit
        {9999999.9995, "***********"},     // rounds up to eight
        {10000000.0, "***********"},
        {-999999.999, "-999999.999"},
        {-1000000.0, "***********"},
        {1e300, "***********"},
        {std::numeric_limits<double>::max(), "***********"},
        {-std::numeric_limits<double>::max(), "***********"},
        {std::numeric_limits<double>::denorm_min(), "      0.000"},
        {inf, "   Infinity"},
        {-inf, "  -Infinity"},
        {nan, "        NaN"},
        {-nan, "        NaN"},
    };
    for (const row& r : rows) {
        EXPECT_EQ(field(r.v), r.shown) << r.v;
    }
}

// write_results prints rather than returning text, so the table is captured from stdout around
// that one call.
std::string table(variant_pair pair, const inputs& values, const resultcolumns& results, const pass_state& state) {
    testing::internal::CaptureStdout();
    write_results(pair, values, results, state);
    return testing::internal::GetCapturedStdout();
}

TEST(ResultsTable, RowLayoutAndOptionalRows) {
    resultcolumns results;
    results.column[0].C = 100.0;
    results.column[1].C = 0.5;
    // The first pair's table shows the second and third values of S11 (1.000 and 2.000), and the
    // second pair's table shows the fourth and fifth (3.000 and 4.000).
    results.S11 = {9, 1.0, 2.0, 3.0, 4.0};
    const inputs reactive = {14e6, 50.0, 10.0, 0.001, 1000.0, 200.0, 100.0};
    // The two inputs differ only in the fourth value; each table call below changes both that
    // value and the pair, so these checks cover the two combinations, not each factor alone.
    const inputs resistive = {14e6, 50.0, 10.0, 0.0, 1000.0, 200.0, 100.0};
    const pass_state usable;

    const std::string seven = table(variant_pair::first, reactive, results, usable);
    const std::string first_row = "  C,   пФ\t=     100.000         C,   пФ       =       0.500\n";
    EXPECT_EQ(seven.substr(0, first_row.size()), first_row);
    // size() counts bytes of the literal, not screen columns, so this pins the exact byte length
    // of the row, tabs and newline included.
    EXPECT_EQ(first_row.size(), 63u + 1u);
    EXPECT_NE(seven.find("  S11 \t\t=       1.000         S11\t    =       2.000\n"), std::string::npos);
    EXPECT_EQ(seven.find("кГц"), std::string::npos);
    EXPECT_EQ(std::count(seven.begin(), seven.end(), '\n'), 7);

    const std::string nine = table(variant_pair::second, resistive, results, usable);
    EXPECT_EQ(std::count(nine.begin(), nine.end(), '\n'), 9);
    EXPECT_NE(nine.find("  S11 \t\t=       3.000         S11\t    =       4.000\n"), std::string::npos);
    EXPECT_NE(nine.find("  S11(0.1), кГц\t="), std::string::npos);
    EXPECT_NE(nine.rfind("  Ku2, дБ\t="), std::string::npos);

    pass_state one_unusable;
    // Marking entry 1 of unusable makes the note, after an empty line, the last text of the table.
    one_unusable.unusable[1] = true;
    const std::string noted = table(variant_pair::first, reactive, results, one_unusable);
    const std::string note = "\n Для использования пригодна одна из приведенных LC схем\n";
    ASSERT_GE(noted.size(), note.size());
    EXPECT_EQ(noted.substr(noted.size() - note.size()), note);
}

}  // namespace

// Byte lengths of every text, compiled once per execution character set: a
// wrong letter (a Latin A for a Cyrillic one, say) or a lost blank shows here.
#include <gtest/gtest.h>

#include <string_view>

#include "console/texts.h"

namespace {

using namespace tarvik;

#ifdef TARVIK_CP1251
constexpr bool cp1251 = true;
#else
constexpr bool cp1251 = false;
#endif

struct length_case {
    const char* name;
    std::string_view text;
    std::size_t utf8;
    std::size_t win1251;
};

// Checks every case with EXPECT_EQ rather than ASSERT, so one wrong text does not hide the others,
// and streams the case name into the failure message to show which entry broke.
void expect_lengths(std::initializer_list<length_case> cases) {
    for (const length_case& c : cases) {
        // Example: title is 80 bytes in UTF-8 but 48 in the single-byte build, so a build with
        // TARVIK_CP1251 defined must see 48.
        EXPECT_EQ(c.text.size(), cp1251 ? c.win1251 : c.utf8) << c.name;
    }
}

TEST(Texts, DialogueLiterals) {
    expect_lengths({
        {"title", texts::title, 80, 48},
        {"separator", texts::separator, 48, 48},
        {"prompt f", texts::prompt_f, 26, 16},
        {"prompt Rs", texts::prompt_rs, 55, 31},
        {"prompt R", texts::prompt_r, 85, 49},
        {"prompt X", texts::prompt_x, 90, 52},
        {"prompt qcapacitor", texts::prompt_qcapacitor, 63, 40},
        {"prompt qinductor", texts::prompt_qinductor, 50, 32},
        {"prompt P", texts::prompt_p, 41, 24},
        {"repeat question", texts::repeat_question, 46, 28},
        {"yes Y", texts::yes_answers[0], 1, 1},
        {"yes y", texts::yes_answers[1], 1, 1},
        {"yes EN", texts::yes_answers[2], 2, 1},
        {"yes en", texts::yes_answers[3], 2, 1},
        {"farewell", texts::farewell, 4, 4},
    });
}

// Compares the exact bytes, not only the sizes, so a different character with the same byte count
// still fails here.
TEST(Texts, CyrillicYesAnswersAreTheLetterEn) {
    const std::string_view capital = texts::yes_answers[2];
    const std::string_view small = texts::yes_answers[3];
    // The single-byte build expects one byte per answer and UTF-8 expects two, matching the 1 and
    // 2 lengths checked for indices 2 and 3 above.
    if (cp1251) {
        EXPECT_EQ(capital, "\xCD");
        EXPECT_EQ(small, "\xED");
    } else {
        EXPECT_EQ(capital, "\xD0\x9D");
        EXPECT_EQ(small, "\xD0\xBD");
    }
}

// The outer diagram lines are 56 bytes in both encodings, so any change that adds a non-ASCII
// character there shows as a UTF-8 length change.
TEST(Texts, DiagramsAndNote) {
    expect_lengths({
        {"g1 line 1", texts::diagram_g1[0], 56, 56},
        {"g1 line 2", texts::diagram_g1[1], 74, 56},
        {"g1 line 3", texts::diagram_g1[2], 56, 56},
        {"g3 line 1", texts::diagram_g3[0], 56, 56},
        {"g3 line 2", texts::diagram_g3[1], 74, 56},
        {"g3 line 3", texts::diagram_g3[2], 56, 56},
        {"note", texts::note, 99, 54},
    });
    // The two diagrams share their last line; this catches one copy being edited without the
    // other.
    EXPECT_EQ(texts::diagram_g3[2], texts::diagram_g1[2]);
}

// Left and right labels of each row are checked separately, so a blank lost on either side is
// caught.
TEST(Texts, TableLabels) {
    expect_lengths({
        {"C left", texts::row_c.left, 14, 12},          {"C right", texts::row_c.right, 18, 16},
        {"L left", texts::row_l.left, 18, 14},          {"L right", texts::row_l.right, 20, 16},
        {"eff left", texts::row_efficiency.left, 14, 11}, {"eff right", texts::row_efficiency.right, 19, 16},
        {"Qc left", texts::row_qc.left, 16, 13},        {"Qc right", texts::row_qc.right, 19, 16},
        {"IL left", texts::row_il.left, 20, 16},        {"IL right", texts::row_il.right, 20, 16},
        {"S11 left", texts::row_s11.left, 10, 10},      {"S11 right", texts::row_s11.right, 10, 10},
        {"S22 left", texts::row_s22.left, 10, 10},      {"S22 right", texts::row_s22.right, 10, 10},
        {"band left", texts::row_bandwidth.left, 21, 18}, {"band right", texts::row_bandwidth.right, 19, 16},
        {"Ku2 left", texts::row_ku2.left, 14, 12},      {"Ku2 right", texts::row_ku2.right, 18, 16},
    });
}

}  // namespace

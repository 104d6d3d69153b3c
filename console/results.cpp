/*
 * Writes one pass's output: the pair's three-line diagram between empty lines, then a table
 * pairing the left and right result columns. Each value sits right-aligned in an 11-character
 * field made by value_field. The S11 and S22 rows read two entries chosen by the pair. Two rows
 * appear only for a resistive load, and the note only when either variant is unusable.
 */
#include "console/results.h"

#include <charconv>
#include <cmath>
#include <cstring>

#include "console/screen.h"
#include "console/texts.h"

namespace tarvik {

namespace {

void write_diagram(const std::array<std::string_view, 3>& lines) {
    for (std::string_view line : lines) {
        write_text_line(line);
    }
}

// Layout: left label, left field, nine blanks, right label, right field, line end.
void write_row(const texts::row_labels& labels, double left, double right) {
    const value_field_text l = value_field(left);
    const value_field_text r = value_field(right);
    write_raw(labels.left);
    write_raw(std::string_view(l.data(), l.size()));
    write_raw("         ");
    write_raw(labels.right);
    write_raw(std::string_view(r.data(), r.size()));
    write_line_end();
}

}  // namespace

void g1() { write_diagram(texts::diagram_g1); }
void g3() { write_diagram(texts::diagram_g3); }

void write_diagram_block(variant_pair pair) {
    write_empty_line();
    if (pair == variant_pair::first) {
        g1();
    } else {
        g3();
    }
    write_empty_line();
}

value_field_text value_field(double v) {
    value_field_text field;
    field.fill(' ');
    // Copies the text into the tail of the blank-filled field, so every caller must keep it within
    // 11 characters.
    auto right_align = [&field](std::string_view shown) {
        std::memcpy(field.data() + field.size() - shown.size(), shown.data(), shown.size());
    };
    if (std::isnan(v)) {
        right_align("NaN");
        return field;
    }
    if (std::isinf(v)) {
        right_align(v > 0 ? "Infinity" : "-Infinity");
        return field;
    }
    // The largest double has 309 integer digits.
    char digits[400];
    char* first = digits;
    // The sign is written by hand and the magnitude converted, so -0.0 shows as "-0.000".
    if (std::signbit(v)) {
        *first++ = '-';
    }
    const auto [end, ec] = std::to_chars(first, digits + sizeof digits, std::fabs(v), std::chars_format::fixed, 3);
    const std::size_t length = static_cast<std::size_t>(end - digits);
    // Example: 12345678.5 gives "12345678.500", 12 characters, so the field becomes 11 asterisks.
    if (ec != std::errc() || length > field.size()) {
        field.fill('*');
        return field;
    }
    right_align(std::string_view(digits, length));
    return field;
}

void write_results(variant_pair pair, const inputs& values, const resultcolumns& results,
                   const pass_state& state) {
    const result_column& left = results.column[0];
    const result_column& right = results.column[1];
    // The first pair reads entries 1 and 2 of S11 and S22, the other pair entries 3 and 4.
    const int v = pair == variant_pair::first ? 1 : 3;
    write_row(texts::row_c, left.C, right.C);
    write_row(texts::row_l, left.L, right.L);
    write_row(texts::row_efficiency, left.efficiency, right.efficiency);
    write_row(texts::row_qc, left.Qc, right.Qc);
    write_row(texts::row_il, left.IL, right.IL);
    write_row(texts::row_s11, results.S11[v], results.S11[v + 1]);
    write_row(texts::row_s22, results.S22[v], results.S22[v + 1]);
    if (resistiveload(values)) {
        write_row(texts::row_bandwidth, left.bandwidth, right.bandwidth);
        write_row(texts::row_ku2, left.Ku2, right.Ku2);
    }
    if (state.unusable[0] || state.unusable[1]) {
        write_empty_line();
        write_text_line(texts::note);
    }
}

}  // namespace tarvik

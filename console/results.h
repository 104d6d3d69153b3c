// What a pass shows: the diagram of its pair, the results table and the note.
#pragma once

#include <array>
#include <string_view>

#include "console/driver.h"

namespace tarvik {

// The two diagram printers: variants 1 and 2, variants 3 and 4.
void g1();
void g3();

// An empty line, the pair's diagram, an empty line.
void write_diagram_block(variant_pair pair);

// The 11-character field of every table value: three decimals, a minus sign
// whenever the sign bit is set, Infinity and NaN spelt out, and 11 asterisks
// for a value that does not fit.
inline constexpr std::size_t value_field_width = 11;
using value_field_text = std::array<char, value_field_width>;
value_field_text value_field(double v);

// The table (7 rows, 9 for a resistive load) and, when a variant cannot be
// built, an empty line and the note.
void write_results(variant_pair pair, const inputs& values, const resultcolumns& results,
                   const pass_state& state);

}  // namespace tarvik

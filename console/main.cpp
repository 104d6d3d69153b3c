// The loop of passes: heading and the seven values, the two variants of the
// pair, the results, and the repeat question.
#include "console/dialogue.h"
#include "console/driver.h"
#include "console/reader.h"
#include "console/results.h"
#include "console/screen.h"
#include "console/texts.h"

namespace {

using namespace tarvik;

bool run_pass(input_stream& in, answer_text& answer, resultcolumns& results, const call_frame& caller) {
    const call_frame self{"run_pass", &caller};
    pass_state state;
    clear_screen();
    write_heading();
    results.S11.fill(0.0);
    results.S22.fill(0.0);

    inputs values;
    read_inputs(in, values, self);
    const variant_pair pair = run_variants(values, results, state);
    write_results(pair, values, results, state);

    write_empty_line();
    return ask_repeat(in, answer, self);
}

}  // namespace

int main() {
    const call_frame frame{"main", nullptr};
    input_stream in = stdin_stream();
    // No answer yet: a null answer in the first pass is no yes.
    answer_text answer = {' ', ' ', ' '};
    resultcolumns results;
    bool repeat = true;
    while (repeat) {
        repeat = run_pass(in, answer, results, frame);
    }
    write_text_line(texts::farewell);
    pause_one_second();
    clear_screen();
    // Success only when every line of the run has been written.
    flush_output();
    return 0;
}

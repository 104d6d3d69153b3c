/*
 * Checks each typed value against its range and asks for it again until it passes. The prompts go
 * in a fixed order, because the range of R depends on the Rs already read and that of X on R.
 * chislo ends the program on a failed read and gives NaN for a null, which every test refuses, so
 * a null only repeats the prompt.
 */
#include "console/dialogue.h"

#include <cmath>
#include <string_view>

#include "console/screen.h"
#include "console/texts.h"

namespace tarvik {

// The bounds reach a little beyond what the prompts state; each product or
// quotient is one double operation on the value as typed.
bool accept_f(double f_mhz) { return f_mhz > 0.1 && f_mhz <= 1000.0; }
bool accept_rs(double rs) { return rs > 0.5 && rs <= 50000.1; }
// R must lie within a factor of 1000.1 of Rs either way and differ from it by at least 0.005: with
// Rs = 50, both R = 50.004 and R = 0.04 are refused.
bool accept_r(double r, double rs) {
    return rs <= r * 1000.1 && r / 1000.1 <= rs && std::fabs(rs - r) >= 0.005;
}
// With R = 10, X may run from -3001 to 3001.
bool accept_x(double x, double r) { return -300.1 * r <= x && x <= 300.1 * r; }
bool accept_qcapacitor(double q) { return q >= 249.0 && q <= 50001.0; }
bool accept_qinductor(double q) { return q >= 73.0 && q <= 751.0; }
bool accept_p(double p) { return p > 0.01 && p <= 15000.0; }

void write_heading() {
    write_text_line(texts::title);
    write_text_line(texts::separator);
    write_empty_line();
}

namespace {

template <typename Accept>
double read_value(input_stream& in, std::string_view prompt, Accept accept, const call_frame& caller) {
    // The loop ends only on an accepted value; a failed read ends the program inside chislo.
    for (;;) {
        write_prompt(prompt);
        const double v = chislo(in, caller);
        if (accept(v)) {
            return v;
        }
    }
}

}  // namespace

void read_inputs(input_stream& in, inputs& values, const call_frame& caller) {
    const call_frame self{"read_inputs", &caller};
    // The value is converted to Hz only after the MHz value has passed accept_f.
    values.f = read_value(in, texts::prompt_f, accept_f, self) * 1e6;
    values.Rs = read_value(in, texts::prompt_rs, accept_rs, self);
    const double rs = values.Rs;
    // R is tested against the Rs just read, and X below is tested against R.
    values.R = read_value(in, texts::prompt_r, [rs](double r) { return accept_r(r, rs); }, self);
    const double r = values.R;
    values.X = read_value(in, texts::prompt_x, [r](double x) { return accept_x(x, r); }, self);
    values.qcapacitor = read_value(in, texts::prompt_qcapacitor, accept_qcapacitor, self);
    values.qinductor = read_value(in, texts::prompt_qinductor, accept_qinductor, self);
    values.P = read_value(in, texts::prompt_p, accept_p, self);
}

bool is_yes(const answer_text& answer) {
    const std::string_view text(answer.data(), answer.size());
    // Each listed yes is compared with blank padding, so a typed answer padded with blanks matches
    // a shorter word.
    for (std::string_view yes : texts::yes_answers) {
        if (same_text(text, yes)) {
            return true;
        }
    }
    return false;
}

bool ask_repeat(input_stream& in, answer_text& answer, const call_frame& caller) {
    const call_frame self{"ask_repeat", &caller};
    write_prompt(texts::repeat_question);
    // A null answer leaves answer unchanged, so the previous choice stands; in the first pass that
    // is the blank answer set in main.
    read_repeat_answer(in, answer, self);
    return is_yes(answer);
}

}  // namespace tarvik

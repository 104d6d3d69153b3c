// The heading of a pass, the seven typed values with their ranges, and the
// repeat question.
#pragma once

#include "console/reader.h"

namespace tarvik {

// The seven values of one pass, in prompt order; f is held in Hz.
struct inputs {
    double f = 0.0;
    double Rs = 0.0;
    double R = 0.0;
    double X = 0.0;
    double qcapacitor = 0.0;
    double qinductor = 0.0;
    double P = 0.0;
};

// The range tests, on the value as typed (f in MHz); a NaN passes none.
bool accept_f(double f_mhz);
bool accept_rs(double rs);
bool accept_r(double r, double rs);
bool accept_x(double x, double r);
bool accept_qcapacitor(double q);
bool accept_qinductor(double q);
bool accept_p(double p);

// Title, separator and the empty line.
void write_heading();

// Asks for each value until it lies within its range.
void read_inputs(input_stream& in, inputs& values, const call_frame& caller);

// Asks the repeat question; true for a yes. answer lives across passes.
bool ask_repeat(input_stream& in, answer_text& answer, const call_frame& caller);

bool is_yes(const answer_text& answer);

}  // namespace tarvik

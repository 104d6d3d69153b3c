// The computing step of a pass: the variant pair that suits the resistances,
// the lossless starting designs, and each variant solved and rated by the
// engine into its result column.
#pragma once

#include <array>
#include <cstdint>

#include "console/dialogue.h"
#include "engine/impedance.h"
#include "engine/s11polosa.h"

namespace tarvik {

// One result column: variant 1 or 3 on the left, 2 or 4 on the right.
struct result_column {
    double C = 0.0;           // pF
    double L = 0.0;           // uH
    double efficiency = 0.0;  // %
    double Qc = 0.0;          // VAr, non-negative
    double IL = 0.0;          // A
    double Ku2 = 0.0;         // dB
    double bandwidth = 0.0;   // kHz
};

// Lives for the whole run. S11 and S22 are indexed by variant, 1 to 4.
struct resultcolumns {
    std::array<result_column, 2> column;
    std::array<double, 5> S11 = {};
    std::array<double, 5> S22 = {};
};

// State of one pass, cleared at its top.
struct pass_state {
    std::int32_t variant = 0;
    std::array<bool, 2> unusable = {false, false};
};

enum class variant_pair { first, second };  // variants 1 and 2, or 3 and 4

// |X| < 0.001 and |X| < 0.01 R: the bandwidth is swept and shown.
bool resistiveload(const inputs& values);

// The bandwidth sweep of one variant, with the arguments of subs11; tests put
// another in its place to see what the driver asks of it.
using sweep_routine = void (*)(std::int32_t variant, double l, double c, double fa, double step, std::int32_t npts,
                               double qcapacitor, double qinductor, const impedance& zs, const impedance& zl,
                               double& bandwidth);

// Runs both variants of the pair; writes the pair's diagram block at its
// point, before the first variant is evaluated.
variant_pair run_variants(const inputs& values, resultcolumns& results, pass_state& state,
                          sweep_routine sweep = subs11);

}  // namespace tarvik

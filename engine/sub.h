// Circuit primitives shared by the engine and the console.
#pragma once

#include <cstdint>

#include "engine/impedance.h"

namespace tarvik {

// The double nearest to 2*pi.
inline constexpr double two_pi = 6.283185307179586;

// The nearest whole number, halves away from zero, the same on every platform.
double round_half_away(double v);

// Reflection magnitude |(z2 - z1)/(z1 + z2)| and standing-wave ratio.
void swrsub(const impedance& z1, const impedance& z2, double& gamma, double& swr);

// Inductance in uH and capacitance in pF from the reactances at f (Hz);
// xc is the magnitude of the capacitor's reactance.
void lc(double f, double xl, double xc, double& l, double& c);

// Series r + jx to its parallel equivalent rp || jxp.
void poslpar(double r, double x, double& rp, double& xp);

// z1*z2/(z1 + z2). Inline, so that the sweep's inner loop can use it as it is.
inline impedance parallcomplex(const impedance& z1, const impedance& z2) { return (z1 * z2) / (z1 + z2); }

// (a*b)/(a + b).
double parall(double a, double b);

// Sweep step (Hz) for the working frequency f, and the step count over fb - fa.
// The count is rounded half away from zero; a quotient that is NaN or outside
// the 32-bit range gives 0 (see sub.cpp). A NaN f gives a NaN step.
void delta(double f, double fa, double fb, double& step, std::int32_t& nsteps);

}  // namespace tarvik

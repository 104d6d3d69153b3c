// The complex arithmetic of the whole program. Written out by hand instead of
// std::complex: its operators special-case infinities and NaNs and divide in
// another way, and every result here must be reproducible to the last bit.
#pragma once

#include <cmath>

namespace tarvik {

// Resistance first, reactance second, ohms.
struct impedance {
    double re = 0.0;
    double im = 0.0;
};

// Part by part.
inline impedance operator+(const impedance& a, const impedance& b) { return {a.re + b.re, a.im + b.im}; }
inline impedance operator-(const impedance& a, const impedance& b) { return {a.re - b.re, a.im - b.im}; }

// The plain product (ac - bd) + j(ad + bc), each product and sum rounded on
// its own; no recovery of infinities or NaNs.
inline impedance operator*(const impedance& a, const impedance& b) {
    return {a.re * b.re - a.im * b.im, a.im * b.re + a.re * b.im};
}

// The scaled quotient (Smith): divide first by the larger in magnitude of the
// denominator's parts. Equal magnitudes and NaN parts take the second branch,
// so a zero denominator gives NaN in both parts.
inline impedance operator/(const impedance& n, const impedance& d) {
    const double a = n.re;
    const double b = n.im;
    const double c = d.re;
    const double e = d.im;
    if (std::fabs(e) > std::fabs(c)) {
        const double rho = c / e;
        const double den = e + c * rho;
        return {(a * rho + b) / den, (b * rho - a) / den};
    }
    const double rho = e / c;
    const double den = c + e * rho;
    return {(a + b * rho) / den, (b - a * rho) / den};
}

inline impedance conj(const impedance& z) { return {z.re, -z.im}; }

// The modulus without overflow of the intermediate squares.
inline double modulus(const impedance& z) { return std::hypot(z.re, z.im); }

// Rounding to the nearest single-precision value (ties to even), used again as
// a double; the rounding is part of the results wherever it is called.
// GCC 12 at -O2 merges two neighbouring double-float-double round trips into
// one vector conversion and then drops it as a no-op, so the rounded float
// passes through an empty asm that the optimiser cannot see into.
inline double single(double x) {
    float f = static_cast<float>(x);
#if defined(__GNUC__)
    __asm__("" : "+x"(f));
#endif
    return static_cast<double>(f);
}

}  // namespace tarvik

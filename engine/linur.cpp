#include "engine/linur.h"

#include <cmath>
#include <cstddef>
#include <utility>

#include "engine/impedance.h"

namespace tarvik {

namespace {

// 1-based element of a vector, to keep the index arithmetic of the loops
// readable next to the matrix accessors.
template <typename T>
T& at1(std::vector<T>& v, std::int32_t i) {
    return v[static_cast<std::size_t>(i - 1)];
}
template <typename T>
T at1(const std::vector<T>& v, std::int32_t i) {
    return v[static_cast<std::size_t>(i - 1)];
}

}  // namespace

void la10(const square_matrix& a, square_matrix& lu, std::vector<std::int32_t>& ipvt, double& det,
          std::int32_t& ier) {
    const std::int32_t n = a.n;
    if (&lu != &a) {
        lu = a;
    }
    // The pivot test compares against the order: a pivot too small to change
    // n in double is treated as zero, whatever the scale of the entries.
    const double rn = single(static_cast<double>(n));
    det = 1.0;
    ier = 0;
    // A matrix without rows has nothing to factorise: it reports a complete
    // factorisation with the empty product 1 as its determinant, and touches
    // neither lu nor ipvt.
    if (n <= 0) {
        return;
    }
    if (ipvt.size() < static_cast<std::size_t>(n)) {
        ipvt.resize(static_cast<std::size_t>(n));
    }

    for (std::int32_t i = 1; i <= n - 1; ++i) {
        // Column i of L, not yet divided, from the factors of earlier steps.
        if (i >= 2) {
            for (std::int32_t j = i; j <= n; ++j) {
                double s = lu(j, i);
                for (std::int32_t k = 1; k <= i - 1; ++k) {
                    s = s - lu(j, k) * lu(k, i);
                }
                lu(j, i) = single(s);
            }
        }

        // Largest magnitude wins; of equals the uppermost, and a NaN never
        // displaces the current maximum.
        double p = std::fabs(lu(i, i));
        std::int32_t r = i;
        for (std::int32_t j = i + 1; j <= n; ++j) {
            if (std::fabs(lu(j, i)) > p) {
                p = std::fabs(lu(j, i));
                r = j;
            }
        }

        if (rn + p == rn) {
            det = 0.0;
            ier = 65;
            return;
        }

        if (r != i) {
            for (std::int32_t l = 1; l <= n; ++l) {
                std::swap(lu(i, l), lu(r, l));
            }
            det = -det;
        }
        det = lu(i, i) * det;
        at1(ipvt, i) = r;

        // Multipliers stay full double quotients.
        for (std::int32_t j = i + 1; j <= n; ++j) {
            lu(j, i) = lu(j, i) / lu(i, i);
        }

        // Row i of U right of the diagonal.
        if (i >= 2) {
            for (std::int32_t l = i + 1; l <= n; ++l) {
                double s = lu(i, l);
                for (std::int32_t k = 1; k <= i - 1; ++k) {
                    s = s - lu(i, k) * lu(k, l);
                }
                lu(i, l) = single(s);
            }
        }
    }

    // The last pivot is never tested: a zero here shows up in det and in the
    // solve as an IEEE infinity or NaN.
    double s = lu(n, n);
    for (std::int32_t k = 1; k <= n - 1; ++k) {
        s = s - lu(n, k) * lu(k, n);
    }
    lu(n, n) = single(s);
    det = lu(n, n) * det;
    at1(ipvt, n) = n;
}

void la11(const square_matrix& lu, const std::vector<std::int32_t>& ipvt, const std::vector<double>& b,
          std::vector<double>& x) {
    const std::int32_t n = lu.n;
    if (&x != &b) {
        x = b;
    }

    // Forward substitution, interchanging as the factorisation did. A pivot
    // row outside k..n cannot come from a complete factorisation; it is taken
    // as no interchange, so that stale rows never index outside x.
    for (std::int32_t k = 1; k <= n; ++k) {
        std::int32_t r = at1(ipvt, k);
        if (r < k || r > n) {
            r = k;
        }
        double s = at1(x, r);
        at1(x, r) = at1(x, k);
        for (std::int32_t j = 1; j <= k - 1; ++j) {
            s = s - lu(k, j) * at1(x, j);
        }
        at1(x, k) = single(s);
    }

    // Back substitution; no test of the diagonal.
    for (std::int32_t k = n; k >= 1; --k) {
        double s = at1(x, k);
        for (std::int32_t j = k + 1; j <= n; ++j) {
            s = s - lu(k, j) * at1(x, j);
        }
        at1(x, k) = single(s / lu(k, k));
    }
}

void asg1d(double* a, const double* b, double* x, std::int32_t* ipvt, std::int32_t n, std::int32_t mode) {
    if (n <= 0) {
        return;
    }
    const std::size_t un = static_cast<std::size_t>(n);
    auto el = [a, un](std::int32_t i, std::int32_t j) -> double& {
        return a[static_cast<std::size_t>(i - 1) * un + static_cast<std::size_t>(j - 1)];
    };
    auto v = [](auto* p, std::int32_t i) -> decltype(auto) { return p[i - 1]; };

    if (n == 1) {
        x[0] = b[0] / a[0];
        return;
    }

    if (mode == 1) {
        for (std::int32_t i = 1; i <= n - 1; ++i) {
            // Written as "unless m >= |a|" so that a NaN candidate takes over,
            // and every row after a NaN maximum takes over again.
            double m = 0.0;
            std::int32_t r = i;
            for (std::int32_t j = i; j <= n; ++j) {
                const double mag = std::fabs(el(j, i));
                if (!(m >= mag)) {
                    m = mag;
                    r = j;
                }
            }
            for (std::int32_t l = 1; l <= n; ++l) {
                std::swap(el(i, l), el(r, l));
            }
            v(ipvt, i) = r;

            // No singular test: a zero pivot gives an infinite t and IEEE
            // infinities and NaNs from there on.
            const double t = 1.0 / el(i, i);
            for (std::int32_t j = i + 1; j <= n; ++j) {
                el(j, i) = -(el(j, i) * t);
            }
            for (std::int32_t j = i + 1; j <= n; ++j) {
                for (std::int32_t k = i + 1; k <= n; ++k) {
                    el(j, k) = el(j, i) * el(i, k) + el(j, k);
                }
            }
        }
    }

    for (std::int32_t j = 1; j <= n; ++j) {
        v(x, j) = v(b, j);
    }
    for (std::int32_t j = 1; j <= n - 1; ++j) {
        std::swap(v(x, j), v(x, v(ipvt, j)));
    }
    for (std::int32_t j = 1; j <= n - 1; ++j) {
        const double t = v(x, j);
        for (std::int32_t k = j + 1; k <= n; ++k) {
            v(x, k) = el(k, j) * t + v(x, k);
        }
    }
    v(x, n) = v(x, n) / el(n, n);
    for (std::int32_t m = n - 1; m >= 1; --m) {
        double s = 0.0;
        for (std::int32_t k = m + 1; k <= n; ++k) {
            s = v(x, k) * el(m, k) + s;
        }
        v(x, m) = (v(x, m) - s) / el(m, m);
    }
}

}  // namespace tarvik

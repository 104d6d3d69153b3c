#include "engine/sub_newton.h"

#include <cmath>
#include <cstddef>
#include <limits>
#include <vector>

#include "engine/linur.h"

namespace tarvik {

namespace {

// Largest magnitude of the step, passing over NaN components: the first
// non-NaN value is taken (even +inf), later ones only when strictly greater.
// All-NaN gives NaN, which then ends the iteration like a converged step.
// An empty vector gives the most negative finite double.
double largest_magnitude(const std::vector<double>& v) {
    if (v.empty()) {
        return std::numeric_limits<double>::lowest();
    }
    double big = -std::numeric_limits<double>::infinity();
    bool found = false;
    for (const double c : v) {
        const double m = std::fabs(c);
        if (std::isnan(m)) {
            continue;
        }
        if (!found || m > big) {
            big = m;
            found = true;
        }
    }
    return found ? big : std::numeric_limits<double>::quiet_NaN();
}

}  // namespace

void newton(std::int32_t n, std::span<double> reactances, std::int32_t& failed, std::int32_t& ier,
            std::int32_t& count, const netparams& p, std::int32_t variant) {
    constexpr double h = 0.01;        // absolute perturbation, ohms
    constexpr double width = 0.02;    // the nominal 2h, not the stored difference
    constexpr double tolerance = 0.001;
    constexpr std::int32_t max_count = 1000;

    const std::size_t un = n > 0 ? static_cast<std::size_t>(n) : 0;
    std::vector<double> x(reactances.begin(), reactances.begin() + static_cast<std::ptrdiff_t>(un));
    std::vector<double> f(un);
    std::vector<double> dx(un);
    std::vector<std::int32_t> ipvt(un);
    square_matrix jac(n > 0 ? n : 0);
    square_matrix lu(n > 0 ? n : 0);

    failed = 0;
    ier = 0;
    count = 1;
    double big = 1.0;

    // The first pass always runs; a NaN largest step ends the loop.
    while (big > tolerance) {
        // Central differences, one residual component per pair of calls.
        for (std::int32_t i = 1; i <= n; ++i) {
            for (std::int32_t j = 1; j <= n; ++j) {
                double& xj = x[static_cast<std::size_t>(j - 1)];
                const double s = xj;
                xj = s + h;
                fun(n, x, f, p, variant);
                const double upper = f[static_cast<std::size_t>(i - 1)];
                xj = s - h;
                fun(n, x, f, p, variant);
                const double lower = f[static_cast<std::size_t>(i - 1)];
                jac(i, j) = (upper - lower) / width;
                xj = s;
            }
        }

        fun(n, x, f, p, variant);
        for (std::size_t k = 0; k < un; ++k) {
            dx[k] = -f[k];
        }

        double det = 0.0;
        la10(jac, lu, ipvt, det, ier);
        // After a negligible pivot the factors are incomplete and no step
        // can be solved from them, so that pass moves nothing: the working
        // reactances stay as they were and are handed back below as the
        // last usable point.
        if (ier == 0) {
            la11(lu, ipvt, dx, dx);
            big = largest_magnitude(dx);
            for (std::size_t k = 0; k < un; ++k) {
                x[k] = x[k] + dx[k];
            }
        }

        count = count + 1;
        // The cap is judged after the update, so the last allowed pass
        // fails even when its step met the tolerance.
        if (count > max_count || ier != 0) {
            failed = 1;
            break;
        }
    }

    for (std::size_t k = 0; k < un; ++k) {
        reactances[k] = x[k];
    }
}

}  // namespace tarvik

// Dense real linear systems: LU factorisation with partial pivoting and its
// solve (used by the Newton solver), and a self-contained elimination.
#pragma once

#include <cstdint>
#include <vector>

namespace tarvik {

// A square matrix that carries its own order. Indices count from 1, as in the
// algorithms; storage is row-major.
struct square_matrix {
    std::int32_t n = 0;
    std::vector<double> e;  // n*n elements

    explicit square_matrix(std::int32_t order = 0) : n(order), e(static_cast<std::size_t>(order) * order, 0.0) {}
    double& operator()(std::int32_t i, std::int32_t j) { return e[static_cast<std::size_t>(i - 1) * n + (j - 1)]; }
    double operator()(std::int32_t i, std::int32_t j) const { return e[static_cast<std::size_t>(i - 1) * n + (j - 1)]; }
};

// Left-looking LU of a into lu (which may be a itself), with the pivot rows,
// the determinant and the code: 0, or 65 for a negligible pivot.
void la10(const square_matrix& a, square_matrix& lu, std::vector<std::int32_t>& ipvt, double& det,
          std::int32_t& ier);

// Solves with la10's factors; b and x may be the same vector.
void la11(const square_matrix& lu, const std::vector<std::int32_t>& ipvt, const std::vector<double>& b,
          std::vector<double>& x);

// Gaussian elimination (mode 1) and solve, all in double precision, on plain
// arrays: a is n*n, row-major, a(i, j) at a[(i-1)*n + (j-1)].
void asg1d(double* a, const double* b, double* x, std::int32_t* ipvt, std::int32_t n, std::int32_t mode);

}  // namespace tarvik

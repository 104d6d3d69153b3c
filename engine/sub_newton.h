// Newton solver over n unknowns with a central-difference Jacobian.
#pragma once

#include <cstdint>
#include <span>

#include "engine/uravnenie.h"

namespace tarvik {

// Refines reactances in place (written back on every path). failed: 0 or 1;
// ier: the last factorisation code (0 or 65); count: passes + 1.
void newton(std::int32_t n, std::span<double> reactances, std::int32_t& failed, std::int32_t& ier,
            std::int32_t& count, const netparams& p, std::int32_t variant);

}  // namespace tarvik

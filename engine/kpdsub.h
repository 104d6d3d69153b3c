// Efficiency and second-harmonic voltage ratio of one solved network form.
#pragma once

#include <cstdint>

#include "engine/impedance.h"

namespace tarvik {

// efficiency in %, ku2 in dB; a variant outside 1..4 writes neither.
void findekpd(double xind, double xcap, const impedance& zs, const impedance& zl, double qinductor,
              double qcapacitor, std::int32_t variant, double& efficiency, double& ku2);

}  // namespace tarvik

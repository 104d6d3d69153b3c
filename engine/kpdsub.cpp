#include "engine/kpdsub.h"

#include <cmath>

#include "engine/sub.h"

namespace tarvik {

namespace {

// Currents and voltages of one pass of the circuit, driven by the EMF through Zs.
struct pass {
    impedance i;      // source current
    impedance vin;    // voltage at the network's input terminals
    impedance iload;  // load current
    impedance vload;  // load voltage
};

// Variants 1 and 2: the shunt element at the input, the series one to the load.
pass shunt_first(const impedance& e, const impedance& zs, const impedance& zl, const impedance& s,
                 const impedance& h) {
    pass r;
    const impedance zser = s + zl;
    const impedance zin = parallcomplex(zser, h);
    r.i = e / (zs + zin);
    r.vin = zin * r.i;
    r.iload = r.vin / zser;
    r.vload = zl * r.iload;
    return r;
}

// Variants 3 and 4: the series element at the input, the shunt one across the load.
pass series_first(const impedance& e, const impedance& zs, const impedance& zl, const impedance& s,
                  const impedance& h) {
    pass r;
    const impedance zsh = parallcomplex(zl, h);
    const impedance zin = zsh + s;
    r.i = e / (zs + zin);
    r.vin = zin * r.i;
    r.vload = zsh * r.i;
    r.iload = r.vload / zl;
    return r;
}

// Re(v * conj(i)), the active power.
double active(const impedance& v, const impedance& i) { return v.re * i.re + v.im * i.im; }

}  // namespace

void findekpd(double xind, double xcap, const impedance& zs, const impedance& zl, double qinductor,
              double qcapacitor, std::int32_t variant, double& efficiency, double& ku2) {
    // Each element keeps its Q at 2f: the loss resistance follows its own
    // reactance, which is doubled as a sum and halved as a quotient.
    const double xind2 = xind + xind;
    const double xcap2 = xcap / 2.0;
    const impedance zind[2] = {{std::fabs(xind) / qinductor, xind}, {std::fabs(xind2) / qinductor, xind2}};
    const impedance zcap[2] = {{std::fabs(xcap) / qcapacitor, xcap}, {std::fabs(xcap2) / qcapacitor, xcap2}};

    if (variant < 1 || variant > 4) {
        return;
    }

    // The EMF cancels from both results; it only sets the scale of the
    // intermediate values.
    const impedance e{100.0, 0.0};
    const bool inductor_in_series = variant == 1 || variant == 3;
    pass at[2];
    for (int k = 0; k < 2; ++k) {
        const impedance& s = inductor_in_series ? zind[k] : zcap[k];
        const impedance& h = inductor_in_series ? zcap[k] : zind[k];
        at[k] = variant <= 2 ? shunt_first(e, zs, zl, s, h) : series_first(e, zs, zl, s, h);
    }

    // Power is taken at the input terminals, after Zs, so the efficiency is
    // the network's own.
    efficiency = (100.0 * active(at[0].vload, at[0].iload)) / active(at[0].vin, at[0].i);
    ku2 = 20.0 * std::log10(modulus(at[1].vload / at[0].vload));
}

}  // namespace tarvik

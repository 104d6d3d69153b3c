#include "engine/modiq.h"

#include <cmath>

#include "engine/sub.h"

namespace tarvik {

namespace {

// Im(v * conj(i)), the reactive power.
double reactive(const impedance& v, const impedance& i) { return v.im * i.re - v.re * i.im; }

}  // namespace

void iq(std::int32_t variant, double l, double c, double qinductor, double qcapacitor, const impedance& zs,
        const impedance& zl, double f, double p, double& qc, double& il) {
    // The EMF whose available power into a matched load is P; only the
    // source's resistance enters it.
    const impedance e{single(2.0 * std::sqrt(zs.re * p)), 0.0};
    const double omega = two_pi * f;

    // Element parts are held in single precision. Each loss resistance is
    // divided from the unrounded reactance and rounded on its own; no
    // absolute value, so a negative L or C gives a negative resistance.
    const double xl = l * omega;
    const double xc = 1.0 / (c * omega);
    const impedance zind{single(xl / qinductor), single(xl)};
    const impedance zcap{single(xc / qcapacitor), -single(xc)};

    switch (variant) {
    case 1: {  // shunt capacitor at the input, series inductor to the load
        const impedance zser = zind + zl;
        const impedance zin = parallcomplex(zser, zcap);
        const impedance i = e / (zs + zin);
        const impedance vin = zin * i;
        const impedance iind = vin / zser;
        const impedance icap = vin / zcap;
        il = modulus(iind);
        qc = reactive(vin, icap);
        return;
    }
    case 2: {  // shunt inductor at the input, series capacitor to the load
        const impedance zser = zcap + zl;
        const impedance zin = parallcomplex(zser, zind);
        const impedance i = e / (zs + zin);
        const impedance vin = zin * i;
        const impedance iind = vin / zind;
        il = modulus(iind);
        const impedance iser = vin / zser;
        // What the load does not take, not zcap * iser.
        const impedance vcap = vin - zl * iser;
        qc = reactive(vcap, iser);
        return;
    }
    case 3: {  // series inductor at the input, shunt capacitor across the load
        const impedance zsh = parallcomplex(zcap, zl);
        const impedance zin = zind + zsh;
        const impedance i = e / (zs + zin);
        il = modulus(i);
        const impedance vsh = zsh * i;
        const impedance icap = vsh / zcap;
        qc = reactive(vsh, icap);
        return;
    }
    case 4: {  // series capacitor at the input, shunt inductor across the load
        const impedance zsh = parallcomplex(zind, zl);
        const impedance zin = zcap + zsh;
        const impedance i = e / (zs + zin);
        const impedance vin = zin * i;
        const impedance vsh = zsh * i;
        // What the shunt part does not take, not zcap * i.
        const impedance vcap = vin - vsh;
        qc = reactive(vcap, i);
        const impedance iind = vsh / zind;
        il = modulus(iind);
        return;
    }
    default:
        return;
    }
}

}  // namespace tarvik

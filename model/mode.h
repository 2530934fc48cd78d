// The fundamental Gaussian mode of the two-mirror resonator at the field's
// wavelength (sin(0.5 d) repeats every 4 pi pixels), from the g-parameters of
// the stability readout. Standard formulas: Kogelnik and Li, Appl. Opt. 5,
// 1550 (1966); Siegman, Lasers.
#pragma once

#include "model/stability.h"

#include <optional>

struct GaussianMode {
    double wavelength = 0.0;      // pixels
    double waistRadius = 0.0;     // w0, pixels
    double waistPosition = 0.0;   // z0, pixels from the left vertex towards the right
    double rayleighLength = 0.0;  // zR, pixels
    double leftBeamRadius = 0.0;  // w1 on the left mirror
    double rightBeamRadius = 0.0; // w2 on the right mirror
    double gouyPhase = 0.0;       // one-way, radians
    double modeSpacing = 0.0;     // transverse mode spacing, fraction of the free spectral range
};

// The field's wavelength in pixels: 4 pi.
double FieldWavelength();

// The mode for a stable reading (0 < g1 g2 < 1), nothing otherwise.
std::optional<GaussianMode> FundamentalMode(const Stability& stability);

// w(z) = w0 sqrt(1 + ((z - z0) / zR)^2), z in pixels from the left vertex.
double BeamRadiusAt(const GaussianMode& mode, double z);

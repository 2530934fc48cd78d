// The resonator's frequencies: TEM m,n,q rings at nu / nu_FSR = q + (m + n + 1)
// theta / pi, theta the one-way Gouy phase. Modes of one family s = m + n
// share their frequencies.
#pragma once

#include "model/mode.h"

#include <vector>

inline constexpr int MaxSpectrumFamily = 4;     // s = 0 .. 4
inline constexpr double SpectrumEnd = 2.0;      // nu / nu_FSR from 0 to 2
inline constexpr double DegenerateSpan = 0.005; // lines closer than this coincide to the eye

struct SpectrumLine {
    int family = 0; // s = m + n
    int q = 0;      // the longitudinal order
    double position = 0.0;
    bool degenerate = false; // within DegenerateSpan of a line of another family
};

// Every line of families 0 .. MaxSpectrumFamily within 0 .. SpectrumEnd,
// family by family, each in rising position.
std::vector<SpectrumLine> SpectrumLines(const GaussianMode& mode);

// The resonator's mode frequencies from 0 to 2 free spectral ranges: a line
// for every TEM family m + n = 0 .. 4, shorter for higher families, lines
// of different families that nearly coincide marked. A standalone SVG document.
#pragma once

#include "model/resonator.h"

#include <string>
#include <string_view>

// Well-formed SVG 1.1 with a viewBox, its words in `language`. Each line
// carries data-family, data-position (six decimals, a decimal point in every
// language) and, where it nearly meets another family's, data-degenerate.
// Without a mode: the axis and the words for it, no lines.
std::string SpectrumSvg(const ResonatorInputs& inputs, std::string_view language);

// The spectrum in one sentence, for readers who cannot see it.
std::string SpectrumDescription(const ResonatorInputs& inputs, std::string_view language);

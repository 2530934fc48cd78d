// The renderer's outputs written alone, without the resonator's picture: the
// stability diagram, the mode spectrum and the ray-height chart as SVG, a
// mirror's spot as BMP or PNG; and the rules the ray's and the spot's options
// follow.
#pragma once

#include "model/spot.h"
#include "tools/render_options.h"

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

// The rules that hold whatever is written: the chart only with a ray, one
// output written alone at most. "" when they hold, else the one-line reason.
std::string CheckRayAndSpotOptions(const RenderOptions& options);

// Whether the diagram, the spectrum, the chart or a spot is asked for.
bool WritesAlone(const RenderOptions& options);

// For an output written alone: what it refuses, its file's name, a mode for
// a spot. Sets the format of an SVG; a spot's format is chosen as the
// picture's is. "" when all is well.
std::string CheckAloneOutput(RenderOptions& options, const std::string& formatName, const std::string& period);

// The bytes of the output written alone.
std::vector<std::uint8_t> AloneOutputBytes(const RenderOptions& options);

// What the renderer was asked for, once its command line is read.
#pragma once

#include "model/ray.h"
#include "model/resonator.h"
#include "model/spot.h"
#include "picture/spot.h"
#include "words/catalogue.h"

#include <cstdint>
#include <optional>
#include <string>

enum class Format { Bmp, Png, Gif, Svg };

struct RenderOptions {
    ResonatorInputs inputs;
    bool field = false;
    bool progress = false;
    bool info = false;
    bool beam = false;
    bool diagram = false;
    std::optional<std::int32_t> phase;
    std::optional<std::int32_t> frames;
    int frameDelay = 0; // hundredths of a second
    std::string output;
    Format format = Format::Bmp;
    bool pngFrames = false;          // one PNG file per frame, output holding FramePattern
    std::optional<std::int32_t> ray; // the traced ray's start height
    std::optional<std::int32_t> bounces;
    bool rayChart = false;
    bool spectrum = false;
    std::optional<MirrorSide> spot;
    std::optional<TemIndices> tem;
    // The light the mirrors hold in place of the field: the mode, or the
    // flash after `trips` round trips.
    bool light = false;
    std::optional<std::int32_t> trips;
    bool lightChart = false;
    std::optional<std::int32_t> lightProfile; // after this many round trips
    std::string language{DefaultLanguage};
};

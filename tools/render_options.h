// What the renderer was asked for, once its command line is read.
#pragma once

#include "model/ray.h"
#include "model/resonator.h"
#include "model/setup.h"
#include "model/spot.h"
#include "picture/spot.h"
#include "words/catalogue.h"

#include <cstdint>
#include <optional>
#include <string>

enum class Format { Bmp, Png, Gif };

struct RenderOptions {
    // The controls as the command line sets them: field, phase, beam, ray, tem.
    Setup setup;
    // The model's inputs: the setup's mirrors at the picture's size (--size).
    ResonatorInputs inputs;
    bool progress = false;
    bool info = false;
    bool diagram = false;
    std::optional<std::int32_t> frames;
    int frameDelay = 0; // hundredths of a second
    std::string output;
    Format format = Format::Bmp;
    bool pngFrames = false; // one PNG file per frame, output holding FramePattern
    bool rayChart = false;
    bool spectrum = false;
    std::optional<MirrorSide> spot;
    // The light's charts written alone: the flash's power, its profile
    // after this many round trips.
    bool lightChart = false;
    std::optional<std::int32_t> lightProfile;
    std::string language{DefaultLanguage};
};

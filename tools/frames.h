// The field in motion written whole: every frame as --phase would write it,
// into one animated GIF or one PNG file per frame.
#pragma once

#include "model/resonator.h"
#include "model/setup.h"
#include "picture/picture.h"

#include <cstdint>
#include <optional>
#include <string>

// In the name of PNG frames, the place of the frame's number, 000 to 359.
inline const std::string FramePattern = "%03d";

// The name of PNG frame `index`: the pattern's place holds the number,
// zero-padded to three digits.
std::string FrameFileName(const std::string& pattern, std::int32_t index);

struct FrameRun {
    std::int32_t count = 0; // dividing PhaseCount
    int delay = 0;          // GIF: hundredths of a second per frame
    Setup over;             // what it draws over every frame (DrawOver)
    bool numbers = false;   // each finished frame's count on standard output
    bool pngFiles = false;  // one PNG file per frame, output holding FramePattern
    std::string output;     // a file or StandardOutputName
};

// Computes the field sums for the scene's settings and writes the frames over
// copies of the scene, showing how far it has come (a bar on a terminal, or
// the numbers). Returns whether all was written; a failure has been told on
// standard error. With PNG files, the frames before a failed one stay.
bool WriteFrames(const FrameRun& run, ResonatorModel& model, const Picture& scene);

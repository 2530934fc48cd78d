// Reads a GIF file back with giflib's DGifSlurp, to compare its frames'
// pixels with pictures and to look at its timing and colour tables.
#pragma once

#include "picture/colour.h"

#include <cstdint>
#include <string>
#include <vector>

struct DecodedGif {
    bool ok = false;
    std::string error;
    std::string version; // "GIF89a"
    int width = 0;
    int height = 0;
    bool globalTable = false;
    bool loopsForever = false; // the NETSCAPE2.0 extension with a loop count of 0
    struct Frame {
        std::vector<Colour> pixels; // the whole canvas after this frame, rows top-down
        int delay = -1;             // hundredths of a second, -1 without a control block
        bool localTable = false;
        int tableSize = 0; // entries of the table the frame uses
    };
    std::vector<Frame> frames;
};

DecodedGif DecodeGif(const std::vector<std::uint8_t>& bytes);

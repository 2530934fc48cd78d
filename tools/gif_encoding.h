// An animated GIF, through giflib: frames of the same size, each shown for
// the same time, looping forever. Lossless: every frame's pixels decode to the
// picture's exact colours, so a frame may hold at most 256 of them.
#pragma once

#include "picture/picture.h"

#include <cstdint>
#include <functional>
#include <stdexcept>
#include <vector>

// The picture of frame `index` (0 .. count - 1). It is asked for twice per
// frame, once to count colours and once to encode, and must be the same both
// times; the reference need only last until the next call.
using GifFrameSource = std::function<const Picture&(std::int32_t index)>;

// Called after each frame is encoded, with the number of frames done so far.
using GifFrameDone = std::function<void(std::int32_t done)>;

// A frame holds more colours than a GIF frame's table: nothing is encoded.
class TooManyGifColours : public std::runtime_error {
public:
    TooManyGifColours(std::int32_t frameIndex, std::size_t colourCount);
    std::int32_t frame = 0;
    std::size_t colours = 0; // at least this many
};

inline constexpr int MaxGifColours = 256;
inline constexpr int MaxGifDelay = 65535; // hundredths of a second, 16 bits

// The whole file. One colour table for all frames when their colours together
// fit into one, else a table of each frame's own. delay: hundredths of a
// second per frame, 0 to MaxGifDelay. Throws TooManyGifColours before any
// encoding, std::invalid_argument for frames of differing sizes or a delay out
// of range, std::runtime_error when giflib fails.
std::vector<std::uint8_t> EncodeGif(std::int32_t frameCount, int delay, const GifFrameSource& frame,
                                    const GifFrameDone& done = {});

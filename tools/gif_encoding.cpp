/*
 * Encodes pictures as one looping GIF in memory, asking the source for each frame in two passes.
 * The first pass counts colours, per frame and over all frames, which settles whether one shared
 * table serves or each frame gets its own. The second turns pixels into table indices and passes
 * them row by row to giflib, whose write callback appends to the returned bytes. The colour lookup
 * is kept between frames, so a frame's own table must be entered in it before its rows are
 * translated.
 */
#include "tools/gif_encoding.h"

#include <gif_lib.h>

#include <algorithm>
#include <array>
#include <memory>
#include <string>

namespace {

constexpr std::size_t ColourSpace = std::size_t{1} << 24;

// The distinct colours of a picture, found with one bit per possible colour.
// Stops counting past `limit`.
class ColourCensus {
public:
    // One bit for each of the 2^24 colours in 64-bit words: 262144 words, 2 MiB.
    ColourCensus() : seen_(ColourSpace / 64) {}

    // Adds the picture's colours; false once there are more than `limit`.
    bool Add(const Picture& picture, const std::size_t limit)
    {
        // A picture never drawn on counts as one white pixel, so White has a table entry when the
        // second pass fills its rows.
        static const std::vector<Colour> Blank = {White};
        for (const Colour c : picture.Exists() ? picture.Pixels() : Blank) {
            // Pixels that differ only above the low 24 bits are one colour; the encoding pass
            // masks in the same way.
            const Colour key = c & 0xFFFFFF;
            // Key 65, for example, is bit 1 of word 1.
            std::uint64_t& word = seen_[key / 64];
            const std::uint64_t bit = std::uint64_t{1} << (key % 64);
            if ((word & bit) != 0)
                continue;
            word |= bit;
            colours_.push_back(key);
            // The colour that breaks the limit is already recorded, so with a limit of 256 the
            // size is 257 on failure, and Clear still finds its bit.
            if (colours_.size() > limit)
                return false;
        }
        return true;
    }

    void Clear()
    {
        // Visits just the words that hold a recorded colour instead of the whole 2 MiB, which
        // matters because this runs for every frame. Zeroing a full word loses nothing, since each
        // bit set in it belongs to a listed colour.
        for (const Colour c : colours_)
            seen_[c / 64] = 0;
        colours_.clear();
    }

    // Sorted, so that the same colours give the same table.
    std::vector<Colour> Sorted() const
    {
        std::vector<Colour> sorted = colours_;
        std::sort(sorted.begin(), sorted.end());
        return sorted;
    }

    std::size_t Size() const { return colours_.size(); }

private:
    std::vector<std::uint64_t> seen_;
    std::vector<Colour> colours_;
};

struct MapDeleter {
    void operator()(ColorMapObject* map) const { GifFreeMapObject(map); }
};
using ColourMap = std::unique_ptr<ColorMapObject, MapDeleter>;

// A table of the colours, padded with black to the power of two GIF asks for.
ColourMap MakeColourMap(const std::vector<Colour>& colours)
{
    // GifBitSize gives the bits needed to index that many entries: 5 colours need 3 bits, so 8
    // entries with the last three black. A single colour is raised to 2 entries.
    const int size = 1 << GifBitSize(static_cast<int>(std::max<std::size_t>(colours.size(), 2)));
    std::vector<GifColorType> entries(static_cast<std::size_t>(size), GifColorType{0, 0, 0});
    for (std::size_t i = 0; i < colours.size(); ++i)
        entries[i] = GifColorType{RedOf(colours[i]), GreenOf(colours[i]), BlueOf(colours[i])};
    ColourMap map(GifMakeMapObject(size, entries.data()));
    if (!map)
        throw std::bad_alloc();
    return map;
}

// Called by giflib for each piece of output; UserData is the vector given to EGifOpen. No
// exception may unwind through the C library, hence the catch.
int Append(GifFileType* gif, const GifByteType* data, const int length)
{
    auto* const bytes = static_cast<std::vector<std::uint8_t>*>(gif->UserData);
    try {
        bytes->insert(bytes->end(), data, data + length);
    } catch (...) {
        return 0; // giflib reports the short write as an error
    }
    return length;
}

// For leaving by an exception: the close result is dropped, as another error is already on its
// way.
struct GifCloser {
    void operator()(GifFileType* gif) const { EGifCloseFile(gif, nullptr); }
};

// giflib names no reason for an error code it does not know.
[[noreturn]] void GifFailed(const int error)
{
    const char* const reason = GifErrorString(error);
    throw std::runtime_error(std::string("Cannot encode the animation as GIF: ")
                             + (reason != nullptr ? reason : "unknown error"));
}

void Check(const GifFileType* gif, const int result)
{
    if (result == GIF_ERROR)
        GifFailed(gif->Error);
}

// Loop forever: the application extension browsers and viewers look for.
void PutLoopForever(GifFileType* gif)
{
    static constexpr char Application[] = "NETSCAPE2.0";
    static constexpr std::array<GifByteType, 3> Loop = {1, 0, 0}; // sub-block 1, count 0 = forever
    Check(gif, EGifPutExtensionLeader(gif, APPLICATION_EXT_FUNC_CODE));
    // 11 is the identifier's 8 bytes plus 3 for "2.0", without the terminating zero.
    Check(gif, EGifPutExtensionBlock(gif, 11, Application));
    Check(gif, EGifPutExtensionBlock(gif, static_cast<int>(Loop.size()), Loop.data()));
    Check(gif, EGifPutExtensionTrailer(gif));
}

} // namespace

TooManyGifColours::TooManyGifColours(const std::int32_t frameIndex, const std::size_t colourCount)
    : std::runtime_error("frame " + std::to_string(frameIndex) + " has more than " + std::to_string(MaxGifColours)
                         + " colours"),
      frame(frameIndex),
      colours(colourCount)
{
}

std::vector<std::uint8_t> EncodeGif(const std::int32_t frameCount, const int delay, const GifFrameSource& frame,
                                    const GifFrameDone& done)
{
    if (frameCount < 1)
        throw std::invalid_argument("an animation needs at least one frame");
    if (delay < 0 || delay > MaxGifDelay)
        throw std::invalid_argument("GIF frame delay out of range");

    // First pass: every frame fits a table of its own, and whether all fit one.
    ColourCensus census;
    ColourCensus all;
    bool oneTable = true;
    std::int32_t width = 0;
    std::int32_t height = 0;
    for (std::int32_t i = 0; i < frameCount; ++i) {
        // The reference may die at the next call of frame, so sizes and colours are taken from it
        // within this turn of the loop.
        const Picture& picture = frame(i);
        if (i == 0) {
            width = picture.Width();
            height = picture.Height();
        } else if (picture.Width() != width || picture.Height() != height) {
            throw std::invalid_argument("GIF frames of different sizes");
        }
        census.Clear();
        if (!census.Add(picture, MaxGifColours))
            throw TooManyGifColours(i, census.Size());
        // Once the shared census overflows it stays off, since colours only accumulate. Two frames
        // of 200 colours with 100 in common make 300, so both get local tables.
        if (oneTable)
            oneTable = all.Add(picture, MaxGifColours);
    }

    // Declared before gif so that it is destroyed after it: closing the file can still write
    // through Append.
    std::vector<std::uint8_t> bytes;
    int error = 0;
    std::unique_ptr<GifFileType, GifCloser> gif(EGifOpen(&bytes, Append, &error));
    if (!gif)
        throw std::runtime_error("Cannot encode the animation as GIF");
    // Selects GIF89a, which the extension blocks need; it has to precede the screen descriptor,
    // which writes the version.
    EGifSetGifVersion(gif.get(), true);

    // Colour to table index, for the current table's colours only.
    std::vector<std::uint8_t> indexOf(ColourSpace);
    ColourMap global;
    if (oneTable) {
        const std::vector<Colour> colours = all.Sorted();
        // At most 256 colours, so the index is at most 255 and fits a byte.
        for (std::size_t n = 0; n < colours.size(); ++n)
            indexOf[colours[n]] = static_cast<std::uint8_t>(n);
        global = MakeColourMap(colours);
    }
    Check(gif.get(), EGifPutScreenDesc(gif.get(), width, height, 8, 0, global.get()));
    PutLoopForever(gif.get());

    GraphicsControlBlock control{};
    control.DisposalMode = DISPOSE_DO_NOT;
    control.UserInputFlag = false;
    control.DelayTime = delay;
    control.TransparentColor = NO_TRANSPARENT_COLOR;
    std::array<GifByteType, 4> controlBytes{};
    EGifGCBToExtension(&control, controlBytes.data());

    std::vector<GifPixelType> row(static_cast<std::size_t>(width));
    for (std::int32_t i = 0; i < frameCount; ++i) {
        const Picture& picture = frame(i);
        ColourMap local;
        if (!oneTable) {
            // The census is reused, so the previous count must go first. The result of Add is not
            // needed: the first pass threw for any frame over the limit, and the source must
            // return the same picture again.
            census.Clear();
            census.Add(picture, MaxGifColours);
            const std::vector<Colour> colours = census.Sorted();
            // Entries of earlier frames stay behind in indexOf but are not read, as every colour
            // of this frame is overwritten here.
            for (std::size_t n = 0; n < colours.size(); ++n)
                indexOf[colours[n]] = static_cast<std::uint8_t>(n);
            local = MakeColourMap(colours);
        }
        // A graphics control block applies to the image that follows it, so it is repeated before
        // each descriptor.
        Check(gif.get(), EGifPutExtension(gif.get(), GRAPHICS_EXT_FUNC_CODE, static_cast<int>(controlBytes.size()),
                                          controlBytes.data()));
        Check(gif.get(), EGifPutImageDesc(gif.get(), 0, 0, width, height, false, local.get()));
        for (std::int32_t y = 0; y < height; ++y) {
            if (picture.Exists()) {
                const Colour* const line = picture.Pixels().data() + static_cast<std::size_t>(y) * width;
                for (std::int32_t x = 0; x < width; ++x)
                    row[static_cast<std::size_t>(x)] = indexOf[line[x] & 0xFFFFFF];
            } else {
                std::fill(row.begin(), row.end(), indexOf[White]); // a picture never drawn on is white
            }
            Check(gif.get(), EGifPutLine(gif.get(), row.data(), width));
        }
        if (done)
            done(i + 1);
    }
    // Released so that the file is closed once, here, where the result can be checked. Closing
    // writes the GIF's trailer, so bytes is complete only afterwards.
    GifFileType* const file = gif.release();
    if (EGifCloseFile(file, &error) == GIF_ERROR)
        GifFailed(error);
    return bytes;
}

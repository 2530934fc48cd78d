/*
 * Decodes a GIF held in memory with giflib, so that tests can compare its frames pixel by pixel.
 * DGifOpen fetches the bytes through a callback, DGifSlurp reads the whole stream, and each image
 * is then painted onto one shared canvas that is copied out as a frame. Errors return early with a
 * message, and ok is set only after the last frame.
 */
#include "support/gif_decode.h"

#include <gif_lib.h>

#include <cstring>
#include <memory>

namespace {

struct Input {
    const std::vector<std::uint8_t>* bytes;
    std::size_t at = 0;
};

int Read(GifFileType* gif, GifByteType* data, const int length)
{
    auto* const in = static_cast<Input*>(gif->UserData);
    // Capped at what is left; at the end this returns 0, which giflib treats as a failed read.
    const std::size_t n = std::min<std::size_t>(static_cast<std::size_t>(length), in->bytes->size() - in->at);
    std::memcpy(data, in->bytes->data() + in->at, n);
    in->at += n;
    return static_cast<int>(n);
}

struct Closer {
    void operator()(GifFileType* gif) const { DGifCloseFile(gif, nullptr); }
};

// Whether the blocks hold the application extension NETSCAPE2.0 that loops forever.
bool LoopsForever(const ExtensionBlock* blocks, const int count)
{
    // The name and its data are neighbouring blocks, so pairs are examined. Data 1, 0, 0 is the
    // sub-block id and a 16-bit loop count of 0, meaning endless.
    for (int i = 0; i + 1 < count; ++i) {
        const ExtensionBlock& app = blocks[i];
        const ExtensionBlock& data = blocks[i + 1];
        if (app.Function == APPLICATION_EXT_FUNC_CODE && app.ByteCount == 11
            && std::memcmp(app.Bytes, "NETSCAPE2.0", 11) == 0 && data.Function == CONTINUE_EXT_FUNC_CODE
            && data.ByteCount == 3 && data.Bytes[0] == 1 && data.Bytes[1] == 0 && data.Bytes[2] == 0)
            return true;
    }
    return false;
}

} // namespace

DecodedGif DecodeGif(const std::vector<std::uint8_t>& bytes)
{
    DecodedGif out;
    if (bytes.size() >= 6)
        out.version.assign(bytes.begin(), bytes.begin() + 6);
    Input in{&bytes};
    int error = 0;
    std::unique_ptr<GifFileType, Closer> gif(DGifOpen(&in, Read, &error));
    if (!gif) {
        out.error = GifErrorString(error);
        return out;
    }
    if (DGifSlurp(gif.get()) != GIF_OK) {
        out.error = GifErrorString(gif->Error);
        return out;
    }
    out.width = gif->SWidth;
    out.height = gif->SHeight;
    out.globalTable = gif->SColorMap != nullptr;
    out.loopsForever = LoopsForever(gif->ExtensionBlocks, gif->ExtensionBlockCount);
    // The canvas outlives each frame: pixels outside an image's rectangle keep what earlier frames
    // painted.
    std::vector<Colour> canvas(static_cast<std::size_t>(out.width) * out.height, 0);
    for (int i = 0; i < gif->ImageCount; ++i) {
        const SavedImage& image = gif->SavedImages[i];
        // giflib stores extensions that precede an image with that image, so both places are
        // searched.
        out.loopsForever = out.loopsForever || LoopsForever(image.ExtensionBlocks, image.ExtensionBlockCount);
        DecodedGif::Frame frame;
        GraphicsControlBlock control{};
        if (DGifSavedExtensionToGCB(gif.get(), i, &control) == GIF_OK)
            frame.delay = control.DelayTime;
        // A frame's local table takes precedence over the global one.
        const ColorMapObject* map = image.ImageDesc.ColorMap != nullptr ? image.ImageDesc.ColorMap : gif->SColorMap;
        frame.localTable = image.ImageDesc.ColorMap != nullptr;
        if (map == nullptr) {
            out.error = "frame without a colour table";
            return out;
        }
        frame.tableSize = map->ColorCount;
        const GifImageDesc& d = image.ImageDesc;
        for (int y = 0; y < d.Height; ++y)
            for (int x = 0; x < d.Width; ++x) {
                const int index = image.RasterBits[y * d.Width + x];
                // Checked before the lookup, as an index may exceed a short table.
                if (index >= map->ColorCount) {
                    out.error = "index outside the colour table";
                    return out;
                }
                const GifColorType c = map->Colors[index];
                // Red goes into the lowest byte, so pure red is 255.
                canvas[static_cast<std::size_t>(d.Top + y) * out.width + d.Left + x] = Colour{c.Red}
                                                                                     | Colour{c.Green} << 8
                                                                                     | Colour{c.Blue} << 16;
            }
        frame.pixels = canvas;
        out.frames.push_back(std::move(frame));
    }
    out.ok = true;
    return out;
}

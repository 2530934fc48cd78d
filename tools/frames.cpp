#include "tools/frames.h"

#include "model/field_motion.h"
#include "picture/drawn_over.h"
#include "tools/gif_encoding.h"
#include "tools/output.h"
#include "tools/png_encoding.h"
#include "tools/quoting.h"

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <iostream>
#include <unistd.h>
#include <vector>

namespace {

// How far an animation has come: a bar on standard error when that is a
// terminal, through each stage of the run (the field sums, a GIF's colour
// count, the frames), or each finished frame's count on its own line of
// standard output with --progress.
class FrameProgress {
public:
    FrameProgress(const std::int32_t total, const bool numbers)
        : total_(total), numbers_(numbers), bar_(!numbers && ::isatty(STDERR_FILENO) == 1)
    {
    }

    ~FrameProgress() { EndBar(); }

    // The field sums' progress, 0 to 100.
    void Sums(const std::int32_t value) { Bar("field sums", std::min(value, 100), 100); }

    // Frames whose colours a GIF has counted before it encodes any.
    void Counted(const std::int32_t frames)
    {
        Bar("colours " + std::to_string(frames) + " of " + std::to_string(total_), frames, total_);
    }

    void Done(const std::int32_t frames)
    {
        if (numbers_ && std::printf("%d\n", static_cast<int>(frames)) < 0 && error_ == 0)
            error_ = errno;
        Bar("frame " + std::to_string(frames) + " of " + std::to_string(total_), frames, total_);
    }

    // Ends the bar's line, so that what follows starts on a line of its own.
    void EndBar()
    {
        if (!shown_.empty())
            std::cerr << '\n';
        shown_.clear();
    }

    // The first error writing the numbers met, 0 if none.
    int Error() const { return error_; }

private:
    void Bar(const std::string& stage, const std::int32_t done, const std::int32_t whole)
    {
        if (!bar_)
            return;
        constexpr int Width = 40;
        const int filled = static_cast<int>(static_cast<long>(done) * Width / whole);
        std::string line = stage + " [" + std::string(filled, '#') + std::string(Width - filled, '.') + "]";
        if (line == shown_)
            return;
        // Spaces over what is left of a longer line before.
        const std::size_t length = line.size();
        line.resize(std::max(length, shown_.size()), ' ');
        std::cerr << '\r' << line << std::flush;
        shown_ = line.substr(0, length);
    }

    std::int32_t total_;
    bool numbers_;
    bool bar_;
    std::string shown_; // the bar's line on the terminal, empty if none
    int error_ = 0;
};

} // namespace

std::string FrameFileName(const std::string& pattern, const std::int32_t index)
{
    char number[16];
    std::snprintf(number, sizeof number, "%03d", static_cast<int>(index));
    std::string name = pattern;
    name.replace(name.rfind(FramePattern), FramePattern.size(), number);
    return name;
}

bool WriteFrames(const FrameRun& run, ResonatorModel& model, const Picture& scene)
{
    const std::int32_t count = run.count;
    FrameProgress progress(count, run.numbers);
    FieldSums sums;
    ComputeFieldSums(model, sums, [&progress](const std::int32_t value) { progress.Sums(value); });
    const std::int32_t step = PhaseCount / count;
    Picture frame = scene;
    const auto drawFrame = [&](const std::int32_t index) -> const Picture& {
        frame = scene;
        DrawFieldFrame(model, sums, index * step, frame);
        DrawOver(run.over, model, frame);
        return frame;
    };

    if (!run.pngFiles) {
        // The encoder asks for every frame twice: first to count its colours.
        std::int32_t asked = 0;
        const auto countedFrame = [&](const std::int32_t index) -> const Picture& {
            if (asked < count)
                progress.Counted(asked++);
            return drawFrame(index);
        };
        std::vector<std::uint8_t> bytes;
        try {
            bytes = EncodeGif(count, run.delay, countedFrame,
                              [&progress](const std::int32_t done) { progress.Done(done); });
        } catch (const TooManyGifColours& e) {
            progress.EndBar();
            Complain("frame " + std::to_string(e.frame) + " (phase " + std::to_string(e.frame * step)
                     + ") holds more than " + std::to_string(MaxGifColours)
                     + " colours, more than a GIF frame can show without loss: write PNG frames instead, as in -o"
                     + " frame-" + FramePattern + ".png");
            return false;
        }
        progress.EndBar();
        if (run.numbers && !StandardOutputWritten(progress.Error()))
            return false;
        return Write(bytes, run.output);
    }

    // Each frame replaces its file on its own. When one fails, the frames
    // before it stay: removing them would lose both the new frames and the
    // older files they replaced. The message says how far the run came.
    for (std::int32_t i = 0; i < count; ++i) {
        const std::string name = FrameFileName(run.output, i);
        const std::string error = SaveError(EncodePng(drawFrame(i)), name);
        if (error.empty())
            progress.Done(i + 1);
        if (!error.empty() || (run.numbers && !StandardOutputWritten(progress.Error()))) {
            progress.EndBar();
            if (!error.empty())
                Complain(error
                         + (i == 0 ? std::string("; no frame was written")
                                   : "; frames 0 to " + std::to_string(i - 1) + " were written, the rest were not"));
            return false;
        }
    }
    progress.EndBar();
    return true;
}

// Times the fast field run, or one frame of the field in motion, at the start
// settings with the standard clock alone, so that it runs wherever the core
// does, under Node among them, where Google Benchmark is not at hand. Compare
// it with the same program built natively and run with "baseline".
//
// Usage: feldvista-field-timing [baseline|avx2|avx512] [runs]
//        feldvista-field-timing frame [baseline|avx2|avx512] [WIDTH[xHEIGHT]] [frames]
// A frame's picture is 445x150 unless given; a width alone means a picture
// half as high. The frames are drawn from sums taken once, the phase moving on
// by a degree a frame.
#include "model/field_fast.h"
#include "model/field_motion.h"
#include "picture/scene.h"

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <functional>
#include <vector>

namespace {

using Clock = std::chrono::steady_clock;

double Micros(const Clock::duration d)
{
    return std::chrono::duration<double, std::micro>(d).count();
}

bool PathNamed(const char* name, VectorPath& path)
{
    for (const VectorPath p : BuiltPaths()) {
        if (std::strcmp(name, VectorPathName(p)) == 0 && Supported(p)) {
            path = p;
            return true;
        }
    }
    std::fprintf(stderr, "no path %s here\n", name);
    return false;
}

// Mean, median and fastest of `runs` calls, after one call that is timed on its own.
void Time(const int runs, const std::function<void(int)>& run, double& first, std::vector<double>& times)
{
    const Clock::time_point firstStart = Clock::now();
    run(0);
    first = Micros(Clock::now() - firstStart);
    for (int n = 0; n < runs; ++n) {
        const Clock::time_point start = Clock::now();
        run(n + 1);
        times.push_back(Micros(Clock::now() - start));
    }
    std::sort(times.begin(), times.end());
}

double Mean(const std::vector<double>& times)
{
    double total = 0.0;
    for (const double t : times)
        total += t;
    return total / static_cast<double>(times.size());
}

int Field(const VectorPath path, const int runs)
{
    const ResonatorInputs in;
    ResonatorModel model = ModelOf(in);
    Picture picture(in.PictureWidth, in.PictureHeight);
    RedrawScene(model, picture);

    // The first run also works out the sine index.
    double first = 0.0;
    std::vector<double> times;
    Time(
        runs, [&](int) { ComputeFieldOn(path, model, picture, {}); }, first, times);
    std::printf("default field on %s, %d runs: mean %.1f us, median %.1f us, fastest %.1f us; first run %.1f us\n",
                VectorPathName(path), runs, Mean(times), times[times.size() / 2], times.front(), first);
    return 0;
}

int Frame(const VectorPath path, const char* size, const int frames)
{
    ResonatorInputs in;
    if (size != nullptr) {
        char* end = nullptr;
        in.PictureWidth = static_cast<std::int32_t>(std::strtol(size, &end, 10));
        in.PictureHeight = *end == 'x' ? static_cast<std::int32_t>(std::strtol(end + 1, &end, 10))
                                       : in.PictureWidth / 2;
        if (*end != '\0' || in.PictureWidth < NarrowestPictureWidth(in.PictureHeight) || in.PictureHeight < 4) {
            std::fprintf(stderr, "no picture size %s\n", size);
            return 2;
        }
    }
    ResonatorModel model = ModelOf(in);
    Picture picture(in.PictureWidth, in.PictureHeight);
    RedrawScene(model, picture);

    FieldSums sums;
    const Clock::time_point sumsStart = Clock::now();
    ComputeFieldSumsOn(path, model, sums, {});
    const double sumsTime = Micros(Clock::now() - sumsStart);

    double first = 0.0;
    std::vector<double> times;
    Time(
        frames, [&](const int n) { DrawFieldFrameOn(path, model, sums, n % PhaseCount, picture); }, first, times);
    std::printf("default frame %dx%d on %s, %d frames: mean %.1f us, median %.1f us, fastest %.1f us; first frame "
                "%.1f us; sines and cosines %.1f ms\n",
                in.PictureWidth, in.PictureHeight, VectorPathName(path), frames, Mean(times), times[times.size() / 2],
                times.front(), first, sumsTime / 1e3);
    return 0;
}

} // namespace

int main(int argc, char** argv)
{
    const bool frame = argc > 1 && std::strcmp(argv[1], "frame") == 0;
    const int at = frame ? 2 : 1;
    VectorPath path = FastestPath();
    if (argc > at && !PathNamed(argv[at], path))
        return 2;
    if (frame)
        return Frame(path, argc > at + 1 ? argv[at + 1] : nullptr,
                     argc > at + 2 ? std::max(1, std::atoi(argv[at + 2])) : 1000);
    return Field(path, argc > at + 1 ? std::max(1, std::atoi(argv[at + 1])) : 2000);
}

// Times the fast field run at the start settings with the standard clock
// alone, so that it runs wherever the core does, under Node among them, where
// Google Benchmark is not at hand. Compare it with the same program built
// natively and run with "baseline".
//
// Usage: feldvista-field-timing [baseline|avx2|avx512] [runs]
#include "model/field_fast.h"
#include "picture/scene.h"

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <vector>

int main(int argc, char** argv)
{
    VectorPath path = FastestPath();
    if (argc > 1) {
        bool known = false;
        for (const VectorPath p : BuiltPaths()) {
            if (std::strcmp(argv[1], VectorPathName(p)) == 0 && Supported(p)) {
                path = p;
                known = true;
            }
        }
        if (!known) {
            std::fprintf(stderr, "no path %s here\n", argv[1]);
            return 2;
        }
    }
    const int runs = argc > 2 ? std::max(1, std::atoi(argv[2])) : 2000;

    const ResonatorInputs in;
    ResonatorModel model = MakeModel(in);
    Picture picture(in.PictureWidth, in.PictureHeight);
    SetMinRadius(model);
    RedrawScene(model, picture);

    using Clock = std::chrono::steady_clock;
    const auto micros = [](const Clock::duration d) { return std::chrono::duration<double, std::micro>(d).count(); };
    // The first run also works out the sine index.
    const Clock::time_point firstStart = Clock::now();
    ComputeFieldOn(path, model, picture, {});
    const double first = micros(Clock::now() - firstStart);

    std::vector<double> times;
    for (int run = 0; run < runs; ++run) {
        const Clock::time_point start = Clock::now();
        ComputeFieldOn(path, model, picture, {});
        times.push_back(micros(Clock::now() - start));
    }
    std::sort(times.begin(), times.end());
    double total = 0.0;
    for (const double t : times)
        total += t;
    std::printf("default field on %s, %d runs: mean %.1f us, median %.1f us, fastest %.1f us; first run %.1f us\n",
                VectorPathName(path), runs, total / runs, times[times.size() / 2], times.front(), first);
    return 0;
}

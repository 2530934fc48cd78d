// Field computation and scene redraw timings. Runs the step-by-step field and
// the fast one at the same settings in one run and prints how many times
// faster the fast one is; for the field in motion, how much the cosine sums
// add to each path's run and what one frame from stored sums costs.
#include "model/field.h"
#include "model/field_fast.h"
#include "model/field_motion.h"
#include "model/field_reference.h"
#include "model/field_table.h"
#include "picture/scene.h"

#include <benchmark/benchmark.h>

#include <cstdio>
#include <map>
#include <string>
#include <vector>

namespace {

// The name becomes the tail of each benchmark's name, as in "Literal/sliders75", and PrintSummary
// rebuilds the same string to find the time. Two settings of one name would have their times added
// together.
struct Setting {
    std::string name;
    int slider; // both radius sliders; both mirrors curved, no shift
};

// The first entry is the one that SinesAndCosines, Frame, Redraw and the FastPath runs take
// through front(), so putting another setting first changes what they measure.
const std::vector<Setting>& Settings()
{
    static const std::vector<Setting> settings{
        {"default", 30},
        {"sliders75", 75},
        {"radius75", 0},
    };
    return settings;
}

ResonatorInputs InputsOf(const Setting& setting)
{
    ResonatorInputs in;
    in.LeftSliderPosition = setting.slider;
    in.RightSliderPosition = setting.slider;
    return in;
}

// The model and picture as the window holds them after drawing the scene.
struct Scene {
    // Drawing the scene here keeps that work out of the timings, since the benchmarks build their
    // Scene before the timed loop starts.
    explicit Scene(const ResonatorInputs& in) : model(ModelOf(in)), picture(in.PictureWidth, in.PictureHeight)
    {
        RedrawScene(model, picture);
    }
    ResonatorModel model;
    Picture picture;
};

// The scene is not redrawn between iterations, so the time is that of the field alone, computed
// again and again into the same picture.
void Literal(benchmark::State& state, const Setting& setting)
{
    Scene s(InputsOf(setting));
    for (auto _ : state)
        ComputeFieldLiteral(s.model, s.picture, {});
}

void Fast(benchmark::State& state, const Setting& setting, const VectorPath path)
{
    Scene s(InputsOf(setting));
    for (auto _ : state)
        ComputeFieldOn(path, s.model, s.picture, {});
}

// The sines and cosines of the default setting, in one pass.
void SinesAndCosines(benchmark::State& state, const VectorPath path)
{
    Scene s(InputsOf(Settings().front()));
    FieldSums sums;
    for (auto _ : state)
        ComputeFieldSumsOn(path, s.model, sums, {});
}

// Frames of the default setting at a picture size, from sums taken once;
// the phase moves on by one degree a frame, as an animation's would.
void Frame(benchmark::State& state, const std::int32_t width, const std::int32_t height, const VectorPath path)
{
    ResonatorInputs in = InputsOf(Settings().front());
    // The size has to be set before the Scene is built, because both the model and the picture are
    // made from these inputs.
    in.PictureWidth = width;
    in.PictureHeight = height;
    Scene s(in);
    FieldSums sums;
    // Taken before the loop, so the timed part is only the drawing of frames from finished sums.
    ComputeFieldSumsOn(path, s.model, sums, {});
    std::int32_t degrees = 0;
    for (auto _ : state) {
        DrawFieldFrameOn(path, s.model, sums, degrees, s.picture);
        // The remainder keeps the phase from 0 to PhaseCount - 1 however many iterations the
        // library chooses to run.
        degrees = (degrees + 1) % PhaseCount;
    }
}

// Both main and PrintSummary take the name from here, so the key looked up is the key registered,
// such as "Frame/445x150/" followed by the path's name.
std::string FrameName(const std::int32_t width, const std::int32_t height, const VectorPath path)
{
    return "Frame/" + std::to_string(width) + "x" + std::to_string(height) + "/" + VectorPathName(path);
}

void Redraw(benchmark::State& state)
{
    Scene s(InputsOf(Settings().front()));
    for (auto _ : state)
        RedrawScene(s.model, s.picture);
}

// Mean real time per iteration of every benchmark, kept besides the usual output.
class RatioReporter : public benchmark::ConsoleReporter {
public:
    RatioReporter() : ConsoleReporter(OO_Tabular) {}

    // The base class is called first because it prints the usual table; without that call only the
    // summary would appear.
    void ReportRuns(const std::vector<Run>& runs) override
    {
        ConsoleReporter::ReportRuns(runs);
        for (const Run& run : runs) {
            // With repetitions the library also reports aggregates such as mean and median, which
            // would count the same runs twice. Runs without iterations are left out too, so that
            // Seconds never divides by zero.
            if (run.run_type != Run::RT_Iteration || run.error_occurred || run.iterations == 0)
                continue;
            Mean& m = means_[run.benchmark_name()];
            // The accumulated time is the total of a run, not the time per iteration, so
            // repetitions add up to a mean weighted by iterations: 2 s over 100 and 1 s over 50
            // give 3 / 150 = 0.02 s.
            m.seconds += run.real_accumulated_time;
            m.iterations += static_cast<double>(run.iterations);
        }
    }

    // Seconds per iteration, or 0 when the benchmark did not run.
    double Seconds(const std::string& name) const
    {
        const auto it = means_.find(name);
        return it == means_.end() ? 0.0 : it->second.seconds / it->second.iterations;
    }

private:
    struct Mean {
        double seconds = 0.0;
        double iterations = 0.0;
    };
    std::map<std::string, Mean> means_;
};

// Plans the field and builds the sine table once more just to ask for its size, apart from any
// timed run. PlanField has to come first, as Build takes the height and the range of k from the
// plan.
std::size_t TableBytes(const Setting& setting, const VectorPath path)
{
    Scene s(InputsOf(setting));
    FieldPlan plan;
    PlanField(s.model, path, plan);
    SineTable table;
    table.Build(plan.height - 1, plan.kMin, plan.kMax);
    return table.Bytes();
}

const std::vector<std::pair<std::int32_t, std::int32_t>>& FrameSizes()
{
    static const std::vector<std::pair<std::int32_t, std::int32_t>> sizes{{445, 150}, {2000, 1000}};
    return sizes;
}

// Has to run after the benchmarks, as it reads the times the reporter gathered. A time of 0 means
// a benchmark was filtered out on the command line or gave no valid run, and the figures that need
// it are then left out.
void PrintSummary(const RatioReporter& reporter)
{
    const VectorPath fastest = FastestPath();
    std::printf("\nfast path: %s\n", VectorPathName(fastest));
    for (const Setting& setting : Settings()) {
        const double literal = reporter.Seconds("Literal/" + setting.name);
        const double fast = reporter.Seconds("Fast/" + setting.name);
        Scene s(InputsOf(setting));
        std::printf("%-9s (radius sliders at %d, radius %.4f px): ", setting.name.c_str(), setting.slider,
                    static_cast<double>(s.model.LeftRadius));
        // Both times must be there, which also keeps the division valid. With 0.05 s and 0.0005 s
        // this prints 50.0 ms, 0.500 ms and 100 times faster. The table size below ends the line
        // either way.
        if (literal > 0.0 && fast > 0.0)
            std::printf("literal %.1f ms, fast %.3f ms, %.0f times faster; ", literal * 1e3, fast * 1e3,
                        literal / fast);
        std::printf("sine tables %zu bytes\n", TableBytes(setting, fastest));
    }
    // No check for support is needed here: main registers no benchmark for an unsupported path, so
    // its times come back as 0 and its line is skipped.
    for (const VectorPath path : BuiltPaths()) {
        const double sines = reporter.Seconds(std::string("FastPath/") + VectorPathName(path));
        const double both = reporter.Seconds(std::string("SinesAndCosines/") + VectorPathName(path));
        if (sines > 0.0 && both > 0.0)
            std::printf("%-8s: sines %.3f ms, sines and cosines %.3f ms, %.2f times\n", VectorPathName(path),
                        sines * 1e3, both * 1e3, both / sines);
    }
    for (const VectorPath path : BuiltPaths()) {
        for (const auto& [width, height] : FrameSizes()) {
            const double frame = reporter.Seconds(FrameName(width, height, path));
            if (frame > 0.0)
                std::printf("one frame %dx%d on %s: %.1f us\n", width, height, VectorPathName(path), frame * 1e6);
        }
    }
    const double redraw = reporter.Seconds("RedrawScene");
    if (redraw > 0.0)
        std::printf("RedrawScene: %.2f us\n", redraw * 1e6);
}

} // namespace

int main(int argc, char** argv)
{
    for (const Setting& setting : Settings()) {
        // The library keeps its own copy of the name, so the temporary string may end with this
        // statement.
        benchmark::RegisterBenchmark(("Literal/" + setting.name).c_str(), Literal, setting)
            ->Unit(benchmark::kMillisecond);
        benchmark::RegisterBenchmark(("Fast/" + setting.name).c_str(), Fast, setting, FastestPath())
            ->Unit(benchmark::kMicrosecond);
    }
    for (const VectorPath path : BuiltPaths()) {
        // A path can be built in and still not be supported where the program runs, so it is
        // passed over before anything could call it.
        if (!Supported(path))
            continue;
        benchmark::RegisterBenchmark((std::string("FastPath/") + VectorPathName(path)).c_str(), Fast,
                                     Settings().front(), path)
            ->Unit(benchmark::kMicrosecond);
        benchmark::RegisterBenchmark((std::string("SinesAndCosines/") + VectorPathName(path)).c_str(), SinesAndCosines,
                                     path)
            ->Unit(benchmark::kMicrosecond);
    }
    for (const VectorPath path : BuiltPaths()) {
        if (!Supported(path))
            continue;
        for (const auto& [width, height] : FrameSizes())
            benchmark::RegisterBenchmark(FrameName(width, height, path).c_str(), Frame, width, height, path)
                ->Unit(benchmark::kMicrosecond);
    }
    benchmark::RegisterBenchmark("RedrawScene", Redraw)->Unit(benchmark::kMicrosecond);

    benchmark::Initialize(&argc, argv);
    // Initialize takes out the flags it knows; whatever remains is reported as an error and ends
    // the program before any benchmark runs.
    if (benchmark::ReportUnrecognizedArguments(argc, argv))
        return 1;
    RatioReporter reporter;
    // Passing the reporter puts it in place of the library's own console output, and it still
    // holds the times when the summary is printed.
    benchmark::RunSpecifiedBenchmarks(&reporter);
    PrintSummary(reporter);
    benchmark::Shutdown();
    return 0;
}

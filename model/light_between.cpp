#include "model/light_between.h"

#include "model/exact_math.h"
#include "model/lanes.h"

#include <algorithm>
#include <cmath>
#include <numbers>
#include <stdexcept>

// Per column each integral is a sum of the aperture's samples against cos(r
// theta) (an even field) or sin(r theta) (an odd one) for every whole height
// r, theta = k s / z: the three-term recurrence of Chebyshev gives the next
// height's factor from the last two, four samples at a time. The samples of
// the mirror's field are taken once, on the finest grid any column needs;
// coarser grids take every second, fourth, ... of them.

namespace {

using V = Lanes<2>::Double;
constexpr int Width = lanes::CountOf<V>;
constexpr int Chains = 4;
constexpr std::size_t Block = Chains * Width;

// The largest phase change per grid step the sums allow, in radians.
constexpr double StepPhase = 1.5;
// The coarsest grid has about this many pixels per step; each level halves
// the step, down to 2^(MaxLevel - 2) steps per pixel at the finest. Only
// columns a few pixels from a vertex plane would ask for more.
constexpr double CoarsestStep = 4.0;
constexpr int MaxLevel = 8;
// Gregory's end correction, backward differences 1 to 4 at the edge.
constexpr double GregoryFactors[4] = {1.0 / 12.0, 1.0 / 24.0, 19.0 / 720.0, 3.0 / 160.0};
constexpr int GregoryPoints = 5;

// One mirror's wave as it leaves its vertex plane: U(s) = e^(i chirp s^2)
// times the transit's sum, on 0 .. a.
struct Leaving {
    Parity parity = Parity::Even;
    double chirp = 0.0;           // rad / px^2 of the quadratic phase before the sum
    double crossTerm = 0.0;       // the sum's fastest phase change, rad / px
    std::vector<Complex> samples; // on the finest grid
};

struct Grid {
    std::int32_t base = 1; // steps per aperture at level 0
    int finest = 0;        // the level of the samples

    std::int32_t Steps(const int level) const { return base << level; }
};

// The mirror phase half of the reflection adds: e^(i k s^2 / (2 R)).
double MirrorChirp(const StripResonator& r, const std::optional<double>& radius)
{
    return radius ? r.wavenumber / (2.0 * *radius) : 0.0;
}

// The mirror's field between the nodes is the transit of the other mirror's
// field: C e^(-i k g_to s^2 / (2 L)) sum_j c_j kappa(k s y_j / L), c_j = w_j
// e^(-i k g_from y_j^2 / (2 L)) v_j. Samples s = m d, m = 0 .. steps.
std::vector<Complex> TransitSamples(const ResonatorLight& light, const Transit transit, const MirrorField& from,
                                    const Complex factor, const std::int32_t steps, const double d)
{
    const StripResonator& r = light.resonator;
    const double k = r.wavenumber;
    const double L = r.distance;
    const double gFrom = transit == Transit::LeftToRight ? r.g1 : r.g2;
    const std::size_t n = light.rule.nodes.size();
    const Complex prefactor = factor * ExactSqrt(Complex(0.0, k / (2.0 * std::numbers::pi * L)));
    std::vector<Complex> c(n);
    std::vector<double> twiceCos(n);
    std::vector<double> previous(n);
    std::vector<double> current(n);
    const bool even = from.parity == Parity::Even;
    for (std::size_t j = 0; j < n; ++j) {
        const double y = light.rule.nodes[j];
        c[j] = prefactor * light.rule.weights[j] * ExactPolar(1.0, -k * gFrom * y * y / (2.0 * L)) * from.values[j];
        const SinCos step = ExactSinCos(k * d * y / L);
        twiceCos[j] = 2.0 * step.cos;
        // cos(m step) or sin(m step) at m = -1 and 0.
        previous[j] = even ? step.cos : -step.sin;
        current[j] = even ? 1.0 : 0.0;
    }
    std::vector<Complex> sums(static_cast<std::size_t>(steps) + 1);
    for (std::int32_t m = 0; m <= steps; ++m) {
        Complex sum = 0.0;
        for (std::size_t j = 0; j < n; ++j)
            sum += c[j] * current[j];
        // The step in a loop of its own: emscripten 3.1.6 made of the two in
        // one loop WebAssembly that read each factor for the sum again after
        // its step had overwritten it (the WebAssembly test sees the shift).
        for (std::size_t j = 0; j < n; ++j) {
            const double next = twiceCos[j] * current[j] - previous[j];
            previous[j] = current[j];
            current[j] = next;
        }
        // kappa = 2 cos or 2 i sin.
        sums[static_cast<std::size_t>(m)] = even ? 2.0 * sum : Complex(0.0, 2.0) * sum;
    }
    return sums;
}

// The samples so far hold the sum alone.
void ApplyChirp(Leaving& wave, const double d)
{
    for (std::size_t m = 0; m < wave.samples.size(); ++m) {
        const double s = static_cast<double>(m) * d;
        wave.samples[m] *= ExactPolar(1.0, wave.chirp * s * s);
    }
}

Leaving LeavingLeft(const ResonatorLight& light, const MirrorLight& moment, const Grid& grid, const double a)
{
    const StripResonator& r = light.resonator;
    const std::int32_t steps = grid.Steps(grid.finest);
    const double d = a / steps;
    const double mirror = MirrorChirp(r, r.leftRadius);
    Leaving wave;
    wave.parity = moment.left.parity;
    if (moment.uniform) {
        wave.chirp = mirror;
        wave.samples.assign(static_cast<std::size_t>(steps) + 1, Complex(1.0, 0.0));
    } else {
        wave.chirp = mirror - r.wavenumber * r.g1 / (2.0 * r.distance);
        wave.crossTerm = r.wavenumber * a / r.distance;
        wave.samples = TransitSamples(light, Transit::RightToLeft, moment.right, moment.leftFactor, steps, d);
    }
    ApplyChirp(wave, a / steps);
    return wave;
}

Leaving LeavingRight(const ResonatorLight& light, const MirrorLight& moment, const Grid& grid, const double a)
{
    const StripResonator& r = light.resonator;
    const std::int32_t steps = grid.Steps(grid.finest);
    Leaving wave;
    wave.parity = moment.left.parity;
    wave.chirp = MirrorChirp(r, r.rightRadius) - r.wavenumber * r.g2 / (2.0 * r.distance);
    wave.crossTerm = r.wavenumber * a / r.distance;
    wave.samples = TransitSamples(light, Transit::LeftToRight, moment.left, 1.0, steps, a / steps);
    ApplyChirp(wave, a / steps);
    return wave;
}

// The coarsest level whose step keeps the integrand's phase change below
// StepPhase at distance z: the chirps' e^(i (chirp - k / (2 z)) s^2), the
// transit's cross term and the kernel's k x s / z, |x| <= a.
int LevelFor(const Leaving& wave, const Grid& grid, const double a, const double k, const double z)
{
    const double fastest = 2.0 * std::abs(wave.chirp - k / (2.0 * z)) * a + wave.crossTerm + k * a / z;
    int level = 0;
    while (level < grid.finest && fastest * a / grid.Steps(level) > StepPhase)
        ++level;
    return level;
}

// The weights of the trapezoid on 0 .. a with Gregory's correction at a; at 0
// the integrand is even, so the trapezoid needs none there.
std::vector<double> EdgeWeights()
{
    std::vector<double> w(GregoryPoints, 0.0);
    w[0] = 0.5;
    for (int order = 1; order <= 4; ++order) {
        double binomial = 1.0;
        for (int i = 0; i <= order; ++i) {
            w[static_cast<std::size_t>(i)] -= GregoryFactors[order - 1] * ((i % 2 == 0) ? binomial : -binomial);
            binomial = binomial * (order - i) / (i + 1);
        }
    }
    return w; // w[i] for the sample i steps inside the edge
}

struct Scratch {
    std::vector<double> re, im, twiceCos, start; // padded to whole vectors
    std::vector<V> accRe, accIm;
    std::vector<Complex> out;
};

// sum_m G_m cos(r theta_m) (or sin) for r = 0 .. rows - 1, G = weight * U(s)
// * e^(-i k s^2 / (2 z)), theta = k s / z, at the level's grid.
void SumColumn(const Leaving& wave, const Grid& grid, const int level, const double a, const double k, const double z,
               const std::int32_t rows, const std::vector<double>& edge, Scratch& s)
{
    const std::int32_t steps = grid.Steps(level);
    const std::int32_t stride = 1 << (grid.finest - level);
    const double d = a / steps;
    const auto padded = (static_cast<std::size_t>(steps) + Block) / Block * Block;
    s.re.assign(padded, 0.0);
    s.im.assign(padded, 0.0);
    s.twiceCos.assign(padded, 0.0);
    s.start.assign(padded, 0.0);
    const bool even = wave.parity == Parity::Even;

    // e^(-i k (m d)^2 / (2 z)) and e^(i m k d / z) by products, m = 0, 1, ...
    Complex chirp = 1.0;
    Complex chirpStep = ExactPolar(1.0, -k * d * d / (2.0 * z));
    const Complex chirpStepStep = ExactPolar(1.0, -k * d * d / z);
    Complex turn = 1.0;
    const Complex turnStep = ExactPolar(1.0, k * d / z);
    for (std::int32_t m = 0; m <= steps; ++m) {
        const std::int32_t inside = steps - m;
        const double weight
            = d * (inside < GregoryPoints ? edge[static_cast<std::size_t>(inside)] + (inside == 0 ? 0.0 : 1.0) : 1.0)
            * (m == 0 ? 0.5 : 1.0);
        const Complex g = weight * wave.samples[static_cast<std::size_t>(m * stride)] * chirp;
        const auto at = static_cast<std::size_t>(m);
        s.re[at] = g.real();
        s.im[at] = g.imag();
        s.twiceCos[at] = 2.0 * turn.real();
        // cos or sin of r theta at r = 1; r = 0 gives 1 or 0.
        s.start[at] = even ? turn.real() : turn.imag();
        chirp *= chirpStep;
        chirpStep *= chirpStepStep;
        turn *= turnStep;
    }

    s.accRe.assign(static_cast<std::size_t>(rows), V{});
    s.accIm.assign(static_cast<std::size_t>(rows), V{});
    const V first = even ? V{1.0, 1.0} : V{};
    // Blocks of Chains vectors at a time: each recurrence waits for its last
    // step, so several run side by side.
    for (std::size_t m = 0; m < padded; m += Block) {
        V gRe[Chains], gIm[Chains], twice[Chains], previous[Chains], current[Chains];
        for (int c = 0; c < Chains; ++c) {
            const std::size_t at = m + static_cast<std::size_t>(c * Width);
            gRe[c] = lanes::Load<V>(&s.re[at]);
            gIm[c] = lanes::Load<V>(&s.im[at]);
            twice[c] = lanes::Load<V>(&s.twiceCos[at]);
            previous[c] = first;
            current[c] = lanes::Load<V>(&s.start[at]);
        }
        s.accRe[0] += (gRe[0] * previous[0] + gRe[1] * previous[1]) + (gRe[2] * previous[2] + gRe[3] * previous[3]);
        s.accIm[0] += (gIm[0] * previous[0] + gIm[1] * previous[1]) + (gIm[2] * previous[2] + gIm[3] * previous[3]);
        for (std::int32_t r = 1; r < rows; ++r) {
            const auto at = static_cast<std::size_t>(r);
            s.accRe[at] += (gRe[0] * current[0] + gRe[1] * current[1]) + (gRe[2] * current[2] + gRe[3] * current[3]);
            s.accIm[at] += (gIm[0] * current[0] + gIm[1] * current[1]) + (gIm[2] * current[2] + gIm[3] * current[3]);
            for (int c = 0; c < Chains; ++c) {
                const V next = twice[c] * current[c] - previous[c];
                previous[c] = current[c];
                current[c] = next;
            }
        }
    }
    s.out.resize(static_cast<std::size_t>(rows));
    for (std::int32_t r = 0; r < rows; ++r) {
        const auto at = static_cast<std::size_t>(r);
        double re = 0.0;
        double im = 0.0;
        for (int l = 0; l < Width; ++l) {
            re += s.accRe[at][l];
            im += s.accIm[at][l];
        }
        s.out[at] = Complex(re, im);
    }
}

// F(z, x) for x = 0 .. rows - 1: sqrt(i k / (2 pi z)) e^(-i k x^2 / (2 z))
// times the folded integral (2 cos, 2 i sin).
void Propagate(const Leaving& wave, const Grid& grid, const double a, const double k, const double z,
               const std::int32_t rows, const std::vector<double>& edge, Scratch& s, std::vector<Complex>& field)
{
    SumColumn(wave, grid, LevelFor(wave, grid, a, k, z), a, k, z, rows, edge, s);
    const Complex prefactor = ExactSqrt(Complex(0.0, k / (2.0 * std::numbers::pi * z)))
                            * (wave.parity == Parity::Even ? Complex(2.0, 0.0) : Complex(0.0, 2.0));
    field.resize(static_cast<std::size_t>(rows));
    for (std::int32_t x = 0; x < rows; ++x)
        field[static_cast<std::size_t>(x)] = prefactor * ExactPolar(1.0, -k * x * x / (2.0 * z))
                                           * s.out[static_cast<std::size_t>(x)];
}

} // namespace

LightColumns LightBetweenMirrors(const ResonatorLight& light, const MirrorLight& moment, const ColumnRange& range)
{
    const StripResonator& r = light.resonator;
    const double a = r.halfAperture;
    const double k = r.wavenumber;
    const double L = r.distance;
    const auto height = static_cast<std::int32_t>(std::lround(2.0 * a));
    const std::int32_t axis = height / 2;
    LightColumns columns;
    columns.firstColumn = range.begin;
    columns.columns = std::max(0, range.end - range.begin);
    columns.height = height;
    columns.intensity.assign(static_cast<std::size_t>(columns.columns * height), 0.0);
    if (columns.columns == 0 || height < 3)
        return columns;
    for (const std::int32_t c : {range.begin, range.end - 1}) {
        const double z = c - range.leftVertex;
        if (!(z > 0.0 && z < L))
            throw std::invalid_argument("the light is computed only strictly between the mirrors' vertex planes");
    }

    // Rows 1 .. height - 2 reach heights up to this.
    const std::int32_t rows = std::max(axis - 1, height - 2 - axis) + 1;
    Grid grid;
    grid.base = std::max<std::int32_t>(GregoryPoints + 3, static_cast<std::int32_t>(std::ceil(a / CoarsestStep)));
    const double nearest = std::min<double>(range.begin - range.leftVertex, L - (range.end - 1 - range.leftVertex));
    // The finest level any column asks for, at the nearest distance.
    grid.finest = MaxLevel;
    const Leaving probe{moment.left.parity,
                        std::max(MirrorChirp(r, r.leftRadius), MirrorChirp(r, r.rightRadius)),
                        k * a / L,
                        {}};
    grid.finest = LevelFor(probe, grid, a, k, std::max(nearest, 1.0));
    grid.finest = std::min(MaxLevel, grid.finest + 1);

    const Leaving left = LeavingLeft(light, moment, grid, a);
    const Leaving right = LeavingRight(light, moment, grid, a);
    const std::vector<double> edge = EdgeWeights();
    const bool odd = moment.left.parity == Parity::Odd;

    Scratch scratch;
    std::vector<Complex> forward;
    std::vector<Complex> backward;
    for (std::int32_t c = range.begin; c < range.end; ++c) {
        const double z = c - range.leftVertex;
        Propagate(left, grid, a, k, z, rows, edge, scratch, forward);
        Propagate(right, grid, a, k, L - z, rows, edge, scratch, backward);
        const Complex there = ExactPolar(1.0, -k * z);
        const Complex back = ExactPolar(1.0, -k * (2.0 * L - z));
        double* const out = &columns.intensity[static_cast<std::size_t>((c - range.begin) * height)];
        for (std::int32_t row = 1; row < height - 1; ++row) {
            const std::int32_t x = axis - row;
            const auto at = static_cast<std::size_t>(std::abs(x));
            const double sign = odd && x < 0 ? -1.0 : 1.0;
            out[row] = ExactNorm(sign * (forward[at] * there + backward[at] * back));
        }
    }
    return columns;
}

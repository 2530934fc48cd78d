/*
 * Turns the light's passage between two strip mirrors into dense complex matrices and draws two
 * results from them: the least lossy modes of a round trip and the decay of a uniform flash. Field
 * values are samples at the nodes of one Gauss-Legendre rule over half the aperture, so whatever
 * evaluates a field later needs the very rule it was made with. LightOf therefore builds the rule
 * first, hands it to LightModesOf and FlashOf and keeps it in its result. Even and odd fields
 * never mix in a transit, so each parity has matrices of its own.
 */
#include "model/fox_li.h"

#include "model/exact_eigen.h"
#include "model/exact_math.h"

#include <algorithm>
#include <cmath>
#include <numbers>
#include <stdexcept>

namespace {

using Matrix = Eigen::MatrixXcd;
using Vector = Eigen::VectorXcd;

// LightNodeCount's margin and nodes per radian of the kernel's phase.
constexpr double NodeBase = 12.0;
constexpr double NodesPerRadian = 0.6;

struct Mirrors {
    double from = 1.0; // g of the mirror the light leaves
    double to = 1.0;
};

// The return transit is the same kernel with the two g values swapped, so no second formula is
// needed.
Mirrors MirrorsOf(const StripResonator& r, const Transit transit)
{
    return transit == Transit::LeftToRight ? Mirrors{r.g1, r.g2} : Mirrors{r.g2, r.g1};
}

// sqrt(i k / (2 pi L)).
Complex Prefactor(const StripResonator& r)
{
    return ExactSqrt(Complex(0.0, r.wavenumber / (2.0 * std::numbers::pi * r.distance)));
}

// The two halves of the aperture folded onto one: the kernel at x and at -x
// added (even fields) or subtracted (odd ones) leaves 2 cos or 2 i sin of the
// cross term k x x' / L.
Complex Folded(const Parity parity, const double t)
{
    return parity == Parity::Even ? Complex(2.0 * ExactCos(t), 0.0) : Complex(0.0, 2.0 * ExactSin(t));
}

// The quadratic phase is the same at x and -x, so it stays outside the fold; only the cross term
// changes sign between the two halves. An odd field's kernel is therefore 0 wherever either height
// is 0.
Complex Kernel(const StripResonator& r, const Mirrors g, const Parity parity, const double from, const double to)
{
    const double k = r.wavenumber;
    const double L = r.distance;
    const double quadratic = -k * (g.from * from * from + g.to * to * to) / (2.0 * L);
    return ExactPolar(1.0, quadratic) * Folded(parity, k * from * to / L);
}

// Column j is the node the light leaves, row i the node it reaches. The departing node's weight is
// already in the entry, so multiplying by a vector of plain field values carries out the whole
// quadrature.
Matrix TransitMatrix(const StripResonator& r, const HalfRule& rule, const Mirrors g, const Parity parity)
{
    const auto n = static_cast<Eigen::Index>(rule.nodes.size());
    const Complex c = Prefactor(r);
    Matrix m(n, n);
    for (Eigen::Index j = 0; j < n; ++j) {
        const auto sj = static_cast<std::size_t>(j);
        for (Eigen::Index i = 0; i < n; ++i)
            m(i, j) = c * rule.weights[sj]
                    * Kernel(r, g, parity, rule.nodes[sj], rule.nodes[static_cast<std::size_t>(i)]);
    }
    return m;
}

// The products in one fixed order, the same in every build (Eigen's own
// order depends on the build's vector paths and its blocks on the cache).
Vector Times(const Matrix& a, const Vector& v)
{
    Vector result = Vector::Zero(a.rows());
    for (Eigen::Index j = 0; j < a.cols(); ++j)
        for (Eigen::Index i = 0; i < a.rows(); ++i)
            result(i) += a(i, j) * v(j);
    return result;
}

// Each entry adds its terms in ascending k onto a zero start.
Matrix Times(const Matrix& a, const Matrix& b)
{
    Matrix result = Matrix::Zero(a.rows(), b.cols());
    for (Eigen::Index j = 0; j < b.cols(); ++j)
        for (Eigen::Index k = 0; k < a.cols(); ++k)
            for (Eigen::Index i = 0; i < a.rows(); ++i)
                result(i, j) += a(i, k) * b(k, j);
    return result;
}

Vector AsVector(const MirrorField& field)
{
    Vector v(static_cast<Eigen::Index>(field.values.size()));
    for (std::size_t i = 0; i < field.values.size(); ++i)
        v(static_cast<Eigen::Index>(i)) = field.values[i];
    return v;
}

// A vector does not know its parity, so the caller has to pass that of the matrix that produced
// it.
MirrorField AsField(const Parity parity, const Vector& v)
{
    MirrorField field{parity, std::vector<Complex>(static_cast<std::size_t>(v.size()))};
    for (Eigen::Index i = 0; i < v.size(); ++i)
        field.values[static_cast<std::size_t>(i)] = v(i);
    return field;
}

// A negative argument gains one full turn: -pi/2 becomes 3 pi/2. One too close to 0 for the sum to
// show it rounds to 2 pi itself.
double PhaseIn0To2Pi(const Complex gamma)
{
    const double phase = ExactArg(gamma);
    return phase < 0.0 ? phase + 2.0 * std::numbers::pi : phase;
}

// One family's round trip, left -> right -> left.
struct Family {
    Parity parity = Parity::Even;
    Matrix there; // left to right
    Matrix back;  // right to left
    Eigen::ComplexEigenSolver<Matrix> solver;
};

} // namespace

// The half height is a whole-number division, so heights 600 and 601 both give 300. A mirror
// without a centre leaves its radius empty, the mark of a flat one.
StripResonator StripResonatorOf(const Stability& stability, const std::int32_t pictureHeight)
{
    StripResonator r;
    r.halfAperture = static_cast<double>(pictureHeight / 2);
    r.distance = stability.distance;
    r.g1 = stability.g1;
    r.g2 = stability.g2;
    if (stability.leftCentre)
        r.leftRadius = static_cast<double>(stability.leftRadius);
    if (stability.rightCentre)
        r.rightRadius = static_cast<double>(stability.rightRadius);
    return r;
}

StripResonator StripResonatorOf(const ResonatorInputs& inputs)
{
    ResonatorModel model = ModelOf(inputs);
    return StripResonatorOf(StabilityOf(model), inputs.PictureHeight);
}

// With a = 100, L = 400, k = 0.5 and the larger |g| = 0.5 the phase is 0.5 * 10000 * 1.5 / 400 =
// 18.75, and 12 + 0.6 * 18.75 = 23.25 rounds up to 24 nodes.
std::int32_t LightNodeCount(const StripResonator& r)
{
    const double a = r.halfAperture;
    const double phase = r.wavenumber * a * a * (1.0 + std::max(std::abs(r.g1), std::abs(r.g2))) / r.distance;
    return static_cast<std::int32_t>(std::ceil(NodeBase + NodesPerRadian * phase));
}

// One row of TransitMatrix's sum, but for a free height. A negative x works too: the cosine or
// sine in the kernel gives the value its parity. `from` must hold one value per node of the rule.
Complex TransitAt(const StripResonator& r, const HalfRule& rule, const Transit transit, const MirrorField& from,
                  const double x)
{
    const Mirrors g = MirrorsOf(r, transit);
    Complex sum = 0.0;
    for (std::size_t j = 0; j < rule.nodes.size(); ++j)
        sum += rule.weights[j] * Kernel(r, g, from.parity, rule.nodes[j], x) * from.values[j];
    return Prefactor(r) * sum;
}

// Builds the full matrix on each call; code that repeats a transit, such as FlashOf, keeps the
// matrix instead.
MirrorField TransitOf(const StripResonator& r, const HalfRule& rule, const Transit transit, const MirrorField& from)
{
    return AsField(from.parity, Times(TransitMatrix(r, rule, MirrorsOf(r, transit), from.parity), AsVector(from)));
}

// For a mode the factor is 1 / gamma, which cancels what the round trip does to the field, so at
// the nodes this agrees with light.left up to rounding.
Complex LeftFieldAt(const StripResonator& r, const HalfRule& rule, const MirrorLight& light, const double x)
{
    if (light.uniform)
        return 1.0;
    return light.leftFactor * TransitAt(r, rule, Transit::RightToLeft, light.right, x);
}

Complex RightFieldAt(const StripResonator& r, const HalfRule& rule, const MirrorLight& light, const double x)
{
    return TransitAt(r, rule, Transit::LeftToRight, light.left, x);
}

// The 2 counts the other half of the mirror, where |u|^2 is the same for either parity. A field of
// ones gives the full aperture, 2a.
double FieldPower(const HalfRule& rule, const MirrorField& field)
{
    double sum = 0.0;
    for (std::size_t j = 0; j < rule.nodes.size(); ++j)
        sum += 2.0 * rule.weights[j] * ExactNorm(field.values[j]);
    return sum;
}

// The factor 2 for the other half cancels in the ratio, as does any scale of the field, so it need
// not be normalised. It must not be zero throughout, which would give 0 / 0. A uniform field gives
// 2a / sqrt(3).
double FieldWidth(const HalfRule& rule, const MirrorField& field)
{
    double moment = 0.0;
    double power = 0.0;
    for (std::size_t j = 0; j < rule.nodes.size(); ++j) {
        const double p = rule.weights[j] * ExactNorm(field.values[j]);
        moment += rule.nodes[j] * rule.nodes[j] * p;
        power += p;
    }
    return 2.0 * std::sqrt(moment / power);
}

// Solves each parity apart, then ranks the eigenvalues of both together. Throws std::runtime_error
// if a solver does not converge.
std::vector<LightMode> LightModesOf(const StripResonator& r, const HalfRule& rule)
{
    const Mirrors there = MirrorsOf(r, Transit::LeftToRight);
    const Mirrors back = MirrorsOf(r, Transit::RightToLeft);
    Family families[2];
    for (int f = 0; f < 2; ++f) {
        Family& family = families[f];
        family.parity = f == 0 ? Parity::Even : Parity::Odd;
        family.there = TransitMatrix(r, rule, there, family.parity);
        family.back = TransitMatrix(r, rule, back, family.parity);
        // The rightmost factor acts first, so this is left to right and then back; its
        // eigenvectors are fields on the left mirror.
        family.solver.compute(Times(family.back, family.there), true);
        if (family.solver.info() != Eigen::Success)
            throw std::runtime_error("the round trip's eigenvalues did not converge");
    }

    struct Candidate {
        int family;
        Eigen::Index index;
        double size;
    };
    std::vector<Candidate> candidates;
    for (int f = 0; f < 2; ++f) {
        const Vector& values = families[f].solver.eigenvalues();
        for (Eigen::Index i = 0; i < values.size(); ++i)
            candidates.push_back({f, i, ExactAbs(values(i))});
    }
    // The loss is 1 - |gamma|^2, so the largest modulus comes first: 0.9 loses 0.19, 0.8 loses
    // 0.36. A very small rule may offer fewer candidates than LightModeCount.
    const auto count = std::min<std::size_t>(LightModeCount, candidates.size());
    std::partial_sort(candidates.begin(), candidates.begin() + static_cast<std::ptrdiff_t>(count), candidates.end(),
                      [](const Candidate& x, const Candidate& y) { return x.size > y.size; });

    std::vector<LightMode> modes;
    for (std::size_t m = 0; m < count; ++m) {
        const Family& family = families[candidates[m].family];
        LightMode mode;
        mode.gamma = family.solver.eigenvalues()(candidates[m].index);
        mode.loss = 1.0 - ExactNorm(mode.gamma);
        mode.phase = PhaseIn0To2Pi(mode.gamma);
        mode.parity = family.parity;
        // A copy, since the steps below rescale it.
        Vector u = family.solver.eigenvectors().col(candidates[m].index);
        // Power 1, and real and positive at the node nearest the axis.
        u *= std::conj(u(0)) / ExactAbs(u(0));
        // Stored here only so that FieldPower can measure it; the normalised field replaces it
        // below.
        mode.light.left = AsField(family.parity, u);
        // Part by part: Eigen would divide by the length as a complex number.
        const double length = std::sqrt(FieldPower(rule, mode.light.left));
        for (Eigen::Index i = 0; i < u.size(); ++i)
            u(i) /= length;
        mode.light.left = AsField(family.parity, u);
        // Taken from the normalised u and not rescaled, so its power shows what the first transit
        // lost.
        mode.light.right = AsField(family.parity, Times(family.there, u));
        mode.light.leftFactor = ExactDivide(1.0, mode.gamma);
        mode.leftWidth = FieldWidth(rule, mode.light.left);
        mode.rightWidth = FieldWidth(rule, mode.light.right);
        modes.push_back(std::move(mode));
    }
    return modes;
}

// Uniform light is even and stays so, hence the even matrices alone suffice. Entry n is recorded
// before u moves on, so entry 0 is the untouched flash and there are MaxRoundTrips + 1 entries.
Flash FlashOf(const StripResonator& r, const HalfRule& rule)
{
    const Matrix there = TransitMatrix(r, rule, MirrorsOf(r, Transit::LeftToRight), Parity::Even);
    const Matrix back = TransitMatrix(r, rule, MirrorsOf(r, Transit::RightToLeft), Parity::Even);
    Flash flash;
    Vector u = Vector::Ones(static_cast<Eigen::Index>(rule.nodes.size()));
    // The power of a field of ones over the whole mirror, which makes the first entry 1 up to
    // rounding.
    const double start = 2.0 * r.halfAperture;
    for (std::int32_t n = 0; n <= MaxRoundTrips; ++n) {
        MirrorLight light;
        light.uniform = n == 0;
        light.left = AsField(Parity::Even, u);
        const Vector v = Times(there, u);
        light.right = AsField(Parity::Even, v);
        flash.power.push_back(FieldPower(rule, light.left) / start);
        flash.light.push_back(std::move(light));
        u = Times(back, v);
    }
    return flash;
}

ResonatorLight LightOf(const StripResonator& r)
{
    ResonatorLight light;
    light.resonator = r;
    light.rule = GaussLegendreHalf(LightNodeCount(r), r.halfAperture);
    light.modes = LightModesOf(r, light.rule);
    light.flash = FlashOf(r, light.rule);
    return light;
}

ResonatorLight LightOf(const ResonatorInputs& inputs)
{
    return LightOf(StripResonatorOf(inputs));
}

// The g values come from the arguments; of r only the aperture, wavenumber and distance count.
// Each parity yields nodesPerHalf values, so 3 nodes and a count of 10 return 6, and a negative
// count returns none.
std::vector<Complex> TransitEigenvalues(const StripResonator& r, const double gFrom, const double gTo,
                                        const std::int32_t nodesPerHalf, const std::int32_t count)
{
    const HalfRule rule = GaussLegendreHalf(nodesPerHalf, r.halfAperture);
    std::vector<Complex> values;
    for (const Parity parity : {Parity::Even, Parity::Odd}) {
        Eigen::ComplexEigenSolver<Matrix> solver(TransitMatrix(r, rule, {gFrom, gTo}, parity), false);
        for (Eigen::Index i = 0; i < solver.eigenvalues().size(); ++i)
            values.push_back(solver.eigenvalues()(i));
    }
    std::sort(values.begin(), values.end(), [](const Complex x, const Complex y) { return ExactAbs(x) > ExactAbs(y); });
    values.resize(std::min<std::size_t>(values.size(), static_cast<std::size_t>(std::max(0, count))));
    return values;
}

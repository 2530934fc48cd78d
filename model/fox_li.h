// The light the two mirrors hold, by Huygens' integral round trip after round
// trip (Fox and Li, Bell Syst. Tech. J. 40, 453 (1961); Siegman, Lasers,
// ch. 19-22). The picture is a cross-section through cylindrical (strip)
// mirrors, so the light varies across one coordinate, the height x above the
// axis in pixels; each mirror reaches from -a to a, and what falls beyond is
// lost. Each mirror's phase is split between the two transits that meet it:
// the field u on a mirror is the light half reflected.
#pragma once

#include "model/gauss_legendre.h"
#include "model/resonator.h"
#include "model/settings.h"
#include "model/stability.h"

#include <complex>
#include <cstdint>
#include <optional>
#include <vector>

using Complex = std::complex<double>;

// The light's wavenumber: the field's and the Gaussian mode's wavelength 4 pi.
inline constexpr double LightWavenumber = 0.5;

struct StripResonator {
    double halfAperture = 0.0; // a: the picture's edge is the mirrors' edge
    double wavenumber = LightWavenumber;
    double distance = 0.0; // L, between the vertices
    double g1 = 1.0;
    double g2 = 1.0;
    // The mirrors' radii; none for a flat mirror.
    std::optional<double> leftRadius;
    std::optional<double> rightRadius;
};

// The resonator of the readout: a = H / 2, L, g1 and g2 as StabilityOf gives them.
StripResonator StripResonatorOf(const Stability& stability, std::int32_t pictureHeight);
StripResonator StripResonatorOf(const ResonatorInputs& inputs);

// Nodes per half of the Gauss-Legendre rule on the mirrors: enough for the
// kernel's largest phase change across a mirror, k a^2 (1 + max |g|) / L, with
// room to spare, so that twice as many change no result beyond its last digits.
std::int32_t LightNodeCount(const StripResonator& resonator);

enum class Parity { Even, Odd };

// A field on one mirror at the rule's nodes in (0, a]; the other half follows
// from its parity.
struct MirrorField {
    Parity parity = Parity::Even;
    std::vector<Complex> values;
};

enum class Transit { LeftToRight, RightToLeft };

// The transit's kernel, sqrt(i k / (2 pi L)) exp(-i k (g_from x^2 + g_to x'^2
// - 2 x x') / (2 L)), applied to a field at the nodes, at the height x' (any,
// between the nodes too).
Complex TransitAt(const StripResonator& resonator, const HalfRule& rule, Transit transit, const MirrorField& from,
                  double x);
// The same at every node.
MirrorField TransitOf(const StripResonator& resonator, const HalfRule& rule, Transit transit, const MirrorField& from);

// The light on both mirrors at one moment, everywhere on them: on the right
// mirror the transit of `left`; on the left mirror `leftFactor` times the
// transit of `right`, or 1 everywhere while `uniform` (the flash before its
// first round trip). At the nodes the left field is `left`.
struct MirrorLight {
    MirrorField left;
    MirrorField right;
    Complex leftFactor{1.0, 0.0};
    bool uniform = false;
};

Complex LeftFieldAt(const StripResonator& resonator, const HalfRule& rule, const MirrorLight& light, double x);
Complex RightFieldAt(const StripResonator& resonator, const HalfRule& rule, const MirrorLight& light, double x);

struct LightMode {
    Complex gamma;      // the round trip's eigenvalue, left -> right -> left
    double loss = 0.0;  // per round trip, 1 - |gamma|^2
    double phase = 0.0; // arg gamma in 0 .. 2 pi
    Parity parity = Parity::Even;
    double leftWidth = 0.0; // 2 sqrt(integral x^2 |u|^2 / integral |u|^2)
    double rightWidth = 0.0;
    // u = gamma^-1 (transit of the right field); normalised to power 1.
    MirrorLight light;
};

// The three lowest-loss modes, lowest loss first.
inline constexpr std::int32_t LightModeCount = 3;

struct Flash {
    std::vector<double> power;      // P_n for n = 0 .. MaxRoundTrips, P_0 = 1
    std::vector<MirrorLight> light; // after n round trips
};

// All the light of one setting: the modes and the flash, on one rule.
struct ResonatorLight {
    StripResonator resonator;
    HalfRule rule;
    std::vector<LightMode> modes;
    Flash flash;
};

// The modes by an eigensolver of the discretised round trip (near confocal
// two families lose almost nothing, where iterating would not settle).
std::vector<LightMode> LightModesOf(const StripResonator& resonator, const HalfRule& rule);
// u0 = 1 on the left mirror, followed round trip by round trip.
Flash FlashOf(const StripResonator& resonator, const HalfRule& rule);
ResonatorLight LightOf(const StripResonator& resonator);
ResonatorLight LightOf(const ResonatorInputs& inputs);

// 2 sqrt(integral x^2 |u|^2 / integral |u|^2) over the mirror, by the rule.
double FieldWidth(const HalfRule& rule, const MirrorField& field);
// integral |u|^2 over the mirror, by the rule.
double FieldPower(const HalfRule& rule, const MirrorField& field);

// The largest eigenvalues (by modulus, largest first) of one transit from
// the mirror with gFrom to the one with gTo, both parities together: for
// comparing the rule with published values.
std::vector<Complex> TransitEigenvalues(const StripResonator& resonator, double gFrom, double gTo,
                                        std::int32_t nodesPerHalf, std::int32_t count);

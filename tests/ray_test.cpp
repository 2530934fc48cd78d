// The exact ray between the drawn mirrors and the paraxial round trip, against
// values worked out apart from the program (python3, double precision, from
// the mirrors' circles with the single-precision slider radii: 559.18402099609375
// at 75, 319.69464111328125 at 60, 367.04605102539062 at 64, 233.02406311035156
// at 50, 693.14471435546875 at 80, 75 at 0, 330.70440673828125 at 61).
#include "support/scene_fixture.h"

#include "model/ray.h"
#include "model/ray_matrix.h"
#include "picture/beam.h"
#include "picture/ray.h"
#include "picture/scene.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
#include <cmath>
#include <stdexcept>
#include <string>
#include <utility>
#include <vector>

namespace {

double LargestHeight(const std::vector<RayPoint>& points)
{
    double largest = 0.0;
    for (const RayPoint& p : points)
        largest = std::max(largest, std::abs(p.y));
    return largest;
}

Stability ReadoutOf(const ResonatorInputs& in)
{
    ResonatorModel model = ModelOf(in);
    return StabilityOf(model);
}

RayTrace Trace(const ResonatorInputs& in, const int h, const int bounces = DefaultRayBounces)
{
    ResonatorModel model = ModelOf(in);
    return TraceRay(model, h, bounces);
}

struct TraceCase {
    std::string name;
    ResonatorInputs inputs;
    int h;
    bool stays;
    int reflections;
    double leftLargest; // over the reflection points, the start included
    double rightLargest;
    double paraxialLeft; // the round-trip matrix's heights over 20 round trips
    double paraxialRight;
};

const TraceCase traceCases[] = {
    {"Symmetric75", Settings(75, 75, 0), 20, true, 40, 24.98, 25.01, 25.01, 25.04},
    {"Near confocal 60/64", Settings(60, 64, -9), 20, true, 40, 24.62, 42.79, 24.57, 42.82},
    // g1 g2 = -0.307: the ray walks out.
    {"Unstable 50/80", Settings(50, 80, 0), 20, false, 6, 32.68, 28.46, 2173560052.16, 1706545228.29},
    // g1 g2 = 0.988: stable, but its paraxial heights need a far larger mirror.
    {"Edge 0/61", Settings(0, 61, 0), 20, false, 2, 28.50, 20.0, 228.0017, 1009.7957},
    {"Edge 0/61 low", Settings(0, 61, 0), 5, false, 4, 18.96, 58.49, 57.0004, 252.4489},
};

class TraceRayCase : public testing::TestWithParam<TraceCase> {};

TEST_P(TraceRayCase, StaysOrLeavesWithTheLargestHeights)
{
    const TraceCase& c = GetParam();
    const RayTrace trace = Trace(c.inputs, c.h);
    EXPECT_EQ(trace.stays, c.stays);
    EXPECT_EQ(trace.reflections, c.reflections);
    EXPECT_NEAR(LargestHeight(LeftMirrorPoints(trace)), c.leftLargest, 0.005);
    EXPECT_NEAR(LargestHeight(RightMirrorPoints(trace)), c.rightLargest, 0.005);

    // The paraxial ray, from the round-trip matrix and from the half trip.
    const Stability s = ReadoutOf(c.inputs);
    const std::vector<double> left = ParaxialLeftHeights(s, c.h, 20);
    ASSERT_EQ(left.size(), 21u);
    double largest = 0.0;
    for (const double y : left)
        largest = std::max(largest, std::abs(y));
    EXPECT_NEAR(largest, c.paraxialLeft, 0.005 + 1e-9 * c.paraxialLeft);
    double right = 0.0;
    for (int n = 0; n < 20; ++n)
        right = std::max(right, std::abs((HalfTrip(s) * PowerOf(RoundTrip(s), n)).a * c.h));
    EXPECT_NEAR(right, c.paraxialRight, 0.005 + 1e-9 * c.paraxialRight);
}

INSTANTIATE_TEST_SUITE_P(Settings, TraceRayCase, testing::ValuesIn(traceCases),
                         [](const testing::TestParamInfo<TraceCase>& param) {
                             std::string name = param.param.name;
                             std::replace_if(
                                 name.begin(), name.end(),
                                 [](const char c) { return !std::isalnum(static_cast<unsigned char>(c)); }, '_');
                             return name;
                         });

TEST(TraceRay, PointsOnTheMirrorsAndTheEdge)
{
    const RayTrace stable = Trace(Settings(75, 75, 0), 20);
    ASSERT_EQ(stable.points.size(), 41u);
    // Start on the left circle at height 20, then straight across.
    EXPECT_NEAR(stable.points[0].x, 10.357778468633455, 1e-12);
    EXPECT_EQ(stable.points[0].y, 20.0);
    EXPECT_NEAR(stable.points[1].x, 414.64222153136654, 1e-12);
    EXPECT_NEAR(stable.points[1].y, 20.0, 1e-12);
    EXPECT_NEAR(stable.points[2].x, 10.072362193756021, 1e-10);
    EXPECT_NEAR(stable.points[2].y, -8.99568389051484, 1e-10);
    EXPECT_NEAR(stable.points[3].x, 414.44422246062754, 1e-10);
    EXPECT_NEAR(stable.points[3].y, -24.924986455722195, 1e-10);
    EXPECT_NEAR(stable.points[40].x, 10.295016677638841, 1e-8);
    EXPECT_NEAR(stable.points[40].y, 18.161778252303215, 1e-8);

    // After its sixth reflection, on the left mirror at (12.30, 32.68), the
    // ray heads for a right mirror point beyond the aperture and runs on to
    // the top edge.
    const RayTrace unstable = Trace(Settings(50, 80, 0), 20);
    ASSERT_EQ(unstable.points.size(), 8u);
    EXPECT_NEAR(unstable.points[6].x, 12.302845369235001, 1e-9);
    EXPECT_NEAR(unstable.points[6].y, 32.67925446691531, 1e-9);
    EXPECT_EQ(std::abs(unstable.points[7].y), 75.0);
    EXPECT_GT(unstable.points[7].x, unstable.points[6].x);
}

TEST(TraceRay, FlatMirrorsKeepAnAxialRayOnItsLine)
{
    // Both flat: the ray goes straight across and back on the same height.
    const RayTrace flat = Trace(Settings(30, 30, 0, true, true), 37, 7);
    EXPECT_TRUE(flat.stays);
    ASSERT_EQ(flat.points.size(), 8u);
    for (std::size_t i = 0; i < flat.points.size(); ++i) {
        EXPECT_EQ(flat.points[i].x, i % 2 == 0 ? 10.0 : 415.0) << i;
        EXPECT_EQ(flat.points[i].y, 37.0) << i;
    }
}

TEST(TraceRay, RefusesHeightsOffTheMirrorAndBadCounts)
{
    ResonatorModel model = ModelOf(Settings(75, 75, 0));
    EXPECT_TRUE(RayHeightFits(74, 150));
    for (const auto& [h, bounces] :
         {std::pair{0, 40}, std::pair{75, 40}, std::pair{-3, 40}, std::pair{20, 0}, std::pair{20, MaxRayBounces + 1}})
        EXPECT_THROW(TraceRay(model, h, bounces), std::invalid_argument) << h << " " << bounces;
    // The largest count is taken: at 75/75 a ray from 60 px stays for all of it.
    EXPECT_EQ(TraceRay(model, 60, MaxRayBounces).reflections, MaxRayBounces);
}

// Powers by Sylvester's theorem and its hyperbolic forms against repeated
// products, inside the stable range, beyond both of its edges and on them.
TEST(RayMatrix, ClosedFormPowersMatchRepeatedProducts)
{
    const struct {
        const char* name;
        RayMatrix m;
    } cases[] = {
        {"stable 75/75", RoundTrip(ReadoutOf(Settings(75, 75, 0)))},
        {"stable near the edge 0/61", RoundTrip(ReadoutOf(Settings(0, 61, 0)))},
        {"unstable g1 g2 > 1", RoundTrip(ReadoutOf(Settings(30, 30, 0)))},
        {"unstable g1 g2 < 0", RoundTrip(ReadoutOf(Settings(50, 80, 0)))},
        {"margin, flat-flat", RoundTrip(ReadoutOf(Settings(30, 30, 0, true, true)))},
        {"margin A + D = -2", RayMatrix{-1.0, 3.0, 0.0, -1.0}},
    };
    for (const auto& c : cases) {
        const double det = c.m.a * c.m.d - c.m.b * c.m.c;
        EXPECT_NEAR(det, 1.0, 1e-12) << c.name;
        for (const int n : {0, 1, 2, 3, 7, 20, 33}) {
            const RayMatrix product = RepeatedPower(c.m, n);
            const RayMatrix closed = PowerOf(c.m, n);
            const double scale = std::max(
                {1.0, std::abs(product.a), std::abs(product.b), std::abs(product.c) * 1e3, std::abs(product.d)});
            EXPECT_NEAR(closed.a, product.a, 1e-9 * scale) << c.name << " n=" << n;
            EXPECT_NEAR(closed.b, product.b, 1e-9 * scale) << c.name << " n=" << n;
            EXPECT_NEAR(closed.c, product.c, 1e-12 * scale) << c.name << " n=" << n;
            EXPECT_NEAR(closed.d, product.d, 1e-9 * scale) << c.name << " n=" << n;
        }
    }
    // The trace is 2 (2 g1 g2 - 1): at 75/75 g1 g2 = 0.0760 (cos phi = -0.848).
    const Stability s = ReadoutOf(Settings(75, 75, 0));
    const RayMatrix m = RoundTrip(s);
    EXPECT_NEAR((m.a + m.d) / 2.0, 2.0 * s.product - 1.0, 1e-12);
    // A ray along the axis of a flat-flat resonator stays put: M^n = [[1, 2nL], [0, 1]].
    const RayMatrix flat = PowerOf(RoundTrip(ReadoutOf(Settings(30, 30, 0, true, true))), 5);
    EXPECT_EQ(flat.a, 1.0);
    EXPECT_EQ(flat.b, 4050.0);
}

// Segments worked out by hand (python3) on a white 445 x 150 picture, axis row 75.
TEST(DrawRay, OneOrangePixelPerWholeColumnOnTheTruncatedRow)
{
    RayTrace trace;
    trace.points = {{10.5, 20.0}, {14.2, 17.3}};
    Picture p(445, 150);
    p.SetPixel(0, 0, White);
    DrawRay(trace, p);
    // y = 20 - 2.7 (x - 10.5) / 3.7: 19.64, 18.91, 18.18, 17.45 on columns 11 to 14.
    EXPECT_EQ(CountColour(p, Orange), 4u);
    EXPECT_EQ(p.Pixel(11, 55), Orange);
    EXPECT_EQ(p.Pixel(12, 56), Orange);
    EXPECT_EQ(p.Pixel(13, 56), Orange);
    EXPECT_EQ(p.Pixel(14, 57), Orange);

    // Upward past the top: 70.75, 72.25, 73.75 land on rows 4, 2, 1; at column
    // 24, 75.25 lies above the picture (row -0.25) and is left out, not put on row 0.
    Picture top(445, 150);
    top.SetPixel(0, 0, White);
    trace.points = {{20.5, 70.0}, {24.5, 76.0}};
    DrawRay(trace, top);
    EXPECT_EQ(CountColour(top, Orange), 3u);
    EXPECT_EQ(top.Pixel(21, 4), Orange);
    EXPECT_EQ(top.Pixel(22, 2), Orange);
    EXPECT_EQ(top.Pixel(23, 1), Orange);

    // Down to the bottom edge beyond the last column: rows 145, 147, 148 on
    // columns 441 to 443, and nothing for columns 445 and on.
    Picture bottom(445, 150);
    bottom.SetPixel(0, 0, White);
    trace.points = {{440.5, -70.0}, {443.9, -75.0}, {447.0, -75.0}};
    DrawRay(trace, bottom);
    EXPECT_EQ(CountColour(bottom, Orange), 3u);
    EXPECT_EQ(bottom.Pixel(441, 145), Orange);
    EXPECT_EQ(bottom.Pixel(442, 147), Orange);
    EXPECT_EQ(bottom.Pixel(443, 148), Orange);
    EXPECT_EQ(bottom.Pixel(444, 149), White) << "y = -75 is row 150, below the picture";
}

// Drawn over the beam: where the two cross, the pixel is orange.
TEST(DrawRay, GoesOverTheBeam)
{
    SceneState s = DrawnScene(Settings(75, 75, 0));
    ASSERT_TRUE(DrawBeam(s.model, s.picture));
    const RayTrace trace = TraceRay(s.model, 20);
    DrawRay(trace, s.picture);
    // The first segment runs along height 20 (row 55); the beam's upper edge
    // crosses no column there, but the ray's later segments pass 25 px (row 50).
    EXPECT_EQ(s.picture.Pixel(200, 55), Orange);
    EXPECT_GT(CountColour(s.picture, Orange), 400u);
    EXPECT_GT(CountColour(s.picture, Blue), 0u);
}

} // namespace

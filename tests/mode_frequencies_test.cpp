// The mode spectrum's lines against positions worked out apart from the
// program (python3, theta from the g-parameters with the single-precision
// slider radii).
#include "support/scene_fixture.h"

#include "model/mode_frequencies.h"
#include "model/stability.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

// The value() call throws when the setting has no stable mode, so only stable inputs can be used
// here.
GaussianMode ModeOf(const ResonatorInputs& in)
{
    ResonatorModel model = ModelOf(in);
    return FundamentalMode(StabilityOf(model)).value();
}

// Position follows q + (family + 1) * theta / pi, and the tables hold the q that put it between 0
// and 2. At 75/75, family 2 with q = -1 gives 3 * 0.411080 - 1 = 0.23324.
struct Expected {
    int family;
    int q;
    double position;
    // True for a line that nearly meets one of another family: a gap of 0.003963 still counts in
    // the tables below, one of 0.178 does not.
    bool degenerate;
};

// Lines are compared index by index, so a table must list them by family and then by rising q.
void ExpectLines(const ResonatorInputs& in, const std::vector<Expected>& expected, const std::string& name)
{
    const std::vector<SpectrumLine> lines = SpectrumLines(ModeOf(in));
    // A wrong count leaves this helper before the loop can index past the shorter list; the
    // calling test still goes on to its next table.
    ASSERT_EQ(lines.size(), expected.size()) << name;
    for (std::size_t i = 0; i < lines.size(); ++i) {
        EXPECT_EQ(lines[i].family, expected[i].family) << name << " " << i;
        EXPECT_EQ(lines[i].q, expected[i].q) << name << " " << i;
        // Half a unit of the sixth decimal, to which the expected positions are rounded.
        EXPECT_NEAR(lines[i].position, expected[i].position, 5e-7) << name << " " << i;
        EXPECT_EQ(lines[i].degenerate, expected[i].degenerate) << name << " " << i;
    }
}

TEST(SpectrumLines, FamiliesApartAtSliders75)
{
    // theta / pi = 0.411080
    ExpectLines(Settings(75, 75, 0),
                {{0, 0, 0.411080, false},
                 {0, 1, 1.411080, false},
                 {1, 0, 0.822161, false},
                 {1, 1, 1.822161, false},
                 {2, -1, 0.233241, false},
                 {2, 0, 1.233241, false},
                 {3, -1, 0.644321, false},
                 {3, 0, 1.644321, false},
                 {4, -2, 0.055402, false},
                 {4, -1, 1.055402, false}},
                "75/75");
}

// With theta / pi just under one half, two families up adds almost a whole 1, which q takes back:
// 3 * 0.499911 - 1 = 0.49973, beside family 0 at 0.499911. So even families crowd near the halves
// and odd ones just below whole numbers.
TEST(SpectrumLines, NearConfocalTheFamiliesCrowdTogether)
{
    // 67/67 shift 4: theta / pi = 0.499911, every family within 0.0005 of another.
    ExpectLines(Settings(67, 67, 4),
                {{0, 0, 0.499911, true},
                 {0, 1, 1.499911, true},
                 {1, 0, 0.999823, true},
                 {1, 1, 1.999823, true},
                 {2, -1, 0.499734, true},
                 {2, 0, 1.499734, true},
                 {3, -1, 0.999645, true},
                 {3, 0, 1.999645, true},
                 {4, -2, 0.499557, true},
                 {4, -1, 1.499557, true}},
                "67/67/4");
    // 0/63 shift -9: theta / pi = 0.750991, only families 0 and 4 meet (5 theta / pi = 3.755).
    ExpectLines(Settings(0, 63, -9),
                {{0, 0, 0.750991, true},
                 {0, 1, 1.750991, true},
                 {1, -1, 0.501982, false},
                 {1, 0, 1.501982, false},
                 {2, -2, 0.252973, false},
                 {2, -1, 1.252973, false},
                 {3, -3, 0.003963, false},
                 {3, -2, 1.003963, false},
                 {4, -3, 0.754954, true},
                 {4, -2, 1.754954, true}},
                "0/63/-9");
}

} // namespace

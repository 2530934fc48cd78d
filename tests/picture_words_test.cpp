// The picture in words, as the page's text alternative reads it, in German
// and English: the sentences put together with the numbers in each
// language's own form.
#include "support/scene_fixture.h"

#include "model/stability.h"
#include "web/describe.h"
#include "web/page_teaching.h"

#include <gtest/gtest.h>

#include <ostream>
#include <string>
#include <string_view>

namespace {

// One setting with the whole text expected for it. The members are filled in this order by the
// aggregate initialisers below, so a new member belongs at the end or every case has to change.
struct DescriptionCase {
    const char* name;
    ResonatorInputs inputs;
    // Flags only: they choose the closing "Gezeigt" or "Shown" sentence, and no field is computed
    // or beam drawn for them here. Empty braces stand for the mirrors alone.
    PictureShows shows;
    // A view without a copy, which holds because every case passes a string literal.
    std::string_view language;
    std::string text;
};

// GoogleTest finds this by argument-dependent lookup, so it has to stay in the namespace of
// DescriptionCase. Failures then show the case's name instead of a dump of its bytes.
void PrintTo(const DescriptionCase& c, std::ostream* os)
{
    *os << c.name;
}

class PictureDescription : public ::testing::TestWithParam<DescriptionCase> {};

TEST_P(PictureDescription, NamesMirrorsVerdictAndWhatIsShown)
{
    const DescriptionCase& c = GetParam();
    ResonatorModel model = ModelOf(c.inputs);
    // The whole string is compared, so a changed space, decimal sign or minus fails the case as
    // surely as a wrong number.
    EXPECT_EQ(DescribePicture(StabilityOf(model), c.inputs, c.shows, c.language), c.text);
}

INSTANTIATE_TEST_SUITE_P(
    Settings, PictureDescription,
    ::testing::Values(
        DescriptionCase{"StartStateGerman",
                        Settings(30, 30, 0),
                        {},
                        "de",
                        "Resonator aus zwei Spiegeln, Abstand der Scheitel L = 405,00 Pixel. Linker Spiegel gewölbt, "
                        "R1 = 137,02 Pixel, rotes Kreuz im Krümmungsmittelpunkt. Rechter Spiegel gewölbt, R2 = 137,02 "
                        "Pixel, grünes Kreuz im Krümmungsmittelpunkt, verschoben um 0 Pixel. Der Resonator ist "
                        "instabil, g1 · g2 = 3,8247. Gezeigt: die Spiegel ohne Feld."},
        DescriptionCase{"StartStateEnglish",
                        Settings(30, 30, 0),
                        {},
                        "en",
                        "A resonator of two mirrors, distance between the vertices L = 405.00 pixels. Left mirror "
                        "curved, R1 = 137.02 pixels, red cross at its centre of curvature. Right mirror curved, R2 = "
                        "137.02 pixels, green cross at its centre of curvature, shifted by 0 pixels. The resonator is "
                        "unstable, g1 · g2 = 3.8247. Shown: the mirrors without a field."},
        DescriptionCase{"BothFlatGerman",
                        Settings(30, 30, -9, true, true),
                        {.field = true},
                        "de",
                        "Resonator aus zwei Spiegeln, Abstand der Scheitel L = 396,00 Pixel. Linker Spiegel eben "
                        "(R = unendlich). Rechter Spiegel eben (R = unendlich), verschoben um \u22129 Pixel. Der "
                        "Resonator ist ein Grenzfall, g1 · g2 = 1,0000. Gezeigt: das berechnete Feld zwischen den "
                        "Spiegeln."},
        DescriptionCase{"BothFlatEnglish",
                        Settings(30, 30, -9, true, true),
                        {.field = true},
                        "en",
                        "A resonator of two mirrors, distance between the vertices L = 396.00 pixels. Left mirror flat "
                        "(R = infinite). Right mirror flat (R = infinite), shifted by \u22129 pixels. The resonator "
                        "is marginal, g1 · g2 = 1.0000. Shown: the computed field between the mirrors."},
        DescriptionCase{"LeftFlatGerman",
                        Settings(45, 55, -5, true, false),
                        {.field = true, .beam = true},
                        "de",
                        "Resonator aus zwei Spiegeln, Abstand der Scheitel L = 400,00 Pixel. Linker Spiegel eben "
                        "(R = unendlich). Rechter Spiegel gewölbt, R2 = 271,61 Pixel, grünes Kreuz im "
                        "Krümmungsmittelpunkt, verschoben um \u22125 Pixel. Der Resonator ist instabil, g1 · g2 = "
                        "\u22120,4727. Gezeigt: das berechnete Feld zwischen den Spiegeln, darüber der Strahl."},
        DescriptionCase{"RightFlatEnglish",
                        Settings(75, 20, 5, false, true),
                        {.beam = true},
                        "en",
                        "A resonator of two mirrors, distance between the vertices L = 410.00 pixels. Left mirror "
                        "curved, R1 = 559.18 pixels, red cross at its centre of curvature. Right mirror flat (R = "
                        "infinite), shifted by 5 pixels. The resonator is stable, g1 · g2 = 0.2668. Shown: the "
                        "mirrors without a field, with the beam over them."}),
    [](const ::testing::TestParamInfo<DescriptionCase>& p) { return p.param.name; });

// What the teaching view adds: the phase or the motion, and a beam asked for
// where the resonator has no mode.
TEST(TeachingDescription, PhaseMotionAndMissingBeamInEitherLanguage)
{
    // A field shown at a phase, or in motion (where its phase does not count).
    const auto shown = [](const std::optional<std::int32_t> degrees, const bool wave, const bool field = true) {
        ::Setup setup;
        setup.field = field;
        setup.phase = degrees;
        setup.wave = wave;
        // Asked for in every setup, so whether a sentence about the beam appears depends on the
        // resonator alone.
        setup.beam = true;
        return setup;
    };
    const auto at = [&](const std::int32_t degrees) { return shown(degrees, false); };
    // Phase and motion are both set, which shows that the motion wins: the expected texts name no
    // 90 degrees. The leading :: is needed because testing::Test, the base of every TEST body, has
    // a private member called Setup that would hide the type.
    const ::Setup moving = shown(90, true);
    // g1 · g2 is 3.8247 here, above 1, so there is no stable mode and the beam asked for is
    // reported as missing.
    ResonatorModel unstable = ModelOf(Settings(30, 30, 0));
    // The expected additions begin with a space, so they can follow a finished sentence directly.
    EXPECT_EQ(DescribeTeaching(at(90), unstable, "de"),
              " Die Welle steht bei der Phase 90 Grad. Kein Strahl: der Resonator hat keine stabile Mode.");
    EXPECT_EQ(DescribeTeaching(moving, unstable, "en"),
              " The wave is moving, one period in two seconds. No beam: the resonator has no stable mode.");

    // g1 · g2 = (1 - 410 / 559.18) · 1 = 0.2668 lies between 0 and 1: the beam exists, and the
    // text adds nothing about it.
    ResonatorModel stable = ModelOf(Settings(75, 20, 5, false, true));
    EXPECT_EQ(DescribeTeaching(moving, stable, "de"), " Die Welle bewegt sich, eine Periode in zwei Sekunden.");
    EXPECT_EQ(DescribeTeaching(at(359), stable, "en"), " The wave is paused at a phase of 359 degrees.");
    // No field: neither a phase nor the motion, though the setup names them.
    EXPECT_EQ(DescribeTeaching(shown(90, true, false), stable, "en"), "");
}

} // namespace

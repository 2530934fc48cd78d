/*
 * Turns one resonator setting into named readings, each described by a row of a constant table:
 * its key, labels, unit, decimals and a function that works out the value. ReadoutBasisOf runs the
 * model once and gathers the stability figures and, where there is one, the Gaussian mode; a
 * caller then picks rows through Readouts or ReadoutNamed and hands that basis to a row's value
 * function. The rows share the basis, so their numbers belong to the same setting. The light
 * figures are worked out later, when a row first asks for them through Light, and kept in the
 * basis for the rest.
 */
#include "model/readouts.h"

#include <algorithm>
#include <array>
#include <stdexcept>
#include <string>

namespace {

// A mirror's radius: the stored float, and for a flat mirror the page says
// so instead.
Reading Radius(const float radius, const bool flat)
{
    // The number is filled in for a flat mirror too, so a reader that wants the flat wording must
    // look at the word first. For a curved mirror the word stays empty.
    return Reading{.number = radius, .word = flat ? OptionalWordKey("page.flat_radius") : OptionalWordKey()};
}

// A centre's pixel column, or the name "none" where the stability figures hold no column.
Reading Column(const std::optional<std::int32_t>& column)
{
    // The test is on the optional, not on its value, so a centre in column 0 still reads as the
    // number 0.
    return column ? Reading{.number = *column} : Reading{.name = "none"};
}

// Picks the catalogue key of the sentence for a verdict; the words themselves are looked up
// elsewhere, by language.
WordKey VerdictSentence(const StabilityVerdict verdict)
{
    // There is no default case, so a compiler that checks enum switches can point here when a
    // verdict is added. Unstable leaves the switch for the last return, which also gives every
    // path a value.
    switch (verdict) {
    case StabilityVerdict::Stable:
        return "verdict.sentence_stable";
    case StabilityVerdict::Marginal:
        return "verdict.sentence_marginal";
    case StabilityVerdict::Unstable:
        break;
    }
    return "verdict.sentence_unstable";
}

// One of the mode's numbers; nothing without a stable mode.
template <double GaussianMode::*Member> Reading OfMode(const ReadoutBasis& b)
{
    // The member is a template argument, so each instance is a plain function that fits a row's
    // value without a capture. The empty Reading carries no number and no name; the "none" for a
    // missing mode comes from the "mode" row alone.
    return b.mode ? Reading{.number = (*b.mode).*Member} : Reading{};
}

// The flash's power after N round trips.
template <std::size_t N> Reading PowerAfter(const ReadoutBasis& b)
{
    // N is the index itself, so the power list must reach at least index 40 for the largest row
    // below. The first such call on a basis sets off the light calculation.
    return Reading{.number = b.Light().power[N]};
}

// Row order is the order callers of Readouts see, and keys must be unique because ReadoutNamed
// stops at its first match. The array takes its size from the rows, so a new one needs no count
// changed. A row may leave out labels: "wavelength" has no info label, "leftVertex" no table or
// caption. The value lambdas capture nothing, which lets them be stored in a constant table;
// whatever they need must come from the basis.
constexpr std::array Table{
    Readout{.key = "r1",
            .info = "left radius",
            .infoForm = InfoForm::ShortestFloat,
            .table = "stability",
            .caption = "page.radius_left",
            .unit = "count.pixels",
            .decimals = 2,
            .value = [](const ReadoutBasis& b) { return Radius(b.stability.leftRadius, b.leftFlat); }},
    Readout{.key = "r2",
            .info = "right radius",
            .infoForm = InfoForm::ShortestFloat,
            .table = "stability",
            .caption = "page.radius_right",
            .unit = "count.pixels",
            .decimals = 2,
            .value = [](const ReadoutBasis& b) { return Radius(b.stability.rightRadius, b.rightFlat); }},
    Readout{.key = "leftVertex",
            .info = "left vertex",
            .infoForm = InfoForm::Whole,
            .decimals = 0,
            .value = [](const ReadoutBasis& b) { return Reading{.number = b.stability.leftVertex}; }},
    Readout{.key = "rightVertex",
            .info = "right vertex",
            .infoForm = InfoForm::Whole,
            .decimals = 0,
            .value = [](const ReadoutBasis& b) { return Reading{.number = b.stability.rightVertex}; }},
    Readout{.key = "leftCentre",
            .info = "left centre",
            .infoForm = InfoForm::Whole,
            .decimals = 0,
            .value = [](const ReadoutBasis& b) { return Column(b.stability.leftCentre); }},
    Readout{.key = "rightCentre",
            .info = "right centre",
            .infoForm = InfoForm::Whole,
            .decimals = 0,
            .value = [](const ReadoutBasis& b) { return Column(b.stability.rightCentre); }},
    // First on the page: the g's below are worked out from it.
    Readout{.key = "distance",
            .info = "L",
            .table = "stability",
            .caption = "page.distance",
            .unit = "count.pixels",
            .decimals = 2,
            .leadsItsTable = true,
            .value = [](const ReadoutBasis& b) { return Reading{.number = b.stability.distance}; }},
    Readout{.key = "g1",
            .info = "g1",
            .table = "stability",
            .caption = "readout.g1",
            .decimals = 4,
            .value = [](const ReadoutBasis& b) { return Reading{.number = b.stability.g1}; }},
    Readout{.key = "g2",
            .info = "g2",
            .table = "stability",
            .caption = "readout.g2",
            .decimals = 4,
            .value = [](const ReadoutBasis& b) { return Reading{.number = b.stability.g2}; }},
    Readout{.key = "product",
            .info = "g1*g2",
            .table = "stability",
            .caption = "readout.product",
            .decimals = 4,
            .value = [](const ReadoutBasis& b) { return Reading{.number = b.stability.product}; }},
    // A sentence across its row.
    Readout{.key = "verdict",
            .info = "stability",
            .table = "stability",
            .decimals = 0,
            .value =
                [](const ReadoutBasis& b) {
                    // Both forms of the verdict travel together: a fixed name from VerdictName and
                    // a catalogue key for the translated sentence. No number is set.
                    return Reading{.name = VerdictName(b.stability.verdict),
                                   .word = VerdictSentence(b.stability.verdict)};
                }},
    // --info's one line for all of the mode's numbers where there is no mode.
    Readout{.key = "mode",
            .info = "mode",
            .decimals = 0,
            .value = [](const ReadoutBasis& b) { return b.mode ? Reading{} : Reading{.name = "none"}; }},
    Readout{.key = "wavelength",
            .table = "mode",
            .caption = "mode.wavelength",
            .unit = "count.pixels",
            .decimals = 2,
            .value = OfMode<&GaussianMode::wavelength>},
    Readout{.key = "waist",
            .info = "waist radius",
            .table = "mode",
            .caption = "mode.waist_radius",
            .unit = "count.pixels",
            .decimals = 2,
            .value = OfMode<&GaussianMode::waistRadius>},
    Readout{.key = "position",
            .info = "waist position",
            .table = "mode",
            .caption = "mode.waist_position",
            .unit = "count.pixels",
            .decimals = 2,
            .value = OfMode<&GaussianMode::waistPosition>},
    Readout{.key = "rayleigh",
            .info = "Rayleigh length",
            .table = "mode",
            .caption = "mode.rayleigh_range",
            .unit = "count.pixels",
            .decimals = 2,
            .value = OfMode<&GaussianMode::rayleighLength>},
    Readout{.key = "left",
            .info = "left beam radius",
            .table = "mode",
            .caption = "mode.left_beam_radius",
            .unit = "count.pixels",
            .decimals = 2,
            .value = OfMode<&GaussianMode::leftBeamRadius>},
    Readout{.key = "right",
            .info = "right beam radius",
            .table = "mode",
            .caption = "mode.right_beam_radius",
            .unit = "count.pixels",
            .decimals = 2,
            .value = OfMode<&GaussianMode::rightBeamRadius>},
    Readout{.key = "gouy",
            .info = "Gouy phase",
            .table = "more",
            .caption = "mode.gouy_phase",
            .unit = "count.radians",
            .decimals = 4,
            .value = OfMode<&GaussianMode::gouyPhase>},
    Readout{.key = "spacing",
            .info = "mode spacing",
            .table = "more",
            .caption = "mode.spacing",
            .decimals = 4,
            .value = OfMode<&GaussianMode::modeSpacing>},
    // The light the mirrors hold, for every setting.
    Readout{.key = "lightLoss",
            .info = "light loss",
            .decimals = 6,
            .value = [](const ReadoutBasis& b) { return Reading{.number = b.Light().mode.loss}; }},
    Readout{.key = "lightPhase",
            .info = "light phase",
            .decimals = 5,
            .value = [](const ReadoutBasis& b) { return Reading{.number = b.Light().mode.phase}; }},
    Readout{.key = "lightWidthLeft",
            .info = "light width left",
            .decimals = 3,
            .value = [](const ReadoutBasis& b) { return Reading{.number = b.Light().mode.leftWidth}; }},
    Readout{.key = "lightWidthRight",
            .info = "light width right",
            .decimals = 3,
            .value = [](const ReadoutBasis& b) { return Reading{.number = b.Light().mode.rightWidth}; }},
    Readout{.key = "lightMode2Loss",
            .info = "light mode 2 loss",
            .decimals = 6,
            .value = [](const ReadoutBasis& b) { return Reading{.number = b.Light().secondLoss}; }},
    Readout{.key = "lightMode3Loss",
            .info = "light mode 3 loss",
            .decimals = 6,
            .value = [](const ReadoutBasis& b) { return Reading{.number = b.Light().thirdLoss}; }},
    Readout{.key = "lightPower1", .info = "light power after 1 round trips", .decimals = 7, .value = PowerAfter<1>},
    Readout{.key = "lightPower5", .info = "light power after 5 round trips", .decimals = 7, .value = PowerAfter<5>},
    Readout{.key = "lightPower20", .info = "light power after 20 round trips", .decimals = 7, .value = PowerAfter<20>},
    Readout{.key = "lightPower40", .info = "light power after 40 round trips", .decimals = 7, .value = PowerAfter<40>},
};

// Each readout says how many decimals it is shown and spoken with. (Whether
// each works out its value is not asked here: GCC's undefined-behaviour
// sanitizer makes a comparison of function pointers no constant expression.)
static_assert(std::all_of(Table.begin(), Table.end(), [](const Readout& r) { return r.decimals >= 0; }));

} // namespace

// Gathers what the rows read from one set of inputs. The flat flags and the picture height are
// copied in because the rows and Light need them after the inputs are out of reach. The light is
// left unset here.
ReadoutBasis ReadoutBasisOf(const ResonatorInputs& inputs)
{
    // The same two steps, ModelOf and then StabilityOf, as in reachable.cpp, so g1 and g2 agree
    // with GPointOf for equal inputs.
    ResonatorModel model = ModelOf(inputs);
    ReadoutBasis basis{.stability = StabilityOf(model),
                       .leftFlat = inputs.LeftFlat,
                       .rightFlat = inputs.RightFlat,
                       .pictureHeight = inputs.PictureHeight};
    // Must follow the stability figures, which it reads. The mode stays empty unless the verdict
    // is Stable. With g1 = g2 = 0.5 the product is 0.25, the Gouy phase acos(0.5) = 1.0472 and the
    // mode spacing 0.3333.
    basis.mode = FundamentalMode(basis.stability);
    return basis;
}

// Works out the light on the first call and returns the kept result afterwards. It fills a member
// although the method is const, so that member has to be mutable. The reference points into this
// basis and must not outlive it.
const LightReadings& ReadoutBasis::Light() const
{
    if (!light) {
        // Built from the stability figures and picture height alone, so changing either after the
        // first call would leave the kept light out of step with them.
        const ResonatorLight held = LightOf(StripResonatorOf(stability, pictureHeight));
        // The first mode is kept whole, the second and third just by their losses, since no row
        // reads more of them. LightOf must therefore deliver at least three modes.
        light = LightReadings{.mode = held.modes[0],
                              .secondLoss = held.modes[1].loss,
                              .thirdLoss = held.modes[2].loss,
                              .power = held.flash.power};
    }
    return *light;
}

// A view of the constant table in row order. The table lives as long as the program, so the span
// and references to its rows stay valid.
std::span<const Readout> Readouts()
{
    return Table;
}

// Finds a row by its whole key, case included: "left" gives the left beam radius, though
// "leftVertex" stands earlier in the table.
const Readout& ReadoutNamed(const std::string_view key)
{
    for (const Readout& readout : Table) {
        if (readout.key == key)
            return readout;
    }
    throw std::out_of_range("no readout named \"" + std::string(key) + "\"");
}

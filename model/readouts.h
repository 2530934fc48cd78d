// Every number the program reads out about a setting, declared once: the
// renderer's --info, the page's readout tables, the worksheet printed from
// them and the picture's description all read this table.
#pragma once

#include "model/fox_li.h"
#include "model/mode.h"
#include "model/resonator.h"
#include "model/stability.h"
#include "words/catalogue.h"
#include "words/plural.h"

#include <cstdint>
#include <optional>
#include <span>
#include <string_view>
#include <vector>

// The light the strip mirrors hold: the lowest-loss mode's numbers, the next
// two modes' losses, and the flash's power after n = 0 .. MaxRoundTrips round
// trips.
struct LightReadings {
    LightMode mode = {};
    double secondLoss = 0.0;
    double thirdLoss = 0.0;
    std::vector<double> power = {};
};

// What the readouts are worked out from, once per setting.
struct ReadoutBasis {
    Stability stability = {};
    std::optional<GaussianMode> mode = {}; // none: no stable mode
    bool leftFlat = false;
    bool rightFlat = false;
    std::int32_t pictureHeight = 0;

    // Worked out when a readout first asks for it: it takes longer than all
    // the rest, and the page's tables, read at every step of a slider, show
    // none of it.
    const LightReadings& Light() const;
    mutable std::optional<LightReadings> light = {};
};

// For the setting's mirrors at its picture size (InputsOf a Setup).
ReadoutBasis ReadoutBasisOf(const ResonatorInputs& inputs);

// One readout for one setting. Empty (no number, no name): there is nothing
// to read out for it, such as the mode's numbers without a stable mode.
struct Reading {
    std::optional<double> number = {};
    // --info's word where there is no number ("none", "stable").
    std::string_view name = {};
    // The catalogue key the page shows instead of the number (a flat mirror's
    // radius, the verdict).
    OptionalWordKey word = {};
};

// How --info writes a readout's number: the shortest text that reads back
// as the same double, as the same stored float, or a whole number.
enum class InfoForm { Shortest, ShortestFloat, Whole };

struct Readout {
    // The readout's name on the page (its table cell) and in the core's boundary.
    std::string_view key = {};
    // Its name in --info ("L"); empty where --info has no line for it.
    std::string_view info = {};
    InfoForm infoForm = InfoForm::Shortest;
    // The page's table showing it: "stability", "mode", "more"; empty: none.
    std::string_view table = {};
    // The catalogue key of its caption; empty for a sentence across the row.
    OptionalWordKey caption = {};
    // The catalogue's plural text of the number with its unit, "{count}
    // Pixel" ("count.pixels"); empty: the bare number.
    OptionalPluralKey unit = {};
    // Decimals wherever the number is shown or spoken; -1: not declared.
    int decimals = -1;
    // Shown first in its table, ahead of the rows before it here.
    bool leadsItsTable = false;
    Reading (*value)(const ReadoutBasis&) = nullptr;
};

// The readouts in --info's order.
std::span<const Readout> Readouts();

// The readout named `key`; throws std::out_of_range for an unknown one.
const Readout& ReadoutNamed(std::string_view key);

// The readouts in words, in a language: each number with its readout's
// decimals and unit, so that the page's tables, the worksheet printed from
// them and the sentences read aloud agree.
#pragma once

#include "model/readouts.h"

#include <string>
#include <string_view>
#include <vector>

// One row of the page's readout tables for the setting now.
struct ReadoutCell {
    std::string key;
    std::string table;   // Readout::table
    std::string caption; // catalogue key; empty: a sentence across the row
    std::string text;    // empty: nothing to show for this setting
    std::string name;    // Reading::name ("stable" for the verdict)
    double number = 0.0; // the number shown; NaN where there is none
};

// The number with the readout's decimals, as `language` writes it.
std::string ReadoutNumber(const Readout& readout, double value, std::string_view language);

// What the page shows of `reading`: its word, or its number with the unit;
// empty for an empty reading.
std::string ReadoutText(const Readout& readout, const Reading& reading, std::string_view language);

// Every readout of the page's tables, each table's leading rows first.
std::vector<ReadoutCell> ReadoutCells(const ReadoutBasis& basis, std::string_view language);

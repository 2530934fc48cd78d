// The table of readouts as the page, the worksheet and the sentences read
// it: every row with its words in every catalogue, the page's rows in their
// order, and each number spoken as it is shown.
#include "support/scene_fixture.h"

#include "model/readouts.h"
#include "web/describe.h"
#include "web/diagram_point.h"
#include "web/readout_text.h"
#include "words/catalogue.h"

#include <gtest/gtest.h>

#include <set>
#include <string>
#include <vector>

namespace {

// Stable, unstable, marginal, with flat mirrors and without.
const ResonatorInputs settings[] = {
    Settings(30, 30, 0),
    Settings(75, 75, 0),
    Settings(30, 30, -9, true, true),
    Settings(45, 55, -5, true, false),
    Settings(75, 20, 5, false, true),
};

TEST(Readouts, EachKeyAndInfoNameOnceInATableThePageHas)
{
    std::set<std::string_view> keys;
    std::set<std::string_view> infoNames;
    const std::set<std::string_view> tables{"", "stability", "mode", "more"};
    for (const Readout& readout : Readouts()) {
        EXPECT_TRUE(keys.insert(readout.key).second) << readout.key << " twice";
        if (!readout.info.empty()) {
            EXPECT_TRUE(infoNames.insert(readout.info).second) << readout.info << " twice";
        }
        EXPECT_TRUE(tables.contains(readout.table)) << readout.key << ": " << readout.table;
        EXPECT_FALSE(readout.info.empty() && readout.table.empty()) << readout.key << " is shown nowhere";
    }
    EXPECT_THROW(ReadoutNamed("no such readout"), std::out_of_range);
}

// A readout on the page needs its caption in every catalogue, and its unit
// with the place for the number; without a caption it is a sentence, which
// reads out words, never a number.
TEST(Readouts, CaptionAndUnitAreInEveryCatalogue)
{
    for (const Readout& readout : Readouts()) {
        if (readout.table.empty())
            continue;
        for (const std::string_view language : LanguageCodes()) {
            if (!readout.caption.empty()) {
                EXPECT_NO_THROW(Word(language, *readout.caption)) << language << ": " << readout.key;
            }
            if (!readout.unit.empty()) {
                const WordKey unit = PluralFormKey(language, *readout.unit, 2.0, readout.decimals);
                EXPECT_NO_THROW(Word(language, unit)) << language << ": " << readout.key;
                EXPECT_NE(std::string(Word(language, unit)).find("{count}"), std::string::npos)
                    << language << ": " << unit.Name();
            }
        }
        if (readout.caption.empty()) {
            for (const ResonatorInputs& in : settings)
                EXPECT_FALSE(readout.value(ReadoutBasisOf(in)).number.has_value()) << readout.key;
        }
    }
}

std::vector<std::string> KeysOf(const std::vector<ReadoutCell>& cells, const std::string_view table)
{
    std::vector<std::string> keys;
    for (const ReadoutCell& cell : cells) {
        if (cell.table == table)
            keys.push_back(cell.key);
    }
    return keys;
}

TEST(ReadoutCells, ThePagesRowsInTheirOrder)
{
    const std::vector<ReadoutCell> cells = ReadoutCells(ReadoutBasisOf(Settings(75, 75, 0)), "de");
    EXPECT_EQ(KeysOf(cells, "stability"),
              (std::vector<std::string>{"distance", "r1", "r2", "g1", "g2", "product", "verdict"}));
    EXPECT_EQ(KeysOf(cells, "mode"),
              (std::vector<std::string>{"wavelength", "waist", "position", "rayleigh", "left", "right"}));
    EXPECT_EQ(KeysOf(cells, "more"), (std::vector<std::string>{"gouy", "spacing"}));
}

const ReadoutCell& CellOf(const std::vector<ReadoutCell>& cells, const std::string_view key)
{
    for (const ReadoutCell& cell : cells) {
        if (cell.key == key)
            return cell;
    }
    throw std::out_of_range(std::string(key));
}

// Sliders at 30: R = 137.0246, L = 405, g = 1 - 405 / 137.0246 = -1.95567,
// g1 g2 = 3.82466; no mode. Sliders at 75: R = 559.184, w0 = 32.7874,
// theta = 1.29145 (python3, from the standard formulas).
TEST(ReadoutCells, TextsWithTheirDecimalsAndUnits)
{
    const std::vector<ReadoutCell> unstable = ReadoutCells(ReadoutBasisOf(Settings(30, 30, 0)), "de");
    EXPECT_EQ(CellOf(unstable, "distance").text, "405,00 Pixel");
    EXPECT_EQ(CellOf(unstable, "r1").text, "137,02 Pixel");
    EXPECT_EQ(CellOf(unstable, "g2").text, "\u22121,9557");
    EXPECT_EQ(CellOf(unstable, "product").text, "3,8247");
    EXPECT_EQ(CellOf(unstable, "verdict").text, "Der Resonator ist instabil.");
    EXPECT_EQ(CellOf(unstable, "verdict").name, "unstable");
    for (const char* key : {"wavelength", "waist", "gouy", "spacing"})
        EXPECT_EQ(CellOf(unstable, key).text, "") << key;

    const std::vector<ReadoutCell> stable = ReadoutCells(ReadoutBasisOf(Settings(75, 75, 0, false, true)), "en");
    EXPECT_EQ(CellOf(stable, "r1").text, "559.18 pixels");
    EXPECT_EQ(CellOf(stable, "r2").text, "infinite (flat)");
    EXPECT_EQ(CellOf(stable, "wavelength").text, "12.57 pixels");
    const std::vector<ReadoutCell> symmetric = ReadoutCells(ReadoutBasisOf(Settings(75, 75, 0)), "en");
    EXPECT_EQ(CellOf(symmetric, "waist").text, "32.79 pixels");
    EXPECT_EQ(CellOf(symmetric, "gouy").text, "1.2914 rad");
    EXPECT_EQ(CellOf(symmetric, "spacing").text, "0.4111");
}

// What a screen reader hears of the picture and the diagram's point names
// each number as the table shows it.
TEST(ReadoutCells, SpokenAsShown)
{
    for (const ResonatorInputs& in : settings) {
        for (const std::string_view language : LanguageCodes()) {
            ResonatorModel model = ModelOf(in);
            const std::vector<ReadoutCell> cells = ReadoutCells(ReadoutBasisOf(in), language);
            const std::string picture = DescribePicture(StabilityOf(model), in, {}, language);
            std::vector<std::string> spoken{"distance", "product"};
            if (!in.LeftFlat)
                spoken.emplace_back("r1");
            if (!in.RightFlat)
                spoken.emplace_back("r2");
            for (const std::string& key : spoken)
                EXPECT_NE(picture.find(CellOf(cells, key).text), std::string::npos)
                    << key << " " << CellOf(cells, key).text << " in " << picture;
            const std::string point = DiagramPointText(in, language);
            for (const char* key : {"g1", "g2"})
                EXPECT_NE(point.find(CellOf(cells, key).text), std::string::npos)
                    << key << " " << CellOf(cells, key).text << " in " << point;
        }
    }
}

} // namespace

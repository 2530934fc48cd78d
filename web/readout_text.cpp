/*
 * Turns readings into the strings the page shows. ReadoutCells evaluates the readouts that name a
 * table against one basis, and ReadoutText words each result, so text and number in a cell come
 * from the same reading.
 */
#include "web/readout_text.h"

#include "words/catalogue.h"
#include "words/number_format.h"
#include "words/plural.h"

#include <algorithm>
#include <limits>

std::string ReadoutNumber(const Readout& readout, const double value, const std::string_view language)
{
    return FormatNumber(value, readout.decimals, language);
}

std::string ReadoutText(const Readout& readout, const Reading& reading, const std::string_view language)
{
    // A word wins even where the reading also carries a number.
    if (!reading.word.empty())
        return std::string(Word(language, *reading.word));
    if (!reading.number)
        return "";
    if (readout.unit.empty())
        return ReadoutNumber(readout, *reading.number, language);
    // The decimals go along because the plural form follows the digits shown: under the rule
    // "one", 1 is singular but 1.0 is not.
    return CountedWords(language, *readout.unit, {"count", *reading.number, readout.decimals});
}

std::vector<ReadoutCell> ReadoutCells(const ReadoutBasis& basis, const std::string_view language)
{
    std::vector<const Readout*> shown;
    for (const Readout& readout : Readouts()) {
        if (!readout.table.empty())
            shown.push_back(&readout);
    }
    // Stable, so rows of one table keep their order from Readouts() within the leading and the
    // remaining group.
    std::stable_partition(shown.begin(), shown.end(), [](const Readout* r) { return r->leadsItsTable; });
    std::vector<ReadoutCell> cells;
    for (const Readout* readout : shown) {
        const Reading reading = readout->value(basis);
        cells.push_back(ReadoutCell{
            .key = std::string(readout->key),
            .table = std::string(readout->table),
            .caption = std::string(readout->caption.Name()),
            .text = ReadoutText(*readout, reading, language),
            .name = std::string(reading.name),
            .number = reading.number.value_or(std::numeric_limits<double>::quiet_NaN()),
        });
    }
    return cells;
}

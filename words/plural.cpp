#include "words/plural.h"

#include "words/number_format.h"

#include <algorithm>
#include <cstdint>
#include <optional>
#include <span>
#include <stdexcept>
#include <vector>

namespace {

// A count as the rules see it, the Unicode CLDR's operands of the number as
// it is shown: its whole part (i) and whether it shows decimals (v > 0).
struct Operands {
    std::uint64_t whole;
    bool decimals;
};

bool Between(const std::uint64_t n, const std::uint64_t low, const std::uint64_t high)
{
    return n >= low && n <= high;
}

PluralForm One(const Operands o)
{
    return o.whole == 1 && !o.decimals ? PluralForm::One : PluralForm::Other;
}

// French, Portuguese: 0 and 1 (and 1,5) take the singular.
PluralForm ZeroOne(const Operands o)
{
    return o.whole <= 1 ? PluralForm::One : PluralForm::Other;
}

PluralForm None(const Operands)
{
    return PluralForm::Other;
}

// Russian, Ukrainian: 1, 21, 31 …; 2–4, 22–24 …; the rest; decimals apart.
PluralForm EastSlavic(const Operands o)
{
    if (o.decimals)
        return PluralForm::Other;
    const std::uint64_t ten = o.whole % 10;
    const std::uint64_t hundred = o.whole % 100;
    if (ten == 1 && hundred != 11)
        return PluralForm::One;
    if (Between(ten, 2, 4) && !Between(hundred, 12, 14))
        return PluralForm::Few;
    return PluralForm::Many;
}

// Czech, Slovak: 1; 2–4; decimals; the rest.
PluralForm WestSlavic(const Operands o)
{
    if (o.decimals)
        return PluralForm::Many;
    if (o.whole == 1)
        return PluralForm::One;
    return Between(o.whole, 2, 4) ? PluralForm::Few : PluralForm::Other;
}

// Polish: 1; 2–4, 22–24 … but not 12–14; the rest; decimals apart.
PluralForm Polish(const Operands o)
{
    if (o.decimals)
        return PluralForm::Other;
    if (o.whole == 1)
        return PluralForm::One;
    const std::uint64_t ten = o.whole % 10;
    const std::uint64_t hundred = o.whole % 100;
    return Between(ten, 2, 4) && !Between(hundred, 12, 14) ? PluralForm::Few : PluralForm::Many;
}

struct Rule {
    std::string_view name;
    PluralForm (*form)(Operands);
};

// The rules of the Unicode CLDR's plural tables for whole counts and counts
// with decimals, those the languages a catalogue may come in need.
constexpr Rule Rules[] = {
    {"one", One},       {"zero_one", ZeroOne}, {"none", None}, {"east_slavic", EastSlavic}, {"west_slavic", WestSlavic},
    {"polish", Polish},
};

constexpr std::string_view Suffixes[] = {"_zero", "_one", "_two", "_few", "_many", "_other"};

// From the digits the formatter shows, so that "1,9" is counted as 1,9 even
// where the count, scaled by ten in a double, would have rounded to 2,0.
Operands OperandsOf(const double count, const int decimals)
{
    const ShownDigits shown = DigitsShown(count, decimals);
    // 2,17 · 10⁹ is the whole 2170000000: rules read a whole part to its last
    // two digits (here 00) and whether it is small, which a million keeps.
    if (shown.power != 0)
        return {1'000'000, false};
    return {std::stoull(shown.whole), !shown.fraction.empty()};
}

std::optional<std::size_t> IndexOfKey(const std::string_view name)
{
    const auto found = std::lower_bound(CatalogueKeyTable.begin(), CatalogueKeyTable.end(), name);
    if (found == CatalogueKeyTable.end() || *found != name)
        return std::nullopt;
    return static_cast<std::size_t>(found - CatalogueKeyTable.begin());
}

} // namespace

std::string_view PluralSuffix(const PluralForm form)
{
    return Suffixes[static_cast<std::size_t>(form)].substr(1);
}

bool IsPluralRule(const std::string_view name)
{
    return std::any_of(std::begin(Rules), std::end(Rules), [name](const Rule& rule) { return rule.name == name; });
}

PluralForm PluralFormUnder(const std::string_view rule, const double count, const int decimals)
{
    const auto found = std::find_if(std::begin(Rules), std::end(Rules),
                                    [rule](const Rule& known) { return known.name == rule; });
    return (found == std::end(Rules) ? One : found->form)(OperandsOf(count, decimals));
}

PluralForm PluralFormOf(const std::string_view language, const double count, const int decimals)
{
    const std::string_view rule = HasText(language, "number.plural_rule") ? Word(language, "number.plural_rule") : "";
    return PluralFormUnder(rule, count, decimals);
}

PluralKey PluralKey::Named(const std::string_view name)
{
    const std::optional<std::size_t> other = IndexOfKey(std::string(name) + "_other");
    if (!other)
        throw std::out_of_range("no plural forms \"" + std::string(name) + "_…\" in the catalogue");
    return PluralKey(AtIndex{}, *other);
}

std::string_view PluralKey::Name() const
{
    const std::string_view other = CatalogueKeyTable[other_];
    return other.substr(0, other.size() - Suffixes[static_cast<std::size_t>(PluralForm::Other)].size());
}

WordKey PluralFormKey(const std::string_view language, const PluralKey key, const double count, const int decimals)
{
    const WordKey other = WordKey::At(*IndexOfKey(std::string(key.Name()) + "_other"));
    const PluralForm form = PluralFormOf(language, count, decimals);
    if (form == PluralForm::Other)
        return other;
    const std::optional<std::size_t> index = IndexOfKey(std::string(key.Name())
                                                        + std::string(Suffixes[static_cast<std::size_t>(form)]));
    if (!index || !HasText(language, WordKey::At(*index)))
        return other;
    return WordKey::At(*index);
}

std::string CountedWords(const std::string_view language, const PluralKey key, const Count count,
                         const std::initializer_list<Placeholder> values)
{
    const std::string number = FormatNumber(count.value, count.decimals, language);
    std::vector<Placeholder> all(values);
    all.push_back({count.name, number});
    return Words(language, PluralFormKey(language, key, count.value, count.decimals), all);
}

// Counted nouns: "1 Reflexion", "2 Reflexionen". A text that names a count
// has one key a plural form in the catalogue, the form's name after its own
// ("ray.bounces_value_one", "ray.bounces_value_other"); which form a count
// takes is the language's plural rule, named by its catalogue's
// "number.plural_rule".
#pragma once

#include "words/catalogue.h"

#include <initializer_list>
#include <optional>
#include <string>
#include <string_view>

// The forms a language may give a counted noun; a rule uses some of them.
enum class PluralForm { Zero, One, Two, Few, Many, Other };

// The name of a form's key ends in its suffix: "_zero", "_one", "_two",
// "_few", "_many", "_other".
std::string_view PluralSuffix(PluralForm form);

// Whether this program knows a plural rule by that name ("one", "zero_one",
// "none", "east_slavic", "west_slavic", "polish").
bool IsPluralRule(std::string_view name);

// The form a count written with `decimals` decimals takes under `rule`: under
// "one" (German, English) a 1 without decimals is One, everything else Other,
// so "1.0 pixels" as English says it. An unknown rule counts as "one".
PluralForm PluralFormUnder(std::string_view rule, double count, int decimals);

// The form a count takes in `language`, by its catalogue's rule; a language
// without a catalogue or a rule counts as "one".
PluralForm PluralFormOf(std::string_view language, double count, int decimals);

// A text with plural forms, checked while compiling as WordKey is: the
// catalogue (German's) must hold its "_other" form. PluralKey("ray.bounces_value").
class PluralKey {
public:
    consteval PluralKey(const char* name) : other_(OtherOf(name)) {}

    // The key named at run time (from the page); throws std::out_of_range for
    // a name whose "_other" form the catalogue lacks.
    static PluralKey Named(std::string_view name);

    // The name without a form's suffix: "ray.bounces_value".
    std::string_view Name() const;

private:
    struct AtIndex {};
    constexpr PluralKey(AtIndex, const std::size_t other) : other_(other) {}

    static consteval std::size_t OtherOf(const std::string_view name)
    {
        constexpr std::string_view Other = "_other";
        for (std::size_t i = 0; i < CatalogueKeyTable.size(); ++i) {
            const std::string_view key = CatalogueKeyTable[i];
            if (key.size() == name.size() + Other.size() && key.substr(0, name.size()) == name
                && key.substr(name.size()) == Other)
                return i;
        }
        NoSuchKeyInTheCatalogue();
        return 0;
    }

    std::size_t other_; // the index of the "_other" form in CatalogueKeyTable
};

// A plural text or none, for a table's column that some rows leave empty: ""
// is none, any other name must be a plural text of the catalogue.
class OptionalPluralKey {
public:
    constexpr OptionalPluralKey() = default;
    consteval OptionalPluralKey(const char* name) : key_(*name == '\0' ? std::nullopt : std::optional(PluralKey(name)))
    {
    }

    bool empty() const { return !key_.has_value(); }
    // The key; std::bad_optional_access where there is none.
    PluralKey operator*() const { return key_.value(); }

private:
    std::optional<PluralKey> key_;
};

// The key of the form `count` takes in `language`; the "_other" form where
// the language's catalogue lacks the form its rule asks for.
WordKey PluralFormKey(std::string_view language, PluralKey key, double count, int decimals);

// A count in a text: the placeholder it fills, its value and its decimals.
struct Count {
    std::string_view name;
    double value;
    int decimals = 0;
};

// The text of the form `count` takes, {count.name} filled with the count as
// FormatNumber writes it, the other placeholders from `values`.
std::string CountedWords(std::string_view language, PluralKey key, Count count,
                         std::initializer_list<Placeholder> values = {});

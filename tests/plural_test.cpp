// Counted nouns: the plural rules as the Unicode CLDR's tables give them
// (worked through by hand for these counts), the form a catalogue lacks
// standing in for by its "_other", and the count written by the one formatter.
#include "words/plural.h"

#include <gtest/gtest.h>

#include <cmath>
#include <stdexcept>
#include <string>

namespace {

struct RuleCase {
    const char* rule;
    double count;
    int decimals;
    PluralForm form;
};

const RuleCase RuleCases[] = {
    // German, English: only a 1 without decimals is singular.
    {"one", 0, 0, PluralForm::Other},
    {"one", 1, 0, PluralForm::One},
    {"one", -1, 0, PluralForm::One},
    {"one", 2, 0, PluralForm::Other},
    {"one", 21, 0, PluralForm::Other},
    {"one", 1, 1, PluralForm::Other},
    {"one", 0.96, 1, PluralForm::Other},
    {"one", 1.2, 0, PluralForm::One},
    {"one", 1e9, 0, PluralForm::Other},
    // French: 0 and 1, decimals too.
    {"zero_one", 0, 0, PluralForm::One},
    {"zero_one", 1.5, 1, PluralForm::One},
    {"zero_one", 2, 0, PluralForm::Other},
    {"none", 1, 0, PluralForm::Other},
    // Russian: 1, 21, 101 one; 2-4, 22-24 few; 11-14, 5-20, 0 many.
    {"east_slavic", 1, 0, PluralForm::One},
    {"east_slavic", 21, 0, PluralForm::One},
    {"east_slavic", 101, 0, PluralForm::One},
    {"east_slavic", 11, 0, PluralForm::Many},
    {"east_slavic", 2, 0, PluralForm::Few},
    {"east_slavic", 24, 0, PluralForm::Few},
    {"east_slavic", 12, 0, PluralForm::Many},
    {"east_slavic", 0, 0, PluralForm::Many},
    {"east_slavic", 5, 0, PluralForm::Many},
    {"east_slavic", 1.5, 1, PluralForm::Other},
    // Czech: 1; 2-4; decimals many; 0 and 5 on other.
    {"west_slavic", 1, 0, PluralForm::One},
    {"west_slavic", 3, 0, PluralForm::Few},
    {"west_slavic", 22, 0, PluralForm::Other},
    {"west_slavic", 1.5, 1, PluralForm::Many},
    // Polish: 1 one; 22 few; 12 and 21 many.
    {"polish", 1, 0, PluralForm::One},
    {"polish", 22, 0, PluralForm::Few},
    {"polish", 12, 0, PluralForm::Many},
    {"polish", 21, 0, PluralForm::Many},
    {"polish", 0.5, 1, PluralForm::Other},
    // The count as the formatter shows it: 1.95 is stored just below and shown
    // "1,9", though scaled by ten in a double it is 19.5, which rounds to 2,0.
    {"zero_one", 1.95, 1, PluralForm::One},
    // From a million on, 2,17 · 10⁹ is the whole 2170000000, no decimals
    // (999999,96 with one decimal shows 1,00 · 10⁶): Russian and Polish count
    // it as 10, Czech as "other".
    {"east_slavic", 2.17e9, 0, PluralForm::Many},
    {"west_slavic", 2.17e9, 2, PluralForm::Other},
    {"polish", 2.17e9, 0, PluralForm::Many},
    {"zero_one", 999999.96, 1, PluralForm::Other},
    {"east_slavic", 999999.96, 1, PluralForm::Many},
    {"east_slavic", 999999.94, 1, PluralForm::Other},
    // A rule this program does not know counts as German's.
    {"klingon", 1, 0, PluralForm::One},
    {"", 2, 0, PluralForm::Other},
};

TEST(Plural, RulesGiveTheFormsOfTheirLanguages)
{
    for (const RuleCase& c : RuleCases)
        EXPECT_EQ(PluralFormUnder(c.rule, c.count, c.decimals), c.form)
            << c.rule << " " << c.count << " with " << c.decimals << " decimals";
    EXPECT_TRUE(IsPluralRule("east_slavic"));
    // A count the formatter cannot write has no form either.
    EXPECT_THROW(PluralFormUnder("one", std::nan(""), 0), std::invalid_argument);
    EXPECT_FALSE(IsPluralRule("klingon"));
}

struct TextCase {
    double count;
    int decimals;
    const char* german;
    const char* english;
};

const TextCase TextCases[] = {
    {0, 0, "0 Reflexionen", "0 reflections"},          {1, 0, "1 Reflexion", "1 reflection"},
    {2, 0, "2 Reflexionen", "2 reflections"},          {21, 0, "21 Reflexionen", "21 reflections"},
    {1000, 0, "1000 Reflexionen", "1000 reflections"},
};

TEST(Plural, CountedWordsTakeTheFormOfTheirCount)
{
    for (const TextCase& c : TextCases) {
        EXPECT_EQ(CountedWords("de", "ray.bounces_value", {"bounces", c.count, c.decimals}), c.german);
        EXPECT_EQ(CountedWords("en", "ray.bounces_value", {"bounces", c.count, c.decimals}), c.english);
    }
    // With decimals, and from a million on in powers of ten, English counts in the plural.
    EXPECT_EQ(CountedWords("en", "count.pixels", {"count", 1.0, 1}), "1.0 pixels");
    EXPECT_EQ(CountedWords("en", "count.pixels", {"count", -1.0, 0}), "\u22121 pixel");
    EXPECT_EQ(CountedWords("en", "count.pixels", {"count", 2.17e9, 0}), "2.17 \u00b7 10\u2079 pixels");
    EXPECT_EQ(CountedWords("de", "count.pixels", {"count", 2.17e9, 0}), "2,17 \u00b7 10\u2079 Pixel");
    // The other placeholders as Words fills them.
    EXPECT_EQ(CountedWords("en", "ray.picture_leaves", {"reflections", 1}, {{"height", "20 pixels"}}),
              "Orange: a ray starting 20 pixels above the axis; it leaves the resonator after 1 reflection.");
    EXPECT_EQ(CountedWords("de", "chart.paraxial_grows", {"round_trip", 1}),
              "Paraxial vorhergesagt wächst die Höhe über den Spiegelrand hinaus, zuerst nach 1 Umlauf, und kehrt "
              "nicht zurück.");
}

TEST(Plural, AFormTheCatalogueLacksIsItsOther)
{
    // German and English use no "_few": a rule that asks for it gets "_other".
    EXPECT_EQ(PluralKey("ray.bounces_value").Name(), "ray.bounces_value");
    EXPECT_EQ(PluralFormKey("en", "ray.bounces_value", 1, 0).Name(), "ray.bounces_value_one");
    EXPECT_EQ(PluralFormKey("en", "ray.bounces_value", 3, 0).Name(), "ray.bounces_value_other");
    EXPECT_EQ(PluralFormOf("de", 1, 0), PluralForm::One);
    // A language without a catalogue counts as German; its words are an error, as everywhere.
    EXPECT_EQ(PluralFormOf("qx", 1, 0), PluralForm::One);
    EXPECT_EQ(PluralFormKey("qx", "ray.bounces_value", 1, 0).Name(), "ray.bounces_value_other");
    EXPECT_THROW(CountedWords("qx", "ray.bounces_value", {"bounces", 1}), std::out_of_range);
    EXPECT_EQ(PluralKey::Named("count.pixels").Name(), "count.pixels");
    EXPECT_THROW(PluralKey::Named("count.pixel"), std::out_of_range);
    EXPECT_THROW(PluralKey::Named("count.pixels_one"), std::out_of_range);
}

} // namespace

// The catalogues as the front ends read them: every language has every key,
// with the placeholders German has, and a lookup that finds nothing says so.
#include "words/catalogue.h"
#include "words/markup.h"
#include "words/plural.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <stdexcept>
#include <string>
#include <vector>

namespace {

std::vector<std::string_view> Sorted(std::vector<std::string_view> names)
{
    // Translations may name the placeholders in another order, so the lists are compared sorted.
    // Repeats stay: a name German uses twice must be used twice in the other languages.
    std::sort(names.begin(), names.end());
    return names;
}

TEST(Catalogue, GermanIsFirstAndEnglishIsThere)
{
    ASSERT_GE(LanguageCodes().size(), 2u);
    EXPECT_EQ(LanguageCodes().front(), DefaultLanguage);
    EXPECT_TRUE(HasCatalogue("en"));
    EXPECT_FALSE(HasCatalogue("qx"));
    EXPECT_FALSE(HasCatalogue(""));
}

// A plural form German does not use ("_few") is the only key German may lack;
// it has the placeholders of German's "_other" form, and a catalogue whose
// rule does not use it may lack it too.
TEST(Catalogue, EveryLanguageHasEveryKeyWithGermansPlaceholders)
{
    for (std::size_t i = 0; i < CatalogueKeys().size(); ++i) {
        const WordKey key = WordKey::At(i);
        ASSERT_EQ(key.Name(), CatalogueKeys()[i]);
        WordKey german = key;
        const bool optional = !HasText(DefaultLanguage, key);
        if (optional) {
            const std::string_view name = key.Name();
            const std::size_t suffix = name.rfind('_');
            ASSERT_NE(suffix, std::string_view::npos) << "German lacks " << name;
            const std::string_view form = name.substr(suffix + 1);
            ASSERT_TRUE(form == "zero" || form == "one" || form == "two" || form == "few" || form == "many")
                << "German lacks " << name;
            const auto other = std::find(CatalogueKeys().begin(), CatalogueKeys().end(),
                                         std::string(name.substr(0, suffix)) + "_other");
            ASSERT_NE(other, CatalogueKeys().end()) << name << " is a plural form of no text";
            german = WordKey::At(static_cast<std::size_t>(other - CatalogueKeys().begin()));
        }
        const auto placeholders = Sorted(PlaceholderNames(Word(DefaultLanguage, german)));
        for (const std::string_view language : LanguageCodes()) {
            if (optional && !HasText(language, key))
                continue;
            std::string_view text;
            ASSERT_NO_THROW(text = Word(language, key)) << language << " lacks " << key.Name();
            EXPECT_FALSE(text.empty()) << language << ": " << key.Name() << " is empty";
            EXPECT_EQ(Sorted(PlaceholderNames(text)), placeholders) << language << ": " << key.Name();
        }
    }
    for (const std::string_view language : LanguageCodes())
        EXPECT_TRUE(IsPluralRule(Word(language, "number.plural_rule"))) << language;
}

// A misspelt key does not compile (the WordKeys test); a language without a
// catalogue and an index past the keys are errors that name them.
TEST(Catalogue, UnknownLanguageOrIndexIsNamed)
{
    try {
        Word("qx", "window.draw_field");
        FAIL() << "no exception";
    } catch (const std::out_of_range& error) {
        EXPECT_NE(std::string(error.what()).find("\"qx\""), std::string::npos) << error.what();
        EXPECT_NE(std::string(error.what()).find("window.draw_field"), std::string::npos) << error.what();
    }
    EXPECT_THROW(WordKey::At(CatalogueKeys().size()), std::out_of_range);
    EXPECT_EQ(WordKey::At(0).Name(), CatalogueKeys().front());
}

TEST(Catalogue, WordsFillsNamedPlaceholders)
{
    EXPECT_EQ(Word("de", "window.draw_field"), "Zeichne Feld");
    EXPECT_EQ(Word("en", "window.draw_field"), "Draw Field");
    EXPECT_EQ(PlaceholderNames("{a} and {b}, {a}"), (std::vector<std::string_view>{"a", "b", "a"}));
    // A lowered index is no placeholder and stays in the text.
    EXPECT_EQ(PlaceholderNames("\u03bd_{FSR} = {a}"), (std::vector<std::string_view>{"a"}));
    EXPECT_EQ(Words("en", "spectrum.axis", {}), Word("en", "spectrum.axis"));
    EXPECT_NE(Word("en", "spectrum.axis").find("\u03bd_{FSR}"), std::string_view::npos);
}

// The lowered index's mark read once, for the SVG that lowers it and for the
// page that shows plain text.
TEST(Catalogue, ALoweredIndexIsAPartOfItsOwn)
{
    struct Piece {
        std::string_view text;
        bool lowered;
        bool operator==(const Piece&) const = default;
    };
    const struct {
        std::string_view words;
        std::vector<Piece> parts;
        std::string_view plain;
    } cases[] = {
        {"ν / ν_{FSR}, in", {{"ν / ν", false}, {"FSR", true}, {", in", false}}, "ν / νFSR, in"},
        {"g_{1} · g_{2}", {{"g", false}, {"1", true}, {" · g", false}, {"2", true}}, "g1 · g2"},
        {"_{a}_{b}", {{"a", true}, {"b", true}}, "ab"},
        {"x_{", {{"x_{", false}}, "x_{"},
        {"{n} Punkte", {{"{n} Punkte", false}}, "{n} Punkte"},
        {"", {}, ""},
    };
    for (const auto& c : cases) {
        std::vector<Piece> parts;
        for (const TextPart& part : TextParts(c.words))
            parts.push_back({part.text, part.lowered});
        EXPECT_EQ(parts, c.parts) << c.words;
        EXPECT_EQ(PlainText(c.words), c.plain) << c.words;
    }
}

} // namespace

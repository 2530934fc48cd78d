// The catalogues as the front ends read them: every language has every key,
// with the placeholders German has, and a lookup that finds nothing says so.
#include "words/catalogue.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <stdexcept>
#include <string>
#include <vector>

namespace {

std::vector<std::string_view> Sorted(std::vector<std::string_view> names)
{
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

TEST(Catalogue, EveryLanguageHasEveryKeyWithGermansPlaceholders)
{
    for (std::size_t i = 0; i < CatalogueKeys().size(); ++i) {
        const WordKey key = WordKey::At(i);
        ASSERT_EQ(key.Name(), CatalogueKeys()[i]);
        ASSERT_NO_THROW(Word(DefaultLanguage, key)) << "German lacks " << key.Name();
        const auto german = Sorted(PlaceholderNames(Word(DefaultLanguage, key)));
        for (const std::string_view language : LanguageCodes()) {
            std::string_view text;
            ASSERT_NO_THROW(text = Word(language, key)) << language << " lacks " << key.Name();
            EXPECT_FALSE(text.empty()) << language << ": " << key.Name() << " is empty";
            EXPECT_EQ(Sorted(PlaceholderNames(text)), german) << language << ": " << key.Name();
        }
    }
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
}

} // namespace

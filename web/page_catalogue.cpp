/*
 * Walks the catalogue's keys by index and asks HasText before Word, so keys without a text in the
 * language are left out.
 */
#include "web/page_catalogue.h"

#include "words/catalogue.h"
#include "words/markup.h"

std::vector<PageWord> PageCatalogue(const std::string_view language)
{
    std::vector<PageWord> words;
    if (!HasCatalogue(language))
        return words;
    for (std::size_t n = 0; n < CatalogueKeys().size(); ++n) {
        const WordKey key = WordKey::At(n);
        if (HasText(language, key))
            words.push_back({key.Name(), PlainText(Word(language, key))});
    }
    return words;
}

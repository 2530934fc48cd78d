/*
 * Joins items with commas, the conjunction replacing the last comma; one item stands alone, none
 * gives "".
 */
#include "words/listing.h"

std::string Listed(const std::span<const std::string> items, const std::string_view conjunction)
{
    std::string text;
    for (std::size_t i = 0; i < items.size(); ++i) {
        if (i > 0)
            text += i + 1 == items.size() ? " " + std::string(conjunction) + " " : ", ";
        text += items[i];
    }
    return text;
}

// The page's typed calls into the core, by name: embind checks each call's
// arguments and hands strings across as JavaScript strings.
#include "web/page_words.h"

#include <emscripten/bind.h>
#include <string>

namespace {

std::string Catalogue(const std::string& language)
{
    return CatalogueJson(language);
}

} // namespace

EMSCRIPTEN_BINDINGS(feldvista_page)
{
    emscripten::function("catalogue", &Catalogue);
    emscripten::function("languages", &LanguagesJson);
}

#include "ui/captions.h"

#include "words/catalogue.h"

#include <string>

QString Caption(const std::string_view language, const WordKey key)
{
    const std::string_view text = Word(language, key);
    std::string shown;
    for (std::size_t i = 0; i < text.size(); ++i) {
        // An "&" goes; what follows it stays, be it the marked character or
        // the second "&" of "&&".
        if (text[i] == '&' && i + 1 < text.size())
            ++i;
        shown += text[i];
    }
    return QString::fromStdString(shown);
}

QString ControlCaption(const std::string_view language, const WordKey key)
{
    return Caption(language, key).replace(QLatin1Char('&'), QStringLiteral("&&"));
}

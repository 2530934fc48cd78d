#include "ui/fonts.h"

#include <QStringList>

namespace {

constexpr char FormFamily[] = "MS Sans Serif";
constexpr char DrawButtonFamily[] = "Comic Sans MS";

// Pixel heights rather than points, so that the forms look as designed
// whatever resolution the display reports.
constexpr int FormPixelSize = 11;
constexpr int DrawButtonPixelSize = 13;

} // namespace

QFont FormFont()
{
    QFont font(QString::fromLatin1(FormFamily));
    font.setPixelSize(FormPixelSize);
    return font;
}

QFont DrawButtonFont()
{
    QFont font(QString::fromLatin1(DrawButtonFamily));
    font.setPixelSize(DrawButtonPixelSize);
    font.setBold(true);
    return font;
}

void InstallFontSubstitutes()
{
    // Tahoma is the closest in width where it is installed; Liberation Sans
    // (fonts-liberation2) is there on every machine the setup prepares.
    QFont::insertSubstitutions(QString::fromLatin1(FormFamily),
                               {QStringLiteral("Tahoma"), QStringLiteral("Liberation Sans")});
    // fontconfig maps it to Comic Neue by itself; say so for Qt's own lookup too.
    QFont::insertSubstitution(QString::fromLatin1(DrawButtonFamily), QStringLiteral("Comic Neue"));
}

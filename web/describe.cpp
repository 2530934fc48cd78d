#include "web/describe.h"

#include <cmath>
#include <cstdio>

std::string GermanNumber(const double value, const std::int32_t digits)
{
    char text[64];
    std::snprintf(text, sizeof text, "%.*f", static_cast<int>(digits), std::fabs(value));
    std::string shown = text;
    bool zero = true;
    for (char& c : shown) {
        if (c == '.')
            c = ',';
        else if (c != '0')
            zero = false;
    }
    return value < 0 && !zero ? "\u2212" + shown : shown;
}

namespace {

std::string Mirror(const char* side, const char* radius, const bool flat, const float value, const char* cross)
{
    if (flat)
        return std::string(side) + " Spiegel eben (R = unendlich)";
    return std::string(side) + " Spiegel gewölbt, " + radius + " = " + GermanNumber(value, 0) + " Pixel, " + cross
         + " Kreuz im Krümmungsmittelpunkt";
}

const char* VerdictWord(const StabilityVerdict verdict)
{
    switch (verdict) {
    case StabilityVerdict::Stable:
        return "stabil";
    case StabilityVerdict::Unstable:
        return "instabil";
    case StabilityVerdict::Marginal:
        break;
    }
    return "ein Grenzfall";
}

} // namespace

std::string DescribePicture(const Stability& s, const ResonatorInputs& controls, const std::int32_t shows)
{
    std::string text = "Resonator aus zwei Spiegeln, Abstand der Scheitel L = " + GermanNumber(s.distance, 0)
                     + " Pixel. ";
    text += Mirror("Linker", "R1", controls.LeftFlat, s.leftRadius, "rotes") + ". ";
    text += Mirror("Rechter", "R2", controls.RightFlat, s.rightRadius, "grünes") + ", verschoben um "
          + GermanNumber(controls.MirrorShift, 0) + " Pixel. ";
    text += "Der Resonator ist " + std::string(VerdictWord(s.verdict)) + ", g1 · g2 = " + GermanNumber(s.product, 2)
          + ". ";
    text += (shows & PictureShows::Field) != 0 ? "Gezeigt: das berechnete Feld zwischen den Spiegeln"
                                               : "Gezeigt: die Spiegel ohne Feld";
    if ((shows & PictureShows::Beam) != 0)
        text += ", darüber der Strahl";
    return text + ".";
}

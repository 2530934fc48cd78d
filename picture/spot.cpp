/*
 * Finds the beam radius that the fundamental mode has on one mirror and turns it into a square
 * picture or a sentence. Both functions derive the model, its stability and the mode afresh from
 * the inputs, so they share no state and can be called in either order. A setting without a mode
 * ends each of them early, before a radius is read.
 */
#include "picture/spot.h"

#include "model/mode.h"
#include "model/stability.h"
#include "words/catalogue.h"
#include "words/number_format.h"
#include "words/plural.h"

#include <vector>

std::optional<Picture> SpotPicture(const ResonatorInputs& inputs, const MirrorSide side, const TemIndices tem)
{
    ResonatorModel model = ModelOf(inputs);
    const std::optional<GaussianMode> mode = FundamentalMode(StabilityOf(model));
    if (!mode)
        return std::nullopt;

    // The picture's height alone sets both sides; its width plays no part.
    const std::int32_t size = inputs.PictureHeight;
    const double w = side == MirrorSide::Left ? mode->leftBeamRadius : mode->rightBeamRadius;
    const std::vector<std::int16_t> levels = SpotLevels(size, w, tem);
    Picture picture(size, size);
    std::vector<Colour> row(static_cast<std::size_t>(size));
    for (std::int32_t j = 0; j < size; ++j) {
        for (std::int32_t i = 0; i < size; ++i) {
            // Levels lie row by row: with size 100, column 3 of row 2 is element 203. Widening j
            // first keeps the product out of 32-bit arithmetic.
            const std::int16_t level = levels[static_cast<std::size_t>(j) * size + i];
            // A negative level marks a pixel beyond the rim, so it must be tested before the cast.
            row[static_cast<std::size_t>(i)] = level < 0 ? OutsideMirror : static_cast<Colour>(level);
        }
        picture.SetPixels(0, j, row.data(), size);
    }
    return picture;
}

std::string SpotDescription(const ResonatorInputs& inputs, const MirrorSide side, const TemIndices tem,
                            const std::string_view language)
{
    ResonatorModel model = ModelOf(inputs);
    const std::optional<GaussianMode> mode = FundamentalMode(StabilityOf(model));
    if (!mode)
        return std::string(Word(language, "mode.none"));
    const bool left = side == MirrorSide::Left;
    const double w = left ? mode->leftBeamRadius : mode->rightBeamRadius;
    return Words(language, "spot.description",
                 {{"m", FormatNumber(tem.m, 0, language)},
                  {"n", FormatNumber(tem.n, 0, language)},
                  {"where", Word(language, left ? WordKey("spot.on_left") : WordKey("spot.on_right"))},
                  {"radius", CountedWords(language, "count.pixels", {"count", w, 1})},
                  {"rim", CountedWords(language, "count.pixels",
                                       {"count", static_cast<double>(inputs.PictureHeight) / 2.0, 1})}});
}

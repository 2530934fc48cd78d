// The picture in words, for those who cannot see it: the page's text
// alternative for the canvas.
#pragma once

#include "model/resonator.h"
#include "model/stability.h"

#include <string>
#include <string_view>

// What the picture shows besides the scene.
struct PictureShows {
    bool field = false;
    bool beam = false;
};

// The mirrors and their radii, the distance, the shift, the verdict with
// g1 * g2, and what is drawn, the numbers as the readout table shows them; in `language`, a code with a
// catalogue.
std::string DescribePicture(const Stability& stability, const ResonatorInputs& controls, PictureShows shows,
                            std::string_view language);

// The picture in words, for those who cannot see it: the page's text
// alternative for the canvas.
#pragma once

#include "model/resonator.h"
#include "model/stability.h"

#include <string>
#include <string_view>

struct PageWindow;

// What the picture shows besides the scene.
struct PictureShows {
    bool field = false;
    bool beam = false;
};

// The mirrors and their radii in whole pixels, the distance, the shift, the
// verdict with g1 * g2, and what is drawn; in `language`, a code with a
// catalogue.
std::string DescribePicture(const Stability& stability, const ResonatorInputs& controls, PictureShows shows,
                            std::string_view language);

// The window's picture in words as its setup shows it: the picture, then
// the frame or the motion of a field, a beam without a mode, and the ray.
std::string DescribeWindow(PageWindow& window, std::string_view language);

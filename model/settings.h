// The controls' ranges and start values and the designed picture size: the
// one place the window, the renderer and the page take them from.
#pragma once

#include <array>
#include <cstdint>

struct SliderRange {
    std::int32_t min = 0;
    std::int32_t max = 0;
    std::int32_t start = 0;
};

// The two radius sliders (TrackBar1, TrackBar2) and the shift slider (TrackBar3).
inline constexpr SliderRange RadiusSlider{0, 100, 30};
inline constexpr SliderRange ShiftSlider{-14, 14, 0};

// The picture the window is designed around (Image1).
inline constexpr std::int32_t DesignedPictureWidth = 445;
inline constexpr std::int32_t DesignedPictureHeight = 150;

// The phase of the waves in motion, in whole degrees: the page's phase slider
// and the renderer's --phase. Its frames make one full turn.
inline constexpr SliderRange PhaseSlider{0, 359, 0};

// One period of the waves in motion on the page, as long as the renderer's
// animation takes by default.
inline constexpr std::int32_t WavePeriodMilliseconds = 2000;

// The enlargements of the picture saved as PNG (whole pixels for slides).
inline constexpr std::array<std::int32_t, 3> EnlargeFactors{1, 2, 4};

// The flash of light between the mirrors is followed for this many round trips.
inline constexpr std::int32_t MaxRoundTrips = 40;

// The program's icon: a magnifying glass with a light lens and a red handle on
// black, drawn at any size from one design on a 32 x 32 grid.
#pragma once

#include <QIcon>
#include <QImage>

inline constexpr int IconDesignSize = 32;

// Opaque (no transparent pixel), size x size.
QImage MagnifierImage(int size);
// The 32 x 32 picture, with a 64 x 64 rendering for larger task-bar slots.
QIcon ProgramIcon();

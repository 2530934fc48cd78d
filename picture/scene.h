// Drawing the resonator scene: background and frame, the two mirror curves,
// and a cross at each curved mirror's centre of curvature.
#pragma once

#include "model/resonator.h"
#include "picture/picture.h"

void ClearPicture(const ResonatorModel& model, Picture& picture);
void UpdateRadiiAndMarkers(ResonatorModel& model, Picture& picture);
void DrawLeftMirror(const ResonatorModel& model, Picture& picture);
void DrawRightMirror(const ResonatorModel& model, Picture& picture);

// The whole scene: ClearPicture, UpdateRadiiAndMarkers, DrawLeftMirror, DrawRightMirror.
void RedrawScene(ResonatorModel& model, Picture& picture);

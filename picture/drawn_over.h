// What a setup draws over the scene, the field or a frame of it, in the one
// order every front end draws it: the beam's envelope, then the traced ray.
#pragma once

#include "model/resonator.h"
#include "model/setup.h"
#include "picture/picture.h"

// Whether the setup draws anything over the picture.
bool DrawsOver(const Setup& setup);

// Draws it over `picture`, whose scene the model's inputs give.
void DrawOver(const Setup& setup, ResonatorModel& model, Picture& picture);

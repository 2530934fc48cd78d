/*
 * Reads the setup's beam flag and optional ray to tell whether anything goes over the picture, and
 * draws beam before ray.
 */
#include "picture/drawn_over.h"

#include "model/ray.h"
#include "picture/beam.h"
#include "picture/ray.h"

bool DrawsOver(const Setup& setup)
{
    return setup.beam || setup.ray.has_value();
}

void DrawOver(const Setup& setup, ResonatorModel& model, Picture& picture)
{
    if (setup.beam)
        DrawBeam(model, picture);
    if (setup.ray)
        DrawRay(TraceRay(model, *setup.ray, setup.bounces.value_or(DefaultRayBounces)), picture);
}

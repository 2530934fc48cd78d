// Writes the field picture for the given radius sliders, shift, flat mirrors
// (1 or 0) and picture size as a BMP file, as the WebAssembly build computes it, for
// comparison with the native renderer's file; given a phase, the frame of the
// field in motion at that phase instead. `field_picture phases` prints the
// bits of every phase's cos and sin, to compare the builds' factors in full.
#include "support/scene_fixture.h"

#include "model/field.h"
#include "model/field_motion.h"
#include "picture/save_picture.h"

#include <cinttypes>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>

int main(int argc, char** argv)
{
    if (argc == 2 && std::strcmp(argv[1], "phases") == 0) {
        for (std::int32_t degrees = 0; degrees < PhaseCount; ++degrees) {
            const PhaseFactors f = PhaseOf(degrees);
            std::printf("%d %016" PRIx64 " %016" PRIx64 "\n", static_cast<int>(degrees), BitsOf(f.cos), BitsOf(f.sin));
        }
        return 0;
    }
    if (argc != 9 && argc != 10) {
        std::fprintf(stderr, "usage: field_picture FILE LEFT RIGHT SHIFT LEFT_FLAT RIGHT_FLAT WIDTH HEIGHT [PHASE]\n"
                             "       field_picture phases\n");
        return 2;
    }
    SceneState s = DrawnScene(Settings(std::atoi(argv[2]), std::atoi(argv[3]), std::atoi(argv[4]),
                                       std::atoi(argv[5]) != 0, std::atoi(argv[6]) != 0, std::atoi(argv[7]),
                                       std::atoi(argv[8])));
    if (argc == 10) {
        FieldSums sums;
        ComputeFieldSums(s.model, sums);
        DrawFieldFrame(s.model, sums, std::atoi(argv[9]), s.picture);
    } else {
        ComputeField(s.model, s.picture, {});
    }
    SavePicture(s.picture, argv[1]);
    return 0;
}

// Writes the light's picture for the given radius sliders, shift and flat
// mirrors (1 or 0) at the designed size as a BMP file, as the WebAssembly
// build computes it, for comparison with the native renderer's --light file;
// given round trips, the flash's picture after them (--light --trips N).
// `light_picture numbers ...` prints instead the bits of the modes' numbers
// and the flash's powers, to compare the builds' light in full.
#include "picture/light_picture.h"

#include "support/scene_fixture.h"

#include "model/fox_li.h"
#include "picture/save_picture.h"

#include <cinttypes>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>

namespace {

void PrintBits(const char* const name, const double value)
{
    std::printf("%s %016" PRIx64 "\n", name, BitsOf(value));
}

void PrintNumbers(const ResonatorInputs& inputs)
{
    const ResonatorLight light = LightOf(inputs);
    std::printf("nodes %zu\n", light.rule.nodes.size());
    for (const LightMode& mode : light.modes) {
        std::printf("mode %s\n", mode.parity == Parity::Even ? "even" : "odd");
        PrintBits("gamma.re", mode.gamma.real());
        PrintBits("gamma.im", mode.gamma.imag());
        PrintBits("loss", mode.loss);
        PrintBits("phase", mode.phase);
        PrintBits("width.left", mode.leftWidth);
        PrintBits("width.right", mode.rightWidth);
        for (const Complex u : mode.light.left.values) {
            PrintBits("left.re", u.real());
            PrintBits("left.im", u.imag());
        }
    }
    for (std::size_t n = 0; n < light.flash.power.size(); ++n) {
        std::printf("round trip %zu ", n);
        PrintBits("power", light.flash.power[n]);
    }
}

} // namespace

int main(int argc, char** argv)
{
    const bool numbers = argc >= 2 && std::strcmp(argv[1], "numbers") == 0;
    if (!(numbers ? argc == 7 : argc == 7 || argc == 8)) {
        std::fprintf(stderr, "usage: light_picture FILE LEFT RIGHT SHIFT LEFT_FLAT RIGHT_FLAT [ROUND_TRIPS]\n"
                             "       light_picture numbers LEFT RIGHT SHIFT LEFT_FLAT RIGHT_FLAT\n");
        return 2;
    }
    const ResonatorInputs inputs = Settings(std::atoi(argv[2]), std::atoi(argv[3]), std::atoi(argv[4]),
                                            std::atoi(argv[5]) != 0, std::atoi(argv[6]) != 0);
    if (numbers) {
        PrintNumbers(inputs);
        return 0;
    }
    const RoundTrips trips = argc == 8 ? RoundTrips(std::atoi(argv[7])) : std::nullopt;
    SavePicture(LightPicture(inputs, trips), argv[1]);
    return 0;
}

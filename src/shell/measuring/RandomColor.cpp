/*
 * Draws a random colour and dims it in steps until its weighted brightness is at most 180.
 */
#include "shell/measuring/RandomColor.hpp"

#include <cmath>

namespace Quorvalette {
namespace {

constexpr int kAlpha = 196;
constexpr double kBrightest = 180;
constexpr double kDimming = 0.88;

}  // namespace

QColor CreateRandomColor(std::mt19937_64& random) {
    const auto upTo = [&](int top) { return std::uniform_int_distribution(0, top)(random); };
    int red = upTo(253);
    int green = upTo(253);
    int blue = upTo(255);
    // The brightest draw, 253, 253, 255, weighs about 253 and takes three rounds: 222, 222, 224,
    // then 195, 195, 197, then 171, 171, 173.
    while (std::sqrt(0.241 * red * red + 0.691 * green * green + 0.068 * blue * blue) >
           kBrightest) {
        for (int* channel : {&red, &green, &blue}) {
            *channel = static_cast<int>(*channel * kDimming);
        }
    }
    return {red, green, blue, kAlpha};
}

}  // namespace Quorvalette

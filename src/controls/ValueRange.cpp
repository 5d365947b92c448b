/*
 * Moves one end of a range within limits, keeping the smallest gap.
 */
#include "controls/ValueRange.hpp"

#include <algorithm>

namespace Quorvalette {

ValueRange ValueRange::WithMin(double value, ValueRange limits) const {
    if (limits.Span() < kSmallestGap) {
        return limits;
    }
    // With limits 200 to 1000 and a range of 300 to 500, 450 gives 450 to 580, and 950 gives 870
    // to 1000.
    const double end = std::clamp(value, limits.min, limits.max - kSmallestGap);
    return {end, std::max(max, end + kSmallestGap)};
}

ValueRange ValueRange::WithMax(double value, ValueRange limits) const {
    if (limits.Span() < kSmallestGap) {
        return limits;
    }
    const double end = std::clamp(value, limits.min + kSmallestGap, limits.max);
    return {std::min(min, end - kSmallestGap), end};
}

}  // namespace Quorvalette

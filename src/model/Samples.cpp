/*
 * Builds curves over constant, shared storage and compares them by content.
 */
#include "model/Samples.hpp"

#include <cstring>

namespace Quorvalette {

Samples::Samples(std::vector<double> values)
    : values_(std::make_shared<const std::vector<double>>(std::move(values))) {}

Samples Samples::Zeros() {
    static const Samples zeros = std::vector<double>(kPixelCount);
    return zeros;
}

Samples Samples::Absent() {
    Samples samples;
    samples.absent_ = true;
    return samples;
}

// Bytes decide, so 0.0 differs from -0.0 and a NaN equals its own copy. An absent curve never
// equals a merely empty one.
bool Samples::operator==(const Samples& other) const {
    return absent_ == other.absent_ && size() == other.size() &&
           (empty() || SharesStorageWith(other) ||
            std::memcmp(begin(), other.begin(), View().size_bytes()) == 0);
}

}  // namespace Quorvalette

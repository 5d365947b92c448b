/*
 * Looks up a measurement's repeated curves among those seen lately and swaps in the equal copy
 * already held, so that both use one storage.
 */
#include "model/SamplePool.hpp"

#include <algorithm>

#include "model/StoredMembers.hpp"

namespace Quorvalette {
namespace {

// Enough for about ten calibrations in turn.
constexpr std::size_t kRemembered = 64;

}  // namespace

void SamplePool::Share(MeasurementRecord& measurement) {
    for (auto* spectrum : {&measurement.AbsorbanceData, &measurement.TransmittanceData,
                           &measurement.ReflectanceData}) {
        if (*spectrum) {
            Share((*spectrum)->Wavelengths);
        }
    }
    if (measurement.AbsorbanceData) {
        Share(measurement.AbsorbanceData->Values);  // It has no counts of its own, only zeros.
    }
    if (measurement.CalibrationData) {
        DescribeCurves(*measurement.CalibrationData,
                       [this](std::string_view /*name*/, Samples& curve) { Share(curve); });
    }
}

void SamplePool::Share(Samples& samples) {
    // Equality is bit for bit, so the swap changes the storage and never a number.
    if (const auto known = std::ranges::find(recent_, samples); known != recent_.end()) {
        samples = *known;
        recent_.erase(known);
    } else if (recent_.size() == kRemembered) {
        // With 64 held, a new curve pushes out the one unseen longest; a known one was just erased
        // and needs no room.
        recent_.pop_back();
    }
    recent_.insert(recent_.begin(), samples);
}

}  // namespace Quorvalette

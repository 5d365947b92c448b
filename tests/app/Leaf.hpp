#pragma once

#include <QString>

namespace Quorvalette {
struct MeasurementRecord;
}

namespace Quorvalette::Testing {

/// Where a measurement is not one of the simulator's leaf; empty when it is.
QString DifferenceFromLeaf(const MeasurementRecord& measurement);

}  // namespace Quorvalette::Testing

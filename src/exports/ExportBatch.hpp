#pragma once

#include <QHash>

#include <vector>

#include "model/Records.hpp"

namespace Quorvalette {

/// A measurement's record with its results by calculation title.
struct ExportedMeasurement : MeasurementRecord {
    QHash<QString, double> CalculationValues;
};

/// What one export action sends out, in the order of selection. It is a copy, so the operator may
/// go on selecting, tagging and deleting while the export runs.
struct ExportBatch {
    std::vector<ExportedMeasurement> measurements;
    std::vector<CalculationRecord> calculations;
};

}  // namespace Quorvalette

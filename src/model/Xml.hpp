#pragma once

#include <QByteArray>

// The documents of MeasurementRecord, CalculationRecord, AppSettings, Calibration and
// AppEnvironment. Both functions may run on any thread.
namespace Quorvalette {

/// A character that XML cannot hold is dropped.
template <typename Record>
QByteArray WriteXml(const Record& record);

/// Throws Failure unless the whole document is well formed and every value parses.
template <typename Record>
Record ReadXml(QByteArrayView document);

}  // namespace Quorvalette

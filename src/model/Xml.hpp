#pragma once

#include <QByteArray>

// The documents of MeasurementRecord, CalculationRecord, AppSettings, Calibration and
// AppEnvironment. All functions may run on any thread.
namespace Quorvalette {

/// A character that XML cannot hold is dropped.
template <typename Record>
QByteArray WriteXml(const Record& record);

/// Throws Failure unless the whole document is well formed and every value parses.
template <typename Record>
Record ReadXml(QByteArrayView document);

/// The same into a record that starts as given. The fast reader takes what it can, and expat reads
/// whatever that leaves, from the start.
template <typename Record>
void ReadXmlInto(QByteArrayView document, Record& record);

// The two readers of ReadXmlInto apart, so that they can be compared.

/// With expat alone; throws Failure.
template <typename Record>
void ParseXmlInto(QByteArrayView document, Record& record);

/// With the fast reader alone. False when it leaves the document to expat; `record` may then hold
/// part of it.
template <typename Record>
bool ScanXmlInto(QByteArrayView document, Record& record);

}  // namespace Quorvalette

#pragma once

#include <QByteArray>

#include <vector>

#include "model/Samples.hpp"

// The documents of MeasurementRecord, CalculationRecord, AppSettings, Calibration and
// AppEnvironment. All functions may run on any thread.
namespace Quorvalette {

/// A character that XML cannot hold is dropped.
template <typename Record>
QByteArray WriteXml(const Record& record);

/// The text of each curve of the last document written with it. From one measurement to the next
/// the wavelengths and the calibration are the very same curves, so their text need not be made
/// again. It keeps those curves, and is for one thread at a time.
struct CurveTexts {
    struct Text {
        Samples curve;
        qsizetype depth = 0;
        QByteArray text;
    };
    std::vector<Text> last;
};

/// The same document, taking from `texts` what it can and leaving there what it held.
template <typename Record>
QByteArray WriteXml(const Record& record, CurveTexts& texts);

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

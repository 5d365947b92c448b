#pragma once

#include <QLoggingCategory>

namespace Quorvalette {

// The traces of the outside world, silent unless switched on, for example with
// QT_LOGGING_RULES="quorvalette.*.debug=true". They write with qCDebug. Keys, passwords and tag
// texts never go into a trace.

/// Every spectrometer frame, both ways, as hex, with the exchange it belongs to.
Q_DECLARE_LOGGING_CATEGORY(TraceUsb)
/// Every Firmata message, decoded, both ways.
Q_DECLARE_LOGGING_CATEGORY(TraceFirmata)
/// Every NMEA sentence, and what became of it.
Q_DECLARE_LOGGING_CATEGORY(TraceNmea)
/// Every write, sync, rename and move aside in local storage.
Q_DECLARE_LOGGING_CATEGORY(TraceStorage)
/// Every formula program, and its outcome.
Q_DECLARE_LOGGING_CATEGORY(TraceFormulas)

}  // namespace Quorvalette

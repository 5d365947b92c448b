#include "runtime/Trace.hpp"

namespace Quorvalette {

// Info and above stay on, so that only the debug lines are the trace.
Q_LOGGING_CATEGORY(TraceUsb, "quorvalette.usb", QtInfoMsg)
Q_LOGGING_CATEGORY(TraceFirmata, "quorvalette.firmata", QtInfoMsg)
Q_LOGGING_CATEGORY(TraceNmea, "quorvalette.nmea", QtInfoMsg)
Q_LOGGING_CATEGORY(TraceStorage, "quorvalette.storage", QtInfoMsg)
Q_LOGGING_CATEGORY(TraceFormulas, "quorvalette.formulas", QtInfoMsg)

}  // namespace Quorvalette

#pragma once

#include "instrument/spectrometer/SpectrometerCommunication.hpp"
#include "model/Records.hpp"

namespace Quorvalette {

/// The settings that hold for a whole run.
struct Acquisition {
    /// Brings values that make no sense into the range that the spectrometer takes.
    static Acquisition From(const AppSettings& settings);

    QString mode;
    ScanSettings scan;
    bool automaticTime = false;
    Duration lampOnTime{};
    Duration lampOffTime{};
};

}  // namespace Quorvalette

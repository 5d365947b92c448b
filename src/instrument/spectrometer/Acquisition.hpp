#pragma once

#include "instrument/spectrometer/SpectrometerCommunication.hpp"
#include "model/Records.hpp"

namespace Quorvalette {

/// The settings that hold for a whole run.
struct Acquisition {
    /// Holds the values to what the spectrometer page allows.
    static Acquisition From(const AppSettings& settings);

    QString mode;
    ScanSettings scan;
    bool automaticTime = false;
    Duration lampOnTime{};
    Duration lampOffTime{};
};

}  // namespace Quorvalette

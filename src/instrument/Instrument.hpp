#pragma once

#include "instrument/PowerButton.hpp"
#include "instrument/SleepWatchdog.hpp"
#include "instrument/Sounds.hpp"
#include "instrument/board/Board.hpp"
#include "instrument/gps/GPS.hpp"
#include "instrument/spectrometer/Spectrometer.hpp"
#include "instrument/spectrometer/SpectrometerLink.hpp"

namespace Quorvalette {

/// Owns the hardware's side of the program, ties its parts together and starts them.
class Instrument {
public:
    Instrument(Runtime& runtime, const Platform& platform, AppData& appData, DeviceProfile& device,
               SettingsStore& store, const BoardSettings& settings);

    /// Returns at once. A device that is missing is logged, and the others go on without it.
    void Start();

    [[nodiscard]] Spectrometer& spectrometer() { return spectrometer_; }
    [[nodiscard]] SpectrometerLink& spectrometerLink() { return spectrometerLink_; }
    [[nodiscard]] Board& board() { return board_; }
    [[nodiscard]] GPS& gps() { return gps_; }
    [[nodiscard]] Sounds& sounds() { return sounds_; }
    [[nodiscard]] PowerButton& powerButton() { return powerButton_; }

private:
    Runtime& runtime_;
    System& system_;
    const DeviceProfile& device_;
    Board board_;
    SpectrometerLink spectrometerLink_;
    Spectrometer spectrometer_;
    GPS gps_;
    Sounds sounds_;
    PowerButton powerButton_;
    SleepWatchdog watchdog_;
};

}  // namespace Quorvalette

/*
 * Turns the raw reports of the battery input into an averaged level, taking one at most every two
 * seconds. Each sample that counts also starts a pause in which the shared pin serves the power
 * button.
 */
#include "instrument/board/Battery.hpp"

#include "instrument/board/BatteryModel.hpp"
#include "instrument/board/CoprocessorLink.hpp"
#include "instrument/board/Pins.hpp"
#include "runtime/Runtime.hpp"

namespace Quorvalette {
namespace {

constexpr Duration kSamplingWindow = 2s;
constexpr Duration kPause = 2500ms;
constexpr int kWarnBelowLevel = 7;

}  // namespace

void Battery::OnReading(int reading, int boardCelsius) {
    const Instant now = runtime_.clock().Now();
    if (now - lastAnalogUpdate_ < kSamplingWindow) {
        return;
    }
    // Stored before the reading is judged, so the ignored first one and a zero use up their window
    // too.
    lastAnalogUpdate_ = now;
    // The power button pulls the shared pin to 0.
    if (!std::exchange(ignoreFirstArduinoReadings_, false) && reading != 0) {
        CheckBatteryLevel(reading, boardCelsius);
    }
}

int Battery::Step() const {
    return BatteryStep(level_);
}

void Battery::CheckBatteryLevel(int reading, int boardCelsius) {
    // The pause of 2.5 s outlasts the window of 2 s, so a report that comes once the pin is analog
    // again is not turned away as too early.
    runtime_.Spawn(PauseAnalog());

    const double volts = BatteryVoltage(reading);
    average_.ComputeAverage(boardCelsius == 0 ? BatteryGuess(volts)
                                              : GetBatteryLevel(boardCelsius, volts));
    // The cast drops the fraction: an average of 6.9 gives 6 and warns, 7.0 does not.
    const int level = static_cast<int>(average_.Average());
    if (!known_ || level != level_) {
        known_ = true;
        level_ = level;
        emit levelChanged();
    }
    if (level_ < kWarnBelowLevel && !std::exchange(lowBatteryNote_, true)) {
        emit batteryLow();
    }
}

/// Lends the shared pin to the power button until the next sample is due.
Task<> Battery::PauseAnalog() {
    if (FirmataDevice* device = link_.Device()) {
        device->SetPinMode(Pins::kPowerButton, Firmata::PinMode::Input);
    }
    co_await runtime_.Delay(kPause);
    // Asked for again, since the device may have changed or gone during the wait.
    if (FirmataDevice* device = link_.Device()) {
        device->SetPinMode(device->AnalogPins()[Pins::kBattery], Firmata::PinMode::Analog);
    }
}

}  // namespace Quorvalette

#pragma once

#include "runtime/Clock.hpp"

namespace Quorvalette::Simulation {

/// What is wired to the co-processor's inputs, and the 10-bit readings that it gives.
struct BoardCircuits {
    static constexpr double kUsualBatteryVolts = 7.85;
    static constexpr double kUsualBoardCelsius = 28;
    static constexpr double kAmbientCelsius = 23;

    double batteryVolts = kUsualBatteryVolts;
    double boardCelsius = kUsualBoardCelsius;
    double coolerCelsius = kAmbientCelsius;

    /// It pulls the battery input to ground.
    bool powerButtonDown = false;

    [[nodiscard]] int Reading(int channel) const;

    /// The cooler drifts towards the air around it, and each output pushes it one way.
    void RunCooler(Duration time, bool warming, bool cooling);
};

}  // namespace Quorvalette::Simulation

/*
 * Turns the struct's voltage and temperatures into the counts of a 10-bit converter, and moves the
 * cooler's temperature on with time. Reading changes nothing; it shows whatever RunCooler last
 * stored.
 */
#include "simulator/BoardCircuits.hpp"

#include <algorithm>
#include <cmath>

namespace Quorvalette::Simulation {
namespace {

constexpr int kCoolerChannel = 1;
constexpr int kBoardChannel = 3;
constexpr int kBatteryChannel = 7;

constexpr double kDriveCelsiusPerSecond = 0.5;
constexpr double kDriftSeconds = 60;

int Quantized(double counts) {
    return static_cast<int>(std::lround(std::clamp(counts, 0.0, 1023.0)));
}

int DividerReading(double thermistorOhms) {
    return Quantized(1024 * 30'100 / (30'100 + thermistorOhms));
}

}  // namespace

int BoardCircuits::Reading(int channel) const {
    switch (channel) {
        case kCoolerChannel:
            // The count rises as the thermistor warms: at 25 degrees it has 30,000 ohms, and 1024
            // * 30,100 / 60,100 rounds to 513.
            return DividerReading(30'000 *
                                  std::exp(3970 / (coolerCelsius + 273.15) - 3970 / 298.15));
        case kBoardChannel:
            return DividerReading(std::exp((256.74 - boardCelsius) / 22.26));
        case kBatteryChannel:
            return powerButtonDown ? 0 : Quantized((batteryVolts - 1) * 950 / 7.2);
        default:
            return 0;
    }
}

void BoardCircuits::RunCooler(Duration time, bool warming, bool cooling) {
    const double drive = (warming ? 1 : 0) - (cooling ? 1 : 0);
    const double drift = (kAmbientCelsius - coolerCelsius) / kDriftSeconds;
    // Steady warming settles 30 degrees above the air, where a drift of -30 / 60 cancels the drive
    // of 0.5.
    coolerCelsius +=
        (drive * kDriveCelsiusPerSecond + drift) * std::chrono::duration<double>(time).count();
}

}  // namespace Quorvalette::Simulation

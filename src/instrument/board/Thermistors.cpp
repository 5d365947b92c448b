/*
 * Turns raw readings of two thermistors into Celsius: each reading becomes a resistance, and its
 * logarithm a temperature by a separate formula for each sensor.
 */
#include "instrument/board/Thermistors.hpp"

#include <cmath>

namespace Quorvalette {
namespace {

constexpr double kReferenceVolts = 5.0;
constexpr double kDividerOhms = 30'100;

// The cooler's thermistor, by the beta equation.
constexpr double kBetaKelvin = 3970;
constexpr double kNominalKelvin = 298.15;
constexpr double kNominalOhms = 30'000;
constexpr double kZeroCelsius = 273.15;

double Ohms(int reading) {
    const double volts = reading * kReferenceVolts / 1024;
    // A reading of 512 is 2.5 V and gives 30100 ohms. Zero would divide by zero, so both callers
    // turn it away first.
    return (kReferenceVolts / volts - 1) * kDividerOhms;
}

}  // namespace

std::optional<int> BoardCelsius(int reading) {
    if (reading == 0) {
        return std::nullopt;
    }
    // At 512 this gives 27.19, rounded to 27.
    return static_cast<int>(std::lrint(std::log(Ohms(reading)) * -22.26 + 256.74));
}

std::optional<double> CoolerCelsius(int reading) {
    if (reading == 0) {
        return std::nullopt;
    }
    const double divisor = std::log(Ohms(reading) / kNominalOhms) * kNominalKelvin + kBetaKelvin;
    return kBetaKelvin * kNominalKelvin / divisor - kZeroCelsius;
}

}  // namespace Quorvalette

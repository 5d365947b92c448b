#pragma once

#include <optional>

// From a thermistor's 10-bit reading to °C. A reading of 0 is an open circuit and tells nothing.
namespace Quorvalette {

std::optional<int> BoardCelsius(int reading);
std::optional<double> CoolerCelsius(int reading);

}  // namespace Quorvalette

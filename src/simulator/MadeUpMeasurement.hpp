#pragma once

#include "model/Records.hpp"

namespace Quorvalette::Simulation {

/// A full-size absorbance measurement of something like a leaf, with all three spectra, complete
/// as the instrument saves it. All have one calibration and one wavelength table. Each `number`
/// gives its own values, colour and identity, the tag "leaf <number>", and a time `number` seconds
/// after 8:00 on 15 June 2026.
MeasurementRecord MadeUpMeasurement(int number);

}  // namespace Quorvalette::Simulation

#pragma once

#include <array>
#include <random>

#include "model/Records.hpp"
#include "simulator/Optics.hpp"

namespace Quorvalette::Simulation {

/// The simulated spectrometer's row of pixels: turns light into counts.
class Detector {
public:
    /// From 350 to 1,130 nm, lowest power first.
    static constexpr std::array<float, 5> kWavelengthCoefficients{350, 0.42F, -1.6e-5F, -1.5e-9F,
                                                                  1e-14F};

    explicit Detector(int deviceType);

    /// The counts free of noise, and not yet cut off at the full scale.
    [[nodiscard]] std::vector<double> Expected(const Optics& optics, double integrationMs) const;

    /// One scan, averaged over `smoothing` pixels to either side.
    [[nodiscard]] std::vector<quint16> Scan(const Optics& optics, double integrationMs,
                                            int smoothing, std::mt19937_64& random) const;

private:
    double fullScale_;
};

/// The calibration that a simulated instrument leaves the factory with.
Calibration FactoryCalibration(int deviceType);

}  // namespace Quorvalette::Simulation

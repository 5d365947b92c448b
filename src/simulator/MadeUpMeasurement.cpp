/*
 * Builds a complete measurement record from a number, which seeds the one random generator behind
 * both leaf spectra and the colour. Absorbance is then worked out from the reflectance and
 * transmittance just made, so the three spectra agree with one another. The wavelength table and
 * the calibration are built once and shared by all records.
 */
#include "simulator/MadeUpMeasurement.hpp"

#include <cmath>
#include <random>

#include "model/Modes.hpp"
#include "runtime/DateText.hpp"

namespace Quorvalette::Simulation {
namespace {

constexpr double kIntegrationTime = 12.5;
constexpr int kScans = 16;

template <typename ValueAt>
Samples Curve(ValueAt valueAt) {
    std::vector<double> values(kPixelCount);
    for (std::size_t pixel = 0; pixel < kPixelCount; ++pixel) {
        values[pixel] = valueAt(pixel);
    }
    return values;
}

const Samples& Wavelengths() {
    static const Samples table =
        Curve([](double pixel) { return float(350 + 0.4 * pixel - 9e-6 * pixel * pixel); });
    return table;
}

const Calibration& OneCalibration() {
    const auto level = [](double counts) {
        return Curve([=](double pixel) { return counts * (1 + std::sin(pixel / 300) / 20); });
    };
    // Each level is a flat count with a ripple of up to 5 per cent along the pixels.
    static const Calibration calibration{
        level(950),       level(16000),
        level(830),       level(15000),
        level(800),       kIntegrationTime,
        kIntegrationTime, QUuid::createUuidV5({}, QByteArray("calibration"))};
    return calibration;
}

SpectrometerData Spectrum(Samples adjusted, Samples counts) {
    return {kIntegrationTime, 0, kScans, Wavelengths(), std::move(adjusted), std::move(counts), {}};
}

/// A green hump and the red edge up to `plateau` per cent.
SpectrometerData Leaf(double plateau, std::mt19937_64& random) {
    std::uniform_real_distribution noise(-0.2, 0.2);
    const Samples percent = Curve([&](std::size_t pixel) {
        const double nm = Wavelengths()[pixel];
        const double green = std::exp(-std::pow((nm - 550) / 35, 2)) / 5;
        // With a plateau of 50, this gives about 13 per cent at the green peak of 550 nm, 28
        // halfway up the red edge at 715 nm, and 53 beyond it, each give or take 0.2.
        return 3 + plateau * (green + 1 / (1 + std::exp((715 - nm) / 12))) + noise(random);
    });
    // The percentages are passed as a copy, not moved, because the other argument reads them too
    // and C++ does not fix which is evaluated first.
    return Spectrum(percent, Curve([&](std::size_t pixel) { return 900 + 150 * percent[pixel]; }));
}

}  // namespace

MeasurementRecord MadeUpMeasurement(int number) {
    std::mt19937_64 random(number);
    std::uniform_real_distribution vigour(0.7, 1.0);
    // The order of the draws is part of the result: moving this line below the next would change
    // both spectra of every number.
    const SpectrometerData reflectance = Leaf(50 * vigour(random), random);
    const SpectrometerData transmittance = Leaf(35 * vigour(random), random);
    const Samples absorbance = Curve([&](std::size_t pixel) {
        const double passed =
            reflectance.AdjustedValues[pixel] + transmittance.AdjustedValues[pixel];
        // Light that is neither reflected nor transmitted counts as absorbed: 10 per cent passed
        // gives (2 - 1) * 100 / 3, about 33.3. Both spectra stay above 2.8 per cent, so the
        // logarithm is finite.
        return (2 - std::log10(passed)) * 100 / 3;
    });
    const QDateTime time = QDateTime({2026, 6, 15}, {8, 0}, Qt::UTC).addSecs(number);
    return {
        .UniqueID = QUuid::createUuidV5({}, QByteArray::number(number)),
        .Tag = QString("leaf %1").arg(number),
        .Date = DateText(time),
        .Coordinates = "",
        .sDate = StampText(time),
        .Mode = Modes::Absorbance,
        .IntegrationTime = "12.5 ms",
        .Smoothing = "0",
        .ScansToAverage = QString::number(kScans),
        .IntColorA = 255,
        .IntColorR = quint8(random()),
        .IntColorG = quint8(random()),
        .IntColorB = quint8(random()),
        .AbsorbanceData = Spectrum(absorbance, Samples::Zeros()),
        .TransmittanceData = transmittance,
        .ReflectanceData = reflectance,
        .CalibrationData = OneCalibration(),
    };
}

}  // namespace Quorvalette::Simulation

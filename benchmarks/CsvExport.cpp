/*
 * Times the CSV export of a batch of 500 measurements against a bare loop that only turns the same
 * spectra into text, and registers the ratio as a figure with limit 2. Batch and layout are built
 * once, before the timing, from a generator with a fixed seed, so both sides work on the same
 * numbers in each round.
 */
#include <benchmark/benchmark.h>

#include <algorithm>
#include <array>
#include <charconv>
#include <random>

#include "Figure.hpp"
#include "exports/CsvTexts.hpp"
#include "model/Modes.hpp"
#include "runtime/DateText.hpp"

namespace Quorvalette::Benchmarks {
namespace {

constexpr int kMeasurements = 500;

SpectrometerData NoisySpectrum(std::mt19937_64& random) {
    std::vector<double> values(kPixelCount);
    std::ranges::generate(values,
                          [&] { return std::uniform_real_distribution(0.0, 100.0)(random); });
    return {.IntegrationTime = 12.5, .AdjustedValues = std::move(values)};
}

ExportBatch DayOfAbsorbances(std::mt19937_64& random) {
    ExportBatch batch;
    for (int minute = 0; minute < kMeasurements; ++minute) {
        ExportedMeasurement& measurement = batch.measurements.emplace_back();
        // One measurement a minute from 08:00 UTC: the last, minute 499, falls at 16:19 on the
        // same day.
        measurement.Date =
            DateText(QDateTime({2026, 6, 15}, {8, 0}, Qt::UTC).addSecs(minute * 60L));
        measurement.Mode = Modes::Absorbance;
        measurement.IntegrationTime = "12.5 ms";
        measurement.AbsorbanceData = NoisySpectrum(random);
        measurement.ReflectanceData = NoisySpectrum(random);
        measurement.TransmittanceData = NoisySpectrum(random);
        measurement.CalibrationData = Calibration();
    }
    return batch;
}

void BareLoop(const std::optional<SpectrometerData>& spectrum) {
    // At 15 significant digits a double takes at most 22 characters with sign, point and exponent,
    // so to_chars never runs out of room.
    std::array<char, 32> text{};
    // The optional is dereferenced unchecked, so the caller must pass a spectrum that is set.
    for (const double value : spectrum->AdjustedValues) {
        benchmark::DoNotOptimize(
            std::to_chars(text.begin(), text.end(), value, std::chars_format::general, 15));
    }
}

const Figure csvExport("csv-export", 2, [] {
    std::mt19937_64 random(1);
    const ExportBatch batch = DayOfAbsorbances(random);
    const CsvLayout layout{NoisySpectrum(random).AdjustedValues};
    const auto discard = [](QByteArrayView line) { benchmark::DoNotOptimize(line); };
    return TimeRatio([&] { AdjustedCsv(batch, layout, discard); },
                     [&] {
                         for (const MeasurementRecord& measurement : batch.measurements) {
                             BareLoop(measurement.AbsorbanceData);
                             BareLoop(measurement.ReflectanceData);
                             BareLoop(measurement.TransmittanceData);
                         }
                     },
                     7);
});

}  // namespace
}  // namespace Quorvalette::Benchmarks

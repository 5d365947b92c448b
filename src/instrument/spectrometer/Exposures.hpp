#pragma once

#include "instrument/spectrometer/Acquisition.hpp"
#include "instrument/spectrometer/LampSwitch.hpp"
#include "model/Measurement.hpp"

namespace Quorvalette {

struct AppData;

/// The lamps were not as a measurement needs them, so its counts would be wrong.
class LampFailure : public Failure {
public:
    LampFailure() : Failure("The lamps could not be switched.") {}
    using Failure::Failure;
};

/// A reference that cannot be what its step needs: too little light, or too much.
class UnusableReference : public Failure {
public:
    using Failure::Failure;
};

inline constexpr LitLamps kReflectanceLamps{.bottom = true};
inline constexpr LitLamps kTransmittanceLamps{.top = true};

/// The order of lamps, waits and scans in each mode and for each reference. Every way out leaves
/// the lamps off. Scans count only when the co-processor confirms afterwards that their lamps were
/// as they need, and the lamps were never out of reach in between; otherwise they end, after the
/// scan in progress, in LampFailure. What cannot be finished throws: ReadingStopped, LampFailure,
/// UnusableReference or the link's Failure.
class Exposures {
public:
    /// What one measurement works with from its start to its end.
    struct Job {
        SpectrometerCommunication* spectrometer;
        Acquisition acquisition;
        std::stop_token stop;
    };

    Exposures(Runtime& runtime, LampSwitch& lamps, const DeviceProfile& device, AppData& data)
        : runtime_(runtime), lamps_(lamps), device_(device), data_(data) {}

    /// In a mode that is not known, the result holds only the calibration.
    Task<MeasurementPtr> Measure(Job job, Calibration calibration);

    /// The counts of a reference. Without an integration time it searches for one, and a search
    /// that finds none rejects the reference.
    Task<SpectrometerData> Reference(Job job, LitLamps lit, std::optional<double> integrationTime);

private:
    Task<SpectrometerData> ReflectanceMeasurement(Job job, Calibration calibration);
    Task<SpectrometerData> TransmittanceMeasurement(Job job, Calibration calibration);
    [[nodiscard]] SpectrometerData AbsorbanceMeasurement(const MeasurementRecord& spectra) const;
    using Combine = Task<Samples> (SpectrometerCommunication::*)(ScanSettings, std::stop_token);

    Task<SpectrometerData> LampCycle(Job job, LitLamps lit);

    /// Gives the watch on the lamps from the moment that they were switched.
    Task<std::stop_token> Illuminate(LitLamps lit, Duration wait, std::stop_token stop);
    Task<IntegrationSearch::Result> FindIntegrationTime(Job job, quint16 smoothing,
                                                        std::stop_token watch);
    Task<Samples> Scans(Job job, ScanSettings scan, std::stop_token watch, Combine combine);
    Task<> Confirm(LitLamps lit, std::stop_token watch);
    void Require(LitLamps lit) const;

    Runtime& runtime_;
    LampSwitch& lamps_;
    const DeviceProfile& device_;
    AppData& data_;

    /// Where the next search starts.
    double foundIntegrationTime_ = kShortestIntegrationTime;
};

}  // namespace Quorvalette

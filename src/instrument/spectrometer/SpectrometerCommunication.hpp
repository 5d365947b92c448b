#pragma once

#include <stop_token>

#include "instrument/spectrometer/IntegrationSearch.hpp"
#include "instrument/spectrometer/Protocol.hpp"
#include "runtime/Runtime.hpp"

namespace Quorvalette {

class UsbDevice;

struct ScanSettings {
    double integrationTime = 1;  ///< In milliseconds.
    quint16 smoothing = 0;       ///< Pixels to either side, applied by the spectrometer.
    int scans = 1;
};

/// The exchanges with one open spectrometer. A reply that is short, late or not the one its
/// exchange expects throws Failure, and so does a scan with a count above the full scale. It is
/// never repaired: SpectrometerLink replaces it.
class SpectrometerCommunication {
public:
    SpectrometerCommunication(Runtime& runtime, std::shared_ptr<UsbDevice> device, double fullScale)
        : runtime_(runtime), usbDevice_(std::move(device)), fullScale_(fullScale) {}

    Task<SpectrometerProtocol::Coefficients> GetConfig();

    /// The combined counts of the scans. A stop throws ReadingStopped after the scan in progress.
    Task<Samples> StartMeasurement(ScanSettings settings, std::stop_token stop);

    /// The same without the rest that a very short scan otherwise gets.
    Task<Samples> CalibrationMeasurement(ScanSettings settings, std::stop_token stop);

    /// Takes scans until the search has its result.
    Task<IntegrationSearch::Result> AutoIntegration(IntegrationSearch search, quint16 smoothing,
                                                    std::stop_token stop);

private:
    Task<Samples> Combine(ScanSettings settings, Duration rest, std::stop_token stop);
    Task<Samples> QuickMeasure(double integrationTime, quint16 smoothing, Duration rest);
    Task<QByteArray> Execute(QByteArray command, SpectrometerProtocol::Reply reply, Duration limit);
    Task<> Write(QByteArray frame, const char* exchange);
    Task<QByteArray> Read(SpectrometerProtocol::Reply reply, Duration limit);

    Runtime& runtime_;
    std::shared_ptr<UsbDevice> usbDevice_;
    double fullScale_;
};

}  // namespace Quorvalette

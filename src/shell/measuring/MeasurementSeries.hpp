#pragma once

#include <QString>

#include "runtime/Task.hpp"

namespace Quorvalette {

class MeasurementSaver;
class Runtime;
class Spectrometer;
class StatusText;
struct AppSettings;

/// The automatic series: a set number of measurements, each saved and followed by a pause.
class MeasurementSeries {
public:
    MeasurementSeries(Runtime& runtime, Spectrometer& engine, MeasurementSaver& saver,
                      StatusText& status, const AppSettings& settings)
        : runtime_(runtime), engine_(engine), saver_(saver), status_(status), settings_(settings) {}

    /// Each measurement gets what `tag` holds when it is saved. Stopping the engine ends the
    /// series.
    Task<> AutoMeasurementWork(const QString* tag);

private:
    Runtime& runtime_;
    Spectrometer& engine_;
    MeasurementSaver& saver_;
    StatusText& status_;
    const AppSettings& settings_;
};

}  // namespace Quorvalette

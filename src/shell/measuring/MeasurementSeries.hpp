#pragma once

#include <QString>

#include <functional>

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
    /// Each measurement gets what `tag` gives when it is saved.
    MeasurementSeries(Runtime& runtime, Spectrometer& engine, MeasurementSaver& saver,
                      StatusText& status, const AppSettings& settings, std::function<QString()> tag)
        : runtime_(runtime),
          engine_(engine),
          saver_(saver),
          status_(status),
          settings_(settings),
          tag_(std::move(tag)) {}

    /// Stopping the engine ends the series.
    Task<> AutoMeasurementWork();
    [[nodiscard]] bool HasStepsLeft() const { return stepsLeft_ > 0; }

private:
    Runtime& runtime_;
    Spectrometer& engine_;
    MeasurementSaver& saver_;
    StatusText& status_;
    const AppSettings& settings_;
    std::function<QString()> tag_;
    int stepsLeft_ = 0;
};

}  // namespace Quorvalette

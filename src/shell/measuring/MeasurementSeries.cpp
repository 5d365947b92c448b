/*
 * Runs the steps of an automatic series one after another: measure, save, pause. The engine's stop
 * token ends the loop between steps, and the number of steps left tells the workflow whether a new
 * tag still belongs to the series. When the loop is over, the engine's trace is deleted.
 */
#include "shell/measuring/MeasurementSeries.hpp"

#include <QScopeGuard>

#include "instrument/spectrometer/Spectrometer.hpp"
#include "instrument/spectrometer/Stop.hpp"
#include "shell/measuring/MeasurementSaver.hpp"
#include "shell/measuring/StatusText.hpp"

namespace Quorvalette {
namespace {

// A step can fail in no time, and a long series of those must not flood the log.
constexpr Duration kShortestPauseAfterFailure = 1s;

}  // namespace

Task<> MeasurementSeries::AutoMeasurementWork() {
    const std::stop_token stop = engine_.StopToken();
    const int count = settings_.AutoSaveHowMany;
    stepsLeft_ = count;
    const auto ended = qScopeGuard([this] { stepsLeft_ = 0; });
    for (int step = 0; step < count && !stop.stop_requested(); ++step) {
        const MeasurementPtr measurement = co_await engine_.AutoSaveMeasurement();
        // Counted down before the save, so during the last save no step is left and a scan no
        // longer counts as part of the series.
        --stepsLeft_;
        Duration pause = std::chrono::milliseconds(settings_.AutoSaveTimeBetween);
        if (measurement) {
            co_await saver_.SaveFullMeasurement(measurement, tag_());
        } else if (!stop.stop_requested()) {
            runtime_.log().ExceptionLogging(
                QString("AutoMeasurementWork, no result in step %1 of %2")
                    .arg(step + 1)
                    .arg(count));
            status_.ShowStepMissed();
            pause = std::max(pause, kShortestPauseAfterFailure);
        }
        co_await Pause(&runtime_, pause, stop);
    }
    engine_.DeleteTrace();
}

}  // namespace Quorvalette

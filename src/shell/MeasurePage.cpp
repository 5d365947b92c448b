/*
 * Feeds the line graph and the bar graph from two streams: spectra that arrive and changes of
 * selection or settings. Both go through QueueOnce, which folds a burst of requests into one later
 * step on the dispatcher. The live spectrum is held as a copy in live_, which the queued steps
 * read when they run, so they draw the latest one. The bars are fed only while the page is shown,
 * whereas the line graph is kept up to date on every page.
 */
#include "shell/MeasurePage.hpp"

#include <algorithm>

#include "controls/GraphSettings.hpp"
#include "model/DeviceProfile.hpp"
#include "model/Modes.hpp"
#include "runtime/Runtime.hpp"

namespace Quorvalette {
namespace {

constexpr int kEvenView = 3;

/// Tells a full spectrum from the cleared trace by two of its pixels.
bool HoldsSpectrum(const Samples& values) {
    // More than 1000 values are required, since index 1000 is read; a trace of exactly 1000 is
    // refused.
    return values.size() > 1000 && (values[200] != 0 || values[1000] != 0);
}

}  // namespace

QString ShortenedWavelengths(const QString& saturatedValues) {
    // Both conditions must hold: "400.1, 400.5, 401.0, 401.4" has 26 characters and 3 commas and
    // becomes "400.1, 400.5, 401.0...", while three values stay whole however long they are.
    const bool isLong = saturatedValues.size() > 20 && saturatedValues.count(',') >= 3;
    return isLong ? saturatedValues.section(',', 0, 2) + "..." : saturatedValues;
}

MeasurePage::MeasurePage(Runtime& runtime, const AppSettings& settings, const DeviceProfile& device,
                         const GraphSettings& graphSettings, FormulaEvaluator& evaluator,
                         const SelectedMeasurements& measurements,
                         const SelectedCalculations& calculations)
    : runtime_(runtime),
      settings_(settings),
      device_(device),
      measurements_(measurements),
      lineGraph_(runtime, graphSettings, settings, device, measurements, calculations),
      barGraph_(runtime, evaluator, settings, measurements, calculations),
      splitter_(runtime.clock()) {
    const auto redraw = [this] { Updater(GraphUpdate::Redraw); };
    // Changed measurements take their own path because the saturation banner has to be tested
    // again before the redraw.
    connect(&measurements, &SelectionSignals::Changed, this, &MeasurePage::FollowSelection);
    connect(&calculations, &SelectionSignals::Changed, this, redraw);
    connect(&device, &DeviceProfile::WavelengthsChanged, this, redraw);
    connect(&graphSettings, &GraphSettings::PropertyChanged, this, redraw);
}

void MeasurePage::SetShown(bool shown) {
    shown_ = shown;
    Updater(GraphUpdate::Redraw);
}

void MeasurePage::DataArrived(const MeasurementPtr& measurement) {
    if (!measurement) {
        return;
    }
    live_ = measurement->CopyForDisplay();
    live_->SetColor(Qt::black);
    live_->SpectraData = measurement->SpectraData;
    if (measurement->CalibrationData) {
        SaturationTest(*live_);
    }
    // The step gets no spectrum passed to it; it reads live_ when it runs, so a spectrum that
    // arrives before then simply takes the place of this one.
    QueueOnce(spectrumQueued_, Priority::Idle, &MeasurePage::ShowLatestSpectrum);
}

void MeasurePage::Updater(GraphUpdate update) {
    switch (update) {
        case GraphUpdate::Redraw:
            QueueOnce(redrawQueued_, Priority::Low, &MeasurePage::Redraw);
            return;
        case GraphUpdate::RecalculateOnly:
            runtime_.Spawn("Linegraph.UpdateGraphs or BarGraph.UpdateGraph", Recalculate());
            return;
    }
}

void MeasurePage::GraphViewChange(int view) {
    if (view == kEvenView) {
        splitter_.Reset();
    }
}

// The flag is captured by reference and used after this call has returned, so it must be a member,
// not a local.
void MeasurePage::QueueOnce(bool& queued, Priority priority, Step step) {
    if (!std::exchange(queued, true)) {
        runtime_.dispatcher().Post(priority, this, [this, &queued, step] {
            // Cleared before the step runs, so that a request made during the step queues another
            // one instead of being lost.
            queued = false;
            (this->*step)();
        });
    }
}

void MeasurePage::ShowLatestSpectrum() {
    lineGraph_.UpdateMeasurement(live_, PointsWork(*live_, device_));
    ShowLiveBar();
}

void MeasurePage::ShowLiveBar() {
    const bool hasBar = shown_ && settings_.LivePreview && live_->Mode != Modes::Scope &&
                        HoldsSpectrum(PointsWork(*live_, device_).values);
    // Null stands for no live bar: the page is hidden, the preview is off, the mode is Scope or
    // the trace is a cleared one.
    barGraph_.UpdateLive(hasBar ? live_ : nullptr);
}

void MeasurePage::FollowSelection() {
    const std::vector<MeasurementPtr>& shown = measurements_.Items();
    // Going from 2 to 3 shown tests the last one added; going from 3 to 2, or a swap that keeps
    // the count, tests the live spectrum instead.
    const bool added = shown.size() > std::exchange(shownCount_, shown.size());
    SaturationTest(added ? *shown.back() : *live_);
    Updater(GraphUpdate::Redraw);
}

void MeasurePage::Redraw() {
    lineGraph_.UpdateGraphs();
    if (shown_) {
        ShowLiveBar();
        barGraph_.UpdateGraph();
    }
}

Task<> MeasurePage::Recalculate() {
    // Gives the turn back first, so the caller of Updater goes on before the graphs are computed.
    co_await runtime_.dispatcher().Yield();
    lineGraph_.UpdateGraphs();
    co_await barGraph_.UpdateCalculationValues();
}

void MeasurePage::SaturationTest(Measurement& mostRecentMeasurement) {
    saturatedWavelengths_ = mostRecentMeasurement.IsOverSaturated(device_)
                                ? ShortenedWavelengths(mostRecentMeasurement.SaturatedValues)
                                : "";
    emit saturationChanged();
}

}  // namespace Quorvalette

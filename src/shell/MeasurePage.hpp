#pragma once

#include <QObject>

#include "controls/MyBarGraph.hpp"
#include "controls/MyGraph.hpp"
#include "runtime/Dispatcher.hpp"
#include "shell/GraphSplitter.hpp"
#include "shell/GraphUpdate.hpp"

namespace Quorvalette {

/// What the banner shows of a list of saturated wavelengths: a long one ends after its third.
QString ShortenedWavelengths(const QString& saturatedValues);

/// The page that the operator measures on: the line graph over the bar graph, and the saturation
/// banner. It follows the spectra, the two selections and the graph settings by itself.
class MeasurePage : public QObject {
    Q_OBJECT
    Q_PROPERTY(Quorvalette::MyGraph* lineGraph READ LineGraph CONSTANT)
    Q_PROPERTY(Quorvalette::MyBarGraph* barGraph READ BarGraph CONSTANT)
    Q_PROPERTY(Quorvalette::GraphSplitter* splitter READ Splitter CONSTANT)
    Q_PROPERTY(bool shown MEMBER shown_ WRITE SetShown)
    Q_PROPERTY(QString saturatedWavelengths READ SaturatedWavelengths NOTIFY saturationChanged)

public:
    MeasurePage(Runtime& runtime, const AppSettings& settings, const DeviceProfile& device,
                const GraphSettings& graphSettings, FormulaEvaluator& evaluator,
                const SelectedMeasurements& measurements, const SelectedCalculations& calculations);

    [[nodiscard]] MyGraph* LineGraph() { return &lineGraph_; }
    [[nodiscard]] MyBarGraph* BarGraph() { return &barGraph_; }
    [[nodiscard]] GraphSplitter* Splitter() { return &splitter_; }

    /// Of the measurement taken or shown last; empty when it is not saturated.
    [[nodiscard]] QString SaturatedWavelengths() const { return saturatedWavelengths_; }

    /// While another page is shown, no bars are evaluated.
    void SetShown(bool shown);

    /// Makes a spectrum the live trace. Of several that come before the screen is idle, only the
    /// last is drawn.
    void DataArrived(const MeasurementPtr& measurement);

    /// Redraws the line graph, and the bars or only the shown measurements' CalculationValues.
    void Updater(GraphUpdate update);

    /// View 3 shares the page evenly again; the others change nothing.
    void GraphViewChange(int view);

signals:
    void saturationChanged();

private:
    using Step = void (MeasurePage::*)();

    void QueueOnce(bool& queued, Priority priority, Step step);
    void ShowLatestSpectrum();
    void ShowLiveBar();
    void FollowSelection();
    void Redraw();
    Task<> Recalculate();
    void SaturationTest(Measurement& mostRecentMeasurement);

    Runtime& runtime_;
    const AppSettings& settings_;
    const DeviceProfile& device_;
    const SelectedMeasurements& measurements_;
    MyGraph lineGraph_;
    MyBarGraph barGraph_;
    GraphSplitter splitter_;

    /// A copy of the latest spectrum, since the measurement itself goes on to be coloured and
    /// saved.
    MeasurementPtr live_ = std::make_shared<Measurement>();
    std::size_t shownCount_ = 0;
    QString saturatedWavelengths_;
    bool shown_ = false;
    bool spectrumQueued_ = false;
    bool redrawQueued_ = false;
};

}  // namespace Quorvalette

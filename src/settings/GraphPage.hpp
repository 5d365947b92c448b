#pragma once

#include "controls/GraphSettings.hpp"
#include "controls/ValueRange.hpp"
#include "settings/NumberField.hpp"

namespace Quorvalette {

class Runtime;
class SettingsStore;

/// The graph settings: the visible wavelengths, the peak finder, live reading and the bar size.
class GraphPage : public QObject {
    Q_OBJECT
    Q_PROPERTY(Quorvalette::GraphSettings* graph READ Graph CONSTANT)
    Q_PROPERTY(double shortestWavelength READ ShortestWavelength CONSTANT)
    Q_PROPERTY(double longestWavelength READ LongestWavelength CONSTANT)
    Q_PROPERTY(Quorvalette::NumberField* firstWavelength READ FirstWavelength CONSTANT)
    Q_PROPERTY(Quorvalette::NumberField* lastWavelength READ LastWavelength CONSTANT)
    Q_PROPERTY(Quorvalette::NumberField* threshold READ Threshold CONSTANT)
    Q_PROPERTY(Quorvalette::NumberField* peakHeight READ PeakHeight CONSTANT)
    Q_PROPERTY(Quorvalette::NumberField* peakWidth READ PeakWidth CONSTANT)
    Q_PROPERTY(bool livePreview READ LivePreview WRITE SetLivePreview NOTIFY changed)
    Q_PROPERTY(int barSize READ BarSize WRITE SetBarSize NOTIFY changed)

public:
    GraphPage(Runtime& runtime, AppSettings& settings, SettingsStore& store, GraphSettings& graph);

    Q_INVOKABLE void load();

    /// Brings the range into the stored settings, with an end that was still being typed.
    Q_INVOKABLE void unload();

    Q_INVOKABLE void setRange(double first, double last);

    // These two are saved at once.
    void SetLivePreview(bool on);
    void SetBarSize(int size);

    [[nodiscard]] bool LivePreview() const { return settings_.LivePreview; }
    [[nodiscard]] int BarSize() const;

    GraphSettings* Graph() { return &graph_; }
    static double ShortestWavelength() { return kLimits.min; }
    static double LongestWavelength() { return kLimits.max; }
    NumberField* FirstWavelength() { return &first_; }
    NumberField* LastWavelength() { return &last_; }
    NumberField* Threshold() { return &threshold_; }
    NumberField* PeakHeight() { return &peakHeight_; }
    NumberField* PeakWidth() { return &peakWidth_; }

signals:
    void changed();

private:
    static constexpr ValueRange kLimits{WavelengthRange().min, WavelengthRange().max};

    [[nodiscard]] ValueRange Range() const;
    [[nodiscard]] ValueRange TypedRange() const;
    [[nodiscard]] ValueRange Fitted(ValueRange typed) const;
    void TakeRangeIfFitting();
    void FinishRange();
    void BindPeakParameter(NumberField& field, void (GraphSettings::*set)(int));
    void ShowValues();

    Runtime& runtime_;
    AppSettings& settings_;
    SettingsStore& store_;
    GraphSettings& graph_;
    NumberField first_;
    NumberField last_;
    NumberField threshold_;
    NumberField peakHeight_;
    NumberField peakWidth_;
};

}  // namespace Quorvalette

#pragma once

#include <QObject>

#include "model/Measurement.hpp"
#include "runtime/Clock.hpp"

namespace Quorvalette {

struct AppSettings;

/// How the line graph shows spectra. Every setter notifies, also for an unchanged value. The range
/// and the peak parameters are written through to the stored settings; the switches last one run.
class GraphSettings : public QObject {
    Q_OBJECT
    Q_PROPERTY(QString ipAddress READ IPAddress NOTIFY IPAddressChanged)
    Q_PROPERTY(int minVisibleWavelength READ MinVisibleWavelength WRITE SetMinVisibleWavelength
                   NOTIFY PropertyChanged)
    Q_PROPERTY(int maxVisibleWavelength READ MaxVisibleWavelength WRITE SetMaxVisibleWavelength
                   NOTIFY PropertyChanged)
    Q_PROPERTY(
        int minimumThreshold READ MinimumThreshold WRITE SetMinimumThreshold NOTIFY PropertyChanged)
    Q_PROPERTY(int rangeofPeaks READ RangeofPeaks WRITE SetRangeofPeaks NOTIFY PropertyChanged)
    Q_PROPERTY(int minPeakHeight READ MinPeakHeight WRITE SetMinPeakHeight NOTIFY PropertyChanged)
    Q_PROPERTY(int minPeakWidth READ MinPeakWidth WRITE SetMinPeakWidth NOTIFY PropertyChanged)
    Q_PROPERTY(bool displayCalculationBarsOnGraph READ DisplayCalculationBarsOnGraph WRITE
                   SetDisplayCalculationBarsOnGraph NOTIFY PropertyChanged)
    Q_PROPERTY(bool displayPeaksOnGraph READ DisplayPeaksOnGraph WRITE SetDisplayPeaksOnGraph NOTIFY
                   PropertyChanged)

public:
    GraphSettings(Clock& clock, AppSettings& stored) : stored_(stored), rangeCopy_(clock) {}

    [[nodiscard]] QString IPAddress() const { return ipAddress_; }
    [[nodiscard]] int MinVisibleWavelength() const { return range_.min; }
    [[nodiscard]] int MaxVisibleWavelength() const { return range_.max; }
    [[nodiscard]] int MinimumThreshold() const { return minimumThreshold_; }
    [[nodiscard]] int RangeofPeaks() const { return rangeofPeaks_; }
    [[nodiscard]] int MinPeakHeight() const { return minPeakHeight_; }
    [[nodiscard]] int MinPeakWidth() const { return minPeakWidth_; }
    [[nodiscard]] bool DisplayCalculationBarsOnGraph() const { return displayCalculationBars_; }
    [[nodiscard]] bool DisplayPeaksOnGraph() const { return displayPeaks_; }

    /// The range to draw: reversed ends are swapped, and an empty range gives way to the default.
    [[nodiscard]] WavelengthRange VisibleRange() const;

    void SetIPAddress(const QString& address);
    void SetMinVisibleWavelength(int nm);
    void SetMaxVisibleWavelength(int nm);
    void SetMinimumThreshold(int threshold);
    void SetRangeofPeaks(int range);
    void SetMinPeakHeight(int height);
    void SetMinPeakWidth(int width);
    void SetDisplayCalculationBarsOnGraph(bool display);
    void SetDisplayPeaksOnGraph(bool display);

    /// The range reaches the stored settings once it has rested for a while. Before a save that
    /// must not miss it, this copies it at once.
    void StorePendingRange() { rangeCopy_.Flush(); }

signals:
    /// Any setting that the graphs draw by.
    void PropertyChanged(const QString& name);

    /// The address has nothing to do with drawing, so it has a signal of its own.
    void IPAddressChanged();

private:
    void StoreRangeLater();

    AppSettings& stored_;
    Timer rangeCopy_;
    QString ipAddress_ = "";
    WavelengthRange range_;
    int minimumThreshold_ = 10;
    int rangeofPeaks_ = 50;
    int minPeakHeight_ = 50;
    int minPeakWidth_ = 50;
    bool displayCalculationBars_ = false;
    bool displayPeaks_ = false;
};

}  // namespace Quorvalette

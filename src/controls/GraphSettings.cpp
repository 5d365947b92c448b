/*
 * Keeps the live display settings and copies some of them to the stored ones. Setters change the
 * live value first and signal last, so listeners read the new value. Peak settings are stored at
 * once, while the range waits for a timer.
 */
#include "controls/GraphSettings.hpp"

#include <algorithm>

namespace Quorvalette {
namespace {

constexpr auto kRangeRestTime = 2500ms;
constexpr int kStoredThresholdStep = 100;

}  // namespace

WavelengthRange GraphSettings::VisibleRange() const {
    // Range_ itself stays as entered: ends of 700 and 400 are drawn as 400 to 700, and 500 with
    // 500 gives the default range.
    const auto [min, max] = std::minmax(range_.min, range_.max);
    return min == max ? WavelengthRange{} : WavelengthRange{min, max};
}

void GraphSettings::SetIPAddress(const QString& address) {
    ipAddress_ = address;
    emit IPAddressChanged();
}

void GraphSettings::SetMinVisibleWavelength(int nm) {
    range_.min = nm;
    StoreRangeLater();
    // The name sent starts with a capital, unlike the QML property's, so listeners have to compare
    // with this spelling.
    emit PropertyChanged("MinVisibleWavelength");
}

void GraphSettings::SetMaxVisibleWavelength(int nm) {
    range_.max = nm;
    StoreRangeLater();
    emit PropertyChanged("MaxVisibleWavelength");
}

void GraphSettings::SetMinimumThreshold(int threshold) {
    minimumThreshold_ = threshold;
    // Integer division drops the remainder: 250 is stored as 200 and 99 as 0, while the live value
    // stays exact.
    stored_.MinimumThreshold = threshold / kStoredThresholdStep * kStoredThresholdStep;
    emit PropertyChanged("MinimumThreshold");
}

void GraphSettings::SetRangeofPeaks(int range) {
    stored_.RangeofPeaks = rangeofPeaks_ = range;
    emit PropertyChanged("RangeofPeaks");
}

void GraphSettings::SetMinPeakHeight(int height) {
    stored_.MinPeakHeight = minPeakHeight_ = height;
    emit PropertyChanged("MinPeakHeight");
}

void GraphSettings::SetMinPeakWidth(int width) {
    stored_.MinPeakWidth = minPeakWidth_ = width;
    emit PropertyChanged("MinPeakWidth");
}

void GraphSettings::SetDisplayCalculationBarsOnGraph(bool display) {
    displayCalculationBars_ = display;
    emit PropertyChanged("DisplayCalculationBarsOnGraph");
}

void GraphSettings::SetDisplayPeaksOnGraph(bool display) {
    displayPeaks_ = display;
    emit PropertyChanged("DisplayPeaksOnGraph");
}

void GraphSettings::StoreRangeLater() {
    // Both ends share one timer, and the range is read when it fires, so the ends are stored
    // together with their latest values.
    rangeCopy_.Start(kRangeRestTime, [this] {
        stored_.MinVisibleWavelength = range_.min;
        stored_.MaxVisibleWavelength = range_.max;
    });
}

}  // namespace Quorvalette

/*
 * Works out the sizes and positions of bars and their labels, without drawing anything. The sign
 * mode decides where the zero band lies, and a BarScale then turns values into lengths measured
 * from that band. Its constructor scans the group once, so that Place can treat each bar alone.
 */
#include "controls/BarGeometry.hpp"

#include <algorithm>
#include <cmath>

namespace Quorvalette {
namespace {

constexpr double kNarrowestBar = 52;
constexpr double kLabelPadding = 8;

}  // namespace

// Zero counts as positive in both tests: 0 to 5 is AllPositive, but -2 to 0 is Mixed.
SignMode SignModeOf(double smallestValue, double largestValue) {
    if (smallestValue >= 0) {
        return SignMode::AllPositive;
    }
    return largestValue < 0 ? SignMode::AllNegative : SignMode::Mixed;
}

double ScaleElement(std::span<const double> values) {
    double below = 0;
    double above = 0;
    for (const double value : values) {
        if (std::isfinite(value)) {
            below = std::max(below, -value);
            above = std::max(above, value);
        }
    }
    // The values -3 and 5 give -5, and -5 and 3 give 5. With no finite value the result is 0.
    return below >= above ? below : -above;
}

double BarWidth(double titleWidth, double labelWidth) {
    return std::ceil(
        std::max({titleWidth, kNarrowestBar, labelWidth * kSmallestLabelSize + kLabelPadding}));
}

int FindFontSize(double labelWidth, double barWidth) {
    const bool wide = barWidth > 120;
    int size = wide ? 40 : 80;
    // With 4 pixels of label per font pixel and a bar of 160, the limit is 120, so the size falls
    // from 40 to 29. A wide bar then gets 5 back, which makes 34. The smallest size is left as it
    // is.
    while (size > kSmallestLabelSize && size * labelWidth >= 0.75 * barWidth) {
        --size;
    }
    return wide && size > kSmallestLabelSize ? size + 5 : size;
}

double BandTop(SignMode mode, double layerHeight) {
    const double lowest = layerHeight - kCalculationRectangleHeight;
    if (mode == SignMode::Mixed) {
        return std::floor(lowest / 2);
    }
    return mode == SignMode::AllPositive ? lowest : 0;
}

BarScale::BarScale(std::span<const double> values, SignMode mode, double layerHeight,
                   double labelHeight)
    : mode_(mode),
      layerHeight_(layerHeight),
      lastFontHeightUsed_(labelHeight),
      largestValue_(std::abs(ScaleElement(values))) {
    // Bars of one sign give up a label's height, of which the shortest may not have enough.
    for (const double value : values) {
        // With labels 20 high and a shortest length of 4, this is 12, and that bar's height
        // becomes 8 - 20 + 12 = 0 instead of negative. The group's other bars grow by the same 12.
        barScaler_ = std::max(barScaler_, std::ceil(lastFontHeightUsed_ - 2 * Length(value)));
    }
}

BarPlace BarScale::Place(double value) const {
    // In Mixed mode a bar has half the layer; otherwise it has the whole of it, hence the doubled
    // length.
    const double height = mode_ == SignMode::Mixed
                              ? Length(value)
                              : 2 * Length(value) - lastFontHeightUsed_ + barScaler_;
    // Negative bars hang from the lower edge of the band with the label beneath; the others stand
    // on its upper edge with the label above.
    if (value < 0) {
        const double top = BandTop(mode_, layerHeight_) + kCalculationRectangleHeight;
        return {top, height, top + height};
    }
    const double top = BandTop(mode_, layerHeight_) - height;
    return {top, height, top - lastFontHeightUsed_};
}

double BarScale::Length(double value) const {
    // The test for zero avoids 0 / 0 when the group holds nothing but zeros, and the cap of 1
    // catches infinity.
    const double share = value == 0 ? 0 : std::min(std::abs(value) / largestValue_, 1.0);
    // Room for two labels is set aside. The lower bound of 1 keeps the length from turning
    // negative in a very low layer.
    return share * std::max(layerHeight_ - 2 * lastFontHeightUsed_, 1.0) / 2;
}

}  // namespace Quorvalette

#pragma once

#include <span>

// The arithmetic of one group of bars. Heights count down from the top of the bar layer.
namespace Quorvalette {

/// The height of the band that marks the zero line and carries the calculation's title.
inline constexpr int kCalculationRectangleHeight = 25;

inline constexpr int kSmallestLabelSize = 14;

/// Keeps neighbouring bars of like colour apart.
inline constexpr double kBarGap = 2;

/// Where the zero line lies. All groups share it, so that their titles stand in one row.
enum class SignMode { AllPositive, AllNegative, Mixed };

SignMode SignModeOf(double smallestValue, double largestValue);

/// The largest finite magnitude with the opposite sign: with it, the values span -K to +K.
double ScaleElement(std::span<const double> values);

// In these two, `labelWidth` is the width of the group's widest label per pixel of font size.

/// As wide as the title, unless that leaves no room for a label that can be read.
double BarWidth(double titleWidth, double labelWidth);

/// The largest size at which every label fits its bar.
int FindFontSize(double labelWidth, double barWidth);

double BandTop(SignMode mode, double layerHeight);

struct BarPlace {
    double top = 0;
    double height = 0;
    double labelTop = 0;

    bool operator==(const BarPlace&) const = default;
};

/// Places the bars of one group. Labels may reach half a band's height beyond the layer.
class BarScale {
public:
    BarScale(std::span<const double> values, SignMode mode, double layerHeight, double labelHeight);

    /// An infinite value is as long as the scale allows.
    [[nodiscard]] BarPlace Place(double value) const;

private:
    [[nodiscard]] double Length(double value) const;

    SignMode mode_;
    double layerHeight_;
    double lastFontHeightUsed_;
    double largestValue_;
    double barScaler_ = 0;
};

}  // namespace Quorvalette

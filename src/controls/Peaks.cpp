#include "controls/Peaks.hpp"

#include <algorithm>
#include <cmath>

#include "controls/GraphView.hpp"
#include "runtime/NumberText.hpp"

namespace Quorvalette {
namespace {

constexpr double kLabelHeight = 15;
constexpr double kTopMargin = 30;
constexpr double kNeighbourNm = 30;
constexpr double kNeighbourPixels = 20;

struct Placed {
    double y;
    double wavelength;
};

bool IsPeak(double value, std::span<const double> window, const PeakParameters& parameters) {
    if (!std::isfinite(value) || value < parameters.baseline ||
        std::ssize(window) < parameters.minPeakWidth ||
        std::ranges::any_of(window, [&](double other) { return other > value; })) {
        return false;
    }
    return std::ranges::any_of(window, [&](double other) {
        return other < value && value - other >= parameters.minPeakHeight;
    });
}

double LabelY(const Peak& peak, double peakY, const std::vector<Placed>& earlier) {
    double y = peakY - kLabelHeight;
    if (y < kTopMargin) {
        y += kTopMargin;
    }
    const auto neighbour = std::ranges::find_if(earlier, [&](const Placed& other) {
        return std::abs(other.wavelength - peak.wavelength) < kNeighbourNm;
    });
    const bool overlaps =
        neighbour != earlier.end() && std::abs(neighbour->y - y) < kNeighbourPixels;
    return overlaps ? y + kLabelHeight : y;
}

}  // namespace

std::vector<std::size_t> FindPeaks(std::span<const double> values,
                                   const PeakParameters& parameters) {
    const std::size_t length = std::max(parameters.window, 0);
    std::vector<std::size_t> peaks;
    for (std::size_t i = 0; i < values.size(); ++i) {
        const std::size_t start = i - std::min(i, length / 2);
        if (IsPeak(values[i], values.subspan(start, std::min(length, values.size() - start)),
                   parameters)) {
            peaks.push_back(i);
        }
    }
    return peaks;
}

std::vector<PeakLabel> PlacePeakLabels(std::span<const Peak> peaks, const GraphView& view,
                                       double top) {
    std::vector<Placed> listOfTextBoxes;
    std::vector<PeakLabel> labels;
    for (const Peak& peak : peaks) {
        const double x = view.XOf(std::nearbyint(peak.wavelength - 0.5));
        const double y =
            LabelY(peak, view.YOf(std::nearbyint(peak.value - 0.5) / top), listOfTextBoxes);
        listOfTextBoxes.push_back({y, peak.wavelength});
        if (x >= 0 && x <= view.size.width() && y >= 0 && y <= view.size.height()) {
            labels.push_back({MaskedText(peak.wavelength, "0nm"), {x, y}, peak.color});
        }
    }
    return labels;
}

}  // namespace Quorvalette

#include "simulator/Optics.hpp"

#include <algorithm>
#include <array>
#include <cmath>

namespace Quorvalette::Simulation {
namespace {

// A green leaf in the PROSPECT-5 model, in per cent.
using LeafCurve = std::array<double, 14>;
constexpr LeafCurve kLeafNm{400, 450, 500, 550, 600, 650, 680, 700, 720, 750, 800, 900, 970, 1100};
constexpr LeafCurve kLeafReflectance{4.1,  4.6,  5.2,  14.9, 9.5,  5.7,  5.0,
                                     16.4, 37.4, 50.9, 52.8, 52.9, 51.5, 52.1};
constexpr LeafCurve kLeafTransmittance{0,   0,    0.7,  7.7,  4.3,  1.5,  0.4,
                                       9.5, 25.0, 34.8, 36.9, 37.9, 37.3, 38.7};

// The times in which each lamp, with no loss at the sample, fills the brightest pixel.
constexpr double kBottomLampFillMs = 12;
constexpr double kTopLampFillMs = 5.5;

// The window reflects a little of the bottom lamp, and a trace of the top lamp gets past anything.
constexpr double kWindowReflectance = 0.02;
constexpr double kLeastTransmittance = 0.001;

// Level at the ends and at every turn, so that the curve never overshoots its points.
double SlopeAt(const LeafCurve& y, std::size_t i) {
    if (i == 0 || i + 1 == y.size()) {
        return 0;
    }
    const double left = (y[i] - y[i - 1]) / (kLeafNm[i] - kLeafNm[i - 1]);
    const double right = (y[i + 1] - y[i]) / (kLeafNm[i + 1] - kLeafNm[i]);
    return left * right > 0 ? 2 * left * right / (left + right) : 0;
}

// A monotone cubic through the points, as a fraction.
double LeafAt(const LeafCurve& y, double nm) {
    const auto next = std::upper_bound(kLeafNm.begin() + 1, kLeafNm.end() - 1, nm);
    const auto i = static_cast<std::size_t>(next - kLeafNm.begin() - 1);
    const double width = kLeafNm[i + 1] - kLeafNm[i];
    const double t = std::clamp((nm - kLeafNm[i]) / width, 0.0, 1.0);
    const double bend = width * t * (1 - t) * ((1 - t) * SlopeAt(y, i) - t * SlopeAt(y, i + 1));
    return (std::lerp(y[i], y[i + 1], t * t * (3 - 2 * t)) + bend) / 100;
}

double Reflectance(Sample sample, double nm) {
    if (sample == Sample::Leaf) {
        return LeafAt(kLeafReflectance, nm);
    }
    return sample == Sample::White ? 1 : 0;
}

double Transmittance(Sample sample, double nm) {
    if (sample == Sample::Leaf) {
        return LeafAt(kLeafTransmittance, nm);
    }
    return sample == Sample::Nothing ? 1 : 0;
}

// A halogen lamp as a silicon detector sees it, 1 at its peak.
double LampShape(double nm) {
    const double distance = (nm - 700) / (nm < 700 ? 190 : 245);
    return std::exp(-distance * distance / 2);
}

}  // namespace

QStringList SampleNames() {
    return {"leaf", "white", "black", "nothing"};
}

std::optional<Sample> SampleNamed(const QString& name) {
    const qsizetype index = SampleNames().indexOf(name);
    return index < 0 ? std::nullopt : std::optional(static_cast<Sample>(index));
}

double Optics::Signal(double nm) const {
    double signal = 0;
    if (bottomLampLit) {
        signal += (Reflectance(sample, nm) + kWindowReflectance) / kBottomLampFillMs;
    }
    if (topLampLit) {
        signal += std::max(Transmittance(sample, nm), kLeastTransmittance) / kTopLampFillMs;
    }
    return signal * LampShape(nm);
}

}  // namespace Quorvalette::Simulation

#include "instrument/spectrometer/Acquisition.hpp"

#include <algorithm>

namespace Quorvalette {
namespace {

constexpr double kLongestIntegrationTime = 3'600'000;

double SensibleTime(double milliseconds) {
    return milliseconds > 0
               ? std::clamp(milliseconds, kShortestIntegrationTime, kLongestIntegrationTime)
               : ScanSettings().integrationTime;
}

}  // namespace

Acquisition Acquisition::From(const AppSettings& settings) {
    return {.mode = settings.Mode,
            .scan = {.integrationTime = SensibleTime(settings.IntegrationTime),
                     .smoothing = static_cast<quint16>(std::clamp(settings.Smoothing, 0, 0xFFFF)),
                     .scans = std::max(settings.ScansToAverage, 1)},
            .automaticTime = settings.AutoIntegrationToggled,
            .lampOnTime = std::chrono::milliseconds(settings.LampOnTime),
            .lampOffTime = std::chrono::milliseconds(settings.LampOffTime)};
}

}  // namespace Quorvalette

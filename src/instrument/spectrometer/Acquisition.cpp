/*
 * Turns the stored settings into the values for one run, each forced into its range, so that the
 * measuring code can use them unchecked.
 */
#include "instrument/spectrometer/Acquisition.hpp"

#include <algorithm>

#include "model/ScanLimits.hpp"

namespace Quorvalette {
namespace {

// Zero, a negative number and NaN all fail the comparison and give the default time; a positive
// but too short 0.01 is raised to 0.03.
double SensibleTime(double milliseconds) {
    return milliseconds > 0 ? std::clamp(milliseconds, kShortestIntegrationTime,
                                         double{ScanLimits::kLongestIntegrationTime})
                            : ScanSettings().integrationTime;
}

}  // namespace

Acquisition Acquisition::From(const AppSettings& settings) {
    // Smoothing is clamped before the cast, since -1 would otherwise wrap to 65535 as a quint16.
    // Negative lamp times become no wait.
    return {
        .mode = settings.Mode,
        .scan = {.integrationTime = SensibleTime(settings.IntegrationTime),
                 .smoothing = static_cast<quint16>(
                     std::clamp(settings.Smoothing, 0, ScanLimits::kMostSmoothing)),
                 .scans = std::clamp(settings.ScansToAverage, 1, ScanLimits::kMostScansToAverage)},
        .automaticTime = settings.AutoIntegrationToggled,
        .lampOnTime = std::chrono::milliseconds(std::max(settings.LampOnTime, 0)),
        .lampOffTime = std::chrono::milliseconds(std::max(settings.LampOffTime, 0))};
}

}  // namespace Quorvalette

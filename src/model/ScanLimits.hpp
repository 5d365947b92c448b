#pragma once

// What the spectrometer page lets the operator choose for a scan. Stored settings are held to it
// too, since a file may have been edited by hand or damaged.
namespace Quorvalette::ScanLimits {

/// In milliseconds.
inline constexpr int kLongestIntegrationTime = 60000;

/// Pixels to either side.
inline constexpr int kMostSmoothing = 20;

inline constexpr int kMostScansToAverage = 128;

}  // namespace Quorvalette::ScanLimits

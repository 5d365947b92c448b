#pragma once

// From the battery input's reading to a level in per cent.
namespace Quorvalette {

inline constexpr int kFullBatteryStep = 10;

double BatteryVoltage(int reading);

/// A rough level, for when the temperature is not known.
int BatteryGuess(double volts);

/// The level by the pack's discharge curves between 0 and 40 °C.
int GetBatteryLevel(double celsius, double volts);

/// Which of the eleven battery symbols stands for a level: from 0 to kFullBatteryStep.
int BatteryStep(int level);

}  // namespace Quorvalette

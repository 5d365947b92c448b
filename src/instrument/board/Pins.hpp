#pragma once

// How the board is wired to the co-processor.
namespace Quorvalette::Pins {

// Digital pins, by number.
inline constexpr int kI2cData = 2;
inline constexpr int kI2cClock = 3;
inline constexpr int kTopLamp = 5;
inline constexpr int kPowerButton = 6;  ///< The same physical pin as the battery input.
inline constexpr int kBottomLamp = 10;
inline constexpr int kWarming = 12;
inline constexpr int kCooling = 13;

// Analog inputs, by channel.
inline constexpr int kCoolerThermistor = 1;
inline constexpr int kBoardThermistor = 3;
inline constexpr int kBattery = 7;

}  // namespace Quorvalette::Pins

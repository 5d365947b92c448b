#pragma once

#include "runtime/Task.hpp"

namespace Quorvalette {

class Board;
class DeviceProfile;
class GPS;
class Runtime;
class SpectrometerLink;
class System;

/// Notices that the board has slept, by a short wait that took minutes, and rebuilds the links to
/// the devices, which do not survive that.
class SleepWatchdog {
public:
    SleepWatchdog(Runtime& runtime, System& system, const DeviceProfile& device, Board& board,
                  SpectrometerLink& spectrometerLink, GPS& gps);

    /// Watches until the program ends.
    Task<> HeartBeat();

private:
    Task<> Recover();

    Runtime& runtime_;
    System& system_;
    const DeviceProfile& device_;
    Board& board_;
    SpectrometerLink& spectrometerLink_;
    GPS& gps_;
};

}  // namespace Quorvalette

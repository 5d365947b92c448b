#pragma once

#include "instrument/ThrottledLog.hpp"

namespace Quorvalette {

class System;

/// Keeps the board's temperature, and shuts the system down when it is too hot.
class BoardTemperature {
public:
    BoardTemperature(Runtime& runtime, System& system)
        : runtime_(runtime), system_(system), log_(runtime) {}

    void CheckBoardTemperature(int reading);

    /// In °C; 0 while it is not known.
    [[nodiscard]] int TemperatureValue() const { return celsius_; }

private:
    Task<> RequestShutdown();

    Runtime& runtime_;
    System& system_;
    ThrottledLog log_;
    int celsius_ = 0;
    bool requestUnanswered_ = false;
};

}  // namespace Quorvalette

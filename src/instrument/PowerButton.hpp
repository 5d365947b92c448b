#pragma once

#include <QObject>

#include "runtime/Clock.hpp"

namespace Quorvalette {

class Board;
class Runtime;
class SettingsStore;
class Spectrometer;
class System;

/// Sends the board into hibernation, with the lamps off and the settings on the disk. It acts once
/// in a run, and not in the first minute.
class PowerButton : public QObject {
public:
    PowerButton(Runtime& runtime, System& system, Board& board, Spectrometer& spectrometer,
                SettingsStore& store);

    /// The first minute counts from here.
    void Start();

    /// Names further work that has to end before the board goes down.
    void WaitFor(std::function<Task<>()> work) { lastWork_ = std::move(work); }

private:
    void OnPressed();
    Task<> Hibernate();
    void StopReading();

    Runtime& runtime_;
    System& system_;
    Board& board_;
    Spectrometer& spectrometer_;
    SettingsStore& store_;
    std::function<Task<>()> lastWork_;
    Instant startTime_;
    bool latched_ = false;
};

}  // namespace Quorvalette

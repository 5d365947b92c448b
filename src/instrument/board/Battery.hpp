#pragma once

#include <QObject>

#include "instrument/board/MovingAverage.hpp"
#include "runtime/Clock.hpp"

namespace Quorvalette {

class CoprocessorLink;
class Runtime;

/// Samples the battery input every few seconds and keeps the averaged level.
class Battery : public QObject {
    Q_OBJECT
    Q_PROPERTY(bool known READ IsKnown NOTIFY levelChanged)
    Q_PROPERTY(int step READ Step NOTIFY levelChanged)

public:
    Battery(Runtime& runtime, CoprocessorLink& link) : runtime_(runtime), link_(link) {}

    /// Takes every report of the battery input. A temperature of 0 counts as not known.
    void OnReading(int reading, int boardCelsius);

    /// False until the first sample.
    [[nodiscard]] bool IsKnown() const { return known_; }

    /// In per cent.
    [[nodiscard]] int CurrentBatteryValue() const { return level_; }

    /// From 0 (nearly empty) to 10 (full).
    [[nodiscard]] int Step() const;

signals:
    void levelChanged();

    /// At most once in a run.
    void batteryLow();

private:
    void CheckBatteryLevel(int reading, int boardCelsius);
    Task<> PauseAnalog();

    Runtime& runtime_;
    CoprocessorLink& link_;
    MovingAverage average_;
    Instant lastAnalogUpdate_;
    bool ignoreFirstArduinoReadings_ = true;
    bool known_ = false;
    bool lowBatteryNote_ = false;
    int level_ = 90;
};

}  // namespace Quorvalette

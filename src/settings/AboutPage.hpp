#pragma once

#include "settings/RunningClock.hpp"

namespace Quorvalette {

class RTC;
struct AppSettings;

/// What tells this instrument from others: version, serial number and network name, and its time.
class AboutPage : public QObject {
    Q_OBJECT
    Q_PROPERTY(QString version READ Version CONSTANT)
    Q_PROPERTY(QString serialNumber READ SerialNumber NOTIFY changed)
    Q_PROPERTY(QString deviceName READ DeviceName NOTIFY changed)
    Q_PROPERTY(Quorvalette::RunningClock* time READ Time CONSTANT)

public:
    AboutPage(Clock& clock, const AppSettings& settings, const RTC& rtc,
              const StringResources& strings)
        : clock_(clock), settings_(settings), rtc_(rtc), strings_(strings), time_(clock, strings) {}

    /// The time starts from the last reading of the real-time clock.
    Q_INVOKABLE void load();
    Q_INVOKABLE void unload() { time_.Stop(); }

    static QString Version();
    static QString DeviceName();
    [[nodiscard]] QString SerialNumber() const;
    RunningClock* Time() { return &time_; }

signals:
    void changed();

private:
    const Clock& clock_;
    const AppSettings& settings_;
    const RTC& rtc_;
    const StringResources& strings_;
    RunningClock time_;
};

}  // namespace Quorvalette

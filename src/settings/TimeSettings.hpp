#pragma once

#include "instrument/ThrottledLog.hpp"
#include "model/Records.hpp"
#include "settings/RunningClock.hpp"

namespace Quorvalette {

class RTC;
class System;

/// The part of the general settings that sets the clock: the zone, network time, a time by hand.
class TimeSettings : public QObject {
    Q_OBJECT
    Q_PROPERTY(Quorvalette::RunningClock* time READ Time CONSTANT)
    Q_PROPERTY(QStringList timeZones READ TimeZones NOTIFY timeZonesChanged)
    Q_PROPERTY(int timeZone READ TimeZone WRITE SetTimeZone NOTIFY changed)
    Q_PROPERTY(QString timeZoneName READ TimeZoneName NOTIFY changed)
    Q_PROPERTY(bool automatic READ Automatic WRITE SetAutomatic NOTIFY changed)

public:
    TimeSettings(Runtime& runtime, AppSettings& settings, System& system, RTC& rtc,
                 const StringResources& strings);

    Q_INVOKABLE void load();
    Q_INVOKABLE void unload();

    RunningClock* Time() { return &time_; }

    /// Empty while the system does not tell them.
    [[nodiscard]] const QStringList& TimeZones() const { return zones_; }

    /// A position in TimeZones(), or -1.
    [[nodiscard]] int TimeZone() const { return shownZone_; }
    [[nodiscard]] QString TimeZoneName() const;
    void SetTimeZone(int position);

    [[nodiscard]] bool Automatic() const { return settings_.AutomaticTimeSet; }
    void SetAutomatic(bool on);

    /// Year, month, day, hour, minute and second of the local time, for the pickers to start from.
    Q_INVOKABLE [[nodiscard]] QList<int> localFields() const;
    Q_INVOKABLE static int daysInMonth(int year, int month);

    /// Sets the system and the real-time clock to this time of the zone in force.
    Q_INVOKABLE void changeTime(int year, int month, int day, int hour, int minute, int second);

signals:
    void timeZonesChanged();
    void changed();

private:
    Task<> SetUpTimeZones();
    Task<> ApplyTimeZone(int position);
    Task<> ApplyTime(QDateTime time);
    void AdoptZoneInForce();
    void ShowZone(int position);
    [[nodiscard]] int ZoneInForce() const;

    Runtime& runtime_;
    AppSettings& settings_;
    System& system_;
    RTC& rtc_;
    ThrottledLog log_;
    RunningClock time_;
    QStringList zones_;
    int shownZone_ = -1;
    Timer zoneChoice_;
    Timer zoneAdoption_;
};

}  // namespace Quorvalette

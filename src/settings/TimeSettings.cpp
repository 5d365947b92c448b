#include "settings/TimeSettings.hpp"

#include "instrument/board/RTC.hpp"
#include "platform/System.hpp"

namespace Quorvalette {
namespace {

constexpr Duration kZoneChoiceDelay = 500ms;
constexpr Duration kZoneAdoptionDelay = 300ms;

// One place for all its requests, so that a missing service is logged once.
constexpr const char* kTimeService = "Time settings";

/// A time that the start of daylight saving skips is read with the offset from before the change.
QDateTime InstantOf(QDate date, QTime time, const QTimeZone& zone) {
    const QDateTime local(date, time, zone);
    if (local.isValid()) {
        return local.toUTC();
    }
    const QDateTime fields(date, time, Qt::UTC);
    return fields.addSecs(-zone.offsetFromUtc(fields.addDays(-1)));
}

}  // namespace

TimeSettings::TimeSettings(Runtime& runtime, AppSettings& settings, System& system, RTC& rtc,
                           const StringResources& strings)
    : runtime_(runtime),
      settings_(settings),
      system_(system),
      rtc_(rtc),
      log_(runtime),
      time_(runtime.clock(), strings),
      zoneChoice_(runtime.clock()),
      zoneAdoption_(runtime.clock()) {}

void TimeSettings::load() {
    time_.Start(runtime_.clock().UtcNow());
    runtime_.Spawn(SetUpTimeZones());
}

void TimeSettings::unload() {
    time_.Stop();
    zoneAdoption_.Flush();
    zoneChoice_.Flush();
}

Task<> TimeSettings::SetUpTimeZones() {
    try {
        if (zones_.isEmpty()) {
            zones_ = co_await system_.SupportedTimeZones();
            emit timeZonesChanged();
        }
    } catch (const std::exception& failure) {
        log_.ExceptionLogging(failure, kTimeService);
    }
    // Without network time the stored zone was put in force at the start. Should the system have
    // refused it, the screen tells what the clocks really follow.
    ShowZone(ZoneInForce());
}

QString TimeSettings::TimeZoneName() const {
    return zones_.value(shownZone_, runtime_.clock().TimeZone().id());
}

void TimeSettings::SetTimeZone(int position) {
    if (position >= 0 && position < zones_.size()) {
        ShowZone(position);
        zoneAdoption_.Stop();
        zoneChoice_.Start(kZoneChoiceDelay,
                          [this, position] { runtime_.Spawn(ApplyTimeZone(position)); });
    }
}

Task<> TimeSettings::ApplyTimeZone(int position) {
    // Stored first, because a save follows at once when the operator is leaving the settings.
    const int previous = std::exchange(settings_.TimeZone, position);
    try {
        co_await system_.ChangeTimeZone(zones_[position]);
    } catch (const std::exception& failure) {
        log_.ExceptionLogging(failure, kTimeService);
        settings_.TimeZone = previous;
        ShowZone(ZoneInForce());
    }
}

void TimeSettings::SetAutomatic(bool on) {
    settings_.AutomaticTimeSet = on;
    if (on) {
        rtc_.ReadRTCTime();
        rtc_.SetNetworkTime();
        zoneAdoption_.Start(kZoneAdoptionDelay, [this] { AdoptZoneInForce(); });
    } else {
        // From now on the stored zone is the one shown, so it must not be a stale one.
        AdoptZoneInForce();
    }
    emit changed();
}

void TimeSettings::AdoptZoneInForce() {
    const int position = ZoneInForce();
    if (position >= 0 && !zoneChoice_.IsPending()) {
        settings_.TimeZone = position;
        ShowZone(position);
    }
}

void TimeSettings::ShowZone(int position) {
    shownZone_ = position;
    emit changed();
}

int TimeSettings::ZoneInForce() const {
    const QString name = runtime_.clock().TimeZone().id();
    // A system may know its zone by a shorter name than its list has, such as "UTC" for "Etc/UTC".
    const QStringList alike = zones_.filter(name);
    const bool byName = zones_.contains(name) || alike.isEmpty();
    return static_cast<int>(zones_.indexOf(byName ? name : alike.last()));
}

QList<int> TimeSettings::localFields() const {
    const QDateTime now = runtime_.clock().LocalNow();
    return {now.date().year(), now.date().month(),  now.date().day(),
            now.time().hour(), now.time().minute(), now.time().second()};
}

int TimeSettings::daysInMonth(int year, int month) {
    return QDate(year, month, 1).daysInMonth();
}

void TimeSettings::changeTime(int year, int month, int day, int hour, int minute, int second) {
    const QDateTime time =
        InstantOf({year, month, day}, {hour, minute, second}, runtime_.clock().TimeZone());
    if (time.isValid()) {
        runtime_.Spawn(ApplyTime(time));
    }
}

Task<> TimeSettings::ApplyTime(QDateTime time) {
    try {
        co_await system_.SetSystemDateTime(time);
    } catch (const std::exception& failure) {
        log_.ExceptionLogging(failure, kTimeService);
    }
    rtc_.SetRTCTime(time);
    rtc_.ReadRTCTime();
}

}  // namespace Quorvalette

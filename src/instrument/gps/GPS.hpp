#pragma once

#include <QObject>

#include "instrument/ThrottledLog.hpp"
#include "instrument/gps/Nmea.hpp"
#include "platform/Serial.hpp"

namespace Quorvalette {

class RTC;
class SettingsStore;
struct AppData;

/// Listens to the receiver, keeps its latest position, and sets the clock from it once in a run.
class GPS : public QObject {
    Q_OBJECT
    Q_PROPERTY(bool located READ Located NOTIFY LocatedChanged)

public:
    /// In degrees, north and east positive.
    struct Position {
        float latitude;
        float longitude;
    };

    /// How long a position holds after the fix that gave it.
    static constexpr Duration kFixLifetime = 20s;

    GPS(Runtime& runtime, SerialHost& serial, QString portName, RTC& rtc, const AppData& appData,
        const SettingsStore& store);

    /// Gives up when there is no such port, and keeps trying when there is one that does not open.
    void ConnectGPS();
    void CloseGPS();

    /// What the last report said.
    [[nodiscard]] bool Fix() const { return fix_; }
    [[nodiscard]] int Satellites() const { return satellites_; }

    /// Of the last report with a fix, in degrees, north and east positive.
    [[nodiscard]] float Latitude() const { return latitude_; }
    [[nodiscard]] float Longitude() const { return longitude_; }

    /// The last fixed position while it is fresh, for a measurement to carry. A report without a
    /// fix never gives one.
    [[nodiscard]] std::optional<Position> FreshPosition() const;
    [[nodiscard]] bool Located() const { return FreshPosition().has_value(); }

    /// In metres.
    [[nodiscard]] float Altitude() const { return altitude_; }

    /// When the receiver last had a fix.
    [[nodiscard]] std::optional<Instant> LastUpdated() const { return lastUpdated_; }

signals:
    /// After every position report.
    void GPSLocked(bool fix);

    /// When a fresh position comes or goes.
    void LocatedChanged();

private:
    void ReconnectSoon();
    void Listen(const QByteArray& bytes);
    /// Says what became of the sentence, for the trace.
    const char* TakePosition(const NmeaSentence& sentence);
    const char* TakeTime(const NmeaSentence& sentence);
    [[nodiscard]] bool MaySetClock() const;

    Clock& clock_;
    SerialHost& serial_;
    QString portName_;
    RTC& rtc_;
    const AppData& appData_;
    const SettingsStore& store_;
    ThrottledLog log_;
    Timer reconnect_;
    Timer freshness_;
    std::unique_ptr<SerialPort> serialDevice_;
    NmeaSplitter splitter_;

    bool fix_ = false;
    int satellites_ = 0;
    float latitude_ = 0;
    float longitude_ = 0;
    float altitude_ = 0;
    std::optional<Instant> lastUpdated_;
    bool timeAlreadySet_ = false;
};

}  // namespace Quorvalette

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
    Q_PROPERTY(bool fix READ Fix NOTIFY GPSLocked)

public:
    GPS(Runtime& runtime, SerialHost& serial, QString portName, RTC& rtc, const AppData& appData,
        const SettingsStore& store);

    /// Gives up when there is no such port, and keeps trying when there is one that does not open.
    void ConnectGPS();
    void CloseGPS();

    [[nodiscard]] bool Fix() const { return fix_; }
    [[nodiscard]] int Satellites() const { return satellites_; }

    /// In degrees, north and east positive.
    [[nodiscard]] float Latitude() const { return latitude_; }
    [[nodiscard]] float Longitude() const { return longitude_; }

    /// In metres.
    [[nodiscard]] float Altitude() const { return altitude_; }

    /// When the receiver last had a fix.
    [[nodiscard]] std::optional<Instant> LastUpdated() const { return lastUpdated_; }

signals:
    /// After every position report.
    void GPSLocked(bool fix);

private:
    void ReconnectSoon();
    void Listen(const QByteArray& bytes);
    void TakePosition(const NmeaSentence& sentence);
    void TakeTime(const NmeaSentence& sentence);
    [[nodiscard]] bool MaySetClock() const;

    Clock& clock_;
    SerialHost& serial_;
    QString portName_;
    RTC& rtc_;
    const AppData& appData_;
    const SettingsStore& store_;
    ThrottledLog log_;
    Timer reconnect_;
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

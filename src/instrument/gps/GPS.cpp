#include "instrument/gps/GPS.hpp"

#include "instrument/board/RTC.hpp"
#include "model/AppData.hpp"
#include "model/SettingsStore.hpp"

namespace Quorvalette {
namespace {

constexpr int kBaudRate = 9600;
constexpr Duration kReconnectDelay = 500ms;

}  // namespace

GPS::GPS(Runtime& runtime, SerialHost& serial, QString portName, RTC& rtc, const AppData& appData,
         const SettingsStore& store)
    : clock_(runtime.clock()),
      serial_(serial),
      portName_(std::move(portName)),
      rtc_(rtc),
      appData_(appData),
      store_(store),
      log_(runtime),
      reconnect_(clock_) {}

void GPS::ConnectGPS() {
    if (serialDevice_) {
        return;
    }
    try {
        serialDevice_ = serial_.Open(portName_, kBaudRate);
    } catch (const Failure& failure) {
        log_.ExceptionLogging(failure, "ConnectGPS");
        ReconnectSoon();
    }
    if (!serialDevice_) {
        return;
    }
    connect(serialDevice_.get(), &SerialPort::Received, this, &GPS::Listen);
    connect(serialDevice_.get(), &SerialPort::ErrorReceived, this, [this](const QString& kind) {
        log_.ExceptionLogging(kind + "SerialDevice_ErrorReceived");
    });
    connect(serialDevice_.get(), &SerialPort::Lost, this, [this](const QString& message) {
        log_.ExceptionLogging(Failure(message), "loadAsyncTask");
        ReconnectSoon();
    });
}

void GPS::CloseGPS() {
    reconnect_.Stop();
    serialDevice_.reset();
    splitter_ = {};
}

void GPS::ReconnectSoon() {
    reconnect_.Start(kReconnectDelay, [this] {
        CloseGPS();
        ConnectGPS();
    });
}

void GPS::Listen(const QByteArray& bytes) {
    for (const NmeaSentence& sentence : splitter_.Append(bytes)) {
        if (IsOfType(sentence, "GGA")) {
            TakePosition(sentence);
        } else if (IsOfType(sentence, "RMC") && !timeAlreadySet_) {
            TakeTime(sentence);
        }
    }
}

void GPS::TakePosition(const NmeaSentence& sentence) {
    GgaReport report;
    try {
        report = ParseGga(sentence);
    } catch (const Failure& failure) {
        log_.ExceptionLogging(failure, "Listen");
        return;
    }
    fix_ = report.fix;
    satellites_ = report.satellites;
    latitude_ = report.latitude.value_or(latitude_);
    longitude_ = report.longitude.value_or(longitude_);
    altitude_ = report.altitude;
    if (fix_) {
        lastUpdated_ = clock_.Now();
    }
    emit GPSLocked(fix_);
}

void GPS::TakeTime(const NmeaSentence& sentence) {
    try {
        const std::optional<QDateTime> time = ParseRmcTime(sentence);
        if (time && MaySetClock() && *time != rtc_.RTCTime()) {
            rtc_.SetRTCTime(*time);
            rtc_.ReadRTCTime();
            timeAlreadySet_ = true;
        }
    } catch (const Failure& failure) {
        log_.ExceptionLogging(failure, "RMC Issue");
    }
}

/// At the start the receiver may well speak before the settings are read or the clock can be
/// written.
bool GPS::MaySetClock() const {
    return store_.IsLoaded() && appData_.ApplicationSettings.AutomaticTimeSet && rtc_.IsReachable();
}

}  // namespace Quorvalette

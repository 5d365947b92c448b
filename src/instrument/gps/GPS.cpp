/*
 * Turns the receiver's serial bytes into a current position and at most one setting of the clock.
 * Listen takes each chunk from the open port, has the splitter cut it into sentences, and hands
 * GGA to TakePosition and RMC to TakeTime. A port that fails to open or gets lost leads to
 * ReconnectSoon, whose timer closes and reopens it. FreshPosition and Located go by the age of
 * lastUpdated_ alone, so nothing has to be cleared when a fix grows old.
 */
#include "instrument/gps/GPS.hpp"

#include "instrument/board/RTC.hpp"
#include "model/AppData.hpp"
#include "model/SettingsStore.hpp"
#include "runtime/Trace.hpp"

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
      reconnect_(clock_),
      freshness_(clock_) {}

void GPS::ConnectGPS() {
    // A second call must neither open the port again nor connect its signals twice.
    if (serialDevice_) {
        return;
    }
    try {
        serialDevice_ = serial_.Open(portName_, kBaudRate);
    } catch (const Failure& failure) {
        log_.ExceptionLogging(failure, "ConnectGPS");
        ReconnectSoon();
    }
    // Either Open threw and a retry is already pending, or it returned no port, which schedules no
    // retry.
    if (!serialDevice_) {
        return;
    }
    connect(serialDevice_.get(), &SerialPort::Received, this, &GPS::Listen);
    connect(serialDevice_.get(), &SerialPort::ErrorReceived, this, [this](const QString& kind) {
        log_.ExceptionLogging(kind + "SerialDevice_ErrorReceived");
    });
    // The port is not destroyed here, since this runs inside its own signal; the timer in
    // ReconnectSoon does that later.
    connect(serialDevice_.get(), &SerialPort::Lost, this, [this](const QString& message) {
        log_.ExceptionLogging(Failure(message), "loadAsyncTask");
        ReconnectSoon();
    });
}

void GPS::CloseGPS() {
    // A retry still pending would reopen the port after it was closed.
    reconnect_.Stop();
    serialDevice_.reset();
    // Drops a half-received sentence, which would otherwise run on into the first bytes of the
    // next connection.
    splitter_ = {};
}

void GPS::ReconnectSoon() {
    reconnect_.Start(kReconnectDelay, [this] {
        // ConnectGPS returns at once while serialDevice_ is set, so the old port has to go first.
        CloseGPS();
        ConnectGPS();
    });
}

std::optional<GPS::Position> GPS::FreshPosition() const {
    // The limit itself counts as stale: a fix at 0 s still holds at 19.9 s and is gone at 20 s,
    // when the freshness timer is due and its listeners read Located again.
    if (!lastUpdated_ || clock_.Now() - *lastUpdated_ >= kFixLifetime) {
        return std::nullopt;
    }
    return Position{latitude_, longitude_};
}

void GPS::Listen(const QByteArray& bytes) {
    for (const NmeaSentence& sentence : splitter_.Append(bytes)) {
        const char* outcome = "not used";
        if (IsOfType(sentence, "GGA")) {
            outcome = TakePosition(sentence);
        } else if (IsOfType(sentence, "RMC") && !timeAlreadySet_) {
            outcome = TakeTime(sentence);
        }
        qCDebug(TraceNmea).noquote() << sentence.join(',') << "->" << outcome;
    }
}

const char* GPS::TakePosition(const NmeaSentence& sentence) {
    GgaReport report;
    try {
        report = ParseGga(sentence);
    } catch (const Failure& failure) {
        log_.ExceptionLogging(failure, "Listen");
        return "malformed, dropped";
    }
    // These three follow every well-formed report, with zero for an empty field, while the
    // coordinates below change only with a usable fix.
    fix_ = report.fix;
    satellites_ = report.satellites;
    altitude_ = report.altitude;
    // Without a fix the receiver may well fill the fields with zeros or an old position.
    const bool position = fix_ && report.latitude && report.longitude;
    if (position) {
        // Has to be read before lastUpdated_ changes, because Located would be true afterwards in
        // any case and the signal would never announce a new position.
        const bool wasLocated = Located();
        latitude_ = *report.latitude;
        longitude_ = *report.longitude;
        lastUpdated_ = clock_.Now();
        freshness_.Start(kFixLifetime, [this] { emit LocatedChanged(); });
        if (!wasLocated) {
            emit LocatedChanged();
        }
    }
    emit GPSLocked(fix_);
    if (position) {
        return "position";
    }
    return fix_ ? "fix without a position, position kept" : "no fix, position kept";
}

const char* GPS::TakeTime(const NmeaSentence& sentence) {
    try {
        const std::optional<QDateTime> time = ParseRmcTime(sentence);
        if (!time) {
            return "time not valid";
        }
        // The flag is set only after a successful write. While the clock already agrees, may not
        // be set, or throws a Failure, later RMC sentences try again.
        if (MaySetClock() && *time != rtc_.RTCTime()) {
            rtc_.SetRTCTime(*time);
            rtc_.ReadRTCTime();
            timeAlreadySet_ = true;
            return "clock set";
        }
        return "clock left alone";
    } catch (const Failure& failure) {
        log_.ExceptionLogging(failure, "RMC Issue");
        return "malformed, dropped";
    }
}

/// At the start the receiver may well speak before the settings are read or the clock can be
/// written.
bool GPS::MaySetClock() const {
    return store_.IsLoaded() && appData_.ApplicationSettings.AutomaticTimeSet && rtc_.IsReachable();
}

}  // namespace Quorvalette

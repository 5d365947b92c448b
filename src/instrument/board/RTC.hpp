#pragma once

#include <QObject>

#include "instrument/ThrottledLog.hpp"
#include "model/BoardFolder.hpp"

namespace Quorvalette {

class Battery;
class CoprocessorLink;
class System;
class Udp;
struct Platform;

/// The battery-backed clock on the co-processor's I2C bus. It holds UTC, and each reading of it
/// sets the system time. While the link is down, reads and writes do nothing.
class RTC : public QObject {
    Q_OBJECT

public:
    RTC(Runtime& runtime, const Platform& platform, BoardSettings settings, CoprocessorLink& link,
        const Battery& battery);

    [[nodiscard]] bool IsReachable() const;

    /// The first reading, a moment after the link has come up.
    Task<> ReadAsync();

    /// Asks the chip; the answer comes later.
    void ReadRTCTime();

    /// The write is put off while the battery is at 0 %.
    void SetRTCTime(const QDateTime& time);

    /// In a few seconds, sets the clock from the time server if that can be reached.
    void SetNetworkTime();

    /// The latest reading; invalid before the first.
    [[nodiscard]] const QDateTime& RTCTime() const { return rtcTime_; }

private:
    struct PendingWrite {
        QDateTime time;
        Instant askedAt;
    };

    void WriteIfPowered();
    Task<> OnI2cReplyEvent(QByteArray registers);
    Task<> FollowNetworkTime();
    Task<std::optional<QDateTime>> GetNetworkTime();

    Runtime& runtime_;
    System& system_;
    Udp& udp_;
    BoardSettings settings_;
    CoprocessorLink& link_;
    const Battery& battery_;
    ThrottledLog log_;
    QDateTime rtcTime_;
    std::optional<PendingWrite> pendingWrite_;
};

}  // namespace Quorvalette

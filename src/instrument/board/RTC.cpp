/*
 * Keeps the system time, a clock chip on the I2C bus and a time server in step. A read only sends
 * the request; the registers arrive later as a signal, and a coroutine decodes them and sets the
 * system time. A write is held in pendingWrite_ until the battery shows some charge, and while it
 * waits, replies from the chip are ignored.
 */
#include "instrument/board/RTC.hpp"

#include "instrument/board/Battery.hpp"
#include "instrument/board/ClockRegisters.hpp"
#include "instrument/board/CoprocessorLink.hpp"
#include "instrument/board/Sntp.hpp"
#include "platform/Platform.hpp"
#include "platform/System.hpp"
#include "platform/Udp.hpp"

namespace Quorvalette {
namespace {

constexpr quint8 kChipAddress = 0x52;
constexpr char kFirstRegister = 0;

// A chip that has lost its power starts again in this year.
constexpr int kUnsetYear = 2000;

constexpr Duration kFirstReadDelay = 1500ms;
constexpr Duration kNetworkDelay = 5s;
constexpr Duration kServerLimit = 3s;

}  // namespace

RTC::RTC(Runtime& runtime, const Platform& platform, BoardSettings settings, CoprocessorLink& link,
         const Battery& battery)
    : runtime_(runtime),
      system_(platform.system),
      udp_(platform.udp),
      settings_(std::move(settings)),
      link_(link),
      battery_(battery),
      log_(runtime) {
    connect(&link, &CoprocessorLink::I2cReplyEvent, this,
            [this](const QByteArray& data) { runtime_.Spawn(OnI2cReplyEvent(data)); });
    // Each change of the battery level is a new chance for a write that was put off.
    connect(&battery, &Battery::levelChanged, this, &RTC::WriteIfPowered);
}

bool RTC::IsReachable() const {
    return link_.Device() != nullptr;
}

Task<> RTC::ReadAsync() {
    co_await runtime_.Delay(kFirstReadDelay);
    ReadRTCTime();
}

void RTC::ReadRTCTime() {
    if (FirmataDevice* device = link_.Device()) {
        // Writing the register number alone sets where the following read starts.
        device->I2cWrite(kChipAddress, QByteArray(1, kFirstRegister));
        device->I2cRead(kChipAddress, kClockRegisterCount);
    }
}

void RTC::SetRTCTime(const QDateTime& time) {
    // A newer request replaces one that is still waiting. The moment of asking is kept so that the
    // wait can be added later.
    pendingWrite_ = {time, runtime_.clock().Now()};
    WriteIfPowered();
}

void RTC::SetNetworkTime() {
    runtime_.Spawn(FollowNetworkTime());
}

void RTC::WriteIfPowered() {
    if (!pendingWrite_ || battery_.CurrentBatteryValue() == 0) {
        return;
    }
    const Clock& clock = runtime_.clock();
    const auto waited =
        std::chrono::floor<std::chrono::milliseconds>(clock.Now() - pendingWrite_->askedAt);
    // A time of 12:00:00 that waited 90 s is written as 12:01:30.
    const QDateTime time = pendingWrite_->time.addMSecs(waited.count());
    // Cleared even when the link turns out to be down: the request is then dropped, not tried
    // again.
    pendingWrite_.reset();
    if (FirmataDevice* device = link_.Device()) {
        device->I2cWrite(kChipAddress,
                         kFirstRegister + ClockRegisters(time, clock.LocalNow().date()));
    }
}

// Takes the bytes by value, because the coroutine may outlive the signal's argument.
Task<> RTC::OnI2cReplyEvent(QByteArray registers) {
    // Until a write that was put off is done, the chip would undo the time that was just set.
    if (registers.size() != kClockRegisterCount || pendingWrite_) {
        co_return;
    }
    try {
        const QDateTime time = TimeOfClockRegisters(registers);
        if (!time.isValid()) {
            throw Failure("The clock holds no date: " + registers.toHex(' '));
        }
        // A reading from the unset year is still remembered, but does not reach the system time.
        rtcTime_ = time;
        if (time.date().year() > kUnsetYear) {
            co_await system_.SetSystemDateTime(time);
        }
    } catch (const std::exception& failure) {
        log_.ExceptionLogging(failure, "i2c_i2cReply");
    }
}

Task<> RTC::FollowNetworkTime() {
    co_await runtime_.Delay(kNetworkDelay);
    const std::optional<QDateTime> time = co_await GetNetworkTime();
    // Before the first reading rtcTime_ is invalid, so it differs from any time that the server
    // gives.
    if (time && *time != rtcTime_) {
        SetRTCTime(*time);
        // The chip's answer to this reading is what sets the system time; SetRTCTime alone does
        // not.
        ReadRTCTime();
    }
}

Task<std::optional<QDateTime>> RTC::GetNetworkTime() {
    try {
        co_return SntpReplyTime(
            co_await udp_.Exchange(settings_.timeServer, kSntpPort, SntpRequest(), kServerLimit));
    } catch (const std::exception&) {
        // In the field there is usually no network, and that is not worth a log entry.
        co_return std::nullopt;
    }
}

}  // namespace Quorvalette

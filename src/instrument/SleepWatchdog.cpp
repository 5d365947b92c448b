/*
 * Tells a sleep by the clock and then reconnects the devices. HeartBeat waits a short beat again
 * and again, and when two beats lie too far apart it awaits Recover, which takes the co-processor,
 * USB, the spectrometer, the GPS and the cooler in turn.
 */
#include "instrument/SleepWatchdog.hpp"

#include "instrument/board/Board.hpp"
#include "instrument/gps/GPS.hpp"
#include "instrument/spectrometer/SpectrometerLink.hpp"
#include "model/DeviceProfile.hpp"
#include "platform/System.hpp"

namespace Quorvalette {
namespace {

constexpr Duration kBeat = 2s;
constexpr Duration kShortestSleep = 2min;
constexpr Duration kUsbSettleTime = 500ms;
constexpr Duration kGpsRestTime = 3s;

}  // namespace

SleepWatchdog::SleepWatchdog(Runtime& runtime, System& system, const DeviceProfile& device,
                             Board& board, SpectrometerLink& spectrometerLink, GPS& gps)
    : runtime_(runtime),
      system_(system),
      device_(device),
      board_(board),
      spectrometerLink_(spectrometerLink),
      gps_(gps) {}

Task<> SleepWatchdog::HeartBeat() {
    // Beat by beat from the start, so that a sleep is told by the same gap whenever it comes, in
    // the middle of a recovery too.
    Instant lastBeat = runtime_.clock().Now();
    while (true) {
        co_await runtime_.Delay(kBeat);
        const Instant now = runtime_.clock().Now();
        // The exchange stores the new beat whether or not the gap is long. An ordinary gap is
        // about 2 s; ten minutes asleep make one of some 600 s, over the limit of 120 s. The time
        // spent in Recover counts towards the next gap.
        if (now - std::exchange(lastBeat, now) >= kShortestSleep) {
            co_await Recover();
        }
    }
}

Task<> SleepWatchdog::Recover() {
    board_.link().CloseArduino();
    board_.link().StartArduino();
    // A script that fails is only logged, so the spectrometer and the GPS still get their new
    // connections.
    try {
        co_await system_.RunScript(BoardScript::RestartUsbDevices);
    } catch (const std::exception& failure) {
        runtime_.log().ExceptionLogging(failure, "HeartBeat");
    }
    co_await runtime_.Delay(kUsbSettleTime);
    spectrometerLink_.Connect();

    gps_.CloseGPS();
    co_await runtime_.Delay(kGpsRestTime);
    if (device_.HasGps()) {
        gps_.ConnectGPS();
    }
    if (device_.HasCooler()) {
        board_.cooler().StopDriving();
    }
}

}  // namespace Quorvalette

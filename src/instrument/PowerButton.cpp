/*
 * Turns a press of the power button into one run of Hibernate, a spawned task that stops the
 * reading, waits for outstanding work, saves the settings and only then runs the script that puts
 * the board to sleep.
 */
#include "instrument/PowerButton.hpp"

#include "instrument/board/Board.hpp"
#include "instrument/board/Pins.hpp"
#include "instrument/spectrometer/Spectrometer.hpp"
#include "model/SettingsStore.hpp"
#include "platform/System.hpp"

namespace Quorvalette {
namespace {

constexpr Duration kArmingTime = 60s;

}  // namespace

PowerButton::PowerButton(Runtime& runtime, System& system, Board& board, Spectrometer& spectrometer,
                         SettingsStore& store)
    : runtime_(runtime),
      system_(system),
      board_(board),
      spectrometer_(spectrometer),
      store_(store) {}

void PowerButton::Start() {
    startTime_ = runtime_.clock().Now();
    connect(&board_, &Board::PowerButtonPressed, this, &PowerButton::OnPressed);
}

void PowerButton::OnPressed() {
    // The time is tested first, so an early press does not use up the latch: one at 20 s is
    // ignored, one at 61 s hibernates, and later ones do nothing.
    if (runtime_.clock().Now() - startTime_ > kArmingTime && !std::exchange(latched_, true)) {
        runtime_.Spawn("Hibernate", Hibernate());
    }
}

Task<> PowerButton::Hibernate() {
    StopReading();
    // Stays empty unless WaitFor was called, and calling an empty std::function throws.
    if (lastWork_) {
        co_await lastWork_();
    }
    co_await store_.SaveBoth();
    // Without a connected device the pin is left alone and hibernation goes on.
    if (FirmataDevice* device = board_.link().Device()) {
        device->SetPinMode(Pins::kPowerButton, Firmata::PinMode::Input);
    }
    co_await system_.RunScript(BoardScript::Hibernate);

    // A tap may have started a reading while the board was going down.
    StopReading();
}

void PowerButton::StopReading() {
    board_.lamps().ShutOffLights();
    spectrometer_.StopMeasurement();
}

}  // namespace Quorvalette

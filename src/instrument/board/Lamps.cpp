/*
 * Drives two lamps whose pins are low when lit, through the device that the link offers at the
 * moment, and remembers in lit_ what was last switched. Whenever that state changes or becomes
 * doubtful, the stop source in watch_ is replaced, so tokens handed out earlier are stopped and a
 * Confirm waiting on one gives up. Confirm asks the firmware about both pins and compares the
 * answers with the expected state.
 */
#include "instrument/board/Lamps.hpp"

#include <map>

#include "instrument/board/CoprocessorLink.hpp"
#include "instrument/board/Pins.hpp"
#include "runtime/Runtime.hpp"

namespace Quorvalette {
namespace {

// The firmware answers within milliseconds; one that hears nothing never does.
constexpr Duration kAnswerWithin = 250ms;

}  // namespace

Lamps::Lamps(Runtime& runtime, CoprocessorLink& link) : runtime_(runtime), link_(link) {
    connect(&link, &CoprocessorLink::PinsReset, this, &Lamps::OnPinsReset);
    connect(&link, &CoprocessorLink::Unreachable, this, &Lamps::Unsettle);
}

void Lamps::OnPinsReset() {
    Unsettle();
    if (std::exchange(lit_, {.top = true, .bottom = true}) != lit_) {
        emit Switched();
    }
}

void Lamps::Unsettle() {
    // The new source is in place before the old one is stopped, so a callback that calls Watch()
    // during the stop gets a fresh token.
    std::exchange(watch_, {}).request_stop();
}

void Lamps::SetUp() {
    FirmataDevice* device = link_.Device();
    if (device == nullptr) {
        return;
    }
    device->SetHighOutput(Pins::kBottomLamp);
    device->SetHighOutput(Pins::kTopLamp);
    Unsettle();
    if (std::exchange(lit_, {}) != LitLamps{}) {
        emit Switched();
    }
}

void Lamps::LightControl(LitLamps lamps) {
    TopLightControl(lamps.top);
    BottomLightControl(lamps.bottom);
}

void Lamps::TopLightControl(bool lit) {
    Switch(Pins::kTopLamp, lit_.top, lit);
}

void Lamps::BottomLightControl(bool lit) {
    Switch(Pins::kBottomLamp, lit_.bottom, lit);
}

std::optional<LitLamps> Lamps::Lit() const {
    return link_.Device() != nullptr ? std::optional(lit_) : std::nullopt;
}

/// The firmware answers in the order that it was asked, so its answer tells that it has heard the
/// switching before, and keeps its pins so.
Task<bool> Lamps::Confirm(LitLamps lit, std::stop_token watch) {
    FirmataDevice* device = link_.Device();
    if (device == nullptr || watch.stop_requested()) {
        co_return false;
    }
    // Answers still owed, by pin. Each is erased when it arrives, so a repeated answer is ignored.
    std::map<int, bool> awaited{{Pins::kTopLamp, lit.top}, {Pins::kBottomLamp, lit.bottom}};
    bool contrary = false;
    Wakeup wakeup(runtime_.dispatcher());
    // Ends the connection when the coroutine ends, before the locals that the lambda refers to are
    // gone.
    const QObject scope;
    connect(&link_, &CoprocessorLink::PinStateReported, &scope,
            [&](const Firmata::PinStateReply& pin) {
                const auto lamp = awaited.find(pin.pin);
                if (lamp == awaited.end()) {
                    return;
                }
                // A lit lamp's pin is a low output.
                const int level = lamp->second ? 0 : 1;
                contrary |=
                    pin.mode != static_cast<int>(Firmata::PinMode::Output) || pin.state != level;
                awaited.erase(lamp);
                if (awaited.empty() || contrary) {
                    wakeup.Signal();
                }
            });
    const std::stop_callback onChange(watch, [&wakeup] { wakeup.Signal(); });
    Timer deadline(runtime_.clock());
    deadline.Start(kAnswerWithin, [&wakeup] { wakeup.Signal(); });
    device->QueryPinState(Pins::kTopLamp);
    device->QueryPinState(Pins::kBottomLamp);
    co_await wakeup;
    // A timeout leaves a pin awaited, and the watch may be stopped between the wakeup and this
    // line.
    co_return awaited.empty() && !contrary && !watch.stop_requested();
}

void Lamps::Switch(int pin, bool& state, bool lit) {
    FirmataDevice* device = link_.Device();
    if (device == nullptr) {
        return;
    }
    device->SetPinMode(pin, Firmata::PinMode::Output);
    device->DigitalWrite(pin, lit ? PinState::Low : PinState::High);
    // A write that fails takes the device down at once, and the remembered state then stays as it
    // was. Repeating a request writes the pin again but signals nothing.
    if (device->IsReady() && std::exchange(state, lit) != lit) {
        Unsettle();
        emit Switched();
    }
}

}  // namespace Quorvalette

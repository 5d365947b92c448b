#include "instrument/board/Lamps.hpp"

#include "instrument/board/CoprocessorLink.hpp"
#include "instrument/board/Pins.hpp"

namespace Quorvalette {

Lamps::Lamps(CoprocessorLink& link) : link_(link) {
    connect(&link, &CoprocessorLink::PinsReset, this, &Lamps::OnPinsReset);
}

void Lamps::OnPinsReset() {
    if (std::exchange(lit_, {.top = true, .bottom = true}) != lit_) {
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

void Lamps::Switch(int pin, bool& state, bool lit) {
    FirmataDevice* device = link_.Device();
    if (device == nullptr) {
        return;
    }
    device->SetPinMode(pin, Firmata::PinMode::Output);
    device->DigitalWrite(pin, lit ? PinState::Low : PinState::High);
    if (device->IsReady() && std::exchange(state, lit) != lit) {
        emit Switched();
    }
}

}  // namespace Quorvalette

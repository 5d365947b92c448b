/*
 * Joins the co-processor link to the parts of the board. When the device is ready, OnDeviceReady
 * gives the pins their modes, puts the outputs in a known state and starts reading the clock;
 * after that each report goes to the part its channel or pin belongs to. The same setup runs again
 * whenever the link comes back.
 */
#include "instrument/board/Board.hpp"

#include "instrument/board/Pins.hpp"
#include "model/DeviceProfile.hpp"
#include "platform/Platform.hpp"

namespace Quorvalette {

using Firmata::PinMode;

// Members are built in the order the header declares them, so link_, lamps_ and battery_ exist
// before the parts that are given them.
Board::Board(Runtime& runtime, const Platform& platform, const DeviceProfile& device,
             const BoardSettings& settings)
    : runtime_(runtime),
      profile_(device),
      link_(runtime, platform.serial, settings.coprocessorPort),
      lamps_(runtime, link_),
      battery_(runtime, link_),
      temperature_(runtime, platform.system),
      cooler_(link_, lamps_),
      rtc_(runtime, platform, settings, link_, battery_) {
    connect(&link_, &CoprocessorLink::DeviceReady, this, &Board::OnDeviceReady);
    connect(&link_, &CoprocessorLink::AnalogPinUpdated, this, &Board::OnAnalogPinUpdated);
    connect(&link_, &CoprocessorLink::DigitalPinUpdated, this, &Board::OnDigitalPinUpdated);
}

// Must run before the link is closed: without a ready device the cooler's outputs are not written.
void Board::SwitchOff() {
    lamps_.ShutOffLights();
    cooler_.SetCoolerOn(false);
}

void Board::OnDeviceReady() {
    FirmataDevice& device = *link_.Device();
    // The firmware's reset lit the top lamp, and an output's level outlasts every mode below.
    lamps_.SetUp();

    // Every pin is ignored first, so those that no line below claims stay that way.
    for (const int pin : device.AnalogPins()) {
        device.SetPinMode(pin, PinMode::Ignored);
    }
    for (const int pin : device.DigitalPins()) {
        device.SetPinMode(pin, PinMode::Ignored);
    }

    device.SetPinMode(Pins::kPowerButton, PinMode::Input);
    device.SetPinMode(Pins::kTopLamp, PinMode::Output);
    device.SetPinMode(Pins::kBottomLamp, PinMode::Output);
    device.SetPinMode(device.AnalogPins()[Pins::kBoardThermistor], PinMode::Analog);
    device.SetPinMode(device.AnalogPins()[Pins::kBattery], PinMode::Analog);
    StartCooler(device);
    lamps_.BottomLightControl(false);
    lamps_.TopLightControl(false);

    // The clock is reached over I2C, so its pins and the bus are set up before the read is
    // spawned.
    device.SetPinMode(Pins::kI2cData, PinMode::I2c);
    device.SetPinMode(Pins::kI2cClock, PinMode::I2c);
    device.EnableI2c();
    runtime_.Spawn(rtc_.ReadAsync());
}

void Board::StartCooler(FirmataDevice& device) {
    const int thermistor = device.AnalogPins()[Pins::kCoolerThermistor];
    if (profile_.HasCooler()) {
        device.SetPinMode(thermistor, PinMode::Analog);
        device.SetPinMode(Pins::kWarming, PinMode::Output);
        device.SetPinMode(Pins::kCooling, PinMode::Output);
    } else {
        // Without a cooler this pin is not read, and the warming and cooling pins are not made
        // outputs.
        device.SetPinMode(thermistor, PinMode::Output);
    }
    cooler_.StopDriving();
}

void Board::OnAnalogPinUpdated(int channel, int value) {
    if (channel == Pins::kCoolerThermistor && profile_.HasCooler()) {
        cooler_.CheckCoolerTemperature(value);
    } else if (channel == Pins::kBoardThermistor) {
        temperature_.CheckBoardTemperature(value);
    } else if (channel == Pins::kBattery) {
        // Until the board's temperature is known this passes 0, and the battery falls back on its
        // rough guess.
        battery_.OnReading(value, temperature_.TemperatureValue());
    }
}

void Board::OnDigitalPinUpdated(int pin, PinState level) {
    if (pin == Pins::kPowerButton && level == PinState::Low) {
        emit PowerButtonPressed();
    }
}

}  // namespace Quorvalette

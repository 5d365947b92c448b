#pragma once

#include "instrument/board/Battery.hpp"
#include "instrument/board/BoardTemperature.hpp"
#include "instrument/board/Cooler.hpp"
#include "instrument/board/CoprocessorLink.hpp"
#include "instrument/board/Lamps.hpp"
#include "instrument/board/RTC.hpp"

namespace Quorvalette {

class DeviceProfile;

/// The co-processor and all that is wired to it. Sets the pins up whenever the link comes up, and
/// hands each report to the part it is meant for.
class Board : public QObject {
    Q_OBJECT

public:
    Board(Runtime& runtime, const Platform& platform, const DeviceProfile& device,
          const BoardSettings& settings);

    /// For the end of the program: the co-processor would keep its outputs as they are.
    void SwitchOff();

    [[nodiscard]] CoprocessorLink& link() { return link_; }
    [[nodiscard]] Lamps& lamps() { return lamps_; }
    [[nodiscard]] Battery& battery() { return battery_; }
    [[nodiscard]] BoardTemperature& temperature() { return temperature_; }
    [[nodiscard]] Cooler& cooler() { return cooler_; }
    [[nodiscard]] RTC& rtc() { return rtc_; }

signals:
    void PowerButtonPressed();

private:
    void OnDeviceReady();
    void StartCooler(FirmataDevice& device);
    void OnAnalogPinUpdated(int channel, int value);
    void OnDigitalPinUpdated(int pin, PinState level);

    Runtime& runtime_;
    const DeviceProfile& profile_;
    CoprocessorLink link_;
    Lamps lamps_;
    Battery battery_;
    BoardTemperature temperature_;
    Cooler cooler_;
    RTC rtc_;
};

}  // namespace Quorvalette

/*
 * Builds the parts that drive the hardware, gives each the others it works with, and sets them
 * going. Two signals are tied here: a failed co-processor connection restarts USB through the
 * spectrometer's link, and a low battery saves the settings.
 */
#include "instrument/Instrument.hpp"

#include "model/DeviceProfile.hpp"
#include "model/SettingsStore.hpp"
#include "platform/Platform.hpp"
#include "platform/System.hpp"

namespace Quorvalette {

// Members are built in the order of their declaration, not of this list. A part that is handed
// another, as the watchdog is the board and the GPS, has to stay declared after it.
Instrument::Instrument(Runtime& runtime, const Platform& platform, AppData& appData,
                       DeviceProfile& device, SettingsStore& store, const BoardSettings& settings)
    : runtime_(runtime),
      system_(platform.system),
      device_(device),
      board_(runtime, platform, device, settings),
      spectrometerLink_(runtime, platform.usb, platform.system, device),
      spectrometer_(runtime, spectrometerLink_, board_.lamps(), device, appData),
      gps_(runtime, platform.serial, settings.gpsPort, board_.rtc(), appData, store),
      sounds_(runtime, platform.audio),
      powerButton_(runtime, platform.system, board_, spectrometer_, store),
      watchdog_(runtime, platform.system, device, board_, spectrometerLink_, gps_) {
    QObject::connect(&board_.link(), &CoprocessorLink::DeviceConnectionFailed, &board_,
                     [this] { spectrometerLink_.RestartUSB(); });

    // The battery may give out at any moment from then on.
    QObject::connect(&board_.battery(), &Battery::batteryLow, &board_,
                     [this, &store] { runtime_.Spawn(store.SaveBoth()); });
}

void Instrument::Start() {
    board_.link().StartArduino();
    spectrometerLink_.Connect();
    runtime_.Spawn("TempGPSSound", system_.RunScript(BoardScript::FixDisplay));
    if (device_.HasGps()) {
        gps_.ConnectGPS();
    }
    powerButton_.Start();
    // HeartBeat loops without end, so it runs as a task of its own.
    runtime_.Spawn(watchdog_.HeartBeat());
}

}  // namespace Quorvalette

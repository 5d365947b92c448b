/*
 * Backs a page that shows live readings of the board, switches lamps and sound by hand, and resets
 * the stored data. The readings are turned into finished texts once a second by a timer that
 * startRefreshing arms again each time. Lamp and sound states are not copied: their getters ask
 * the instrument, whose signals are passed on as the page's own.
 */
#include "settings/Diagnostics.hpp"

#include "instrument/Instrument.hpp"
#include "model/DeviceProfile.hpp"
#include "model/SettingsStore.hpp"
#include "platform/System.hpp"
#include "runtime/NumberText.hpp"
#include "runtime/StringResources.hpp"

namespace Quorvalette {
namespace {

constexpr Duration kRefreshInterval = 1s;
constexpr Duration kRestartDelay = 3s;

}  // namespace

Diagnostics::Diagnostics(Runtime& runtime, const StringResources& strings,
                         const DeviceProfile& device, Instrument& instrument, SettingsStore& store,
                         System& system)
    : runtime_(runtime),
      strings_(strings),
      device_(device),
      instrument_(instrument),
      store_(store),
      system_(system),
      nextRefresh_(runtime.clock()) {
    connect(&instrument.board().lamps(), &Lamps::Switched, this, &Diagnostics::lampsChanged);
    connect(&instrument.sounds(), &Sounds::SoundPlayingChanged, this,
            &Diagnostics::soundPlayingChanged);
}

void Diagnostics::startRefreshing() {
    // Without a GPS its four texts are left as they are, and only the temperature is refreshed.
    if (HasGps()) {
        RefreshGps();
    }
    temperature_ = strings_.Text("BoardTemperature/Text") +
                   QString::number(instrument_.board().temperature().TemperatureValue()) + " C";
    emit refreshed();
    // Each round arms the next, so one call from outside keeps the refresh going.
    nextRefresh_.Start(kRefreshInterval, [this] { startRefreshing(); });
}

void Diagnostics::RefreshGps() {
    const GPS& gps = instrument_.gps();
    // The labels are looked up anew each time, so a change of language shows at the next refresh.
    gpsFix_ = strings_.Text("GPSFix/Text") +
              strings_.Text(gps.Fix() ? "GPSFixTrue/Text" : "GPSFixFalse/Text");
    satellites_ = strings_.Text("GPSNumberOfSatellites/Text") + QString::number(gps.Satellites());
    position_ = strings_.Text("GPSLatLong/Text") + NumberText(gps.Latitude()) + ", " +
                NumberText(gps.Longitude());
    altitude_ = strings_.Text("GPSAltitude/Text") + NumberText(gps.Altitude()) +
                strings_.Text("GPSMeters/Text");
}

void Diagnostics::playSound() {
    runtime_.Spawn(instrument_.sounds().TestSound());
}

void Diagnostics::stopSound() {
    instrument_.sounds().StopSound();
}

void Diagnostics::resetSettings() {
    // A task starts when it is called, so the reset has already run up to its first wait when
    // RestartAfter begins.
    runtime_.Spawn("ResetSettings", RestartAfter(store_.ResetSettings()));
}

void Diagnostics::resetEverything() {
    runtime_.Spawn("ResetEverything", RestartAfter(store_.ResetEverything()));
}

Task<> Diagnostics::RestartAfter(Task<> reset) {
    // Announced before the wait, so the page knows of the restart while the reset is still at
    // work.
    restarting_ = true;
    emit restartingChanged();
    co_await reset;
    // Reached only when the reset ends without throwing; the delay of three seconds is handed over
    // after that.
    co_await system_.BeginShutdown(ShutdownKind::Restart, kRestartDelay);
}

bool Diagnostics::HasGps() const {
    return device_.HasGps();
}

// The bottom lamp goes with reflectance, so no separate flag is kept for it.
bool Diagnostics::HasBottomLamp() const {
    return device_.HasReflectance();
}

bool Diagnostics::TopLamp() const {
    return instrument_.board().lamps().LastSwitched().top;
}

bool Diagnostics::BottomLamp() const {
    return instrument_.board().lamps().LastSwitched().bottom;
}

// Emits nothing itself; lampsChanged comes from the Lamps::Switched signal that the constructor
// connects, whoever does the switching.
void Diagnostics::SetTopLamp(bool lit) {
    instrument_.board().lamps().TopLightControl(lit);
}

void Diagnostics::SetBottomLamp(bool lit) {
    instrument_.board().lamps().BottomLightControl(lit);
}

bool Diagnostics::SoundPlaying() const {
    return instrument_.sounds().SoundPlaying();
}

}  // namespace Quorvalette

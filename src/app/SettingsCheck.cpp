/*
 * Repairs the stored settings in StartingSettings, which touches nothing but its own copy, then
 * has CheckData write the result back to the core and pass it on to the sounds, texts, brightness,
 * clock and graphs. Reading the serial number and changing the time zone run in spawned
 * coroutines, which may finish after CheckData has returned. They hold plain pointers to the core
 * or its parts, so these have to outlive them.
 */
#include "app/SettingsCheck.hpp"

#include <algorithm>
#include <cmath>

#include "app/Core.hpp"
#include "instrument/spectrometer/IntegrationSearch.hpp"
#include "model/Modes.hpp"
#include "model/ScanLimits.hpp"
#include "model/SerialNumber.hpp"
#include "platform/System.hpp"
#include "runtime/Version.hpp"

namespace Quorvalette {
namespace {

constexpr auto kTimeZoneLimit = 10s;

bool IsMode(const QString& mode) {
    return mode == Modes::Reflectance || mode == Modes::Transmittance ||
           mode == Modes::Absorbance || mode == Modes::Scope || Modes::ShowsRawCounts(mode);
}

// NaN needs its own test because std::clamp would hand it back unchanged. Infinities need none:
// with a max of 100, minus infinity gives 0 and plus infinity gives 100.
double Bounded(double value, double max, double otherwise) {
    return std::isnan(value) ? otherwise : std::clamp(value, 0.0, max);
}

void RepairNumbers(AppSettings& settings) {
    const AppSettings defaults;
    // Negative values become 0 before the wavelength range is compared below, so -50 and -10 both
    // turn into 0 and count as an equal pair.
    for (int* count : {&settings.Smoothing, &settings.MinimumThreshold, &settings.RangeofPeaks,
                       &settings.MinPeakHeight, &settings.MinPeakWidth, &settings.BarSize,
                       &settings.TimeZone, &settings.LampOnTime, &settings.LampOffTime,
                       &settings.AutoSaveHowMany, &settings.AutoSaveTimeBetween,
                       &settings.MinVisibleWavelength, &settings.MaxVisibleWavelength}) {
        *count = std::max(*count, 0);
    }
    settings.ScansToAverage =
        std::clamp(settings.ScansToAverage, 1, ScanLimits::kMostScansToAverage);
    settings.Smoothing = std::min(settings.Smoothing, ScanLimits::kMostSmoothing);
    settings.Brightness = Bounded(settings.Brightness, 100, defaults.Brightness);
    settings.Volume = Bounded(settings.Volume, 1, defaults.Volume);

    // Zero goes with automatic integration. For a fixed time it is no usable value, so zero, a
    // negative or a non-finite number becomes 1, while other times are clamped to the limits.
    if (settings.AutoIntegrationToggled) {
        settings.IntegrationTime = 0;
    } else if (!std::isfinite(settings.IntegrationTime) || settings.IntegrationTime <= 0) {
        settings.IntegrationTime = 1;
    } else {
        settings.IntegrationTime = std::clamp(settings.IntegrationTime, kShortestIntegrationTime,
                                              double{ScanLimits::kLongestIntegrationTime});
    }

    // A range of 700 to 400 is swapped to 400 to 700. Equal ends, such as 0 and 0, leave no range,
    // so both defaults come back.
    if (settings.MinVisibleWavelength > settings.MaxVisibleWavelength) {
        std::swap(settings.MinVisibleWavelength, settings.MaxVisibleWavelength);
    } else if (settings.MinVisibleWavelength == settings.MaxVisibleWavelength) {
        settings.MinVisibleWavelength = defaults.MinVisibleWavelength;
        settings.MaxVisibleWavelength = defaults.MaxVisibleWavelength;
    }
}

// The text that stands for none may have been stored in another language. A file that is there
// but cannot be read leaves the settings as they were, so that the next start reads it again.
Task<> LoadSerialNumber(Core* core) {
    try {
        const std::optional<QString> number = co_await core->runtime.workers().Run(
            [folder = core->boardFolder] { return folder.LoadSerialNumber(); });
        core->settings.SerialNumber = number.value_or(core->strings.Text(kNoSerialNumber));
    } catch (const FileFailure& failure) {
        core->runtime.log().ExceptionLogging(failure, "LoadSerialNumber");
        core->identityFaults.Add(IdentityFaults::kSerialNumber);
    }
}

/// Without network time the zone is the operator's, whatever the system was left with. A stored
/// zone that cannot be put in force leaves the system's own, which is then the one shown.
Task<> ApplyTimeZone(Runtime* runtime, System* system, bool automatic, int stored) {
    if (!automatic) {
        try {
            const QStringList zones = co_await system->SupportedTimeZones();
            // The stored zone is a position in the system's list: of three zones, 0 to 2 can be
            // chosen and 3 changes nothing.
            if (stored >= 0 && stored < zones.size()) {
                co_await system->ChangeTimeZone(zones[stored]);
            }
        } catch (const std::exception& failure) {
            runtime->log().ExceptionLogging(failure, "ApplyTimeZone");
        }
    }
    co_await system->AutoUpdateTimeZone(kTimeZoneLimit);
}

}  // namespace

AppSettings StartingSettings(AppSettings stored, const DeviceProfile& device) {
    if (!IsMode(stored.Mode)) {
        stored.Mode = device.HasReflectance() ? Modes::Reflectance : Modes::Transmittance;
    }
    if (stored.Language.isNull()) {
        stored.Language = StringResources::Languages().first();
    }
    RepairNumbers(stored);
    stored.AutoSaveMode = false;
    stored.Version = GetAppVersion();
    return stored;
}

void CheckData(Core& core) {
    // The reference names core.settings itself, already repaired, so the lines below do not see
    // the raw stored values.
    const AppSettings& settings = core.settings = StartingSettings(core.settings, core.device);
    System& system = core.platform.system;

    core.instrument.sounds().ChangeVolume(settings.Volume);
    // Comes before LoadSerialNumber is spawned, since that may store a text in the language now in
    // force.
    core.strings.SetLanguage(settings.Language);
    if (!IsSerialNumber(settings.SerialNumber)) {
        core.runtime.Spawn(LoadSerialNumber(&core));
    }
    // Stored brightness runs from 0 to 100, so the division gives a level from 0 to 1.
    core.runtime.Spawn("InitialBrightness", system.SetBrightnessLevel(settings.Brightness / 100));
    if (settings.AutomaticTimeSet) {
        core.instrument.board().rtc().SetNetworkTime();
    }
    core.runtime.Spawn(
        "AutoUpdateTimeZone",
        ApplyTimeZone(&core.runtime, &system, settings.AutomaticTimeSet, settings.TimeZone));
    core.graphSettings.SetMinVisibleWavelength(settings.MinVisibleWavelength);
    core.graphSettings.SetMaxVisibleWavelength(settings.MaxVisibleWavelength);
}

}  // namespace Quorvalette

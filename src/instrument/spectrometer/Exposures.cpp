/*
 * Runs lamps, waits and scans in the order each measurement needs and turns the counts into
 * spectra. Measure picks the parts for the mode; each goes through LampCycle, which lights the
 * lamps, optionally searches for a time, scans, confirms and darkens again. Reference follows a
 * similar path without the final wait. Illuminate yields a watch token that travels with the
 * scans, and it must stay unstopped until Confirm has succeeded. The caller's stop and the lamp
 * watch are merged for waiting, then told apart afterwards to choose the exception.
 */
#include "instrument/spectrometer/Exposures.hpp"

#include <QScopeGuard>

#include "instrument/spectrometer/ModeArithmetic.hpp"
#include "instrument/spectrometer/Stop.hpp"
#include "model/AppData.hpp"
#include "model/DeviceProfile.hpp"
#include "model/Modes.hpp"
#include "runtime/NumberText.hpp"

namespace Quorvalette {
namespace {

constexpr int kReferenceScans = 20;

}  // namespace

Task<MeasurementPtr> Exposures::Measure(Job job, Calibration calibration) {
    // Covers exceptions as well as the normal end, so a failed scan or a stop does not leave a
    // lamp burning.
    const auto lampsOff = qScopeGuard([this] { lamps_.ShutOffLights(); });
    const QString mode = job.acquisition.mode;
    const bool absorbance = mode == Modes::Absorbance;
    const auto result = std::make_shared<Measurement>();
    result->CalibrationData = calibration;

    // Absorbance is worked out from the other two spectra, so it runs both of them here, or only
    // transmittance on a device without reflectance.
    if (mode == Modes::Reflectance || (absorbance && device_.HasReflectance())) {
        result->ReflectanceData = co_await ReflectanceMeasurement(job, calibration);
        result->Mode = mode;
    }
    if (mode == Modes::Transmittance || absorbance) {
        result->TransmittanceData = co_await TransmittanceMeasurement(job, calibration);
        result->Mode = mode;
    }
    if (absorbance) {
        result->AbsorbanceData = AbsorbanceMeasurement(*result);
    }
    // Both raw modes are stored under the one name Scope; the mode asked for only decides which
    // lamp is lit.
    if (Modes::ShowsRawCounts(mode)) {
        const SpectrometerData raw = co_await LampCycle(
            job, mode == Modes::ScopeReflectance ? kReflectanceLamps : kTransmittanceLamps);
        result->SpectraData = ScopePoints(raw, device_.MaxCountValue());
        result->IntegrationTime = NumberText(raw.IntegrationTime);
        result->Smoothing = QString::number(raw.Smoothing);
        result->ScansToAverage = QString::number(raw.ScansToAverage);
        result->Mode = Modes::Scope;
    }
    co_return result;
}

Task<SpectrometerData> Exposures::Reference(Job job, LitLamps lit,
                                            std::optional<double> integrationTime) {
    const auto lampsOff = qScopeGuard([this] { lamps_.ShutOffLights(); });
    // References wait the off time whichever way the lamps go.
    const std::stop_token watch = co_await Illuminate(lit, job.acquisition.lampOffTime, job.stop);
    // An explicit time skips the search and with it the check that the reference has a usable
    // peak.
    if (!integrationTime) {
        const IntegrationSearch::Result search = co_await FindIntegrationTime(job, 0, watch);
        // A fixed time would store counts of nearly no light, or of clipped light, as the
        // reference.
        if (!search.found) {
            throw UnusableReference(
                QString("No integration time puts the reference's peak near full scale; the "
                        "search ended at %1 ms.")
                    .arg(search.time));
        }
        integrationTime = search.time;
    }
    SpectrometerData reference;
    reference.IntegrationTime = *integrationTime;
    reference.Wavelengths = device_.Wavelengths();
    // A reference consists of raw counts only; there is nothing yet to adjust them against.
    reference.AdjustedValues = Samples::Zeros();
    reference.Values =
        co_await Scans(job, {.integrationTime = *integrationTime, .scans = kReferenceScans}, watch,
                       &SpectrometerCommunication::CalibrationMeasurement);
    // The counts are handed over only once the lamps are known to have been right throughout.
    co_await Confirm(lit, watch);
    co_return reference;
}

Task<SpectrometerData> Exposures::ReflectanceMeasurement(Job job, Calibration calibration) {
    SpectrometerData spectrum = co_await LampCycle(job, kReflectanceLamps);
    spectrum.AdjustedValues =
        Smoothed(Reflectance(spectrum, calibration), spectrum.Smoothing, Edges::Smoothed);
    co_return spectrum;
}

Task<SpectrometerData> Exposures::TransmittanceMeasurement(Job job, Calibration calibration) {
    SpectrometerData spectrum = co_await LampCycle(job, kTransmittanceLamps);
    // LampCycle has switched the lamps off and waited, so the dark scan can follow directly. This
    // also throws when the lamps are out of reach, because Lit is then empty rather than equal to
    // two dark lamps.
    Require({});
    // A new watch is needed, as the one from LampCycle was stopped when the lamps were switched
    // off.
    const std::stop_token watch = lamps_.Watch();
    // The dark scan uses the spectrum's own integration time, because Transmittance subtracts its
    // level directly from the raw counts.
    const Samples dark = co_await Scans(job, {.integrationTime = spectrum.IntegrationTime}, watch,
                                        &SpectrometerCommunication::StartMeasurement);
    co_await Confirm({}, watch);
    // Written only after Confirm, so a dark scan made under doubtful lamps does not replace the
    // stored one.
    data_.CalibrationSettings.TransmittanceDarknessCalibrationValues = dark;
    spectrum.AdjustedValues =
        Smoothed(Transmittance(spectrum, dark, calibration), spectrum.Smoothing, Edges::Untouched);
    co_return spectrum;
}

SpectrometerData Exposures::AbsorbanceMeasurement(const MeasurementRecord& spectra) const {
    // Copying the transmittance spectrum carries over its wavelengths, time and smoothing. It must
    // be present, or value() throws; Measure always fills it before calling this.
    SpectrometerData spectrum = spectra.TransmittanceData.value();
    const Samples reflectance = spectra.ReflectanceData.value_or(SpectrometerData()).AdjustedValues;
    spectrum.Values = Samples::Zeros();
    spectrum.AdjustedValues =
        Smoothed(Absorbance(device_.DeviceType(), reflectance, spectrum.AdjustedValues),
                 spectrum.Smoothing, Edges::Untouched);
    return spectrum;
}

Task<SpectrometerData> Exposures::LampCycle(Job job, LitLamps lit) {
    const std::stop_token watch = co_await Illuminate(lit, job.acquisition.lampOnTime, job.stop);
    ScanSettings scan = job.acquisition.scan;
    if (job.acquisition.automaticTime) {
        scan.integrationTime = (co_await FindIntegrationTime(job, scan.smoothing, watch)).time;
    }
    SpectrometerData raw;
    // Records the time really used, found or set, because the arithmetic divides the counts by it.
    raw.IntegrationTime = scan.integrationTime;
    raw.Smoothing = scan.smoothing;
    raw.ScansToAverage = scan.scans;
    raw.Wavelengths = device_.Wavelengths();
    raw.Values = co_await Scans(job, scan, watch, &SpectrometerCommunication::StartMeasurement);
    // Must come before the lamps are switched off, since any switch stops the watch and the
    // confirmation would fail.
    co_await Confirm(lit, watch);

    lamps_.ShutOffLights();
    co_await Pause(&runtime_, job.acquisition.lampOffTime, job.stop);
    // A stop cuts the pause short without an exception of its own here, so it is checked before
    // the counts are returned.
    ThrowIfStopped(job.stop);
    co_return raw;
}

Task<std::stop_token> Exposures::Illuminate(LitLamps lit, Duration wait, std::stop_token stop) {
    lamps_.LightControl(lit);
    // LightControl drops the request silently while the lamps are out of reach; this is where that
    // shows.
    Require(lit);
    // Taken after the switch, which stops any earlier watch.
    const std::stop_token watch = lamps_.Watch();
    {
        const EitherStop either(stop, watch);
        co_await Pause(&runtime_, wait, either.Token());
    }
    // The caller's stop is looked at first, so that a run which was cancelled does not end as a
    // lamp failure.
    ThrowIfStopped(stop);
    // Without light, a search would climb for minutes before the check at the end.
    if (watch.stop_requested()) {
        throw LampFailure("The lamps went out of reach while they warmed up.");
    }
    Require(lit);
    // A co-processor that goes on reporting may still hear nothing.
    co_await Confirm(lit, watch);
    co_return watch;
}

Task<IntegrationSearch::Result> Exposures::FindIntegrationTime(Job job, quint16 smoothing,
                                                               std::stop_token watch) {
    const EitherStop either(job.stop, watch);
    const IntegrationSearch::Result result = co_await job.spectrometer->AutoIntegration(
        {foundIntegrationTime_, device_.MaxCountValue()}, smoothing, either.Token());
    // Both checks come before the result is used, so a time from a search that was cut short is
    // neither remembered nor returned.
    ThrowIfStopped(job.stop);
    if (watch.stop_requested()) {
        throw LampFailure("The lamps went out of reach during the search for a time.");
    }
    if (result.found) {
        foundIntegrationTime_ = result.time;
    }
    co_return result;
}

/// The scans end after the one in progress when the lamps go out of reach.
Task<Samples> Exposures::Scans(Job job, ScanSettings scan, std::stop_token watch, Combine combine) {
    const EitherStop either(job.stop, watch);
    std::optional<Samples> counts;
    try {
        counts = co_await (job.spectrometer->*combine)(scan, either.Token());
    } catch (const ReadingStopped&) {
        // The merged token does not tell who stopped the scans. If it was not the caller, it was
        // the watch on the lamps.
        ThrowIfStopped(job.stop);
        throw LampFailure("The lamps went out of reach during the scans.");
    }
    co_return *std::move(counts);
}

Task<> Exposures::Confirm(LitLamps lit, std::stop_token watch) {
    if (!co_await lamps_.Confirm(lit, watch)) {
        throw LampFailure("The co-processor did not confirm the lamps over the scans.");
    }
}

void Exposures::Require(LitLamps lit) const {
    // Lit is optional, and an empty one equals no LitLamps, so lamps out of reach fail even when
    // both should be dark.
    if (lamps_.Lit() != lit) {
        throw LampFailure();
    }
}

}  // namespace Quorvalette

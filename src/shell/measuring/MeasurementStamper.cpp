/*
 * Completes a measurement from its main spectrum, the clock, the GPS and the cooler. The
 * spectrum's settings are turned into text, while the other values are taken at the moment of
 * stamping.
 */
#include "shell/measuring/MeasurementStamper.hpp"

#include "instrument/board/Cooler.hpp"
#include "instrument/gps/GPS.hpp"
#include "model/DeviceProfile.hpp"
#include "model/Measurement.hpp"
#include "runtime/DateText.hpp"
#include "runtime/NumberText.hpp"
#include "runtime/Version.hpp"
#include "shell/measuring/RandomColor.hpp"

namespace Quorvalette {
void MeasurementStamper::Stamp(Measurement& measurement) const {
    const SpectrometerData& spectrum = *measurement.MainSpectrum();
    measurement.IntegrationTime = NumberText(spectrum.IntegrationTime) + " ms";
    measurement.ScansToAverage = QString::number(spectrum.ScansToAverage);
    measurement.Smoothing = QString::number(spectrum.Smoothing);

    // One reading of the clock serves both texts, so they cannot fall on different sides of a
    // second or of midnight.
    const QDateTime now = runtime_.clock().LocalNow();
    measurement.sDate = StampText(now);
    measurement.Date = DateText(now);
    measurement.Coordinates = Coordinates();
    measurement.Version = GetAppVersion();
    measurement.SetColor(CreateRandomColor(runtime_.random()));
    // Without a cooler the temperature keeps the value it came with.
    if (device_.HasCooler()) {
        measurement.Temperature = cooler_.CoolerTemperature();
    }
}

QString MeasurementStamper::Coordinates() const {
    const std::optional<GPS::Position> position = gps_.FreshPosition();
    if (!position) {
        return "";
    }
    // The quotes are part of the text, which so makes one cell of an export.
    return QString("\"%1,%2\"")
        .arg(NumberText(position->latitude), NumberText(position->longitude));
}

}  // namespace Quorvalette

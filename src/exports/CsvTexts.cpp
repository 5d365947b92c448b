/*
 * Writes the CSV exports of a batch: adjusted spectra, raw spectra, calculation results and
 * calibrations. CsvLayout is worked out from the device and the batch and decides the optional
 * columns, so header and rows must be written with the same one. The spectra and calculation files
 * list the newest measurement first, while calibrations follow the order of the batch. Data that a
 * file needs but a measurement lacks ends the export with a Failure, which may come after earlier
 * lines have gone to the writer.
 */
#include "exports/CsvTexts.hpp"

#include <QSet>

#include <algorithm>
#include <map>
#include <ranges>

#include "exports/CsvWriter.hpp"
#include "model/DeviceProfile.hpp"
#include "model/Modes.hpp"
#include "runtime/DateText.hpp"
#include "runtime/Failure.hpp"
#include "runtime/NumberText.hpp"

namespace Quorvalette {
namespace {

// A measurement whose date and stamp both fail to parse counts as second 0, so it sorts behind
// those taken after 1970 and is still exported.
qint64 SecondTaken(const MeasurementRecord& measurement) {
    std::optional<QDateTime> time = ParseDateText(measurement.Date);
    if (!time) {
        // Instruments set to another culture wrote other date texts; the stamp is always the same.
        time = ParseStampText(measurement.sDate);
    }
    return time ? time->toSecsSinceEpoch() : 0;
}

/// Of measurements within one second, the one selected last comes first.
std::vector<const ExportedMeasurement*> NewestFirst(const ExportBatch& batch) {
    // A multimap keeps equal keys in the order they were inserted, and walking it backwards turns
    // that order round. The pointers lead into the batch, which must outlive the result.
    std::multimap<qint64, const ExportedMeasurement*> byTime;
    for (const ExportedMeasurement& measurement : batch.measurements) {
        byTime.emplace(SecondTaken(measurement), &measurement);
    }
    std::vector<const ExportedMeasurement*> sorted;
    for (const auto& [time, measurement] : std::views::reverse(byTime)) {
        sorted.push_back(measurement);
    }
    return sorted;
}

// Returns a reference into the measurement rather than a copy, so the measurement must stay alive
// while the result is in use.
template <typename Data>
const Data& Required(const std::optional<Data>& data, const MeasurementRecord& measurement) {
    if (!data) {
        throw Failure("The measurement of " + measurement.Date + " is incomplete.");
    }
    return *data;
}

const Samples& Required(const Samples& values) {
    if (values.IsAbsent()) {
        throw Failure("A curve is missing from a measurement.");
    }
    return values;
}

// The adjusted file and the calibration file both take the ID from here, so the same calibration
// reads alike in the two.
QString IdentityText(const Calibration& calibration) {
    return calibration.CalibrationID.toString(QUuid::WithoutBraces);
}

// Scales stored values by 3/100, so 50 becomes 1.5. Only the adjusted file does this; the raw file
// writes the absorbance as stored.
Samples OpticalDensities(const Samples& storedAbsorbance) {
    std::vector<double> densities(storedAbsorbance.size());
    std::ranges::transform(storedAbsorbance, densities.begin(),
                           [](double value) { return value * 3.0 / 100.0; });
    return densities;
}

/// The adjusted and the raw file, which differ in their values and in one column.
class SpectraFile {
public:
    enum class Kind { Adjusted, Raw };

    SpectraFile(Kind kind, const CsvLayout& layout, const ByteSink& sink)
        : adjusted_(kind == Kind::Adjusted), layout_(layout), csv_(sink) {}

    void Write(const ExportBatch& batch) {
        AddHeader();
        for (const MeasurementRecord* measurement : NewestFirst(batch)) {
            AddMeasurement(*measurement);
        }
    }

private:
    // The columns must keep the order in which AddLine fills them, including the two optional
    // ones.
    void AddHeader() {
        csv_.Verbatim("Date,Mode,IntegrationTime(ms),Smoothing,ScansToAverage,Tag,Version");
        if (adjusted_) {
            csv_.Text("CalibrationID");
        }
        csv_.Text("Coordinates");
        if (layout_.hasTemperature) {
            csv_.Text("Temperature(C)");
        }
        csv_.Text("Wavelengths(nm)").Numbers(layout_.wavelengths).EndLine();
    }

    // Absorbance takes several lines: its own, then the spectra it comes with, under names of
    // their own. That makes three on a device with reflectance and two on one without. Other modes
    // take a single line.
    void AddMeasurement(const MeasurementRecord& measurement) {
        // Kept: this file keeps the space before "ms", as the tools that read it expect.
        const QString time = QString(measurement.IntegrationTime).remove("ms");
        // Any mode that is neither Absorbance nor Reflectance is read from the transmittance data.
        if (measurement.Mode != Modes::Absorbance) {
            const auto& spectrum = measurement.Mode == Modes::Reflectance
                                       ? measurement.ReflectanceData
                                       : measurement.TransmittanceData;
            AddLine(measurement, measurement.Mode, time, ValuesOf(Required(spectrum, measurement)));
            return;
        }
        const Samples& stored = ValuesOf(Required(measurement.AbsorbanceData, measurement));
        AddLine(measurement, measurement.Mode, time, adjusted_ ? OpticalDensities(stored) : stored);

        const auto addSource = [&](const QString& name, const SpectrometerData& source) {
            AddLine(measurement, name, NumberText(source.IntegrationTime), ValuesOf(source));
        };
        // Reflectance is demanded only if the layout has it; otherwise an absorbance measurement
        // without it would stop the export.
        if (layout_.hasReflectance) {
            addSource("Abs Reflectance", Required(measurement.ReflectanceData, measurement));
        }
        addSource("Abs Transmittance", Required(measurement.TransmittanceData, measurement));
    }

    void AddLine(const MeasurementRecord& measurement, const QString& mode,
                 const QString& integrationTime, const Samples& values) {
        csv_.Text(measurement.Date).Text(mode).Text(integrationTime);
        csv_.Text(measurement.Smoothing).Text(measurement.ScansToAverage);
        csv_.Text(measurement.Tag).Text(measurement.Version);
        // Only the adjusted file asks for the calibration, so a measurement without one can still
        // go into the raw file.
        if (adjusted_) {
            csv_.Text(IdentityText(Required(measurement.CalibrationData, measurement)));
        }
        csv_.Verbatim(measurement.Coordinates);
        if (layout_.hasTemperature) {
            csv_.Number(measurement.Temperature);
        }
        // The empty text stands under the "Wavelengths(nm)" heading, so that each value falls
        // below its own wavelength.
        csv_.Text("").Numbers(values).EndLine();
    }

    // Every curve of this file passes through here, so an absent one is refused before its line is
    // begun.
    [[nodiscard]] const Samples& ValuesOf(const SpectrometerData& spectrum) const {
        return Required(adjusted_ ? spectrum.AdjustedValues : spectrum.Values);
    }

    bool adjusted_;
    // Held by reference: the layout must outlive this object, as it does in the two functions that
    // create one for a single Write.
    const CsvLayout& layout_;
    CsvWriter csv_;
};

void AddCalibration(CsvWriter& csv, const Calibration& calibration, const CsvLayout& layout) {
    const auto addCurve = [&](const QString& name, const Samples& curve) {
        csv.Text(name + " Calibration Values ").Numbers(Required(curve)).EndLine();
    };
    // The transmittance light curve sets how many wavelengths are listed. With 2 values in it and
    // 5 wavelengths in the layout, the first 2 are written. The check must come before
    // first(pixels), which cannot give more than there are.
    const std::size_t pixels = calibration.TransmittanceLightCalibrationValues.size();
    if (pixels > layout.wavelengths.size()) {
        throw Failure("A calibration has more pixels than the spectrometer.");
    }

    csv.Text("CalibrationID").Text(IdentityText(calibration));
    csv.Text("Version").Text(calibration.Version).DropComma().EndLine();
    csv.Text("Wavelengths(nm) ").Numbers(layout.wavelengths.View().first(pixels)).EndLine();
    if (layout.hasReflectance) {
        addCurve("Reflectance Light", calibration.ReflectanceLightCalibrationValues);
        addCurve("Reflectance Dark Lamp ON", calibration.ReflectanceDarknessCalibrationValues);
        addCurve("Reflectance Dark Lamp OFF",
                 calibration.ReflectanceDarknessLampOFFCalibrationValues);
    }
    addCurve("Transmittance Light", calibration.TransmittanceLightCalibrationValues);
    addCurve("Transmittance Dark", calibration.TransmittanceDarknessCalibrationValues);
    csv.Text("Transmittance Integration Time(mS) ");
    csv.Number(calibration.TransmittanceIntegrationTime).EndLine();
    if (layout.hasReflectance) {
        csv.Text("Reflectance Integration Time(mS) ");
        csv.Number(calibration.ReflectanceIntegrationTime).EndLine();
    }
}

// A device whose wavelengths equal Samples::Zeros() borrows them from the first measurement in the
// batch with a full set. Reflectance is looked at only where transmittance data is missing. If no
// measurement qualifies, the device's own are returned after all.
Samples WavelengthsFor(const DeviceProfile& device, const ExportBatch& batch) {
    if (device.Wavelengths() == Samples::Zeros()) {
        for (const MeasurementRecord& measurement : batch.measurements) {
            const auto& spectrum = measurement.TransmittanceData ? measurement.TransmittanceData
                                                                 : measurement.ReflectanceData;
            if (spectrum && spectrum->Wavelengths.size() == kPixelCount) {
                return spectrum->Wavelengths;
            }
        }
    }
    return device.Wavelengths();
}

}  // namespace

CsvLayout CsvLayout::Of(const DeviceProfile& device, const ExportBatch& batch) {
    return {WavelengthsFor(device, batch), device.HasReflectance(), device.HasCooler()};
}

void AdjustedCsv(const ExportBatch& batch, const CsvLayout& layout, const ByteSink& sink) {
    SpectraFile(SpectraFile::Kind::Adjusted, layout, sink).Write(batch);
}

void RawCsv(const ExportBatch& batch, const CsvLayout& layout, const ByteSink& sink) {
    SpectraFile(SpectraFile::Kind::Raw, layout, sink).Write(batch);
}

void CalculationsCsv(const ExportBatch& batch, const CsvLayout& layout, const ByteSink& sink) {
    CsvWriter csv(sink);
    csv.Verbatim("Date,Mode,Integration Time,Tag,Coordinates,Version");
    if (layout.hasTemperature) {
        csv.Text("Temperature(C)");
    }
    // One group of headings for each selected calculation; with none selected, the file has only
    // the measurement columns.
    for (std::size_t i = 0; i < batch.calculations.size(); ++i) {
        csv.Verbatim("Title,Equation,Value");
    }
    csv.EndLine();

    for (const ExportedMeasurement* measurement : NewestFirst(batch)) {
        csv.Text(measurement->Date).Text(measurement->Mode);
        // Kept: unlike the measurements file, this one drops the space too, as its readers expect.
        csv.Text(QString(measurement->IntegrationTime).remove(" ms")).Text(measurement->Tag);
        csv.Verbatim(measurement->Coordinates).Text(measurement->Version);
        if (layout.hasTemperature) {
            csv.Number(measurement->Temperature);
        }
        for (const CalculationRecord& calculation : batch.calculations) {
            // Results are looked up by title. One that is missing writes nothing, not even blanks,
            // so later groups move left: with the second of three missing, the row has two groups.
            // Each group carries its own title and equation.
            const auto result = measurement->CalculationValues.find(calculation.Title);
            if (result != measurement->CalculationValues.end()) {
                csv.Text(calculation.Title).Text(calculation.Equation).Number(*result);
            }
        }
        csv.EndLine();
    }
}

void CalibrationCsv(const ExportBatch& batch, const CsvLayout& layout, const ByteSink& sink) {
    CsvWriter csv(sink);
    // Three measurements that share a calibration ID give one block, taken from the first of them.
    QSet<QUuid> written;
    for (const MeasurementRecord& measurement : batch.measurements) {
        // Asked before the duplicate check, so each measurement in the batch must have a
        // calibration.
        const Calibration& calibration = Required(measurement.CalibrationData, measurement);
        if (!written.contains(calibration.CalibrationID)) {
            written.insert(calibration.CalibrationID);
            AddCalibration(csv, calibration, layout);
        }
    }
}

}  // namespace Quorvalette

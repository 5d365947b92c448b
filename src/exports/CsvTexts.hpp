#pragma once

#include <QByteArray>

#include "exports/ExportBatch.hpp"

// The texts of the four CSV files. An empty text means that there is nothing to export. A
// measurement that lacks a spectrum or a calibration that the file needs throws Failure.
namespace Quorvalette {

class DeviceProfile;

/// What the instrument decides about the files.
struct CsvLayout {
    static CsvLayout Of(const DeviceProfile& device);

    Samples wavelengths;
    bool hasReflectance = true;
    bool hasTemperature = false;
};

/// The corrected spectra, newest first.
QByteArray AdjustedCsv(const ExportBatch& batch, const CsvLayout& layout);

/// The counts, newest first. The header stands even without a measurement.
QByteArray RawCsv(const ExportBatch& batch, const CsvLayout& layout);

/// The results of the calculations, newest first.
QByteArray CalculationsCsv(const ExportBatch& batch, const CsvLayout& layout);

/// One block for each calibration that the measurements were taken with.
QByteArray CalibrationCsv(const ExportBatch& batch, const CsvLayout& layout);

}  // namespace Quorvalette

#pragma once

#include "exports/ExportBatch.hpp"
#include "platform/FileSystem.hpp"

// The texts of the four CSV files, handed over line by line. A measurement that lacks a spectrum or
// a calibration that the file needs throws Failure.
namespace Quorvalette {

class DeviceProfile;

/// What the instrument decides about the files.
struct CsvLayout {
    /// While the spectrometer has not told its wavelengths, those of the batch stand in.
    static CsvLayout Of(const DeviceProfile& device, const ExportBatch& batch);

    Samples wavelengths;
    bool hasReflectance = true;
    bool hasTemperature = false;
};

/// The corrected spectra, newest first.
void AdjustedCsv(const ExportBatch& batch, const CsvLayout& layout, const ByteSink& sink);

/// The counts, newest first.
void RawCsv(const ExportBatch& batch, const CsvLayout& layout, const ByteSink& sink);

/// The results of the calculations, newest first.
void CalculationsCsv(const ExportBatch& batch, const CsvLayout& layout, const ByteSink& sink);

/// One block for each calibration that the measurements were taken with.
void CalibrationCsv(const ExportBatch& batch, const CsvLayout& layout, const ByteSink& sink);

}  // namespace Quorvalette

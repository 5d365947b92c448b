#include "exports/ExportData.hpp"

#include "platform/FileSystem.hpp"
#include "runtime/DateText.hpp"
#include "runtime/Runtime.hpp"

namespace Quorvalette {
namespace {

// Whoever reads these files knows that three of them end in an empty line in the local storage.
constexpr const char* kEmptyLine = "\r\n";

void WriteWhole(FileSystem& files, const QString& path, const QByteArray& text) {
    try {
        files.Write(path, text);
    } catch (const Failure&) {
        // A file that is cut short would pass for a smaller export.
        files.Remove(path);
        throw;
    }
}

}  // namespace

ExportData::ExportData(Runtime& runtime, FileSystem& files, ExportTarget target, ExportBatch batch,
                       CsvLayout layout)
    : runtime_(runtime),
      files_(files),
      target_(std::move(target)),
      batch_(std::move(batch)),
      layout_(std::move(layout)),
      exportDate_(StampText(runtime.clock().LocalNow())) {}

Task<> ExportData::ExportAdjustedData() {
    return Export("Measurements", AdjustedCsv, kEmptyLine);
}

Task<> ExportData::ExportRawData() {
    return Export("RawMeasurementsData", RawCsv, "");
}

Task<> ExportData::ExportCalculationsData() {
    return Export("Calculations", CalculationsCsv, kEmptyLine);
}

Task<> ExportData::ExportCalibrationData() {
    return Export("CalibrationData", CalibrationCsv, kEmptyLine);
}

Task<> ExportData::Export(const QString& name, Builder build, QByteArray localEnding) {
    const QString path = target_.folder + "/" + exportDate_ + name + ".csv";
    return runtime_.workers().Run([this, path, build, localEnding] {
        QByteArray text = build(batch_, layout_);
        if (text.isEmpty()) {
            return;
        }
        // The folder of a drive is never made: if it is gone, so is the drive.
        if (target_.kind == ExportTarget::Kind::LocalStorage) {
            files_.CreateFolder(target_.folder);
            text += localEnding;
        }
        WriteWhole(files_, path, text);
        files_.SyncFolder(target_.folder);
    });
}

}  // namespace Quorvalette

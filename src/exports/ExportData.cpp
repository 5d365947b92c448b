#include "exports/ExportData.hpp"

#include <QRegularExpression>

#include "runtime/DateText.hpp"
#include "runtime/Runtime.hpp"

namespace Quorvalette {
namespace {

// Whoever reads these files knows that three of them end in an empty line in the local storage.
constexpr const char* kEmptyLine = "\r\n";

// A file that is cut short would pass for a smaller export, so it gets its name when it is whole.
void WriteWhole(FileSystem& files, const QString& path, const ByteSource& content) {
    const QString aside = path + ".part";
    try {
        files.WritePieces(aside, content);
        files.Rename(aside, path);
    } catch (const Failure&) {
        files.Remove(aside);
        throw;
    }
}

/// What an export of this kind that was cut short left: its stamp, its name and ".csv.part".
void RemoveStaleParts(FileSystem& files, const QString& folder, const QString& name) {
    const QRegularExpression stale("^[0-9]{17}" + QRegularExpression::escape(name) +
                                   "\\.csv\\.part$");
    for (const QString& file : files.ListFiles(folder)) {
        if (stale.match(file).hasMatch()) {
            files.Remove(folder + "/" + file);
        }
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
    if (!batch_.measurements.empty()) {
        co_await Export("Measurements", AdjustedCsv, kEmptyLine);
    }
}

Task<> ExportData::ExportRawData() {
    co_await Export("RawMeasurementsData", RawCsv, "");
}

Task<> ExportData::ExportCalculationsData() {
    if (!batch_.calculations.empty()) {
        co_await Export("Calculations", CalculationsCsv, kEmptyLine);
    }
}

Task<> ExportData::ExportCalibrationData() {
    if (!batch_.measurements.empty()) {
        co_await Export("CalibrationData", CalibrationCsv, kEmptyLine);
    }
}

Task<> ExportData::Export(const QString& name, Text text, QByteArray localEnding) {
    const QString path = target_.folder + "/" + exportDate_ + name + ".csv";
    return runtime_.workers().Run([this, name, path, text, localEnding] {
        // The folder of a drive is never made: if it is gone, so is the drive.
        const bool isLocal = target_.kind == ExportTarget::Kind::LocalStorage;
        if (isLocal) {
            files_.CreateFolder(target_.folder);
        }
        // So that an export cut short shows only by the files that it lacks.
        RemoveStaleParts(files_, target_.folder, name);
        WriteWhole(files_, path, [&](const ByteSink& append) {
            text(batch_, layout_, append);
            if (isLocal) {
                append(localEnding);
            }
        });
        files_.SyncFolder(target_.folder);
    });
}

}  // namespace Quorvalette

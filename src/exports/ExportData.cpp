#include "exports/ExportData.hpp"

#include <QRegularExpression>

#include "runtime/DateText.hpp"
#include "runtime/Runtime.hpp"

namespace Quorvalette {
namespace {

// Whoever reads these files knows that three of them end in an empty line in the local storage.
constexpr const char* kEmptyLine = "\r\n";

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
    return Export("Measurements", batch_.measurements.empty() ? nullptr : AdjustedCsv, kEmptyLine);
}

Task<> ExportData::ExportRawData() {
    return Export("RawMeasurementsData", RawCsv, "");
}

Task<> ExportData::ExportCalculationsData() {
    return Export("Calculations", batch_.calculations.empty() ? nullptr : CalculationsCsv,
                  kEmptyLine);
}

Task<> ExportData::ExportCalibrationData() {
    return Export("CalibrationData", batch_.measurements.empty() ? nullptr : CalibrationCsv,
                  kEmptyLine);
}

Task<> ExportData::Export(QString name, Text text, QByteArray localEnding) {
    const QString path = target_.folder + "/" + exportDate_ + name + ".csv";
    QStringList setAside;
    try {
        co_await runtime_.workers().Run([&, this] {
            // The folder of a drive is never made: if it is gone, so is the drive.
            const bool isLocal = target_.kind == ExportTarget::Kind::LocalStorage;
            if (target_.data) {
                setAside = target_.data->MakeFolder(files_, target_.folder);
            } else if (isLocal) {
                files_.CreateFolder(target_.folder);
            }
            // So that an export cut short shows only by the files that it lacks.
            RemoveStaleParts(files_, target_.folder, name);
            if (text == nullptr) {
                return;
            }
            WriteWhole(
                path,
                [&](const ByteSink& append) {
                    text(batch_, layout_, append);
                    if (isLocal) {
                        append(localEnding);
                    }
                },
                setAside);
            files_.SyncFolder(target_.folder);
        });
    } catch (const Failure&) {
        LogSetAside(runtime_.log(), setAside);
        throw;
    }
    LogSetAside(runtime_.log(), setAside);
}

// A file that is cut short would pass for a smaller export, so it gets its name when it is whole.
void ExportData::WriteWhole(const QString& path, const ByteSource& content,
                            QStringList& setAside) const {
    const QString aside = path + ".part";
    try {
        files_.WritePieces(aside, content);
    } catch (const FileFailure& failure) {
        // On a drive the export says what is in the way; in the data folder it is kept aside.
        if (failure.Fault() != FileFault::Occupied || !target_.data) {
            throw;
        }
        const LocalFolder& data = *target_.data;
        setAside += data.ClearForFolder(files_, data.Unreadable());
        files_.SetAside(aside, data.Unreadable());
        setAside.append(FileNameOf(aside));
        files_.WritePieces(aside, content);
    }
    try {
        files_.Rename(aside, path);
    } catch (const Failure&) {
        files_.Remove(aside);
        throw;
    }
}

}  // namespace Quorvalette

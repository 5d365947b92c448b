#pragma once

#include "exports/CsvTexts.hpp"
#include "model/LocalFolder.hpp"
#include "runtime/Task.hpp"

namespace Quorvalette {

class Runtime;

/// Where the files of an export go.
struct ExportTarget {
    enum class Kind { LocalStorage, RemovableDrive };

    Kind kind = Kind::LocalStorage;
    QString folder;
    /// The data folder that a local export goes into, whose "Unreadable" keeps what stood in the
    /// way.
    std::optional<LocalFolder> data;
};

/// The four CSV files of one export action, which share one stamp in their names.
///
/// An export ends when its file is on the disk, or when it has nothing to write. Either way what an
/// export of its kind that was cut short left is removed first. One that fails throws Failure and
/// leaves no part of its file behind.
class ExportData {
public:
    ExportData(Runtime& runtime, FileSystem& files, ExportTarget target, ExportBatch batch,
               CsvLayout layout);

    Task<> ExportAdjustedData();
    Task<> ExportRawData();
    Task<> ExportCalculationsData();
    Task<> ExportCalibrationData();

private:
    using Text = void (*)(const ExportBatch&, const CsvLayout&, const ByteSink&);

    /// Without `text`, only removes what a cut export of this kind left.
    Task<> Export(QString name, Text text, QByteArray localEnding);
    void WriteWhole(const QString& path, const ByteSource& content, QStringList& setAside) const;

    Runtime& runtime_;
    FileSystem& files_;
    const ExportTarget target_;
    const ExportBatch batch_;
    const CsvLayout layout_;
    const QString exportDate_;
};

}  // namespace Quorvalette

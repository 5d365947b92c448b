#pragma once

#include <QObject>

#include "model/Measurement.hpp"
#include "platform/FileSystem.hpp"
#include "runtime/Mutex.hpp"
#include "shell/GraphUpdate.hpp"

namespace Quorvalette {

class MeasurementStamper;
class Runtime;
class StatusText;
class TagPrompt;
class XmlIO;
struct WriteOutcome;
struct AppSettings;

/// Turns a delivered measurement into a file. Saves that overlap take turns, so none is dropped.
class MeasurementSaver : public QObject {
    Q_OBJECT

public:
    MeasurementSaver(Runtime& runtime, XmlIO& xml, const AppSettings& settings,
                     const MeasurementStamper& stamper, TagPrompt& prompt, StatusText& status);

    /// Tells whether it was written. One without a corrected spectrum never is; a failed write is
    /// logged and shown.
    Task<bool> SaveFullMeasurement(MeasurementPtr measurement, QString tag);

    /// Whether it is the one that was saved last, or is about to be.
    [[nodiscard]] bool Has(const Measurement& measurement) const {
        return measurement.UniqueID == mostRecentGUID_;
    }

    /// For when the board or the program is going down: asks for no further tag, and ends when
    /// every measurement that was handed in is written.
    Task<> FinishSaves();

signals:
    /// The file is on the disk.
    void Saved(const QString& path, const Quorvalette::MeasurementPtr& measurement,
               std::optional<Quorvalette::FileStamp> stamp);

    void Updater(Quorvalette::GraphUpdate update);

    /// The file could not be written, for this cause.
    void NotSaved(Quorvalette::FileFault fault);

    /// Bracket the file's write, up to its report as saved.
    void DiskWriteBegun();
    void DiskWriteEnded();

private:
    Task<WriteOutcome> Write(MeasurementPtr measurement, QString tag);

    Runtime& runtime_;
    XmlIO& xml_;
    const AppSettings& settings_;
    const MeasurementStamper& stamper_;
    TagPrompt& prompt_;
    StatusText& status_;
    Mutex savingMeasurement_;
    QUuid mostRecentGUID_;
    int finishing_ = 0;
};

}  // namespace Quorvalette

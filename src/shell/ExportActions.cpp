/*
 * Exports the selected measurements to a folder or a removable drive, or uploads them, and reports
 * progress and outcome in one window. Both ways collect the selection with its formula results
 * into a batch first, and send out nothing if results stay unknown. They share turn_, held until
 * the outcome has been shown, so that two actions do not write over each other's window. Failures
 * of an export end as a text in that window, with the details in the log.
 */
#include "shell/ExportActions.hpp"

#include <algorithm>

#include "calculations/FormulaEvaluator.hpp"
#include "exports/Orchalune.hpp"
#include "model/FaultText.hpp"
#include "model/LocalFolder.hpp"
#include "platform/Drives.hpp"
#include "platform/Platform.hpp"
#include "runtime/StringResources.hpp"

namespace Quorvalette {
namespace {

constexpr Duration kFinishedTime = 500ms;
// Also used for unknown results and for an upload that is not set up, whose texts take longer to
// read.
constexpr Duration kFailedTime = 4s;
constexpr Duration kUploadOutcomeTime = 1s;

// A result lost with the formula process is worked out again this often before the action gives up.
constexpr int kEvaluations = 3;

/// Some results of the formulas stayed unknown however often they were worked out.
class ResultsUnknown : public Failure {
public:
    using Failure::Failure;
};

// Looks results up by the title of the calculation. With no measurements or no calculations it is
// true, so an empty selection needs no second evaluation.
bool AllKnown(const std::vector<MeasurementPtr>& measurements,
              const std::vector<CalculationPtr>& calculations) {
    return std::ranges::all_of(measurements, [&](const MeasurementPtr& measurement) {
        return std::ranges::all_of(calculations, [&](const CalculationPtr& calculation) {
            return measurement->CalculationValues.contains(calculation->Title);
        });
    });
}

}  // namespace

ExportActions::ExportActions(Runtime& runtime, const Platform& platform, const LocalFolder& folder,
                             Orchalune& orchalune, Sources sources, const StringResources& strings)
    : runtime_(runtime),
      files_(platform.files),
      drives_(platform.drives),
      folder_(folder),
      orchalune_(orchalune),
      sources_(sources),
      strings_(strings),
      driveLog_(runtime),
      turn_(runtime.dispatcher()) {}

bool ExportActions::hasSelection() const {
    return !sources_.measurements.Items().empty();
}

void ExportActions::checkForUsb() {
    runtime_.Spawn(CheckforUSB());
}

void ExportActions::exportToLocalStorage() {
    runtime_.Spawn(ExportWork(ExportTarget::Kind::LocalStorage));
}

void ExportActions::exportToDrive() {
    runtime_.Spawn(ExportWork(ExportTarget::Kind::RemovableDrive));
}

void ExportActions::upload() {
    runtime_.Spawn(UploadWork());
}

Task<> ExportActions::CheckforUSB() {
    QStringList drives;
    try {
        drives = co_await drives_.RemovableDevices();
    } catch (const std::exception& failure) {
        driveLog_.ExceptionLogging(failure, "CheckforUSB");
    }
    // A failed query leaves the list empty and so counts as no drive.
    driveDetected_ = !drives.isEmpty();
    emit driveDetectedChanged();
}

Task<> ExportActions::ExportWork(ExportTarget::Kind kind) {
    Task<ExportBatch> selection = CollectSelection();
    const auto turn = co_await turn_.Lock();
    Show({.header = strings_.Text("Exporting/Text"), .progress = 0});

    std::optional<FileFault> fault;
    // A catch handler may not contain co_await, so the handlers only note what happened and the
    // window is shown after them.
    bool resultsUnknown = false;
    try {
        // Awaited inside the try, so that a failure while collecting is reported like one while
        // writing. Nothing has been written by then.
        ExportBatch batch = co_await selection;
        ExportTarget target = co_await FindTarget(kind);
        fault = co_await WriteFiles(std::move(target), std::move(batch));
    } catch (const ResultsUnknown& failure) {
        runtime_.log().ExceptionLogging(failure, "ExportWork");
        resultsUnknown = true;
    } catch (const std::exception& failure) {
        runtime_.log().ExceptionLogging(failure, "ExportWork");
        fault = FaultOf(failure);
    }

    if (resultsUnknown) {
        co_await ShowOutcome({.header = strings_.Text("ResultsUnknown/Text"), .failed = true},
                             kFailedTime);
    } else if (!fault) {
        co_await ShowOutcome({.header = strings_.Text("ExportFinished/Text"), .progress = kSteps},
                             kFinishedTime);
    } else {
        const QString header =
            strings_.Text("ExportFailed/Text") + " " + strings_.Text(FaultKey(*fault));
        co_await ShowOutcome({.header = header, .failed = true}, kFailedTime);
    }
}

Task<> ExportActions::UploadWork() {
    Task<ExportBatch> selection = CollectSelection();
    const auto turn = co_await turn_.Lock();
    Show({.header = strings_.Text("Uploading/Text")});

    // Stays empty when the results are unknown. The outcome is shown below because co_await is not
    // allowed in the handler.
    std::optional<ExportBatch> batch;
    try {
        batch = co_await selection;
    } catch (const ResultsUnknown& failure) {
        runtime_.log().ExceptionLogging(failure, "UploadWork");
    }
    if (!batch) {
        co_await ShowOutcome({.header = strings_.Text("ResultsUnknown/Text"), .failed = true},
                             kFailedTime);
        co_return;
    }
    const UploadOutcome outcome = co_await orchalune_.Upload(*std::move(batch));
    if (outcome == UploadOutcome::NotSetUp) {
        co_await ShowOutcome({.header = strings_.Text("UploadNotSetUp/Text"), .failed = true},
                             kFailedTime);
    } else {
        const bool sent = outcome == UploadOutcome::Sent;
        const char* text = sent ? "UploadFinished/Text" : "UploadFailed/Text";
        co_await ShowOutcome({.header = strings_.Text(text), .failed = !sent}, kUploadOutcomeTime);
    }
}

Task<ExportBatch> ExportActions::CollectSelection() {
    // Copied before the first wait, so that calculations added or removed meanwhile do not change
    // this batch.
    const std::vector<CalculationPtr> calculations = sources_.calculations.Items();
    const std::vector<MeasurementPtr> measurements =
        co_await sources_.asOnDisk(sources_.measurements.Items());
    ExportBatch batch;
    for (const MeasurementPtr& measurement : measurements) {
        // The results start empty and are filled in at the end. The records keep the order of the
        // measurements, on which the indexes there depend.
        batch.measurements.push_back({measurement->Record(), {}});
    }
    for (const CalculationPtr& calculation : calculations) {
        batch.calculations.push_back(calculation->Record());
    }

    // Nothing that the formula process lost goes out as a 0.
    CalculationResults results;
    for (int evaluation = 1;; ++evaluation) {
        // Evaluate() has to leave the known values in the measurements as well, since AllKnown()
        // looks there and not in the returned results.
        results = co_await sources_.evaluator.Evaluate(measurements, calculations);
        if (AllKnown(measurements, calculations)) {
            break;
        }
        // The first and second evaluation may be followed by another; a third with gaps throws,
        // and the caller then exports nothing.
        if (evaluation == kEvaluations) {
            throw ResultsUnknown("Results of the formulas stayed unknown after " +
                                 QString::number(kEvaluations) + " evaluations");
        }
    }
    for (std::size_t c = 0; c < results.size(); ++c) {
        for (std::size_t m = 0; m < results[c].size(); ++m) {
            // Results are ordered by calculation, then by measurement: results[1][0] is the second
            // calculation for the first measurement. Two calculations with the same title share
            // one entry, and the later one stays.
            batch.measurements[m].CalculationValues[batch.calculations[c].Title] = results[c][m];
        }
    }
    co_return batch;
}

Task<ExportTarget> ExportActions::FindTarget(ExportTarget::Kind kind) {
    if (kind == ExportTarget::Kind::LocalStorage) {
        co_return ExportTarget{kind, folder_.ExportedFiles(), folder_};
    }
    // Asked anew instead of trusting driveDetected_, because the drive may have been pulled out
    // since that check.
    const QStringList drives = co_await drives_.RemovableDevices();
    if (drives.isEmpty()) {
        throw FileFailure("There is no removable drive.", FileFault::DriveMissing);
    }
    // With several drives, the first one reported is used.
    co_return ExportTarget{kind, drives.first(), std::nullopt};
}

// A file that fails does not keep the others back. The cause told is that of the first.
Task<std::optional<FileFault>> ExportActions::WriteFiles(ExportTarget target, ExportBatch batch) {
    // Has to be worked out before the next line moves the batch away.
    const CsvLayout layout = CsvLayout::Of(sources_.device, batch);
    ExportData exporter(runtime_, files_, std::move(target), std::move(batch), layout);
    Show({.header = Header(), .progress = 1});

    std::optional<FileFault> fault;
    // The writes run one after another in this order, each awaited before the next begins.
    for (const auto write :
         {&ExportData::ExportCalibrationData, &ExportData::ExportRawData,
          &ExportData::ExportCalculationsData, &ExportData::ExportAdjustedData}) {
        try {
            co_await (exporter.*write)();
        } catch (const std::exception& failure) {
            runtime_.log().ExceptionLogging(failure, "ExportWork");
            // Keeps the first cause: if the first write fails for a missing drive and the third
            // for another reason, the missing drive is told.
            fault = fault.value_or(FaultOf(failure));
        }
        // Reached after a failed write too, so the window moves on by a dot and a step for each of
        // the four.
        Show({.header = Header() + ".", .progress = Progress() + 1});
    }
    co_return fault;
}

Task<> ExportActions::ShowOutcome(Window outcome, Duration time) {
    Show(std::move(outcome));
    // The caller waits here with its turn still held, so the next action cannot replace the
    // outcome before its time is up.
    co_await runtime_.Delay(time);
    Show({});
}

void ExportActions::Show(Window window) {
    window_ = std::move(window);
    emit windowChanged();
}

}  // namespace Quorvalette

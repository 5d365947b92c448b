/*
 * Stamps a measurement, settles its tag, finds a free file name, writes the file and tells the
 * outcome by signals. Saves take turns on one mutex, which FinishSaves also takes to wait for
 * them.
 */
#include "shell/measuring/MeasurementSaver.hpp"

#include <QScopeGuard>

#include "model/XmlIO.hpp"
#include "runtime/DateText.hpp"
#include "shell/measuring/MeasurementStamper.hpp"
#include "shell/measuring/StatusText.hpp"
#include "shell/measuring/TagPrompt.hpp"

namespace Quorvalette {
namespace {

constexpr Duration kRedrawDelay = 500ms;

}  // namespace

MeasurementSaver::MeasurementSaver(Runtime& runtime, XmlIO& xml, const AppSettings& settings,
                                   const MeasurementStamper& stamper, TagPrompt& prompt,
                                   StatusText& status)
    : runtime_(runtime),
      xml_(xml),
      settings_(settings),
      stamper_(stamper),
      prompt_(prompt),
      status_(status),
      savingMeasurement_(runtime.dispatcher()) {}

Task<bool> MeasurementSaver::SaveFullMeasurement(MeasurementPtr measurement, QString tag) {
    if (measurement->MainSpectrum() == nullptr) {
        co_return false;
    }
    // Noted before the wait, in which another save may note its own id; a failure clears only this
    // one's.
    mostRecentGUID_ = measurement->UniqueID;
    stamper_.Stamp(*measurement);
    if (const WriteOutcome written = co_await Write(measurement, tag); !written) {
        // So that the save button can try again.
        if (Has(*measurement)) {
            mostRecentGUID_ = {};
        }
        status_.ShowNotSaved(*written.fault);
        emit NotSaved(*written.fault);
        co_return false;
    }
    co_await runtime_.Delay(kRedrawDelay);
    emit Updater(GraphUpdate::Redraw);
    co_return true;
}

// The count goes up before the open prompt is confirmed, so that saves still queued for the mutex
// keep the tag they were given instead of asking.
Task<> MeasurementSaver::FinishSaves() {
    ++finishing_;
    prompt_.confirm();
    const Mutex::Guard afterAllOthers = co_await savingMeasurement_.Lock();
    --finishing_;
}

Task<WriteOutcome> MeasurementSaver::Write(MeasurementPtr measurement, QString tag) {
    // Held from the prompt to the end of the write, so that prompts come one at a time and no
    // other save here takes the free name first.
    const Mutex::Guard turn = co_await savingMeasurement_.Lock();
    if (settings_.PromptForTag && finishing_ == 0) {
        tag = co_await prompt_.Ask(tag);
    }
    measurement->SetTag(tag);
    measurement->SetSelected(true);

    emit DiskWriteBegun();
    // Also runs when a step below throws, so that each begin gets its end.
    const auto ended = qScopeGuard([this] { emit DiskWriteEnded(); });
    const QString folder = xml_.Local().Measurements();
    // A clock that was set back can bring a stamp round again.
    while (co_await xml_.Exists(folder + "/" + MeasurementFileName(*measurement))) {
        // The stamp itself moves, and the record is taken afterwards, so that name and content
        // agree: with .120 and .121 taken, it ends at .122.
        measurement->sDate = StampText(ParseStampText(measurement->sDate).value().addMSecs(1));
    }
    const QString name = MeasurementFileName(*measurement);
    const WriteOutcome written =
        co_await xml_.SaveObjectToXmlAsync(measurement->Record(), name, folder);
    if (written) {
        emit Saved(folder + "/" + name, measurement, written.stamp);
    }
    co_return written;
}

}  // namespace Quorvalette

/*
 * Turns the state of a CalibrationRun into the texts, step and progress of the wizard. The page
 * keeps no progress of its own: each getter asks the current run, and the run's Changed signal
 * makes QML read them again. A restart replaces the run with a new one, while proceed lets the
 * current run go on to the next point where it needs the operator.
 */
#include "settings/CalPage.hpp"

#include "controls/GraphSettings.hpp"
#include "model/DeviceProfile.hpp"
#include "runtime/Runtime.hpp"
#include "runtime/StringResources.hpp"

namespace Quorvalette {
namespace {

using Stage = CalibrationRun::Stage;

constexpr auto kParagraphBreak = "\n\n";

/// Keeps the run alive, since the page may begin another meanwhile.
Task<> RunOn(std::shared_ptr<CalibrationRun> run) {
    co_await run->Continue();
}

}  // namespace

/// What one stage shows; the texts by their keys.
struct CalPage::View {
    // The continue button that belongs to the stage, which can differ from the number in the
    // header: the fourth stage starts by itself and keeps button 3.
    int step;
    int progress;
    const char* number;
    const char* subject;
    const char* instruction;
};

CalPage::CalPage(Runtime& runtime, const StringResources& strings, const DeviceProfile& device,
                 Spectrometer& spectrometer, SettingsStore& store,
                 const GraphSettings& graphSettings)
    : runtime_(runtime),
      strings_(strings),
      device_(device),
      spectrometer_(spectrometer),
      store_(store),
      graphSettings_(graphSettings) {
    // Makes the first run, so run_ is never null once the constructor is through.
    restart();
}

void CalPage::restart() {
    // The old run must be disconnected and abandoned before run_ is replaced, or its late signals
    // would still reach the page.
    leave();
    // The band is read once per run, so a change of the visible range counts from the next
    // restart.
    const Band shown{.from = double(graphSettings_.MinVisibleWavelength()),
                     .to = double(graphSettings_.MaxVisibleWavelength())};
    run_ = std::make_shared<CalibrationRun>(runtime_.log(), spectrometer_, store_,
                                            device_.HasReflectance(), shown);
    connect(run_.get(), &CalibrationRun::Changed, this, &CalPage::changed);
    emit changed();
}

void CalPage::leave() {
    if (run_) {
        // Only a pass that the operator sees to its end may put a calibration in force.
        disconnect(run_.get(), nullptr, this, nullptr);
        run_->Abandon();
    }
}

void CalPage::proceed() {
    // A second press during a step does no harm to it, since Continue returns at once while the
    // run is busy.
    runtime_.Spawn(RunOn(run_));
}

QString CalPage::Header() const {
    const View view = CurrentView();
    return strings_.Text(view.number) + kParagraphBreak + strings_.Text(view.subject);
}

QString CalPage::Instructions() const {
    if (IsDone()) {
        return strings_.Text("CalibrationDone/Text");
    }
    if (run_->CurrentStage() == Stage::Saving) {
        return strings_.Text("CalibrationSaving/Text");
    }
    const QString instruction = strings_.Text(CurrentView().instruction);
    // The dark transmittance measurement follows the light one without the operator, so here there
    // is no button to ask for.
    return run_->CurrentStage() == Stage::TransmittanceDark
               ? instruction
               : instruction + kParagraphBreak + strings_.Text("PressContinue/Text");
}

QString CalPage::FailureText() const {
    switch (run_->LastSetback()) {
        case CalibrationRun::Setback::None:
            return {};
        case CalibrationRun::Setback::Measurement:
            return strings_.Text("CalibrationFailed/Text");
        case CalibrationRun::Setback::Board:
            return strings_.Text("BoardDoesNotAnswer/Text");
        case CalibrationRun::Setback::Saving:
            return strings_.Text("CalibrationNotSaved/Text");
        case CalibrationRun::Setback::Reference:
            break;
    }
    // A failed attempt puts the run back to the stage it began with, so the stage tells which
    // reference was rejected. A transmittance pair that fails after its dark measurement is back
    // at TransmittanceLight and gets the text for the empty holder.
    switch (run_->CurrentStage()) {
        case Stage::ReflectanceLight:
            return strings_.Text("WhiteReferenceRejected/Text");
        case Stage::ReflectanceDark:
            return strings_.Text("BlackReferenceRejected/Text");
        default:
            return strings_.Text("EmptyHolderRejected/Text");
    }
}

int CalPage::Progress() const {
    return IsDone() ? 100 : CurrentView().progress;
}

int CalPage::Step() const {
    return IsDone() ? 0 : CurrentView().step;
}

CalPage::View CalPage::CurrentView() const {
    const Stage stage = run_->CurrentStage();
    // Without reflectance there is one step with two measurements: progress is 0 before and during
    // the light one, and 75 from the dark one until the run is done.
    if (!device_.HasReflectance()) {
        const bool first = stage == Stage::TransmittanceLight;
        return {1, first ? 0 : 75, "StepOne/Text", "CalibrationMeasurement/Text",
                first ? "LiquidInstructionOne/Text" : "StepFourInstructionOne/Text"};
    }
    switch (stage) {
        case Stage::ReflectanceLight:
            return {1, 0, "StepOne/Text", "ReflectanceLightMeasurement/Text",
                    "StepOneInstructionOne/Text"};
        case Stage::ReflectanceDark:
            return {2, 25, "StepTwo/Text", "ReflectanceDarkMeasurement/Text",
                    "StepTwoInstructionOne/Text"};
        case Stage::TransmittanceLight:
            return {3, 50, "StepThree/Text", "TransmittanceMeasurements/Text",
                    "StepThreeInstructionOne/Text"};
        // Also covers Saving and Done. Progress and Step answer for Done before they ask for a
        // view, but the header still comes from here.
        default:
            return {3, 75, "StepFour/Text", "TransmittanceMeasurements/Text",
                    "StepFourInstructionOne/Text"};
    }
}

}  // namespace Quorvalette

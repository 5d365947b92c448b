/*
 * Runs the measuring workflow end to end on a simulated instrument whose clock moves only as the
 * tests advance it. A test sets the settings, then taps, scans a tag or picks a mode, lets time
 * pass, and looks at the result in three places: the files on disk, the status shown and the
 * measurements the spectrometer delivered. The UniqueID ties a stored record to the measurement it
 * came from, which is how the tests tell which of several deliveries a save took. Fault tests
 * switch a simulator fault on around one step and off again, to see both the failure and the
 * recovery.
 */
#include <gmock/gmock.h>

#include <QDir>

#include "model/Modes.hpp"
#include "runtime/DateText.hpp"
#include "runtime/Version.hpp"
#include "shell/list/TagEditor.hpp"
#include "shell/measuring/Measuring.hpp"
#include "shell/measuring/RandomColor.hpp"
#include "support/InstrumentTest.hpp"

namespace Quorvalette::Testing {
namespace {

using Simulation::Fault;
using testing::ElementsAre;
using testing::IsEmpty;
using testing::SizeIs;

// The members are built in the order they are declared, and each needs those above it: list takes
// selected, tagEditor takes list, and measuring takes both. The base class has made the instrument
// and the stores before that, so moving a member up would hand out a reference to something not
// yet built.
class Workflow : public InstrumentTest {
protected:
    explicit Workflow(int deviceType = 0) : InstrumentTest(deviceType) {
        // Connected before the instrument starts, so that no delivery can be missed. The tests
        // count on the start itself delivering none: arrived[0] is the first measurement that a
        // test causes.
        QObject::connect(&instrument.spectrometer(), &Spectrometer::DataArrived,
                         [this](const MeasurementPtr& m) { arrived.push_back(m); });
        StartInstrument();
        Advance(5s);
    }

    // Waits up to two simulated minutes for the run to end, then checks that the button is back
    // and not left red. The ASSERT leaves only this helper, so after a timeout the test goes on
    // with its next line.
    void AwaitIdle() {
        ASSERT_TRUE(AdvanceUntil([this] { return !workflow.StartedReading(); }, 2min));
        EXPECT_TRUE(workflow.IsButtonEnabled());
        EXPECT_FALSE(workflow.IsRed());
    }

    // Suits runs that end by themselves: a single measurement, or a whole series if one is chosen.
    // A live reading goes on until it is stopped, so here it would run into the time limit.
    void MeasureOnce() {
        workflow.ToggleReading();
        AwaitIdle();
    }

    // The count is taken at the call, so a measurement that has already arrived does not satisfy
    // the wait; only a later one does.
    void AwaitNextMeasurement() {
        ASSERT_TRUE(AdvanceUntil([this, n = arrived.size()] { return arrived.size() > n; }));
    }

    // The pause is in milliseconds and lies between the steps. It adds to the measuring time:
    // 10'000 puts the stamps of two steps 12 whole seconds apart.
    void ChooseSeries(int count, int pauseMs) {
        settings.AutoSaveMode = true;
        settings.AutoSaveHowMany = count;
        settings.AutoSaveTimeBetween = pauseMs;
    }

    QStringList Files() { return FilesIn(xml.Local().Measurements()); }

    // Takes the index into Files(), not into arrived; the two can differ. An index past the end
    // gives an empty file name instead of a crash, so the test then fails on what it reads.
    MeasurementRecord Stored(int index) {
        return Await(xml.ReadObjectFromXmlFileAsync<MeasurementRecord>(Files().value(index),
                                                                       xml.Local().Measurements()));
    }

    // Looks at the latest delivery only, and is false when nothing has arrived. A run whose save
    // worked ends with CalibrationData absent there; after a failed save it is still present, as
    // the measurement can be saved again.
    bool TraceIsCleared() { return !arrived.empty() && !arrived.back()->CalibrationData; }

    // A reference to the settings that measuring works with, so a test can change them at any
    // time, even between two taps, without building anything anew.
    AppSettings& settings = appData.ApplicationSettings;
    SelectedMeasurements selected;
    MeasurementList list{runtime, xml, appData, selected, device};
    TagEditor tagEditor{runtime, xml, list};
    Measuring measuring{runtime, instrument, device, settings, xml, store, list, tagEditor};
    // This reference and the next point at objects got from measuring, so they have to be declared
    // after it.
    MeasurementWorkflow& workflow = *measuring.workflow();
    ModeSelection& modes = *measuring.modes();
    std::vector<MeasurementPtr> arrived;
};

// The same fixture on device type 1, which measures transmittance and has a temperature to record.
class WorkflowWithCooler : public Workflow {
protected:
    WorkflowWithCooler() : Workflow(1) {}
};

TEST_F(Workflow, ATapSavesItsOwnMeasurementCompletedAndSelected) {
    settings.AutoIntegrationToggled = false;
    settings.IntegrationTime = 2.5;
    settings.Smoothing = 2;
    // A text left in the tag field must not reach the record of a plain tap: the stored Tag is
    // expected empty. Only MeasureForTag takes the field up.
    workflow.newMeasurementTag = "STRAY KEYS";
    workflow.ToggleReading();
    AwaitNextMeasurement();
    // Read before time moves on, because the file name and the Date must carry the moment of
    // arrival, not that of the save.
    const QDateTime taken = runtime.clock().LocalNow();
    EXPECT_THAT(selected.Items(), ElementsAre(arrived[0]));
    AwaitIdle();

    EXPECT_THAT(Files(), ElementsAre(StampText(taken) + " Reflectance"));
    const MeasurementRecord stored = Stored(0);
    EXPECT_EQ(stored.UniqueID, arrived[0]->UniqueID);
    EXPECT_THAT((QStringList{stored.Date, stored.IntegrationTime, stored.ScansToAverage,
                             stored.Smoothing, stored.Version, stored.Tag}),
                ElementsAre(DateText(taken), "2.5 ms", "16", "2", GetAppVersion(), ""));
    EXPECT_EQ(stored.IsSelectedVisiblity, Visibility::Visible);
    EXPECT_EQ(stored.IntColorA, 196);
    EXPECT_EQ(stored.Temperature, 0);
    EXPECT_TRUE(TraceIsCleared());

    MeasureOnce();
    // The second file belongs to arrived[2], not arrived[1]: one more delivery lies between the
    // two saved ones.
    EXPECT_EQ(Stored(1).UniqueID, arrived[2]->UniqueID);
    EXPECT_THAT(logged, IsEmpty());
}

// The screen's bindings take their time, which the lamp need not wait for.
TEST_F(Workflow, ATapLightsTheLampBeforeTheScreenHearsOfIt) {
    std::vector<std::optional<LitLamps>> litWhenChanged;
    // Declared after the vector and so destroyed before it, which ends the connection while the
    // vector still exists.
    const QObject scope;
    QObject::connect(&workflow, &MeasurementWorkflow::changed, &scope,
                     [&] { litWhenChanged.push_back(instrument.board().lamps().Lit()); });
    workflow.ToggleReading();
    // One element means that the tap raised the signal exactly once, and its value that the lamps
    // were already lit by then.
    EXPECT_THAT(litWhenChanged, ElementsAre(kReflectanceLamps));
    AwaitIdle();
}

// With the receiver closed no newer position can restart the count. The clock is moved to 19,999
// ms after the last update, where the stamp still writes the coordinates, then by 1 ms to 20,000,
// where stamping the same measurement again empties them.
TEST_F(Workflow, APositionCountsForTwentySeconds) {
    GPS& gps = instrument.gps();
    ASSERT_TRUE(AdvanceUntil([&] { return gps.Fix(); }));
    gps.CloseGPS();
    const MeasurementStamper stamper(runtime, device, gps, instrument.board().cooler());
    const MeasurementPtr measurement = Await(instrument.spectrometer().StartMeasurement());

    Advance(*gps.LastUpdated() + 19999ms - runtime.clock().Now());
    stamper.Stamp(*measurement);
    EXPECT_THAT(measurement->Coordinates.toStdString(),
                testing::MatchesRegex("\"-?[0-9]+\\.[0-9]+,-?[0-9]+\\.[0-9]+\""));
    Advance(1ms);
    stamper.Stamp(*measurement);
    EXPECT_EQ(measurement->Coordinates, "");
}

// Reflectance is not among the modes of this device, so the tap replaces it in the settings before
// it measures. The scope mode joins the offer only while live preview is on.
TEST_F(WorkflowWithCooler, MeasuresTransmittanceAndRecordsTheTemperature) {
    settings.Mode = Modes::Reflectance;
    MeasureOnce();
    EXPECT_EQ(settings.Mode, Modes::Transmittance);
    EXPECT_NEAR(Stored(0).Temperature, instrument.board().cooler().CoolerTemperature(), 0.5);
    EXPECT_GT(Stored(0).Temperature, 0);

    EXPECT_THAT(modes.Offered(), ElementsAre("Transmittance", "Absorbance"));
    settings.LivePreview = true;
    EXPECT_THAT(modes.Offered(),
                ElementsAre("Transmittance", "Absorbance", "Scope(Transmittance)"));
}

// The two modes in the loop are replaced by Reflectance and saved, which makes two files. Plain
// Scope is not replaced: the run is over within 300 ms and the count stays at two.
TEST_F(Workflow, AModeThatCannotBeSavedBecomesTheDefaultButPlainScopeSavesNothing) {
    for (const char* mode : {"Scope(Transmittance)", "Fluorescence"}) {
        settings.Mode = mode;
        MeasureOnce();
        EXPECT_EQ(settings.Mode, Modes::Reflectance);
    }
    settings.Mode = Modes::Scope;
    workflow.ToggleReading();
    Advance(300ms);
    EXPECT_FALSE(workflow.StartedReading());
    EXPECT_THAT(Files(), SizeIs(2));
}

TEST_F(Workflow, ASecondTapStopsAndTheButtonWaitsForTheScanInProgress) {
    settings.AutoIntegrationToggled = false;
    settings.IntegrationTime = 3000;
    workflow.ToggleReading();
    Advance(1500ms);
    workflow.ToggleReading();
    Advance(2s);
    EXPECT_FALSE(workflow.IsButtonEnabled());
    AwaitIdle();
    EXPECT_THAT(arrived, IsEmpty());
    EXPECT_THAT(Files(), IsEmpty());
}

TEST_F(Workflow, AFailedSaveIsLoggedShownAndCanBeRepeatedLive) {
    simulator.SetFault(Fault::FullDisk);
    MeasureOnce();
    EXPECT_THAT(logged, SizeIs(1));
    EXPECT_EQ(measuring.status()->Key(), "MeasurementNotSaved/Text");
    EXPECT_EQ(measuring.status()->Detail(), "FaultNoRoom/Text");
    EXPECT_THAT(list.Listed(), IsEmpty());
    EXPECT_FALSE(TraceIsCleared());

    simulator.SetFault(Fault::FullDisk, false);
    // No run is active here: save() writes the measurement that the failed attempt kept, and
    // success clears the status.
    workflow.save();
    Advance(1s);
    EXPECT_EQ(Stored(0).UniqueID, arrived[0]->UniqueID);
    EXPECT_EQ(measuring.status()->Key(), "");
}

// A save is the first to find that the drive of the data folder went; the screen keeps saying so.
TEST_F(Workflow, ASaveThatFindsTheDataFolderGoneSaysNothingCanBeSaved) {
    // The log makes its folder through the same MakeFolder as the data, so that writing the log
    // entry about the failed save does not bring the missing data folder back. The check that the
    // path does not exist depends on it.
    runtime.log().SetFolderMaker([this](const QString& logs) {
        return xml.Local().MakeFolder(simulator.platform().files, logs);
    });
    MeasureOnce();
    const QString away = xml.Local().Path() + ".away";
    ASSERT_TRUE(QDir().rename(xml.Local().Path(), away));
    MeasureOnce();
    EXPECT_EQ(measuring.status()->Detail(), "FaultDriveMissing/Text");
    // Dismissing takes away the message of the single save and uncovers the lasting one beneath
    // it.
    measuring.status()->dismiss();
    EXPECT_EQ(measuring.status()->Key(), "DataFolderGone/Text");
    EXPECT_FALSE(QDir(xml.Local().Path()).exists());
    ASSERT_TRUE(QDir().rename(away, xml.Local().Path()));
    // The folder maker captures this fixture, so it is removed while the fixture is still whole.
    runtime.log().SetFolderMaker({});
}

// An empty file stands where the folder should be, so the write fails for want of a folder, not of
// room: the detail is FaultGone, where a full disk gives FaultNoRoom.
TEST_F(Workflow, AMeasurementFolderThatIsAFileIsToldApartFromAFullDisk) {
    const QString measurements = xml.Local().Measurements();
    QDir(measurements).removeRecursively();
    WriteFile(measurements, "");
    MeasureOnce();
    EXPECT_EQ(measuring.status()->Key(), "MeasurementNotSaved/Text");
    EXPECT_EQ(measuring.status()->Detail(), "FaultGone/Text");

    measuring.status()->dismiss();
    EXPECT_EQ(measuring.status()->Detail(), "");
}

TEST_F(Workflow, TheTagPromptHoldsTheSaveAndOffersAScannedTag) {
    settings.PromptForTag = true;
    workflow.newMeasurementTag = "PLOT 4";
    workflow.MeasureForTag();
    TagPrompt& prompt = *measuring.prompt();
    ASSERT_TRUE(AdvanceUntil([&] { return prompt.IsOpen(); }));
    // The stamp is noted as the prompt opens. The record must keep this time although the
    // confirmation comes 30 s later.
    const QString taken = StampText(runtime.clock().LocalNow());
    EXPECT_EQ(prompt.property("text").toString(), "PLOT 4");

    // Not even a stop loses a measurement that has been taken.
    workflow.StopReading();
    Advance(30s);
    EXPECT_THAT(Files(), IsEmpty());
    prompt.setProperty("text", "Plot 5");
    prompt.confirm();
    AwaitIdle();
    EXPECT_EQ(Stored(0).Tag, "Plot 5");
    EXPECT_EQ(Stored(0).sDate, taken);
}

// The first save is held at the prompt and the second queues behind it. The power button must get
// both onto disk without an answer from the user.
TEST_F(Workflow, HibernationWaitsForTheMeasurementsAtAndBehindThePrompt) {
    Advance(60s);
    settings.PromptForTag = settings.LivePreview = true;
    workflow.ToggleReading();
    for (int saves = 0; saves < 2; ++saves) {
        AwaitNextMeasurement();
        workflow.save();
    }
    // Filled at the moment the system script starts, so it shows what was saved before the
    // shutdown went ahead. If the script never ran, the list would stay empty and the check would
    // fail.
    QStringList onDisk;
    QObject::connect(&simulator.system(), &Simulation::SimulatedSystem::ScriptStarted, &measuring,
                     [&] { onDisk = Files(); });
    simulator.coprocessor().PressPowerButton();
    Advance(1s);
    EXPECT_THAT(onDisk, SizeIs(2));
    EXPECT_FALSE(measuring.prompt()->IsOpen());
    AwaitIdle();
}

// Each arrival sets the wall clock back to one moment, so both measurements would get the same
// file name. The second must get a stamp of its own, and its record must carry the stamp that its
// file name shows.
TEST_F(Workflow, AStampThatComesRoundAgainReplacesNoFile) {
    const QDateTime moment = runtime.clock().UtcNow();
    QObject::connect(&instrument.spectrometer(), &Spectrometer::DataArrived, &measuring,
                     [&] { runtime.clock().ShiftWallTimeTo(moment); });
    MeasureOnce();
    MeasureOnce();
    ASSERT_THAT(Files(), SizeIs(2));
    EXPECT_EQ(Files()[1], Stored(1).sDate + " Reflectance");
}

TEST_F(Workflow, LiveReadingBlinksAndSavesEachShownMeasurementOnce) {
    settings.LivePreview = true;
    workflow.ToggleReading();
    // The waits add up to 599, 600 and 900 ms: the button turns red at 600 ms and stays so for 300
    // ms.
    for (const auto& [wait, red] : {std::pair(599ms, false), {1ms, true}, {300ms, false}}) {
        Advance(wait);
        EXPECT_EQ(workflow.IsRed(), red);
    }
    // These two calls come before anything has arrived, and the one after the wait takes
    // arrived[0]. All three together leave one file, although two more measurements follow.
    workflow.save();
    workflow.save();
    AwaitNextMeasurement();
    workflow.save();
    AwaitNextMeasurement();
    AwaitNextMeasurement();
    EXPECT_THAT(Files(), SizeIs(1));

    workflow.ToggleReading();
    AwaitIdle();
    // After the stop the last measurement shown, arrived[2], can still be saved.
    workflow.save();
    Advance(1s);
    ASSERT_THAT(Files(), SizeIs(2));
    EXPECT_EQ(Stored(0).UniqueID, arrived[0]->UniqueID);
    EXPECT_EQ(Stored(1).UniqueID, arrived[2]->UniqueID);
}

// Both tags are scanned while arrived[0] is on show, and neither may take it: "A" gets arrived[1]
// and "B" a later one. The tag is taken at the call, since "B" overwrites the field at once.
TEST_F(Workflow, EachTagScannedLiveGetsALaterMeasurementOfItsOwn) {
    settings.LivePreview = true;
    workflow.ToggleReading();
    AwaitNextMeasurement();
    for (const char* tag : {"A", "B"}) {
        workflow.newMeasurementTag = tag;
        workflow.MeasureForTag();
    }
    Advance(10s);
    ASSERT_THAT(Files(), SizeIs(2));
    EXPECT_EQ(Stored(0).UniqueID, arrived[1]->UniqueID);
    EXPECT_EQ(Stored(0).Tag + Stored(1).Tag, "AB");
}

TEST_F(Workflow, PickingAModeRestartsWhatRunsAndIsStored) {
    workflow.ToggleReading();
    // At 1100 ms nothing has arrived yet, so the new mode restarts the run and a single file
    // results, in Absorbance.
    Advance(1100ms);
    modes.changeMode(Modes::Absorbance);
    AwaitIdle();
    ASSERT_THAT(Files(), SizeIs(1));
    EXPECT_EQ(Stored(0).Mode, Modes::Absorbance);
    EXPECT_TRUE(ReadFile(folder.filePath(LocalFolder::kSettingsFile)).contains(">Absorbance<"));

    settings.LivePreview = true;
    workflow.ToggleReading();
    // This choice is recorded in the measurement as plain Scope, which cannot be saved: save()
    // writes nothing and the live reading goes on.
    modes.changeMode(Modes::ScopeReflectance);
    AwaitNextMeasurement();
    EXPECT_EQ(arrived.back()->Mode, Modes::Scope);
    EXPECT_FALSE(modes.CanSave());
    workflow.save();
    Advance(1s);
    EXPECT_THAT(Files(), SizeIs(1));
    EXPECT_TRUE(workflow.StartedReading());
}

// While a scanned tag waits for its measurement the button is off, so that a tap cannot drop it,
// and a restart for a new mode keeps that hold. With the device unplugged the measurement may
// never come, so the hold ends within 30 s and a tap can stop the run.
TEST_F(Workflow, AScannedMeasurementHoldsTheButtonThroughARestartUntilTheDeviceIsMissing) {
    using Phase = MeasurementWorkflow::Phase;
    workflow.newMeasurementTag = "A";
    workflow.MeasureForTag();
    EXPECT_EQ(workflow.CurrentPhase(), Phase::RunningForScan);
    EXPECT_FALSE(workflow.IsButtonEnabled());
    Advance(1100ms);
    modes.changeMode(Modes::Absorbance);
    EXPECT_EQ(workflow.CurrentPhase(), Phase::RestartingForScan);
    EXPECT_FALSE(workflow.IsButtonEnabled());
    AwaitIdle();
    ASSERT_THAT(Files(), SizeIs(1));
    EXPECT_EQ(Stored(0).Tag, "A");
    EXPECT_EQ(Stored(0).Mode, Modes::Absorbance);

    simulator.SetFault(Fault::Unplugged);
    workflow.newMeasurementTag = "B";
    workflow.MeasureForTag();
    EXPECT_FALSE(workflow.IsButtonEnabled());
    ASSERT_TRUE(AdvanceUntil([this] { return workflow.IsButtonEnabled(); }, 30s));
    EXPECT_EQ(workflow.CurrentPhase(), Phase::Running);
    workflow.ToggleReading();
    EXPECT_EQ(workflow.CurrentPhase(), Phase::Stopping);
    AwaitIdle();
    EXPECT_THAT(Files(), SizeIs(1));
}

// Once the measurement has arrived, a change of mode no longer restarts the run; otherwise a
// second file would appear.
TEST_F(Workflow, AModePickedOnceTheMeasurementIsTakenMeasuresNoSecond) {
    workflow.ToggleReading();
    AwaitNextMeasurement();
    modes.changeMode(Modes::Absorbance);
    AwaitIdle();
    EXPECT_THAT(Files(), SizeIs(1));
}

TEST_F(Workflow, ASeriesSavesEachStepPausesAndEndsIdle) {
    ChooseSeries(3, 10'000);
    MeasureOnce();
    ASSERT_THAT(Files(), SizeIs(3));
    for (const int step : {0, 1, 2}) {
        EXPECT_EQ(Stored(step).UniqueID, arrived[step]->UniqueID);
    }
    // Whole seconds are compared: the division drops the milliseconds, leaving the pause of 10 s
    // and about 2 s of measuring.
    EXPECT_EQ(ParseStampText(Stored(1).sDate)->msecsTo(*ParseStampText(Stored(2).sDate)) / 1000,
              12);
    EXPECT_TRUE(TraceIsCleared());

    ChooseSeries(-1, -1);
    MeasureOnce();
    EXPECT_THAT(Files(), SizeIs(3));
}

// Counts of 0 and below are refused before anything is measured. With live preview on the tap
// still has something to start, so no message appears.
TEST_F(Workflow, ATapOnASeriesOfNoMeasurementsSaysWhy) {
    for (const int count : {0, -1}) {
        ChooseSeries(count, 0);
        workflow.ToggleReading();
        EXPECT_FALSE(workflow.StartedReading());
        EXPECT_EQ(measuring.status()->Key(), "SeriesIsEmpty/Text") << count;
        measuring.status()->dismiss();
    }
    EXPECT_THAT(arrived, IsEmpty());

    // Live, the reading that follows the series is started all the same.
    settings.LivePreview = true;
    workflow.ToggleReading();
    AwaitNextMeasurement();
    EXPECT_EQ(measuring.status()->Key(), "");
}

// After 10 s the first step is saved and the long pause runs. The stop goes to the spectrometer,
// past the workflow, and Advance(0s) only lets waiting events run. The live reading that would
// follow the series must not start.
TEST_F(Workflow, ASeriesEndsAtOnceWhoeverStopsItInAPause) {
    ChooseSeries(3, 600'000);
    settings.LivePreview = true;
    workflow.ToggleReading();
    Advance(10s);
    instrument.spectrometer().StopMeasurement();
    Advance(0s);
    EXPECT_FALSE(workflow.StartedReading());
    EXPECT_THAT(Files(), SizeIs(1));
    EXPECT_TRUE(TraceIsCleared());
}

TEST_F(Workflow, LiveReadingFollowsItsSeries) {
    ChooseSeries(2, 0);
    settings.LivePreview = true;
    workflow.ToggleReading();
    Advance(20s);
    EXPECT_THAT(Files(), SizeIs(2));
    EXPECT_GT(arrived.size(), 5U);
    EXPECT_TRUE(workflow.StartedReading());
}

// The fault begins after step 1 has arrived and ends with the first log entry, so it hits step 2
// alone. Steps 1 and 3 give the two files.
TEST_F(Workflow, ASeriesGoesOnAfterAStepWithoutResult) {
    ChooseSeries(3, 5000);
    workflow.ToggleReading();
    AwaitNextMeasurement();
    simulator.SetFault(Fault::ShortReply);
    AdvanceUntil([this] { return !logged.isEmpty(); });
    simulator.SetFault(Fault::ShortReply, false);
    AwaitIdle();
    EXPECT_THAT(Files(), SizeIs(2));
    EXPECT_EQ(logged.last(), "AutoMeasurementWork, no result in step 2 of 3");
    EXPECT_EQ(measuring.status()->Key(), "SeriesStepMissed/Text");
}

// Bounds the weighted brightness by 180 squared, 32,400. Pure green, 0.691 * 255 * 255, is about
// 44,900 and would fail; pure red, about 15,700, passes. The generator has its default seed, so
// each run draws the same colours.
TEST(RandomColor, IsNeverTooBrightToSee) {
    std::mt19937_64 random;
    for (int draw = 0; draw < 1000; ++draw) {
        const QColor c = CreateRandomColor(random);
        ASSERT_LE(
            0.241 * c.red() * c.red() + 0.691 * c.green() * c.green() + 0.068 * c.blue() * c.blue(),
            180 * 180);
    }
}

}  // namespace
}  // namespace Quorvalette::Testing

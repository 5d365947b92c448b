/*
 * Walks through the calibration wizard as an operator would, with simulated samples in the holder,
 * and checks progress, messages, the calibration in force and the stored file. The proof of a good
 * calibration is a measurement made with it, which ExpectMeasured compares with the sample's known
 * figures. Further tests leave, spoil or interrupt a step and require that the old calibration
 * stays. Two plain tests at the end check the arithmetic without a screen.
 */
#include "ScreenTest.hpp"
#include "app/Core.hpp"
#include "model/Xml.hpp"
#include "model/XmlIO.hpp"
#include "settings/CalibrationRun.hpp"
#include "simulator/Simulator.hpp"

namespace Quorvalette::Testing {
namespace {

using Simulation::Fault;

/// Per cent by nanometres.
using Figures = std::map<int, double>;

// These are the true values of the samples; ExpectMeasured allows one percentage point either way.
const Figures kWhite{{450, 100}, {550, 100}, {680, 100}, {800, 100}, {970, 100}};
const Figures kLeafReflectance{{450, 4.6}, {550, 14.9}, {680, 5.0}, {800, 52.8}, {970, 51.5}};
const Figures kLeafTransmittance{{450, 0}, {550, 7.7}, {680, 0.4}, {800, 36.9}, {970, 37.3}};

class CalibrationScreenTest : public ScreenTest {
protected:
    // Expects a fresh start of the wizard: no progress, and of the step buttons only the first may
    // be visible.
    void OpenWizard() {
        Run(R"(wait 2000
               tap SettingsPageButton
               tap SettingsView 3
               expect CalibrationProgress.value 0
               expect Cal_B2.visible false
               expect Cal_B3.visible false)");
    }

    /// Waits, as the operator does, for the ring to stop.
    void WaitForStep() {
        // Looks every 100 ms, at most 600 times, so a step that hangs fails the expectation below
        // after a minute instead of blocking the test.
        for (int tenths = 0; tenths < 600 && Read("CalibrationRing.visible").toBool(); ++tenths) {
            Run("wait 100");
            // The set keeps each value once and in ascending order, whatever the order of the
            // steps. It gathers over the whole test and misses a value that lasts less than 100
            // ms.
            progress.insert(Read("CalibrationProgress.value").toInt());
        }
        Run("expect CalibrationRing.visible false");
    }

    void DoStep(const QString& sample, const QString& button) {
        // The button must be disabled at once, so that a second tap cannot start the step twice.
        Run(QString("place %1\ntap %2\nexpect %2.enabled false").arg(sample, button));
        WaitForStep();
    }

    void DoReflectanceSteps() {
        DoStep("white", "Cal_B1");
        DoStep("black", "Cal_B2");
    }

    void ExpectMeasured(const QString& sample, const Figures& figures) {
        Run("place " + sample + "\ntap MeasurementButton\nwait 10000");
        const QStringList files = FilesIn(DataPath("XmlMeasurements"));
        // Requires exactly one new file per call, so a test may not store measurements in any
        // other way. The newest file must also be the last in the list.
        ASSERT_EQ(files.size(), ++measured);
        const Measurement measurement(
            ReadXml<MeasurementRecord>(ReadFile(DataPath("XmlMeasurements/" + files.last()))));
        const SpectrometerData& spectrum = *measurement.MainSpectrum();
        for (const auto& [nm, percent] : figures) {
            EXPECT_NEAR(spectrum.AdjustedValues[NearestPixel(spectrum.Wavelengths, nm)], percent, 1)
                << sample.toStdString() << " at " << nm;
        }
        // The measurement has to carry the calibration that is on disk, not an earlier one.
        EXPECT_EQ(measurement.CalibrationData->CalibrationID, Stored().CalibrationID);
    }

    // Returns a copy, so a test can keep it and compare after the wizard has run.
    Calibration InForce() { return app().core().appData.CalibrationSettings; }
    Calibration Stored() {
        return ReadXml<Calibration>(ReadFile(DataPath(LocalFolder::kCalibrationFile)));
    }

    std::set<int> progress;
    int measured = 0;
};

TEST_F(CalibrationScreenTest, MakesAnUncalibratedFolderMeasureTrulyAlsoAfterARestart) {
    // Used before, so it gets no factory calibration.
    WriteFile(DataPath(LocalFolder::kSettingsFile), WriteXml(AppSettings{.Language = "en-US"}));
    OpenWizard();
    // A null identifier stands for no calibration; the check makes sure that the figures below owe
    // nothing to a factory one.
    EXPECT_TRUE(InForce().CalibrationID.isNull());
    DoReflectanceSteps();
    DoStep("nothing", "Cal_B3");
    // White ends at 25 and black at 50; the last step passes 75 on its way to 100.
    EXPECT_THAT(progress, testing::ElementsAre(0, 25, 50, 75, 100));
    EXPECT_TRUE(Read("CalibrationInstructions.text").toString().contains("done"));
    EXPECT_FALSE(Stored().CalibrationID.isNull());
    EXPECT_EQ(Stored().Version, "0");

    // From the settings page this tap only leads back to the measure page, as ExpectMeasured then
    // still finds a single file.
    Run("expect Cal_B3.visible false\ntap MeasurementButton");
    ExpectMeasured("white", kWhite);
    ExpectMeasured("leaf", kLeafReflectance);
    // The transmittance figures come after the restart, so they rest on the stored file and not on
    // what the wizard left in memory.
    Quit();
    Run("tap ModeButton\ntap ModeListView Transmittance\nwait 2000");
    ExpectMeasured("leaf", kLeafTransmittance);
}

TEST_F(CalibrationScreenTest, TheTransmittanceInstrumentNeedsOneStepAndStoresNoReflectance) {
    options.variant = 1;
    // An empty folder still counts as new to PrepareDataFolder, which looks for files and not for
    // the folder itself.
    QDir().mkpath(options.dataDir);
    OpenWizard();
    DoStep("nothing", "Cal_B1");
    // With no reflectance steps the progress goes from 0 straight to 75.
    EXPECT_THAT(progress, testing::ElementsAre(0, 75, 100));
    Run(R"(expect Cal_B1.visible false
           expect Cal_B2.visible false
           tap MeasurementButton)");
    const QByteArray file = ReadFile(DataPath(LocalFolder::kCalibrationFile));
    // The elements must be absent, not merely empty.
    EXPECT_FALSE(file.contains("<ReflectanceDarkness") || file.contains("<ReflectanceLight"));
    EXPECT_EQ(Stored().ReflectanceIntegrationTime, 0);
    ExpectMeasured("leaf", kLeafTransmittance);
}

class EachVariantsWizard : public CalibrationScreenTest, public testing::WithParamInterface<int> {
protected:
    // The variant has to be set before the program starts. GetParam can already be used in the
    // constructor.
    EachVariantsWizard() { options.variant = GetParam(); }

    Calibration Backup() {
        return ReadXml<Calibration>(
            ReadFile(DataPath(XmlIO::BackupName(LocalFolder::kCalibrationFile))));
    }
};

INSTANTIATE_TEST_SUITE_P(CalibrationScreenTest, EachVariantsWizard, testing::Values(0, 1));

TEST_P(EachVariantsWizard, LeavingThePageAbandonsTheRunAtAnyStep) {
    const bool reflects = GetParam() == 0;
    // Variant 0 has three steps and ends with Cal_B3; variant 1 has a single step, Cal_B1, which
    // is therefore its last.
    const QString last = reflects ? "Cal_B3" : "Cal_B1";
    OpenWizard();
    const Calibration before = InForce();
    if (reflects) {
        DoStep("white", "Cal_B1");
        // Leaves for another settings view after half a second. The ten seconds that follow give a
        // step that was not stopped time to show itself in the progress.
        Run(R"(place black
               tap Cal_B2
               wait 500
               tap SettingsView 5
               tap SettingsView 3
               wait 10000
               expect CalibrationProgress.value 0
               expect Cal_B1.visible true)");
        EXPECT_EQ(InForce(), before);
        DoReflectanceSteps();
    }

    // The last step, left for the measure page while its dark reference is being taken.
    Run("place nothing\ntap " + last);
    while (Read("CalibrationProgress.value") != 75) {
        Run("wait 100");
    }
    // A run that went on unseen could finish and save within these 20 seconds, and one of the
    // three comparisons would then fail.
    Run(R"(tap MeasurementButton
           wait 20000
           tap SettingsPageButton
           tap SettingsView 3
           expect CalibrationProgress.value 0
           expect CalibrationFailure.visible false
           expect Cal_B1.visible true)");
    EXPECT_EQ(InForce(), before);
    EXPECT_EQ(Stored(), before);
    EXPECT_EQ(Backup(), before);

    // Nothing of the abandoned run stands in the way of the next.
    if (reflects) {
        // The white and black steps are needed again, since leaving threw away their results too.
        DoReflectanceSteps();
    }
    DoStep("nothing", last);
    Run("expect CalibrationProgress.value 100");
    EXPECT_NE(InForce().CalibrationID, before.CalibrationID);
    EXPECT_EQ(Stored().CalibrationID, InForce().CalibrationID);
}

TEST_P(EachVariantsWizard, ALeafLeftInTheHolderIsRejectedAndTheStepCanBeRepeated) {
    const QString last = GetParam() == 0 ? "Cal_B3" : "Cal_B1";
    OpenWizard();
    const Calibration before = InForce();
    if (GetParam() == 0) {
        DoReflectanceSteps();
    }
    // The leaf passes at most 37.3 % of the light at the listed wavelengths, and the last step
    // needs the holder empty.
    DoStep("leaf", last);
    Run("expect CalibrationFailure.visible true\nexpect " + last + ".visible true");
    EXPECT_TRUE(Read("CalibrationFailure.text").toString().startsWith("Too little light"));
    EXPECT_EQ(InForce(), before);

    // Only this step is repeated, so the rejected one must have kept the earlier results.
    DoStep("nothing", last);
    Run(R"(expect CalibrationFailure.visible false
           expect CalibrationProgress.value 100
           tap MeasurementButton
           tap ModeButton
           tap ModeListView Transmittance
           wait 2000)");
    ExpectMeasured("leaf", kLeafTransmittance);
}

TEST_F(CalibrationScreenTest, TheWhiteLeftInForTheBlackStepIsRejected) {
    OpenWizard();
    const Calibration before = InForce();
    DoStep("white", "Cal_B1");
    // Taken after the white step, so that only an entry made by the rejected step could make a
    // difference.
    const QStringList logged = FilesIn(DataPath("Exceptions"));
    DoStep("white", "Cal_B2");
    Run(R"(expect CalibrationFailure.visible true
           expect CalibrationProgress.value 25
           expect Cal_B2.visible true)");
    EXPECT_TRUE(Read("CalibrationFailure.text").toString().startsWith("The black reference"));
    EXPECT_EQ(FilesIn(DataPath("Exceptions")), logged) << "the operator's slip is no failure";

    // Progress goes on from 25 to 50 without a new white step. The measurements at the end show
    // that the white reference kept from before is still good.
    DoStep("black", "Cal_B2");
    Run("expect CalibrationFailure.visible false\nexpect CalibrationProgress.value 50");
    EXPECT_EQ(InForce(), before);
    DoStep("nothing", "Cal_B3");
    Run("tap MeasurementButton");
    ExpectMeasured("white", kWhite);
    ExpectMeasured("leaf", kLeafReflectance);
}

TEST_F(CalibrationScreenTest, AFailedStepSaysSoChangesNothingAndCanBeRepeated) {
    OpenWizard();
    const Calibration before = InForce();
    DoReflectanceSteps();
    Run("place nothing\ntap Cal_B3");
    // Waits until the step has moved on from 50, so the spectrometer disappears in the middle of
    // it. The test of the ring ends the loop if the step stops early.
    while (Read("CalibrationProgress.value") == 50 && Read("CalibrationRing.visible").toBool()) {
        Run("wait 100");
    }
    Run("unplug spectrometer");
    WaitForStep();
    // Progress falls back to 50, where the failed step began, so the first two need not be
    // repeated.
    Run(R"(expect CalibrationFailure.visible true
           expect CalibrationProgress.value 50)");
    EXPECT_EQ(InForce(), before);
    // An instrument failure is logged, unlike a wrong sample in the holder.
    EXPECT_FALSE(FilesIn(DataPath("Exceptions")).isEmpty());

    Run("plug spectrometer");
    DoStep("nothing", "Cal_B3");
    Run(R"(expect CalibrationFailure.visible false
           expect CalibrationProgress.value 100)");
}

/// A co-processor that goes on reporting may hear nothing, and its lamps stay dark: the step must
/// not search for minutes in the dark.
TEST_F(CalibrationScreenTest, AStepWhoseBoardDoesNotAnswerSaysSoAndCanBeLeft) {
    OpenWizard();
    const Calibration before = InForce();
    simulator().coprocessor().SetDeaf(true);
    // The step has to give up within these five seconds.
    Run("place white\ntap Cal_B1\nwait 5000");
    Run(R"(expect CalibrationRing.visible false
           expect CalibrationFailure.visible true
           expect CalibrationProgress.value 0)");
    EXPECT_TRUE(
        Read("CalibrationFailure.text").toString().startsWith("The board does not answer."));
    EXPECT_EQ(InForce(), before);
    Run("tap MeasurementPageButton\nexpect Measurements.visible true");

    simulator().coprocessor().SetDeaf(false);
    Run("tap SettingsPageButton\ntap SettingsView 3");
    // Leaving the page and coming back is enough to start again once the board answers.
    DoStep("white", "Cal_B1");
    Run(R"(expect CalibrationFailure.visible false
           expect CalibrationProgress.value 25)");
}

TEST_F(CalibrationScreenTest, AFailedSaveIsNotShownAsDoneAndOnlyTheSaveIsRepeated) {
    options.variant = 1;
    OpenWizard();
    // Set after the wizard has opened, so that the start itself still finds room on the disk.
    simulator().SetFault(Fault::FullDisk);
    DoStep("nothing", "Cal_B1");
    Run(R"(expect CalibrationFailure.visible true
           expect CalibrationProgress.value 75)");
    // The new calibration is already in force although it could not be saved.
    const QUuid unsaved = InForce().CalibrationID;
    EXPECT_NE(Stored().CalibrationID, unsaved);

    simulator().SetFault(Fault::FullDisk, false);
    // A single tap, with no waiting for a step, reaches 100. The same identifier in the file shows
    // that nothing was measured anew.
    Run("tap Cal_B1\nexpect CalibrationProgress.value 100");
    EXPECT_EQ(Stored().CalibrationID, unsaved);
}

TEST(StandsClearlyAbove, NeedsALeadAtNearlyEveryPixelOfTheBand) {
    // Ten pixels at 400 to 490 nm; the light rises from 1,100 to 10,100 counts over a floor of 100.
    SpectrometerData light;
    std::vector<double> nm;
    std::vector<double> counts;
    for (int pixel = 0; pixel < 10; ++pixel) {
        nm.push_back(400 + 10 * pixel);
        counts.push_back(1100 + 1000 * pixel);
    }
    light.Wavelengths = nm;
    light.Values = counts;
    const Samples floor(std::vector<double>(10, 100));
    // The share is how much of the light above the floor remains: 0.05 at the first pixel gives
    // 100 + 0.05 * 1000 = 150. A spoiled pixel is as bright as the light itself and so has no
    // lead.
    const auto darker = [&](double share, int spoiled = 0) {
        std::vector<double> dark;
        for (int pixel = 0; pixel < 10; ++pixel) {
            dark.push_back(pixel < spoiled ? counts[pixel] : 100 + share * (counts[pixel] - 100));
        }
        return Samples(dark);
    };
    const Band all{400, 490};
    const struct {
        Samples dark;
        Band band;
        bool clear;
    } cases[] = {
        {darker(0.05), all, true},            // a black reference
        {darker(0.5), all, true},             // as much as half the light
        {darker(0.6), all, false},            // more than half
        {darker(0.99), all, false},           // the white left in, dimmed a little
        {darker(1.02), all, false},           // or brighter
        {darker(0.05, 1), all, true},         // one pixel in ten may fall short
        {darker(0.05, 2), all, false},        // two may not
        {darker(0.05, 2), {420, 490}, true},  // unless they lie outside the band
        {darker(0.05), {200, 300}, false},    // a band without pixels proves nothing
    };
    for (const auto& c : cases) {
        // The value at pixel 5 tells the cases apart in a failure message: a share of 0.05 gives
        // 100 + 0.05 * 6000 = 400.
        EXPECT_EQ(StandsClearlyAbove(light, c.dark, floor, c.band), c.clear)
            << c.dark[5] << " from " << c.band.from;
    }

    // With the lamps off the dark reference is its own floor; the lead must reach 2 % of the peak.
    const Samples off = darker(0);
    EXPECT_TRUE(StandsClearlyAbove(light, off, off, all));
    std::vector<double> dim(counts.begin(), counts.end());
    // A lead of 150 is below 2 % of the peak of 10,100, which is about 200. Two such pixels in ten
    // are one too many, as in the table above.
    dim[0] = dim[1] = 100 + 150;
    light.Values = dim;
    EXPECT_FALSE(StandsClearlyAbove(light, off, off, all));
}

TEST(CorrectLampOff, LowersOnlyWhatExceeds75AndTheLampOnValue) {
    // The expected values fit taking off 75 until the lamp-on value is no longer exceeded: 300
    // against 100 goes to 225, 150 and 75, and 160 against 5 goes to 85, 10 and -65. 75 itself
    // stays, 90 stays because it is below 95, and 500 stays because it has no lamp-on partner.
    EXPECT_EQ(CorrectLampOff({75, 80, 300, 90, 160, 500}, {10, 10, 100, 95, 5}),
              Samples({75, 5, 75, 90, -65, 500}));
}

}  // namespace
}  // namespace Quorvalette::Testing

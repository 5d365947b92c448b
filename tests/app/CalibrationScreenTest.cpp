#include "ScreenTest.hpp"
#include "app/Core.hpp"
#include "settings/CalibrationRun.hpp"
#include "simulator/Simulator.hpp"

namespace Quorvalette::Testing {
namespace {

using Simulation::Fault;

/// Per cent by nanometres.
using Figures = std::map<int, double>;

const Figures kWhite{{450, 100}, {550, 100}, {680, 100}, {800, 100}, {970, 100}};
const Figures kLeafReflectance{{450, 4.6}, {550, 14.9}, {680, 5.0}, {800, 52.8}, {970, 51.5}};
const Figures kLeafTransmittance{{450, 0}, {550, 7.7}, {680, 0.4}, {800, 36.9}, {970, 37.3}};

class CalibrationScreenTest : public ScreenTest {
protected:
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
        for (int tenths = 0; tenths < 600 && Read("CalibrationRing.visible").toBool(); ++tenths) {
            Run("wait 100");
            progress.insert(Read("CalibrationProgress.value").toInt());
        }
        Run("expect CalibrationRing.visible false");
    }

    void DoStep(const QString& sample, const QString& button) {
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
        ASSERT_EQ(files.size(), ++measured);
        const Measurement measurement(
            ReadXml<MeasurementRecord>(ReadFile(DataPath("XmlMeasurements/" + files.last()))));
        const SpectrometerData& spectrum = *measurement.MainSpectrum();
        for (const auto& [nm, percent] : figures) {
            EXPECT_NEAR(spectrum.AdjustedValues[NearestPixel(spectrum.Wavelengths, nm)], percent, 1)
                << sample.toStdString() << " at " << nm;
        }
        EXPECT_EQ(measurement.CalibrationData->CalibrationID, Stored().CalibrationID);
    }

    Calibration InForce() { return app().core().appData.CalibrationSettings; }
    Calibration Stored() {
        return ReadXml<Calibration>(ReadFile(DataPath(LocalFolder::kCalibrationFile)));
    }

    std::set<int> progress;
    int measured = 0;
};

TEST_F(CalibrationScreenTest, MakesAnEmptyDataFolderMeasureTrulyAlsoAfterARestart) {
    QDir().mkpath(options.dataDir);
    OpenWizard();
    EXPECT_TRUE(InForce().CalibrationID.isNull());
    DoReflectanceSteps();
    DoStep("nothing", "Cal_B3");
    EXPECT_THAT(progress, testing::ElementsAre(0, 25, 50, 75, 100));
    EXPECT_TRUE(Read("CalibrationInstructions.text").toString().contains("done"));
    EXPECT_FALSE(Stored().CalibrationID.isNull());
    EXPECT_EQ(Stored().Version, "0");

    Run("expect Cal_B3.visible false\ntap MeasurementButton");
    ExpectMeasured("white", kWhite);
    ExpectMeasured("leaf", kLeafReflectance);
    Quit();
    Run("tap ModeButton\ntap ModeListView Transmittance\nwait 2000");
    ExpectMeasured("leaf", kLeafTransmittance);
}

TEST_F(CalibrationScreenTest, TheTransmittanceInstrumentNeedsOneStepAndStoresNoReflectance) {
    options.variant = 1;
    QDir().mkpath(options.dataDir);
    OpenWizard();
    DoStep("nothing", "Cal_B1");
    EXPECT_THAT(progress, testing::ElementsAre(0, 75, 100));
    Run(R"(expect Cal_B1.visible false
           expect Cal_B2.visible false
           tap MeasurementButton)");
    const QByteArray file = ReadFile(DataPath(LocalFolder::kCalibrationFile));
    EXPECT_FALSE(file.contains("<ReflectanceDarkness") || file.contains("<ReflectanceLight"));
    EXPECT_EQ(Stored().ReflectanceIntegrationTime, 0);
    ExpectMeasured("leaf", kLeafTransmittance);
}

TEST_F(CalibrationScreenTest, AnAbandonedRunChangesNothingButALastStepLeftBehindEnds) {
    OpenWizard();
    const Calibration before = InForce();
    DoStep("white", "Cal_B1");
    Run(R"(place black
           tap Cal_B2
           tap SettingsView 5
           tap SettingsView 3
           wait 10000
           expect CalibrationProgress.value 0)");
    EXPECT_EQ(InForce(), before);
    EXPECT_EQ(Stored(), before);

    DoReflectanceSteps();
    Run(R"(place nothing
           tap Cal_B3
           tap SettingsView 5
           tap SettingsView 3
           expect CalibrationRing.visible true
           tap SettingsView 5
           wait 10000
           tap SettingsView 3
           expect CalibrationProgress.value 0)");
    EXPECT_NE(Stored().CalibrationID, before.CalibrationID);
}

TEST_F(CalibrationScreenTest, AFailedStepSaysSoChangesNothingAndCanBeRepeated) {
    OpenWizard();
    const Calibration before = InForce();
    DoReflectanceSteps();
    Run("place nothing\ntap Cal_B3");
    while (Read("CalibrationProgress.value") == 50 && Read("CalibrationRing.visible").toBool()) {
        Run("wait 100");
    }
    Run("unplug spectrometer");
    WaitForStep();
    Run(R"(expect CalibrationFailure.visible true
           expect CalibrationProgress.value 50)");
    EXPECT_EQ(InForce(), before);
    EXPECT_FALSE(FilesIn(DataPath("Exceptions")).isEmpty());

    Run("plug spectrometer");
    DoStep("nothing", "Cal_B3");
    Run(R"(expect CalibrationFailure.visible false
           expect CalibrationProgress.value 100)");
}

TEST_F(CalibrationScreenTest, AFailedSaveIsNotShownAsDoneAndOnlyTheSaveIsRepeated) {
    options.variant = 1;
    OpenWizard();
    simulator().SetFault(Fault::FullDisk);
    DoStep("nothing", "Cal_B1");
    Run(R"(expect CalibrationFailure.visible true
           expect CalibrationProgress.value 75)");
    const QUuid unsaved = InForce().CalibrationID;
    EXPECT_NE(Stored().CalibrationID, unsaved);

    simulator().SetFault(Fault::FullDisk, false);
    Run("tap Cal_B1\nexpect CalibrationProgress.value 100");
    EXPECT_EQ(Stored().CalibrationID, unsaved);
}

TEST(CorrectLampOff, LowersOnlyWhatExceeds75AndTheLampOnValue) {
    EXPECT_EQ(CorrectLampOff({75, 80, 300, 90, 160, 500}, {10, 10, 100, 95, 5}),
              Samples({75, 5, 75, 90, -65, 500}));
}

}  // namespace
}  // namespace Quorvalette::Testing

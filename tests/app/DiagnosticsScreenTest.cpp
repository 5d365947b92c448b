/*
 * Opens the diagnostics page of the simulated instrument by script and compares what it shows with
 * the state the simulator holds for GPS, lamps, cooler, audio and shutdown. The reset tests first
 * run the program once and quit, so that the page then acts on files already on the disk.
 */
#include "ScreenTest.hpp"
#include "app/Core.hpp"
#include "simulator/Simulator.hpp"

namespace Quorvalette::Testing {
namespace {

using Request = Simulation::SimulatedSystem::ShutdownRequest;

class DiagnosticsScreenTest : public ScreenTest {
protected:
    void OpenPage() { Run("wait 2000\ntap SettingsPageButton\ntap SettingsView 5"); }

    /// Leaves a measurement and a changed setting on the disk.
    void UseInstrument() {
        // Has to differ from 0, which the check after the restart expects; otherwise a reset that
        // did nothing would pass.
        app().core().settings.Smoothing = 3;
        Run("wait 2000\ntap MeasurementButton\nwait 10000");
        Quit();
    }

    qsizetype MeasurementCount() { return FilesIn(DataPath("XmlMeasurements")).size(); }

    // The calibration ID is read before Quit and compared with the one loaded after it, so it has
    // to survive on the disk. The tap on MeasurementButton falls while the notice is up; a
    // measurement started by it could raise the count that the settings test checks afterwards.
    void ExpectDefaultsAndTheCalibrationAfterRestart() {
        EXPECT_EQ(simulator().system().LastShutdown(), (Request{ShutdownKind::Restart, 3s}));
        const QUuid calibration = app().core().appData.CalibrationSettings.CalibrationID;
        Run("expect RestartNotice.visible true\ntap MeasurementButton\nwait 3000");
        Quit();
        EXPECT_EQ(app().core().settings.Smoothing, 0);
        EXPECT_EQ(app().core().appData.CalibrationSettings.CalibrationID, calibration);
    }
};

TEST_F(DiagnosticsScreenTest, RenewsTheReadingsEverySecond) {
    OpenPage();
    Run(R"(expect GPSFix.text Position found: True
           expect GPSSatellites.text Satellites in use: 9
           expect LongitudeLatitude.text Lat., long.: -33.005, -68.875
           expect Altitude.text Altitude: 924.6 Meters)");
    simulator().gps().SetFix(false);
    simulator().coprocessor().circuits().boardCelsius = 41;
    // The old reading must still stand 999 ms after the change, and the new one must be there at
    // 2000 ms (999 + 1001), so refreshing much faster fails as well as much slower.
    Run(R"(wait 999
           expect Temperature.text Board temperature: 28 C
           wait 1001
           expect Temperature.text Board temperature: 41 C
           expect GPSFix.text Position found: False)");
}

TEST_F(DiagnosticsScreenTest, TheTransmittanceInstrumentHasNeitherGpsNorBottomLamp) {
    options.variant = 1;
    OpenPage();
    Run(R"(expect GPSHeader.visible false
           expect Altitude.visible false
           expect BottomLampToggle.visible false
           expect Temperature.text Board temperature: 28 C)");
}

TEST_F(DiagnosticsScreenTest, LampsAndMusicGoOnWhileThePageIsAway) {
    OpenPage();
    Run(R"(tap BottomLampToggle
           tap AudioButton
           tap SettingsView 3
           wait 1000
           tap SettingsView 5
           expect TopLampToggle.checked false
           expect BottomLampToggle.checked true)");
    EXPECT_TRUE(simulator().optics().bottomLampLit);
    EXPECT_TRUE(simulator().audio().IsPlaying());

    Run("tap BottomLampToggle\ntap TopLampToggle\ntap StopAudioButton");
    EXPECT_FALSE(simulator().optics().bottomLampLit);
    EXPECT_TRUE(simulator().optics().topLampLit);
    EXPECT_FALSE(simulator().audio().IsPlaying());
    EXPECT_GT(simulator().audio().ClickCount(), 0);
    // No stop is tapped this time: the button has to come back by itself within 31 s.
    Run(R"(tap AudioButton
           expect AudioButton.visible false
           wait 31000
           expect AudioButton.visible true)");
}

TEST_F(DiagnosticsScreenTest, NeitherLampNorCoolerIsLeftOnWhenTheProgramEnds) {
    options.variant = 1;
    OpenPage();
    app().core().instrument.board().cooler().SetCoolerOn(true);
    Run("wait 100\ntap TopLampToggle");
    const Simulation::SimulatedCoprocessor& coprocessor = simulator().coprocessor();
    // Both must be on first, or the check after Suspend would prove nothing. The reference is read
    // again then, so the simulator must still exist.
    ASSERT_TRUE(coprocessor.IsCooling() && coprocessor.IsTopLampLit());
    driver().Suspend();
    EXPECT_FALSE(coprocessor.IsCooling() || coprocessor.IsTopLampLit());
}

TEST_F(DiagnosticsScreenTest, NorIsALampLeftOnWhenAFailureEndsTheProgram) {
    // Held in an optional so that reset() can destroy it at a chosen point, with no Suspend or
    // Quit before.
    std::optional<Driver> failing(std::in_place, options, VirtualTime());
    failing->Execute("wait 1000");
    failing->app().core().instrument.board().lamps().TopLightControl(true);
    // Starts as true, so it turns false only if the lamp's signal comes during the destruction;
    // the coprocessor cannot be asked once it is gone.
    bool lit = true;
    QObject::connect(&failing->app().simulator()->coprocessor(),
                     &Simulation::SimulatedCoprocessor::LampsChanged, [&](bool top) { lit = top; });
    failing.reset();
    EXPECT_FALSE(lit);
}

TEST_F(DiagnosticsScreenTest, ResetSettingsAsksFirstAndKeepsTheMeasurements) {
    UseInstrument();
    OpenPage();
    Run("tap ResetEverything\ntap CloseResetEverything");
    EXPECT_FALSE(simulator().system().LastShutdown());
    Run("tap ResetSettings\ntap ConfirmResetSettings");
    ExpectDefaultsAndTheCalibrationAfterRestart();
    EXPECT_EQ(MeasurementCount(), 1);
}

TEST_F(DiagnosticsScreenTest, ResetEverythingEndsBeforeTheRestartAndSparesForeignFolders) {
    UseInstrument();
    WriteFile(DataPath("Photos/leaf.jpg"), "x");
    OpenPage();
    // No count can be -1, so a 0 later proves both that the shutdown was requested and that the
    // measurements were gone by that moment.
    qsizetype leftAtRestart = -1;
    QObject::connect(&simulator().system(), &Simulation::SimulatedSystem::ShutdownRequested,
                     [&] { leftAtRestart = MeasurementCount(); });
    Run("tap ResetEverything\ntap ConfirmResetEverything");
    EXPECT_EQ(leftAtRestart, 0);
    ExpectDefaultsAndTheCalibrationAfterRestart();
    EXPECT_EQ(ReadFile(DataPath("Photos/leaf.jpg")), "x");
}

}  // namespace
}  // namespace Quorvalette::Testing

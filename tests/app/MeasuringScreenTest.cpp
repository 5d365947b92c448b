/*
 * Works the whole application with scripted taps, keys and scans, then checks the screen and the
 * measurement files it leaves. SetUp starts the application, so the tests change its settings
 * while it is already running. A script line that fails throws out of Run and ends the test there.
 * The tags are compared in the order in which FilesIn lists the files.
 */
#include "ScreenTest.hpp"
#include "app/Areas.hpp"
#include "simulator/Simulator.hpp"

namespace Quorvalette::Testing {
namespace {

using testing::ElementsAre;
using testing::EndsWith;
using testing::IsEmpty;

class MeasuringScreenTest : public ScreenTest {
protected:
    // This first Run also builds the driver from options, so a change to options in a test body
    // would do nothing until after a Quit.
    void SetUp() override { Run("wait 3000"); }

    AppSettings& Settings() { return app().core().settings; }
    QStringList Files() { return FilesIn(DataPath("XmlMeasurements")); }

    QStringList StoredTags() {
        QStringList tags;
        for (const QString& name : Files()) {
            tags << ReadXml<MeasurementRecord>(ReadFile(DataPath("XmlMeasurements/" + name))).Tag;
        }
        return tags;
    }

    // The setting changes while another page is shown. The last tap just leads back from there, so
    // a test needs one more tap, or a scan, to measure.
    void TurnLivePreviewOn() {
        Run("tap CalculationPageButton");
        Settings().LivePreview = true;
        Run("tap MeasurementButton");
    }
};

TEST_F(MeasuringScreenTest, OneTapPutsAMeasurementInThePickedModeOnDisk) {
    Run(R"(expect SaveButton.visible false
           expect CurrentMode.text Reflectance
           tap ModeButton
           expect ModeListView.count 3
           tap ModeListView Transmittance
           expect ModeFlyout.visible false
           tap MeasurementButton
           expect MeasurementButtonSymbol.text stop
           wait 5000
           expect MeasurementButtonSymbol.text play_arrow)");
    // An ASSERT, because the next line would index into an empty list.
    ASSERT_EQ(Files().size(), 1);
    EXPECT_THAT(Files()[0].toStdString(), EndsWith(" Transmittance"));
    EXPECT_EQ(app().core().selectedMeasurements.Items().size(), 1U);
}

TEST_F(MeasuringScreenTest, LiveReadingIsSavedByItsButtonAndEndedByAnotherView) {
    TurnLivePreviewOn();
    // With live preview on, the list has five modes instead of three. The reading runs on through
    // the change of mode but ends with the page: back from it, the symbol is play_arrow, not stop.
    Run(R"(tap MeasurementButton
           wait 4000
           tap SaveButton
           tap ModeButton
           expect ModeListView.count 5
           tap ModeListView Scope(Transmittance)
           expect SaveButton.enabled false
           wait 4000
           expect MeasurementButtonSymbol.text stop
           tap MeasurementPageButton
           expect MeasurementButtonSymbol.text home
           tap MeasurementButton
           wait 100
           expect MeasurementButtonSymbol.text play_arrow)");
    EXPECT_EQ(Files().size(), 1);
}

TEST_F(MeasuringScreenTest, AScanMeasuresUnderItsTagAndAHandsEnterDoesNot) {
    // An x and an Enter 300 ms apart are too slow for a scan and start nothing. Shift and Left
    // leave no trace in the tag, and a scan during a scanned measurement is dropped.
    Run(R"(key x
           wait 300
           key Enter
           expect MeasurementButtonSymbol.text play_arrow
           key Shift
           key Left
           scan Plot-7/b
           expect MeasurementButton.enabled false
           scan ignored
           wait 5000
           expect MeasurementButton.enabled true)");
    TurnLivePreviewOn();
    Run(R"(scan live1
           wait 5000
           expect MeasurementButtonSymbol.text stop)");
    EXPECT_THAT(StoredTags(), ElementsAre("PLOT-7/B", "LIVE1"));
}

TEST_F(MeasuringScreenTest, WhatIsTypedIntoABoxStartsNothingAndReachesNoTag) {
    Run(R"(tap SettingsPageButton
           tap SettingsView 4
           wait 1000
           tap WiFiList Field Station
           fill PasswordBox secret)");
    EXPECT_EQ(app().areas().measuring.workflow()->newMeasurementTag, "");
    // With the filter box open the scan of 12 starts no measurement. The symbol home shows that
    // the page has not been left.
    Run(R"(tap MeasurementPageButton
           tap FilterButton
           fill FilterTextBox oak
           scan 12
           key Escape
           expect MeasurementButtonSymbol.text home
           tap MeasurementButton
           scan elm
           wait 5000)");
    EXPECT_THAT(StoredTags(), ElementsAre("ELM"));
}

TEST_F(MeasuringScreenTest, AScanThatStraddlesTheEndOfAMeasurementIsWhole) {
    Run("scan first");
    QString scanned;
    // Types on until the measurement ends, so the scan begins during it and is finished by the z
    // after it. Tags are stored in capitals, hence 'A': after three passes the second tag must be
    // AAAZ.
    while (!Read("MeasurementButton.enabled").toBool()) {
        scanned += 'A';
        driver().hand().Type("a", 200ms);
    }
    Run(R"(scan z
           wait 5000)");
    EXPECT_THAT(StoredTags(), ElementsAre("FIRST", scanned + 'Z'));
}

TEST_F(MeasuringScreenTest, ScansAreJoinedNeitherToEachOtherNorToAFilter) {
    // The first scan tags the measurement that the tap began. If scans were joined, the tags would
    // be ONEONE and ONTWO.
    Run(R"(tap MeasurementButton
           scan one
           scan one
           wait 5000
           tap MeasurementPageButton
           tap FilterButton
           scan on
           key Escape
           scan two
           wait 5000)");
    EXPECT_THAT(StoredTags(), ElementsAre("ONE", "TWO"));
}

TEST_F(MeasuringScreenTest, AScanNamesTheStepsOfASeriesUntilTheNextScan) {
    Settings().AutoSaveMode = true;
    Settings().AutoSaveHowMany = 3;
    Settings().AutoSaveTimeBetween = 10000;
    for (const bool live : {false, true}) {
        Settings().LivePreview = live;
        // Two of the three steps fall within the first wait and take ONE; the third takes TWO. The
        // long last wait lets the series end before the next turn taps the button again.
        Run(R"(tap MeasurementButton
               scan one
               wait 20000
               scan two
               wait 40000)");
    }
    EXPECT_THAT(StoredTags(), ElementsAre("ONE", "ONE", "TWO", "ONE", "ONE", "TWO"));
}

TEST_F(MeasuringScreenTest, TheTagPromptTakesAHandAndTurnsAScanAway) {
    Settings().PromptForTag = true;
    // Plot labels scanned one after another: the second must not tag the first plot's leaf.
    Run(R"(scan plot-b7
           wait 5000
           expect TagTextBox.text PLOT-B7
           expect TagScanRefused.visible false
           scan plot-b8
           expect TagWindow.visible true
           expect TagTextBox.text PLOT-B7
           expect TagScanRefused.visible true
           key Escape
           key Enter
           wait 1000
           tap MeasurementButton
           wait 5000
           expect TagScanRefused.visible false
           fill TagTextBox <b>Oak</b>
           wait 1000
           scan Elm 2
           expect TagTextBox.text <b>Oak</b>
           scan ash
           expect TagTextBox.text <b>Oak</b>
           tap SetTagButton
           wait 1000
           expect MeasurementButtonSymbol.text play_arrow)");
    // Typed text keeps its case and its markup characters, while a scan is put in capitals.
    EXPECT_THAT(StoredTags(), ElementsAre("PLOT-B7", "<b>Oak</b>"));
    // One refusal for each scan that met an open prompt: plot-b8, Elm 2 and ash.
    EXPECT_EQ(simulator().audio().PlayCount("refusal.wav"), 3);
}

TEST_F(MeasuringScreenTest, SuspensionSavesTheMeasurementAtThePromptWithTheTextSoFar) {
    Settings().PromptForTag = true;
    Run(R"(tap MeasurementButton
           wait 5000
           fill TagTextBox Bir)");
    Quit();
    // Reading the folder does not start the application again, so the file must come from the
    // suspension itself.
    EXPECT_THAT(StoredTags(), ElementsAre("Bir"));
}

TEST_F(MeasuringScreenTest, WithoutTheSpectrometerStopWorksAndMeasuringResumesWithIt) {
    // The tap gives up the waiting measurement and its tag LOST. The scan of late comes while KEPT
    // is still waiting, and does not replace it.
    Run(R"(unplug spectrometer
           scan lost
           wait 15000
           expect StatusText.text Waiting for the spectrometer…
           tap MeasurementButton
           expect MeasurementButtonSymbol.text play_arrow
           expect StatusText.visible false
           scan kept
           wait 15000
           scan late
           plug spectrometer
           wait 10000
           expect StatusText.visible false)");
    EXPECT_THAT(StoredTags(), ElementsAre("KEPT"));
}

TEST_F(MeasuringScreenTest, AFailedSaveStaysOnTheScreenUntilItIsTapped) {
    simulator().SetFault(Simulation::Fault::FullDisk);
    // The tap on StatusText fails if the message is hidden, so it also proves that the message has
    // outlasted the minute.
    Run(R"(tap MeasurementButton
           wait 60000
           tap StatusText
           expect StatusText.visible false)");
    EXPECT_THAT(Files(), IsEmpty());
}

}  // namespace
}  // namespace Quorvalette::Testing

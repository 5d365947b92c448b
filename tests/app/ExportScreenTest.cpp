/*
 * Takes a measurement in the simulated program, opens the export flyout and follows the result to
 * local storage, a plugged-in drive or an upload. Successes are checked in the written files,
 * failures in the header text and, for uploads, in how long the export window stays up.
 */
#include "ScreenTest.hpp"
#include "simulator/Simulator.hpp"

namespace Quorvalette::Testing {
namespace {

class ExportScreen : public ScreenTest {
protected:
    // Nothing here taps the new measurement in the list, yet the export tests depend on its being
    // selected: with nothing selected, ExportButton opens no flyout.
    void MeasureAndOpenTheList() {
        Run("wait 3000\n tap MeasurementButton\n wait 30000\n tap MeasurementPageButton");
    }
};

TEST_F(ExportScreen, WithNothingSelectedTheButtonOpensNothing) {
    Run("tap MeasurementPageButton\n tap ExportButton\n expect ExportFlyout.visible false");
}

TEST_F(ExportScreen, AMeasurementReachesTheLocalStorageAndADrive) {
    const QString drive = folder.filePath("drive");
    MeasureAndOpenTheList();
    Run(R"(tap ExportButton
           expect ExportUSBDrive.visible false
           tap ExportNetworkDrive
           expect ExportHeader.text Export Finished
           wait 500
           expect ExportWindow.visible false)");
    Run("plug drive " + drive + "\n tap ExportButton\n tap ExportUSBDrive");

    for (const QString& target : {DataPath("ExportedFiles"), drive}) {
        const QStringList names = FilesIn(target).filter("Measurements.csv");
        ASSERT_EQ(names.size(), 1);
        const QByteArrayList lines = ReadFile(target + "/" + names[0]).trimmed().split('\n');
        // One heading line and one measurement; trimmed() drops a final newline, which split()
        // would turn into a third, empty entry.
        ASSERT_EQ(lines.size(), 2);
        EXPECT_TRUE(lines[1].contains(",Reflectance,"));
    }
}

TEST_F(ExportScreen, ADrivePulledAfterTheFlyoutOpenedFailsTheExport) {
    MeasureAndOpenTheList();
    Run("plug drive " + folder.filePath("drive"));
    Run("tap ExportButton\n unplug drive\n tap ExportUSBDrive\n wait 2000");
    EXPECT_TRUE(Read("ExportHeader.text").toString().startsWith("Export Failed."));
}

TEST_F(ExportScreen, AnUploadWithNoAddressOrKeySaysSoAsLongAsAFailedExport) {
    MeasureAndOpenTheList();
    // The window must still stand at 3900 ms and be gone at 4000 ms.
    Run(R"(tap ExportButton
           tap ExportOrchalune
           expect ExportHeader.text Export Failed. No upload address or key is set on this instrument.
           wait 3900
           expect ExportWindow.visible true
           wait 100
           expect ExportWindow.visible false)");
    EXPECT_TRUE(simulator().http().Requests().isEmpty());
}

TEST_F(ExportScreen, AFailedUploadIsShownForASecondOverTheOpenFlyout) {
    WriteFile(options.boardDir + "/quorvalette.ini", "[upload]\naddress=https://maps.example\n");
    WriteFile(options.boardDir + "/upload-key", "01234567-89AB-CDEF-0123-456789ABCDEF\n");
    MeasureAndOpenTheList();
    simulator().http().SetFault(Simulation::SimulatedHttp::Fault::Unreachable);
    // One second here, not the four of the upload without an address, and the flyout stays open
    // beneath so that a target can be tapped again.
    Run(R"(tap ExportButton
           tap ExportOrchalune
           expect ExportHeader.text Export Failed. Please move closer to your router and try again.
           expect ExportProgressBar.visible false
           wait 1000
           expect ExportWindow.visible false
           expect ExportFlyout.visible true)");
}

}  // namespace
}  // namespace Quorvalette::Testing

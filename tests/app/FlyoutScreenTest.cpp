/*
 * Runs a table of cases, each of which opens a flyout, list or dialog, taps beside it on another
 * element and checks that the tap closed it, or left the dialog open, without reaching the element
 * beneath. Each case writes the same two measurements to the disk first and ends with Quit before
 * the next begins.
 */
#include <QGuiApplication>
#include <QInputMethod>

#include "app/ScreenTest.hpp"
#include "drive/Elements.hpp"
#include "model/LocalFolder.hpp"
#include "model/Xml.hpp"
#include "simulator/MadeUpMeasurement.hpp"

namespace Quorvalette::Testing {
namespace {

/// A flyout or dialog, and a tap beside it on something that would act if the tap reached it.
struct Beside {
    const char* opening;
    /// The property that tells whether it is open.
    const char* open;
    /// The element under the tap: "NAME" or "NAME ROW".
    const char* under;
    /// Lines that hold only if the tap reached nothing.
    const char* untouched;
    // False for the one dialog in the table, which has to stay open after the tap.
    bool closes = true;
};

class FlyoutScreen : public ScreenTest {
protected:
    /// Two measurements, both drawn, in the list.
    void OpenTheList() {
        // Writing the files before the script runs spares measuring. Both rows are then tapped in
        // the list.
        for (int number = 1; number <= 2; ++number) {
            const MeasurementRecord record = Simulation::MadeUpMeasurement(number);
            WriteFile(DataPath("XmlMeasurements/" + MeasurementFileName(record)), WriteXml(record));
        }
        Run("wait 1000\n tap MeasurementPageButton\n tap Measurements 0\n tap Measurements 1");
    }

    /// Where a finger would touch it, though something lies over it.
    void TapOver(const QString& under) {
        // "SettingsView General" gives the item SettingsView and its row General; "TagButton" has
        // no second part, so the item itself is tapped.
        QQuickItem* item = &driver().Item(under.section(' ', 0, 0));
        if (const QString row = under.section(' ', 1); !row.isEmpty()) {
            item = &driver().hand().FindRow(*item, row);
        }
        // An open keyboard could cover the place and take the tap, so it goes before the position
        // is worked out.
        QGuiApplication::inputMethod()->hide();
        Run("wait 0");
        driver().hand().Tap(SceneRect(*item).center());
    }
};

TEST_F(FlyoutScreen, ATapBesideAFlyoutClosesItAndATapBesideADialogDoesNothing) {
    const Beside cases[] = {
        {"tap FilterButton", "FilterFlyout.visible", "DeleteMeasurementButton",
         "expect DeleteMeasurementOptions.visible false"},
        {"tap ExportButton", "ExportFlyout.visible", "SettingsPageButton",
         "expect SettingsPageButton.checked false"},
        {"tap TagButton", "EditTagsFlyout.visible", "SelectButton",
         "expect SelectFlyout.visible false"},
        {"tap SelectButton", "SelectFlyout.visible", "ExportButton",
         "expect ExportFlyout.visible false"},
        {"tap DeleteMeasurementButton", "DeleteMeasurementOptions.visible", "TagButton",
         "expect EditTagsFlyout.visible false"},
        {"tap DeleteMeasurementButton\n tap DeleteAllOptionButton\n wait 100",
         "DeleteAllFlyout.visible", "FilterButton", "expect FilterFlyout.visible false"},
        {"tap MeasurementButton\n tap ModeButton", "ModeFlyout.visible", "MeasurementButton",
         "wait 10000"},
        {"tap CalculationPageButton\n tap AddCalculationButton\n tap BarColorPickerButton",
         "myColorPickerFlyout.visible", "CalculationBackButton",
         "expect NewCalcPopup.visible true"},
        {"tap SettingsPageButton\n tap SettingsView Diagnostics\n tap ResetSettings",
         "ResetSettingsFlyout.visible", "SettingsView General",
         "expect ResetSettings.visible true"},
        {"tap SettingsPageButton\n tap LanguageSelection", "LanguageSelection.down",
         "SettingsView Diagnostics", "expect LanguageSelection.visible true"},
        {"fault on flat battery\n wait 20000", "BatteryLowDialog.visible", "SettingsPageButton",
         "expect SettingsPageButton.checked false", false},
    };
    for (const Beside& beside : cases) {
        SCOPED_TRACE(beside.opening);
        OpenTheList();
        Run(beside.opening);
        // Had it not opened, finding it closed after the tap would prove nothing.
        ASSERT_TRUE(Read(beside.open).toBool());
        TapOver(beside.under);
        EXPECT_EQ(Read(beside.open).toBool(), !beside.closes);
        // An exception from a line that does not hold fails the case here but still lets the loop
        // reach Quit. For the mode flyout the line is only a wait of 10 s, which gives a wrongly
        // started measurement time to raise the count checked next.
        EXPECT_NO_THROW(Run(beside.untouched));
        EXPECT_EQ(FilesIn(DataPath("XmlMeasurements")).size(), 2);
        Quit();
    }
}

}  // namespace
}  // namespace Quorvalette::Testing

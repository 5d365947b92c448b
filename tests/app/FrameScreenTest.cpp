/*
 * Runs scripted steps against the app's main window and checks what surrounds the pages: the
 * button bar, the on-screen keyboard, the indicators and the legibility of what is shown. Run
 * carries out the steps and their simple expectations; the fixture's helpers look at the item tree
 * for the rest. They share VisibleItemsIn, whose walk supplies the button names, the keys to touch
 * and the items searched for flaws.
 */
#include <QQuickWindow>
#include <QTest>

#include "ScreenTest.hpp"
#include "app/Core.hpp"
#include "app/MainWindow.hpp"
#include "drive/Elements.hpp"
#include "simulator/Simulator.hpp"

namespace Quorvalette::Testing {
namespace {

using testing::HasSubstr;
using testing::IsEmpty;
using testing::ThrowsMessage;

// Depth first, each item ahead of its own children. A hidden child is left out with all that it
// holds, and the root itself is not listed.
QList<QQuickItem*> VisibleItemsIn(const QQuickItem& root) {
    QList<QQuickItem*> items;
    for (QQuickItem* child : root.childItems()) {
        if (child->isVisible()) {
            items << child << VisibleItemsIn(*child);
        }
    }
    return items;
}

class FrameScreenTest : public ScreenTest {
protected:
    // The window remembers the device, which therefore has to outlive it.
    FrameScreenTest() { touchScreen_->setParent(QCoreApplication::instance()); }

    QQuickWindow& window() { return app().mainWindow().window(); }

    // Cuts the last six characters off each object name, so MeasurementButton is listed as
    // Measurement. The names come in the order of the item tree, so the comparisons in the tests
    // fix the order of the buttons too.
    QString BarButtons() {
        QStringList names;
        for (const QQuickItem* item : VisibleItemsIn(driver().Item("ButtonBar"))) {
            if (item->inherits("QQuickAbstractButton")) {
                names.append(item->objectName().chopped(QString("Button").size()));
            }
        }
        return names.join(' ');
    }

    // With a finger, as on the instrument: popups treat touches apart from the mouse.
    void TouchKey(const QString& text) {
        // The "key" property tells a key from another item with the same text. The text must match
        // exactly, and since hidden items are not searched, a key on another layer has to be
        // brought up first.
        const QList<QQuickItem*> items = VisibleItemsIn(driver().Item("OnScreenKeyboard"));
        const auto key = std::ranges::find_if(items, [&](const QQuickItem* item) {
            return item->property("key").isValid() && item->property("text") == text;
        });
        // A failed assertion leaves this method only; the test that called it runs on.
        ASSERT_NE(key, items.end());
        const QPoint middle = SceneRect(**key).center().toPoint();
        // A touch sequence is sent when its temporary object goes at the end of the statement, so
        // press and release need a statement each to arrive as two events.
        QTest::touchEvent(&window(), touchScreen_).press(0, middle);
        QTest::touchEvent(&window(), touchScreen_).release(0, middle);
        driver().hand().Settle();
    }

    bool ShowsAboveKeyboard(const QString& name) {
        const QRectF field = SceneRect(driver().Item(name));
        const QQuickItem& keyboard = driver().Item("OnScreenKeyboard");
        // The field must lie whole between the top of the window and the keyboard. The keyboard's
        // y counts from its parent and the field's from the scene, so this relies on that parent
        // starting at the top of the scene.
        return keyboard.isVisible() && field.top() >= 0 && field.bottom() <= keyboard.y();
    }

    // What a person outdoors could not read or hit.
    QStringList Flaws() {
        QStringList flaws;
        for (const QQuickItem* item : VisibleItemsIn(*window().contentItem())) {
            const QString text = item->property("text").toString();
            // The branches exclude each other, so an item gives at most one flaw. A text of 13
            // pixels is reported and one of 14 passes; a font sized in points reports -1 pixels
            // and is listed as well.
            if (item->inherits("QQuickText") && item->property("truncated").toBool()) {
                flaws.append("cut off: " + text);
            } else if (item->inherits("QQuickText") && !text.isEmpty() &&
                       item->property("font").value<QFont>().pixelSize() < 14) {
                flaws.append("too small to read: " + text);
            } else if (item->inherits("QQuickAbstractButton") &&
                       std::min(item->width(), item->height()) < 48) {
                // The shorter side decides: a button of 200 by 47 is listed, one of 48 by 48 is
                // not.
                flaws.append("too small to hit: " + Describe(*item));
            }
        }
        return flaws;
    }

private:
    // Made before the constructor's body runs, which then hands it to the application object. That
    // parent deletes it, so the fixture must not.
    QPointingDevice* touchScreen_ = QTest::createTouchDevice();
};

TEST_F(FrameScreenTest, EachViewHasItsOwnButtons) {
    const QString measure = "Measurement Mode Resize MeasurementPage CalculationPage SettingsPage";
    EXPECT_EQ(BarButtons(), measure);

    Run(R"(tap MeasurementPageButton
           expect MeasurementButtonSymbol.text home
           expect ContentFrame.visible false
           expect ContentFrame.page Quorvalette.MeasurePage)");
    EXPECT_EQ(
        BarButtons(),
        "Measurement Export Filter Tag Select DeleteMeasurement CalculationPage SettingsPage");

    Run(R"(tap CalculationPageButton
           expect MeasurementsGrid.visible false
           expect ContentFrame.page Quorvalette.CalculationsPage)");
    EXPECT_EQ(BarButtons(),
              "Measurement AddCalculation DeleteCalculation MeasurementPage SettingsPage");

    // The second tap on the settings button leads from the Graph section back to the general page.
    Run(R"(tap SettingsPageButton
           tap SettingsView Graph
           tap SettingsPageButton
           expect SettingsFrame.page Quorvalette.SettingsPages.GeneralPage)");
    EXPECT_EQ(BarButtons(), "Measurement MeasurementPage CalculationPage SettingsPage");

    // Away from home this button carries the home symbol and only leads back. The long wait gives
    // a measurement started by mistake the time to leave a file, which the check below would find.
    Run(R"(tap MeasurementButton
           wait 10000
           expect MeasurementButtonSymbol.text play_arrow)");
    EXPECT_EQ(BarButtons(), measure);
    EXPECT_THAT(FilesIn(DataPath("XmlMeasurements")), IsEmpty()) << "going home measures nothing";
    // One click for each tap so far: measurements, calculations, settings, Graph, settings again
    // and home.
    EXPECT_EQ(simulator().audio().ClickCount(), 6);
}

TEST_F(FrameScreenTest, TheFirstTapOfANewInstrumentSavesALeaf) {
    Run(R"(tap MeasurementButton
           wait 10000)");
    EXPECT_THAT(FilesIn(DataPath("XmlMeasurements")), testing::SizeIs(1));
    // QFile::exists holds for a folder as well; what is in it is not looked at.
    EXPECT_TRUE(QFile::exists(DataPath("XmlCalculations")));
}

TEST_F(FrameScreenTest, TheKeyboardTypesIntoAFlyoutWithoutClosingIt) {
    Run(R"(tap MeasurementPageButton
           tap FilterButton
           tap FilterTextBox)");
    EXPECT_TRUE(ShowsAboveKeyboard("FilterTextBox"));
    // Counted once the flyout is open, so that the difference of 2 belongs to the two keys touched
    // and to nothing before them.
    const int clicks = simulator().audio().ClickCount();
    TouchKey("o");
    TouchKey("k");
    Run(R"(expect FilterTextBox.text ok
           expect FilterTextBox.visible true
           key Escape
           expect FilterTextBox.visible false
           expect OnScreenKeyboard.visible false)");
    EXPECT_EQ(simulator().audio().ClickCount(), clicks + 2);
}

TEST_F(FrameScreenTest, TheKeysSuitTheBoxAndTheLanguage) {
    Run(R"(tap SettingsPageButton
           tap LanguageSelection Español
           tap SettingsView 1
           tap LampOnTimeInputTextBlock)");
    TouchKey("7");
    TouchKey("0");
    // Exactly 70 means that nothing the box held before stays beside the typed digits.
    Run(R"(expect LampOnTimeInputTextBlock.text 70
           tap CalculationPageButton
           tap AddCalculationButton
           tap EquationTextBox)");
    TouchKey("ñ");
    TouchKey("5");
    // The plus is looked up after this tap, as TouchKey finds none but visible keys.
    Run("tap SymbolsKey");
    TouchKey("+");
    Run(R"(expect EquationTextBox.text ñ5+
           tap HideKeyboardButton
           expect OnScreenKeyboard.visible false)");
}

TEST_F(FrameScreenTest, ThePageMakesRoomForTheKeyboardAndComesBack) {
    Run(R"(tap SettingsPageButton
           tap SettingsView Spectrometer
           tap AutoSaveModeSwitch
           tap TimeBetweenInputTextBlock)");
    EXPECT_TRUE(ShowsAboveKeyboard("TimeBetweenInputTextBlock"));
    // A negative y shows that the whole frame was pushed up to bring the box above the keyboard.
    EXPECT_LT(Read("RootFrame.y").toDouble(), 0);
    // The keyboard is closed in two ways, by Enter and by its own button, and the frame must be
    // back at 0 at the end.
    Run(R"(key Enter
           expect OnScreenKeyboard.visible false
           tap TimeBetweenInputTextBlock
           tap HideKeyboardButton
           expect OnScreenKeyboard.visible false
           expect RootFrame.y 0)");
}

TEST_F(FrameScreenTest, TheIndicatorsFollowTheVariant) {
    Run(R"(expect BatteryIndicator.visible false
           wait 10000
           expect BatteryIndicator.visible true
           expect GPSIndicator.visible true
           expect CurrentTempIndicator.visible false)");
    // The device type is changed while the app is shut, so the steps below meet it from a new
    // start.
    Quit();
    WriteFile(options.boardDir + "/DeviceType.txt", "1\n");
    Run(R"(wait 10000
           expect GPSIndicator.visible false
           expect CurrentTempIndicator.visible true)");
}

TEST_F(FrameScreenTest, AFlatBatteryBlocksThePageButNotTheSimulatorsPanel) {
    simulator().SetFault(Simulation::Fault::FlatBattery);
    Run(R"(wait 20000
           expect BatteryIndicator.value 0
           tap SimulatorSamples White
           tap SimulatorDrive
           unplug spectrometer
           expect SimulatorSpectrometer.checked false)");
    EXPECT_EQ(simulator().optics().sample, Simulation::Sample::White);
    EXPECT_TRUE(simulator().drives().IsPlugged());
    // The same tap fails as covered while the battery notice is open and succeeds once the notice
    // is closed, whereas the simulator's controls above could be used throughout.
    EXPECT_THAT([&] { Run("tap SettingsPageButton"); },
                ThrowsMessage<Failure>(HasSubstr("covered")));
    Run(R"(tap BatteryLowClose
           tap SettingsPageButton)");
}

TEST_F(FrameScreenTest, EveryPageCanBeReadAndHitInBothLanguagesAndVariants) {
    // Each entry is run and then searched for flaws. What a button opens is therefore checked
    // before the next entry closes it with Escape, and the view behind it is checked again
    // afterwards.
    QStringList steps{"wait 10000", "tap MeasurementButton\nwait 10000", "tap ModeButton",
                      "key Escape\ntap MeasurementPageButton"};
    for (const char* button : {"Export", "Filter", "Tag", "Select", "DeleteMeasurement"}) {
        steps << QString("tap %1Button").arg(button) << "key Escape";
    }
    steps << "tap CalculationPageButton"
          << "tap AddCalculationButton"
          << "tap CalculationBackButton"
          << "tap SettingsPageButton";
    // Sections 1 to 6 are chosen by index; the page that the settings button opens by itself was
    // checked one step earlier.
    for (int section = 1; section < 7; ++section) {
        steps << QString("tap SettingsView %1\nwait 5000").arg(section);
    }
    for (const int variant : {0, 1}) {
        for (const QString& language : StringResources::Languages()) {
            // Variant and data folder must be set before the first Run of the round starts the
            // app. Each pair of language and variant has a folder of its own, so no measurement or
            // setting carries over.
            options.variant = variant;
            options.dataDir = folder.filePath(language + QString::number(variant));
            Run("wait 0");
            // The inner assignment comes first, so the stored setting and the strings on screen
            // take the same language.
            app().core().strings.SetLanguage(app().core().settings.Language = language);
            for (const QString& step : steps) {
                Run(step);
                EXPECT_THAT(Flaws(), IsEmpty()) << qPrintable(language + ", after " + step);
            }
            // Shuts the app down so that the next round starts with its own options.
            Quit();
        }
    }
}

}  // namespace
}  // namespace Quorvalette::Testing

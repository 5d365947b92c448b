/*
 * Works the settings pages by script and compares three places: what the controls show, the
 * settings in force in the application, and the settings file on disk. Several tests call Quit and
 * then Open, which starts the application again on the same data folder, to see what was really
 * stored. Time is stepped by the scripts, so delays can be checked to the millisecond.
 */
#include <QSettings>

#include "ScreenTest.hpp"
#include "app/Areas.hpp"
#include "model/Xml.hpp"

namespace Quorvalette::Testing {
namespace {

class SettingsScreen : public ScreenTest {
protected:
    // The section is a row's text or its number from zero. The number also works when the
    // language, and with it the text, has changed.
    void Open(const QString& section) {
        Run("wait 3000\n tap SettingsPageButton\n tap SettingsView " + section);
    }

    void Drag(const QString& name, QPointF distance) {
        const QPointF from = driver().hand().Reach(driver().Item(name));
        driver().hand().Drag(from, from + distance);
    }

    [[nodiscard]] AppSettings& InForce() { return app().core().settings; }
    // Reads the file afresh at each call, so it shows what has been saved, not what is in force.
    [[nodiscard]] AppSettings OnDisk() const {
        return ReadXml<AppSettings>(ReadFile(DataPath("ApplicationSettings.xml")));
    }
};

TEST_F(SettingsScreen, EveryStoredSettingIsFoundAgainAfterARestart) {
    Open("General");
    Drag("BrightnessSlider", {60, 0});
    Drag("VolumeControl", {-60, 0});
    // What a drag of 60 pixels comes to depends on the layout, so the values are read here for the
    // comparison after the restart.
    const QVariant brightness = Read("BrightnessSlider.value");
    const QVariant volume = Read("VolumeControl.value");
    EXPECT_GT(brightness.toDouble(), 50);
    EXPECT_LT(volume.toDouble(), 50);
    // The order matters. The time zone and the integration time can be set once their automatic
    // switches are off, and from the choice of es-419 on the sections go by their Spanish names.
    Run(R"(tap AutomaticTimeSwitch
           tap TimeZoneBox Pacific/Tahiti
           tap LanguageSelection es-419
           tap SettingsView Espectrómetro
           tap IntegrationToggle
           fill IntegrationTimeComboBox 12
           fill IntegrationTimeComboBoxDecimal 05
           tap SmoothingComboBox 3
           tap ScansComboBox 32
           fill LampOnTimeInputTextBlock 250
           fill LampOffTimeInputTextBlock 350
           fill HowManyInputTextBlock 4
           fill TimeBetweenInputTextBlock 1500
           tap PromptForTagSwitch
           tap SettingsView Gráfica
           tap LiveMeasurement
           tap CalculationBarSizeCombo 40
           fill MinVisibleWTextBlock 450
           fill MaxVisibleWTextBlock 950)");
    Quit();

    Open("0");
    EXPECT_EQ(Read("BrightnessSlider.value"), brightness);
    EXPECT_DOUBLE_EQ(Read("VolumeControl.value").toDouble(), volume.toDouble());
    EXPECT_EQ(app().runtime().clock().TimeZone().id(), "Pacific/Tahiti");
    Run(R"(expect LanguageSelection.currentText es-419
           expect AutomaticTimeSwitch.checked false
           expect TimeZoneBox.currentText Pacific/Tahiti
           tap SettingsView Espectrómetro
           expect IntegrationToggle.checked false
           expect IntegrationTimeComboBox.text 12
           expect IntegrationTimeComboBoxDecimal.text 05
           expect SmoothingComboBox.currentText 3
           expect ScansComboBox.currentText 32
           expect LampOnTimeInputTextBlock.text 250
           expect LampOffTimeInputTextBlock.text 350
           expect HowManyInputTextBlock.text 4
           expect TimeBetweenInputTextBlock.text 1500
           expect PromptForTagSwitch.checked true
           tap SettingsView Gráfica
           expect LiveMeasurement.checked true
           expect CalculationBarSizeCombo.currentText 40
           expect MinVisibleWTextBlock.text 450
           expect VisibleWavelength.rangeMax 950
           tap SettingsView Acerca de
           expect AboutHeader.text Información del instrumento)");
}

// The simulated system keeps its zone in the data folder, where another program may change it.
TEST_F(SettingsScreen, WithoutNetworkTimeTheStoredZoneIsPutInForceAtTheStart) {
    // Asks app() anew at each call, because Quit destroys the application.
    const auto systemZone = [this] { return app().runtime().clock().TimeZone().id(); };
    const auto setSystemZone = [this](const char* zone) {
        // The temporary QSettings writes the file when it is destroyed, at the end of this
        // statement, so the next start finds the new zone.
        QSettings(DataPath("SimulatedSystem.ini"), QSettings::IniFormat).setValue("zone", zone);
    };
    Open("General");
    Run("tap AutomaticTimeSwitch\n tap TimeZoneBox Pacific/Tahiti\n wait 1000");
    Quit();
    setSystemZone("America/Lima");
    Open("General");
    EXPECT_EQ(systemZone(), "Pacific/Tahiti");
    Run("expect TimeZoneBox.currentText Pacific/Tahiti\n tap AutomaticTimeSwitch");
    Quit();

    // With network time the system's own zone stays, and is the one shown.
    setSystemZone("America/Lima");
    Open("General");
    EXPECT_EQ(systemZone(), "America/Lima");
    Run("expect TimeZoneBox.currentText America/Lima");
}

TEST_F(SettingsScreen, LookingAtThePagesChangesNothingAndLeavingSavesBothFiles) {
    Run("wait 3000");
    AppSettings before = InForce();
    // Removed so that its presence at the end proves that leaving the pages wrote it.
    QFile::remove(DataPath("CalibrationSettings.xml"));
    for (const char* section : {"General", "Spectrometer", "Graph", "About"}) {
        Open(section);
    }
    Run("tap MeasurementButton\n wait 3000");
    // But for the size that the new settings leave open.
    EXPECT_EQ(std::exchange(before.BarSize, 30), 0);
    EXPECT_TRUE(OnDisk() == before);
    EXPECT_TRUE(QFile::exists(DataPath("CalibrationSettings.xml")));
}

TEST_F(SettingsScreen, AnEditIsSavedWhicheverWayThePageIsLeft) {
    // Each way gets a number of its own, 101 and then 102, so the second cannot pass on what the
    // first saved.
    int milliseconds = 100;
    for (const QString way : {"MeasurementButton", "MeasurementPageButton"}) {
        Open("Spectrometer");
        Run(QString("fill LampOnTimeInputTextBlock %1\n tap %2").arg(++milliseconds).arg(way));
        EXPECT_EQ(OnDisk().LampOnTime, milliseconds);
    }
    Open("Spectrometer");
    Run("fill LampOnTimeInputTextBlock 7");
    Quit();
    EXPECT_EQ(OnDisk().LampOnTime, 7);
}

TEST_F(SettingsScreen, ChoosingTheScansStopsAReadingAndSavesASecondLater) {
    Open("Graph");
    Run("tap LiveMeasurement\n tap SettingsView Spectrometer");
    MeasurementWorkflow& workflow = *app().areas().measuring.workflow();
    // Starts the reading without the button, which would leave the settings page.
    workflow.ToggleReading();
    // The box shows 64 at once, but after 999 ms the 16 is still in force. One more millisecond
    // completes the second, and 64 is on disk.
    Run("wait 5000\n tap ScansComboBox 64\n wait 999\n expect ScansComboBox.currentText 64");
    EXPECT_EQ(InForce().ScansToAverage, 16);
    Run("wait 1");
    EXPECT_EQ(OnDisk().ScansToAverage, 64);
    Run("wait 5000");
    EXPECT_FALSE(workflow.StartedReading());
}

TEST_F(SettingsScreen, LettersAndAReversedRangeAreRefused) {
    Open("Spectrometer");
    // The box takes four digits, so 70000 becomes 7000, and the x is dropped from 1x2. An upper
    // end of 300 would reverse the range, so the box goes back to 1100.
    Run(R"(expect IntegrationTimeComboBox.enabled false
           tap IntegrationToggle
           fill IntegrationTimeComboBox 70000
           expect IntegrationTimeComboBox.text 7000
           tap IntegrationToggle
           fill HowManyInputTextBlock 1x2
           expect HowManyInputTextBlock.text 12
           tap SettingsView Graph
           fill MaxVisibleWTextBlock 300
           key Enter
           expect MaxVisibleWTextBlock.text 1100)");
    // With the toggle back where it was, the 7000 typed before is not in force.
    EXPECT_EQ(InForce().IntegrationTime, 0);
}

TEST_F(SettingsScreen, TheRangeSelectorAndItsBoxesShowOneRange) {
    Open("Graph");
    Run("fill MaxVisibleWTextBlock 740\n key Enter\n expect VisibleWavelength.rangeMax 740");
    Drag("MinThumb", {0, driver().Item("VisibleWavelength").height() / 2});
    const int first = Read("MinVisibleWTextBlock.text").toInt();
    // The thumb moves by pixels, hence the tolerance. The upper end is pushed along and stays 130
    // above the lower: at 740 it must show 870.
    EXPECT_NEAR(first, 740, 2);
    EXPECT_EQ(Read("MaxVisibleWTextBlock.text").toInt(), first + 130);
    Run("fill MinVisibleWTextBlock 400\n expect VisibleWavelength.rangeMin 400");
}

TEST_F(SettingsScreen, ATimeIsPickedByTouch) {
    Open("General");
    // Rows of MonthPick count from zero, so 1 is February. It has 28 days in 2027, so the day
    // picked earlier has to fall back to 28.
    Run(R"(expect OpenTimeChangeButton.enabled false
           tap AutomaticTimeSwitch
           wait 10000
           tap OpenTimeChangeButton
           tap DayPick 29
           tap YearPick 2027
           tap MonthPick 1
           expect DayPick.currentText 28
           tap HourPick 14
           tap MinutePick 25
           tap ChangeTimeButton
           expect DateTimeFlyout.visible false
           wait 1000)");
    // Hour 14 is shown as 2. The match stops before the seconds, which run on.
    EXPECT_THAT(Read("TimeBlock.text").toString().toStdString(),
                testing::StartsWith("Time: 2/28/2027 2:25:"));
}

TEST_F(SettingsScreen, OnlyTheTransmittanceVariantOffersTheCooler) {
    Open("General");
    Run("expect TemperatureSwitch.visible false");
    Quit();

    // Options are read when the application starts, so the variant is changed between Quit and
    // Open.
    options.variant = 1;
    Open("General");
    Run(R"(expect TemperatureSelector.count 401
           expect TemperatureSelector.currentText 20.0
           tap TemperatureSelector 20.5
           tap TemperatureSwitch)");
    // Asks the cooler on the board itself, so the choice must have gone beyond the screen.
    const Cooler& cooler = app().core().instrument.board().cooler();
    EXPECT_TRUE(cooler.CoolerOn());
    EXPECT_EQ(cooler.DesiredTemperature(), 20.5);
}

}  // namespace
}  // namespace Quorvalette::Testing

/*
 * Drives the time settings, the general page and the about page against a simulated instrument in
 * virtual time. The pages write into the application's own settings, where a zone is stored as an
 * index into TimeZones. Some changes take effect only after a short delay, so the tests advance
 * the clock to just before or well past it. Calling load and unload stands for opening and leaving
 * a page.
 */
#include <gmock/gmock.h>

#include "runtime/StringResources.hpp"
#include "settings/AboutPage.hpp"
#include "settings/GeneralPage.hpp"
#include "settings/TimeSettings.hpp"
#include "support/InstrumentTest.hpp"

namespace Quorvalette::Testing {
namespace {

class GeneralSettingsTest : public InstrumentTest {
protected:
    // The members below are built before this body runs, so the pages exist before the instrument
    // starts.
    GeneralSettingsTest() { StartInstrument(); }

    void ChooseZone(const QString& name) {
        // The name must be in the list, since indexOf gives -1 for one that is not.
        time.SetTimeZone(static_cast<int>(time.TimeZones().indexOf(name)));
    }

    [[nodiscard]] QString ZoneInForce() { return runtime.clock().TimeZone().id(); }
    [[nodiscard]] QString StoredZone() const { return time.TimeZones().value(settings.TimeZone); }

    AppSettings& settings = appData.ApplicationSettings;
    StringResources strings;
    TimeSettings time{runtime, settings, simulator.system(), instrument.board().rtc(), strings};
    GeneralPage general{runtime, settings, store, strings, simulator.system(), instrument.sounds(),
                        nullptr};
};

TEST_F(GeneralSettingsTest, FillingThePageChangesNothingAndShowsTheZoneInForce) {
    runtime.clock().SetTimeZone(QTimeZone("Pacific/Auckland"));
    for (const bool automatic : {true, false}) {
        settings.AutomaticTimeSet = automatic;
        // The stored index deliberately differs from the zone in force: the page must show the
        // latter and leave the former alone.
        settings.TimeZone = 3;
        const AppSettings before = settings;
        time.load();
        Advance(10s);
        EXPECT_EQ(time.TimeZoneName(), "Pacific/Auckland");
        time.unload();
        general.unload();
        EXPECT_TRUE(settings == before);
        EXPECT_EQ(ZoneInForce(), "Pacific/Auckland");
    }
}

TEST_F(GeneralSettingsTest, AZoneFarDownTheListIsApplied) {
    time.load();
    ChooseZone("Pacific/Auckland");
    // The choice is applied 500 ms after it is made, so nothing may change one millisecond
    // earlier.
    Advance(499ms);
    EXPECT_EQ(ZoneInForce(), "UTC");
    Advance(1ms);
    EXPECT_EQ(ZoneInForce(), "Pacific/Auckland");
    EXPECT_EQ(StoredZone(), "Pacific/Auckland");
    EXPECT_GT(settings.TimeZone, 200);

    ChooseZone("America/Lima");
    // Leaving the page must store the pending choice at once, without the 500 ms.
    time.unload();
    EXPECT_EQ(StoredZone(), "America/Lima");
}

TEST_F(GeneralSettingsTest, ATimeSetByHandUsesTheOffsetOfThatMoment) {
    runtime.clock().SetTimeZone(QTimeZone("America/New_York"));
    time.SetAutomatic(false);
    struct Case {
        int month;
        int day;
        int hour;
        int utcHour;
    };
    // Winter, summer, and an hour that the start of daylight saving skips.
    for (const auto& [month, day, hour, utcHour] :
         {Case{1, 15, 12, 17}, Case{7, 15, 12, 16}, Case{3, 14, 2, 7}}) {
        time.changeTime(2027, month, day, hour, 30, 0);
        Advance(5s);
        const QDateTime wanted({2027, month, day}, {utcHour, 30, 5}, Qt::UTC);
        EXPECT_LE(std::abs(wanted.secsTo(runtime.clock().UtcNow())), 1) << month;
        EXPECT_LE(std::abs(wanted.secsTo(simulator.coprocessor().clockChip().Time())), 1) << month;
    }
}

TEST_F(GeneralSettingsTest, NetworkTimeSetsTheClockAndKeepsTheZoneInForce) {
    time.load();
    time.SetAutomatic(false);
    EXPECT_EQ(time.TimeZoneName(), "UTC");
    EXPECT_EQ(StoredZone(), "UTC");

    time.changeTime(2020, 1, 1, 0, 0, 0);
    // The zone changes behind the page's back, so switching to automatic has to store the zone in
    // force, not the one shown before.
    runtime.clock().SetTimeZone(QTimeZone("America/Lima"));
    time.SetAutomatic(true);
    Advance(10s);
    EXPECT_EQ(runtime.clock().UtcNow().date().year(), 2026);
    EXPECT_EQ(StoredZone(), "America/Lima");
}

TEST_F(GeneralSettingsTest, AZoneThatTheSystemRefusesIsNeitherShownNorStored) {
    time.load();
    simulator.system().SetServicesMissing(true);
    ChooseZone("America/Lima");
    // One second is past the delay, so the change has been tried and refused by now.
    Advance(1s);
    EXPECT_EQ(time.TimeZoneName(), "UTC");
    EXPECT_EQ(settings.TimeZone, 0);
}

TEST_F(GeneralSettingsTest, MissingServicesAreLoggedOnceEach) {
    simulator.system().SetServicesMissing(true);
    for (const double brightness : {10, 20, 30}) {
        time.load();
        general.SetBrightness(brightness);
        time.unload();
    }
    // Three rounds fail, yet each service is logged once, and the brightness is still stored.
    EXPECT_THAT(logged, testing::ElementsAre("Time settings", "Brightness"));
    EXPECT_EQ(time.TimeZoneName(), "UTC");
    EXPECT_EQ(settings.Brightness, 30);
}

TEST_F(GeneralSettingsTest, ADragOfTheVolumeBeepsOnceForItsLastValue) {
    for (int percent = 90; percent >= 40; percent -= 10) {
        general.SetVolume(percent);
        // Each step comes before the previous value is applied, so the volume stays at 1 during
        // the whole drag.
        Advance(299ms);
    }
    EXPECT_EQ(settings.Volume, 1);
    Advance(1s);
    EXPECT_EQ(settings.Volume, 0.4);
    EXPECT_EQ(simulator.audio().Volume(), 0.4);
    EXPECT_EQ(simulator.audio().PlayCount("beep-3 stereo.wav"), 1);
}

TEST_F(GeneralSettingsTest, TheAboutPageGoesFromTheClockChipsTimeToTheRunningOne) {
    AboutPage about(runtime.clock(), settings, instrument.board().rtc(), strings);
    time.changeTime(2027, 2, 3, 13, 5, 7);
    Advance(30500ms);
    about.load();
    // The text still shows the time that was set, although 30.5 s have passed.
    EXPECT_EQ(about.Time()->Text(), "Time: 2/3/2027 1:05:07 PM");

    Advance(1s);
    general.SetLanguage(1);
    about.unload();
    Advance(5s);
    // The running clock has reached 7 + 30.5 + 1 = 38.5 s, shown as 38. The 5 s after unload must
    // not appear.
    EXPECT_EQ(about.Time()->Text(), "Tiempo: 3/2/2027 13:05:38");
}

}  // namespace
}  // namespace Quorvalette::Testing

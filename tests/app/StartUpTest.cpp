/*
 * Checks what the app makes of its stored settings, board files and data folder when it starts,
 * and what it writes back when it is suspended. The StartingSettings tests call that function
 * directly with a stored AppSettings and a DeviceProfile. The rest use StartUpTest, where Store
 * writes the settings file ahead of the start that is to read it, Run drives the app with a script
 * on simulated time, and Quit ends it. Stored reads the file again, so a test calls Quit first to
 * see what the app has written.
 */
#include <QDir>

#include <cmath>

#include "Leaf.hpp"
#include "ScreenTest.hpp"
#include "app/Core.hpp"
#include "app/SettingsCheck.hpp"
#include "runtime/Version.hpp"
#include "simulator/Simulator.hpp"

namespace Quorvalette::Testing {
namespace {

// The mode that is filled in depends on the device profile: 0 gives Reflectance, 1 gives
// Transmittance. A count of 0 scans and a null language both count as missing and become 1 and
// en-US.
TEST(StartingSettings, FillsInWhatIsMissingAndKeepsWhatIsChosen) {
    AppSettings stored{.ScansToAverage = 0, .Language = QString(), .AutoSaveMode = true};
    // Has to be off here, because with automatic integration on the time comes back as 0, as the
    // end of this test shows.
    stored.AutoIntegrationToggled = false;
    const AppSettings filled = StartingSettings(stored, DeviceProfile(0));
    EXPECT_EQ(filled.Mode, "Reflectance");
    EXPECT_EQ(filled.Language, "en-US");
    EXPECT_EQ(filled.ScansToAverage, 1);
    EXPECT_EQ(filled.IntegrationTime, 1);
    EXPECT_EQ(filled.Version, GetAppVersion());
    // Stored as true and still false afterwards: automatic saving is not carried over from the
    // last session.
    EXPECT_FALSE(filled.AutoSaveMode);
    EXPECT_EQ(StartingSettings(stored, DeviceProfile(1)).Mode, "Transmittance");

    // Settings that are already complete must pass through unchanged, so filling them a second
    // time has no effect. The mode and the time of 0.25 differ from the filled-in values, which
    // shows that they are kept and not merely replaced by equal ones.
    AppSettings chosen = filled;
    chosen.Mode = "Scope(Transmittance)";
    chosen.IntegrationTime = 0.25;
    EXPECT_EQ(StartingSettings(chosen, DeviceProfile(0)), chosen);
    chosen.AutoIntegrationToggled = true;
    EXPECT_EQ(StartingSettings(chosen, DeviceProfile(0)).IntegrationTime, 0);
}

TEST(StartingSettings, HoldsTheScanToWhatTheSpectrometerPageAllows) {
    // The first and third rows lie outside the limits, the second and fourth exactly on them, so a
    // limit that is off by one step fails. In the first row 1e9 is held to 60000, 100,000 to 20,
    // 1,000,000 to 128 and the lamp time of -1 to 0. The lamp times have a lower limit only in
    // this table; 5000 passes as it is.
    const struct {
        double time;
        int smoothing;
        int scans;
        int lampTime;
        double heldTime;
        int heldSmoothing;
        int heldScans;
        int heldLampTime;
    } cases[] = {
        {1e9, 100'000, 1'000'000, -1, 60000, 20, 128, 0},
        {60000, 20, 128, 5000, 60000, 20, 128, 5000},
        {0.001, -3, 0, 0, 0.03, 0, 1, 0},
        {0.03, 0, 1, 1000, 0.03, 0, 1, 1000},
    };
    for (const auto& c : cases) {
        // The time is different in each row, so it is enough to tell which row failed.
        SCOPED_TRACE(c.time);
        AppSettings stored{.ScansToAverage = c.scans,
                           .IntegrationTime = c.time,
                           .Smoothing = c.smoothing,
                           .LampOnTime = c.lampTime,
                           .LampOffTime = c.lampTime};
        stored.AutoIntegrationToggled = false;
        const AppSettings held = StartingSettings(stored, DeviceProfile(0));
        EXPECT_EQ(held.IntegrationTime, c.heldTime);
        EXPECT_EQ(held.Smoothing, c.heldSmoothing);
        EXPECT_EQ(held.ScansToAverage, c.heldScans);
        EXPECT_EQ(held.LampOnTime, c.heldLampTime);
        EXPECT_EQ(held.LampOffTime, c.heldLampTime);
    }
}

class StartUpTest : public ScreenTest {
protected:
    // Writes the whole file: fields that a test does not name get the defaults of AppSettings, not
    // the values stored before.
    void Store(const AppSettings& settings) { WriteFile(SettingsFile(), WriteXml(settings)); }
    AppSettings Stored() { return ReadXml<AppSettings>(ReadFile(SettingsFile())); }
    QString SettingsFile() { return DataPath(LocalFolder::kSettingsFile); }
};

TEST_F(StartUpTest, OnASlowDiskNothingIsMeasuredBeforeTheCalibrationIsRead) {
    // A driver of its own, since the lag of up to one second for background work has to be set
    // when it is made.
    Driver slow(options, {.longestWorkerLag = 1s});
    for (const char* line : {"expect MeasurementButton.enabled false", "scan A7", "wait 60000",
                             "expect MeasurementButton.enabled true"}) {
        slow.Execute(line);
    }
    // The scan came while the button was disabled. No file after a minute shows that it neither
    // measured at once nor waited for the button to come on.
    EXPECT_TRUE(FilesIn(DataPath("XmlMeasurements")).isEmpty());
}

TEST_F(StartUpTest, PutsTheStoredSettingsInForce) {
    Store({.Language = "es-419", .Brightness = 80, .Volume = 0.25, .MaxVisibleWavelength = 900});
    Run(R"(wait 1000
           expect SettingsPageButton.text Ajustes)");
    // The settings hold brightness in percent and the system takes a fraction, so 80 arrives as
    // 0.8. The volume is a fraction in both places.
    EXPECT_EQ(simulator().system().Brightness(), 0.8);
    EXPECT_EQ(app().core().instrument.sounds().VolumeLevel(), 0.25);
    EXPECT_EQ(app().core().graphSettings.MaxVisibleWavelength(), 900);
    EXPECT_TRUE(app().core().appData.CalibrationSettings.CalibrationID.isNull())
        << "a folder that was there gets no factory calibration";
}

// As the system leaves the folder that it makes before the first start.
TEST_F(StartUpTest, AnEmptyFolderStartsCalibratedAndMeasuresTheLeaf) {
    // Only the folder is made, without a settings file in it. That still counts as a first start
    // and brings the factory calibration, unlike the folder with stored settings in the test
    // before.
    ASSERT_TRUE(QDir().mkpath(options.dataDir));
    Run(R"(wait 3000
           tap MeasurementButton
           wait 5000)");
    const QStringList files = FilesIn(DataPath("XmlMeasurements"));
    ASSERT_EQ(files.size(), 1);
    EXPECT_EQ(DifferenceFromLeaf(
                  ReadXml<MeasurementRecord>(ReadFile(DataPath("XmlMeasurements/" + files[0])))),
              "");
}

TEST_F(StartUpTest, MeasuresWhateverNonsenseTheSettingsHold) {
    // This first start gives the new folder its calibration. Storing the settings first would make
    // it a folder that was there already, which gets none.
    Run("wait 100");
    Quit();
    Store({.ScansToAverage = -3,
           .Mode = "Fluorescence",
           .IntegrationTime = INFINITY,
           .Smoothing = -1,
           .Language = "tlh",
           .AutoIntegrationToggled = false,
           .BarSize = -30,
           .Brightness = NAN,
           .LampOnTime = -1000,
           .Volume = 11,
           .MaxVisibleWavelength = 400,
           .MinVisibleWavelength = 700});
    Run(R"(wait 3000
           tap MeasurementButton
           wait 10000)");
    Quit();

    EXPECT_THAT(FilesIn(DataPath("XmlMeasurements")), testing::SizeIs(1));
    // The repaired values are also written back. The unknown mode falls back to the profile's, NAN
    // becomes 50, a volume of 11 is held to 1, and the reversed range of 700 to 400 is turned
    // round.
    const AppSettings settings = Stored();
    EXPECT_EQ(settings.Mode, "Reflectance");
    EXPECT_EQ(settings.Brightness, 50);
    EXPECT_EQ(settings.Volume, 1);
    EXPECT_EQ(settings.MinVisibleWavelength, 400);
    EXPECT_EQ(settings.MaxVisibleWavelength, 700);
}

TEST_F(StartUpTest, ReadsTheSerialNumberOnlyUntilItHasOne) {
    // One full start and end of the app, because the serial number is judged by what is left in
    // the file.
    const auto serialAfterARun = [&] {
        Run("wait 100");
        Quit();
        return Stored().SerialNumber;
    };
    // There is no Serial.txt yet, so a placeholder in the language of the settings is stored.
    Store({.Language = "es-419"});
    EXPECT_EQ(serialAfterARun(), "Sin número de serie");

    // The placeholder is in Spanish while the language is now English. It must be recognised all
    // the same, or it would pass for a real number and Serial.txt would not be read. The line
    // break of the file is kept in the stored number.
    Store({.Language = "en-US", .SerialNumber = "Sin número de serie"});
    WriteFile(options.boardDir + "/Serial.txt", "0042\n");
    EXPECT_EQ(serialAfterARun(), "0042\n");

    // A number is stored by now, so the changed file has no effect.
    WriteFile(options.boardDir + "/Serial.txt", "0043");
    EXPECT_EQ(serialAfterARun(), "0042\n");
}

// Such a file is said on the screen and logged with its cause, and no stand-in is stored that
// would keep the next start from reading it.
TEST_F(StartUpTest, AnIdentityFileThatCannotBeReadIsToldNotTakenForMissing) {
    // Directories under the names of the files: the names exist but cannot be read as files, which
    // is a different case from a missing file.
    for (const char* name : {"DeviceType.txt", "Serial.txt"}) {
        QDir(options.boardDir).mkpath(name);
    }
    Run(R"(wait 1000
           expect IdentityFault0.text Board type unreadable
           expect IdentityFault1.text Serial number unreadable)");
    Quit();
    // The causes are looked for in the joined text, so it does not matter how they are spread over
    // the log files.
    QString logged;
    for (const QString& name : FilesIn(DataPath("Exceptions"))) {
        logged += ReadFile(DataPath("Exceptions/" + name));
    }
    EXPECT_THAT(logged.toStdString(),
                testing::AllOf(testing::HasSubstr("Logging at LoadDeviceType"),
                               testing::HasSubstr("DeviceType.txt is not a regular file"),
                               testing::HasSubstr("Logging at LoadSerialNumber"),
                               testing::HasSubstr("Serial.txt is not a regular file")));
    EXPECT_EQ(Stored().SerialNumber, "");

    // The directories have to go first, as a file cannot be created under a name that a directory
    // holds.
    for (const char* name : {"DeviceType.txt", "Serial.txt"}) {
        QDir(options.boardDir).rmdir(name);
    }
    WriteFile(options.boardDir + "/DeviceType.txt", "1\n");
    WriteFile(options.boardDir + "/Serial.txt", "QV-0042");
    Run("wait 1000");
    // Reading an element that is not on the screen throws, so this shows that the message is gone.
    EXPECT_THROW((void)Read("IdentityFault0.text"), Failure);
    EXPECT_EQ(app().core().device.DeviceType(), 1);
    Quit();
    EXPECT_EQ(Stored().SerialNumber, "QV-0042");
}

TEST_F(StartUpTest, SuspensionStoresARangeThatHadNotRestedYet) {
    // Quit follows without any simulated time in between, so the change can only reach the file
    // through the suspension itself.
    app().core().graphSettings.SetMinVisibleWavelength(450);
    Quit();
    EXPECT_EQ(Stored().MinVisibleWavelength, 450);
}

TEST_F(StartUpTest, SuspensionBeforeTheSettingsAreReadLeavesThemAlone) {
    Store({.ScansToAverage = 7});
    const QByteArray before = ReadFile(SettingsFile());
    // Suspension is spawned before the dispatcher has run anything. The loop then runs until no
    // work is left, and the bytes are compared so that even a rewrite with equal settings would
    // show.
    App early(options, VirtualTime{});
    early.runtime().Spawn(early.OnSuspending());
    while (early.runtime().dispatcher().RunNext()) {
    }
    EXPECT_EQ(ReadFile(SettingsFile()), before);
}

}  // namespace
}  // namespace Quorvalette::Testing

/*
 * Tests how records and settings reach the disk and what is left there when an operation fails. A
 * safe save goes through a temporary file and keeps the previous content as a backup, while a
 * plain save writes to an aside name and renames it. The tests arm the fixture's disk to fail,
 * fill up or lose its drive, then read the folder back with plain file calls. The settings tests
 * add the start of the program, where a combined file of older form is split into two, and the two
 * kinds of reset.
 */
#include <gmock/gmock.h>
#include <sys/stat.h>

#include <QDateTime>
#include <QDir>
#include <QFileInfo>
#include <QTemporaryDir>

#include "model/SettingsStore.hpp"
#include "simulator/MadeUpMeasurement.hpp"
#include "support/StorageTest.hpp"

namespace Quorvalette::Testing {
namespace {

using testing::AnyOf;
using testing::Contains;
using testing::ElementsAre;
using testing::IsEmpty;

// A safe save writes the temporary name first. The content then moves to the main name, and the
// previous main file becomes the backup.
const QString kMain = "ApplicationSettings.xml";
const QString kBackup = "BakApplicationSettings.xml";
const QString kTemp = "TempApplicationSettings.xml";

class Saving : public StorageTest {
protected:
    /// The number of scans tells one content from another.
    static AppSettings Content(int scans) { return {.ScansToAverage = scans}; }

    void Put(const QString& name, int scans) {
        WriteFile(folder.filePath(name), WriteXml(Content(scans)));
    }
    // Reads the file straight from the folder, so that a check does not depend on the queue or the
    // failures of the code under test.
    int In(const QString& name) {
        return Stored<AppSettings>(folder.filePath(name)).ScansToAverage;
    }

    Task<bool> SafeSave(int scans) {
        return xml.SaveObjectToXml(Content(scans), kMain, local.Path());
    }
    Task<WriteOutcome> PlainSave(int scans, const QString& name = "plain") {
        return xml.SaveObjectToXmlAsync(Content(scans), name, local.Path());
    }
};

TEST_F(Saving, SafeSavesRunInOrderAndKeepOneBackup) {
    EXPECT_TRUE(Await(SafeSave(1)));
    EXPECT_THAT(FilesIn(local.Path()), ElementsAre(kMain));
    // These two are queued and not awaited. The backup can hold 3 at the end only if the saves ran
    // one after another in the order they were asked for.
    runtime.Spawn(SafeSave(2));
    runtime.Spawn(SafeSave(3));
    EXPECT_TRUE(Await(SafeSave(4)));
    EXPECT_THAT(FilesIn(local.Path()), ElementsAre(kMain, kBackup));
    EXPECT_EQ(In(kMain), 4);
    EXPECT_EQ(In(kBackup), 3);
}

TEST_F(Saving, BothSavesSyncTheFolderOnceTheFileHasItsName) {
    struct : LinuxFileSystem {
        // Records what the folder holds at the moment of the sync. A sync made before the rename
        // would not list the final name, and the rename could then be lost in a power cut.
        void SyncFolder(const QString& path) override { synced = ListFiles(path); }
        QStringList synced;
    } watched;
    XmlIO io(runtime, watched, local);
    EXPECT_TRUE(Await(io.SaveObjectToXml(Content(1), kMain, local.Path())));
    EXPECT_THAT(watched.synced, ElementsAre(kMain));
    EXPECT_TRUE(Await(io.SaveObjectToXmlAsync(Content(1), "plain", local.Path())));
    EXPECT_THAT(watched.synced, ElementsAre(kMain, "plain"));
}

// The broken main file is replaced but not kept as the backup, since that would destroy the last
// content that can be read.
TEST_F(Saving, UnreadableFileNeverBecomesTheBackup) {
    Put(kBackup, 1);
    WriteFile(folder.filePath(kMain), "<AppSett");
    EXPECT_TRUE(Await(SafeSave(2)));
    EXPECT_EQ(In(kMain), 2);
    EXPECT_EQ(In(kBackup), 1);
}

TEST_F(Saving, FailedWritePromotesNoStaleTemporaryFile) {
    Put(kTemp, 1);
    Put(kMain, 2);
    // The write itself fails, and a temporary file from an earlier save is still there. Going on
    // to the rename would put its old 1 in place of the 2.
    disk.FailOperation(1);
    EXPECT_FALSE(Await(SafeSave(3)));
    EXPECT_EQ(In(kMain), 2);
    EXPECT_THAT(logged, ElementsAre("SaveObjectToXml"));
}

TEST_F(Saving, NextStartFindsOldOrNewSettingsWhicheverOperationFails) {
    // Each round fails one operation further into the save. The loop ends with the first round
    // whose failure is still pending afterwards, because the save needed fewer operations than
    // that.
    for (int operation = 1; !disk.IsFailurePending(); ++operation) {
        SCOPED_TRACE(operation);
        Put(kBackup, 1);
        Put(kMain, 2);
        disk.FailOperation(operation);
        const bool saved = Await(SafeSave(3));
        if (disk.IsFailurePending()) {
            // Makes sure that the rounds went deep enough: the save has at least six operations,
            // each of which has failed once by now.
            EXPECT_GT(operation, 6);
            break;
        }
        SettingsStore nextStart(runtime, xml, appData);
        Await(nextStart.ReadAppData());
        // A save that reported success must be found as 3. After a reported failure either 2 or 3
        // will do, as the failure may have come once the new file had its name. The backup's 1
        // must not come up.
        EXPECT_THAT(appData.ApplicationSettings.ScansToAverage, AnyOf(3, saved ? 3 : 2));
    }
}

TEST_F(Saving, PlainSaveLeavesOldOrNewContentWhicheverOperationFails) {
    for (int operation = 1; !disk.IsFailurePending(); ++operation) {
        SCOPED_TRACE(operation);
        Put("plain", 1);
        disk.FailOperation(operation);
        const bool saved = static_cast<bool>(Await(PlainSave(2)));
        // Unlike the safe save, a plain one reports failure whichever of its operations fails, so
        // success and an unused failure go together.
        EXPECT_EQ(saved, disk.IsFailurePending());
        // A failed sync comes after the rename, so the new content may be there although the save
        // reported a failure.
        EXPECT_THAT(In("plain"), AnyOf(2, saved ? 2 : 1));
        // The aside file must be gone too, also after a rename that failed.
        EXPECT_THAT(FilesIn(local.Path()), ElementsAre("plain"));
    }
    // The write, the rename and the sync: the data folder itself is there already, never made.
    EXPECT_EQ(logged.size(), 3);
}

TEST_F(Saving, AFailedPlainSaveTellsItsCause) {
    struct Case {
        const char* what;
        std::function<QString()> arrange;  ///< Gives the folder to save in.
        FileFault fault;
    };
    // The folder is named and not made here, so that a case can put a file in its place or take
    // its drive away.
    const auto measurements = [this] { return local.Measurements(); };
    const Case cases[] = {
        {"no room",
         [&] {
             disk.SetFull(true);
             return measurements();
         },
         FileFault::NoRoom},
        // The kernel lets nobody make a file there, not even the superuser.
        {"no write access", [] { return QString("/sys/kernel"); }, FileFault::NoAccess},
        {"the folder is a file",
         [&] {
             WriteFile(measurements(), "");
             return measurements();
         },
         FileFault::Gone},
        {"the drive was pulled out",
         [&] {
             disk.SetPresent(measurements(), false);
             return measurements();
         },
         FileFault::DriveMissing},
        {"a disk that fails",
         [&] {
             disk.FailOperation(1);
             return measurements();
         },
         FileFault::Other},
    };
    for (const Case& c : cases) {
        const QString saveIn = c.arrange();
        const WriteOutcome written = Await(xml.SaveObjectToXmlAsync(Content(1), "plain", saveIn));
        EXPECT_EQ(written.fault, c.fault) << c.what;
        // Undoes whatever the case arranged. The folder's name may by now hold a folder or a plain
        // file, so both ways of removing it are tried.
        disk.SetFull(false);
        disk.SetPresent(measurements(), true);
        QDir(measurements()).removeRecursively();
        QFile::remove(measurements());
    }
    // One log entry for each case: every failed save is logged, whatever its cause.
    EXPECT_EQ(logged.size(), std::size(cases));

    // A rewrite over a file that someone else deleted.
    EXPECT_EQ(Await(xml.RewriteObjectToXml(Content(1), "plain", local.Path())).fault,
              FileFault::Gone);
}

TEST_F(Saving, FileLeftAsideByAPowerCutIsNotListed) {
    // A power cut between the write and the rename leaves a file under the aside name. It may be
    // incomplete, so it must not be offered as a record.
    Put(kAsideFileName, 1);
    Put("plain", 1);
    EXPECT_THAT(Await(xml.ListRecords(local.Path())), ElementsAre("plain"));
}

TEST_F(Saving, NameThatWouldLeaveTheFolderIsRefused) {
    // Some of these would resolve to another folder, some name no file, and the last is the name a
    // plain save writes first. They are refused and not cleaned up into something that fits.
    for (const char* name : {"../x", "a/b", "/x", "", "..", kAsideFileName}) {
        EXPECT_FALSE(Await(xml.SaveObjectToXmlAsync(Content(1), name, local.Calculations())))
            << name;
    }
    // A name such as "../x" would land in the data folder itself, one level above the target, so
    // both folders are checked.
    EXPECT_THAT(FilesIn(local.Path()), IsEmpty());
    EXPECT_THAT(FilesIn(local.Calculations()), IsEmpty());
}

TEST_F(Saving, ReadSeesEarlierSavesAndNoRewriteBringsADeletedFileBack) {
    runtime.Spawn(PlainSave(1));
    runtime.Spawn(PlainSave(2));
    // The read waits for the two saves queued before it. From the path it uses just the last part,
    // "plain", and looks for that in the folder given.
    EXPECT_EQ(Await(xml.ReadObjectFromXmlFileAsync<AppSettings>("/any/where/plain", local.Path())),
              Content(2));

    runtime.Spawn(PlainSave(3));
    runtime.Spawn(xml.DeleteFile(folder.filePath("plain")));
    // A rewrite needs the file to be there still. The save and the deletion are queued ahead of
    // it, so it finds nothing and must not create the file again.
    EXPECT_FALSE(Await(xml.RewriteObjectToXml(Content(4), "plain", local.Path())));
    EXPECT_THAT(FilesIn(local.Path()), IsEmpty());
}

TEST_F(Saving, TagsAreReadFromTheTailOfALongRecordAndFromAShortOne) {
    MeasurementRecord longRecord = Simulation::MadeUpMeasurement(1);
    longRecord.Tag = "plot <7> & \"row\"";
    // Text that looks like a tag within a value is escaped when written, so it must not be taken
    // for the record's tag. The tag itself has characters that need escaping and must come back as
    // they were.
    longRecord.SaturatedValues = "<Tag>not this</Tag>";
    const QString longName = MeasurementFileName(longRecord);
    WriteFile(local.Measurements() + "/" + longName, WriteXml(longRecord));
    // The record must be long enough for its end to be read apart from its beginning.
    ASSERT_GT(WriteXml(longRecord).size(), 4 * 4096);
    const QString shortName = QFileInfo(StoreMeasurement(2, "short")).fileName();
    const QString untagged = QFileInfo(StoreMeasurement(3)).fileName();

    // The answer has one entry for each name, empty for a record without a tag and for a missing
    // file, so that callers can match the two lists by position.
    EXPECT_THAT(Await(xml.ReadTags({longName, shortName, untagged, "missing"})),
                ElementsAre(longRecord.Tag, "short", "", ""));
}

TEST_F(Saving, TagsOfManyFilesAreReadOnEveryWorkerAndComeBackInOrder) {
    QStringList names;
    QStringList tags;
    for (int number = 1; number <= 9; ++number) {
        tags.append(QString("leaf %1").arg(number));
        names.append(QFileInfo(StoreMeasurement(number, tags.back())).fileName());
    }
    int started = 0;
    // Each job counts itself and then takes 50 ms. After 10 ms none has ended, so the count tells
    // how many run at once; reading one file after another would give 1.
    runtime.workers().SlowDown([&] {
        ++started;
        return runtime.Delay(50ms);
    });
    Task<QStringList> reading = xml.ReadTags(names);
    Advance(10ms);
    EXPECT_EQ(started, runtime.workers().Count());
    EXPECT_EQ(Await(std::move(reading)), tags);
}

// A file from elsewhere may hold what only looks like a tag in its tail.
TEST_F(Saving, ATagThatTheTailCannotTellForCertainIsReadFromTheWholeFile) {
    MeasurementRecord record = Simulation::MadeUpMeasurement(1);
    record.Tag = "north";
    const QByteArray document = WriteXml(record);
    const qsizetype tag = document.lastIndexOf("<Tag>");
    ASSERT_GT(tag, 0);
    // Looks like the true end of a record, where the tag stands right before the saturated values,
    // so matching these neighbours is not enough to tell it from the real one.
    const QByteArray fake = "<Tag>fake</Tag><SaturatedValues>x</SaturatedValues>";
    QStringList names;
    // These go in just before the real tag. The 5000 characters move the start of the comment far
    // ahead of the false tag, out of sight for a reader that looks at the end alone.
    const QByteArray inserts[] = {
        "<!-- <Tag> -->",
        "<!-- " + fake + " -->",
        "<!-- " + QByteArray(5000, 'x') + fake + " -->",
        "<![CDATA[" + fake + "]]>",
        "<?note " + fake + "?>",
    };
    // The number is one more than the names so far, padded to four digits, so the names differ:
    // the first ends in 0001 before the space, the eighth in 0008.
    const auto name = [&] {
        return QString("2026061508000%1 Reflectance").arg(names.size() + 1, 4, 10, QChar('0'));
    };
    for (const QByteArray& insert : inserts) {
        names.append(name());
        WriteFile(local.Measurements() + "/" + names.back(),
                  QByteArray(document).insert(tag, insert));
    }
    // The record's own tag at the head, and in the tail only what looks like one: the end of a
    // comment or an instruction that began before it, or a tag in an element of another name.
    const QByteArray own = "<Tag>north</Tag>";
    QByteArray headed = QByteArray(document).remove(tag, own.size());
    headed.insert(headed.indexOf("<IntColorA>"), own);
    // Looked up after the tag has been moved, because the move shifts positions. The pattern has
    // no closing bracket, so it also matches an element written as empty.
    const qsizetype after = headed.lastIndexOf("<SaturatedValues");
    for (const QByteArray& insert :
         {"<!-- " + QByteArray(5000, 'x') + fake + " -->",
          "<?note " + QByteArray(5000, 'x') + fake + "?>", "<Extra>" + fake + "</Extra>"}) {
        names.append(name());
        WriteFile(local.Measurements() + "/" + names.back(),
                  QByteArray(headed).insert(after, insert));
    }
    EXPECT_THAT(Await(xml.ReadTags(names)), testing::Each(QString("north")));
}

// Of two tags the last counts, so a tag far ahead of the one in the tail changes neither answer.
TEST_F(Saving, TheTailAndTheWholeFileTellTheSameOfTwoTags) {
    MeasurementRecord record = Simulation::MadeUpMeasurement(1);
    record.Tag = "north";
    QByteArray document = WriteXml(record);
    document.insert(document.indexOf("<IntColorA>"), "<Tag>south</Tag>");
    // Makes sure that "south" is too far from the end to be seen there, so the two ways of reading
    // really work from different text.
    ASSERT_GT(document.size() - document.indexOf("<Tag>south"), 100'000);
    const QString name = "20260615080001 Reflectance";
    WriteFile(local.Measurements() + "/" + name, document);
    // Parsing the whole document must agree with ReadTags, or the list could show another tag than
    // the opened record.
    EXPECT_EQ(ReadXml<MeasurementRecord>(document).Tag, "north");
    EXPECT_THAT(Await(xml.ReadTags({name})), ElementsAre("north"));
}

class Settings : public Saving {
protected:
    void PutCombinedFile() {
        WriteFile(combined, ReadFile(SourcePath("tests/data/records/older/FullAppData.xml")));
    }

    // Nothing is loaded yet when a test begins. Each test first prepares the files and then calls
    // ReadAppData, the step that allows later saves.
    SettingsStore store{runtime, xml, appData};
    const QString combined = folder.filePath("FullAppData.xml");
    const QString calibrationFile = folder.filePath("CalibrationSettings.xml");
};

TEST_F(Settings, FirstStartStoresTheDefaults) {
    Await(store.ReadAppData());
    EXPECT_THAT(logged, ElementsAre("No Calibration File", "No Settings File"));
    EXPECT_EQ(Stored<Calibration>(calibrationFile), Calibration());
    // 16 is the default number of scans.
    EXPECT_EQ(In(kMain), 16);
}

TEST_F(Settings, NothingIsSavedBeforeTheFilesAreLoaded) {
    Put(kMain, 4);
    runtime.Spawn(store.ReadAppData());
    // The load is queued but has not ended, so appData still holds the defaults. Saving them now
    // would replace the stored 4.
    EXPECT_FALSE(Await(store.SaveBoth()));
    Advance(1s);
    EXPECT_EQ(appData.ApplicationSettings.ScansToAverage, 4);
    EXPECT_EQ(In(kMain), 4);
}

TEST_F(Settings, BackupTakesThePlaceOfAnUnreadableFile) {
    // An empty file counts as unreadable, the same as one cut off in the middle.
    WriteFile(folder.filePath(kMain), "");
    Put(kBackup, 4);
    Await(store.ReadAppData());
    EXPECT_EQ(appData.ApplicationSettings.ScansToAverage, 4);
    EXPECT_THAT(logged, Contains("Had to use Backup Settings File"));
    // The backup has become the main file rather than been copied, and nothing is left of the
    // empty one.
    EXPECT_THAT(FilesIn(local.Path()), ElementsAre(kMain, "CalibrationSettings.xml"));
    EXPECT_EQ(In(kMain), 4);
}

TEST_F(Settings, CombinedFileIsSplitOnce) {
    PutCombinedFile();
    Await(store.ReadAppData());
    // The combined file is gone, so the next start reads the two new files and does not split it
    // again.
    EXPECT_THAT(FilesIn(local.Path()), ElementsAre(kMain, "CalibrationSettings.xml"));
    const auto settings = Stored<AppSettings>(folder.filePath(kMain));
    EXPECT_EQ(settings, appData.ApplicationSettings);
    EXPECT_EQ(settings.LampOffTime, 150);
    EXPECT_EQ(settings.MaxVisibleWavelength, 950);
    EXPECT_EQ(settings.Version, "0");

    // The expected calibration is the sample file with the two values in which the older combined
    // file differs.
    auto expected = Stored<Calibration>(SourcePath("tests/data/records/CalibrationSettings.xml"));
    expected.ReflectanceIntegrationTime = 11.390625;
    expected.Version = "0";
    EXPECT_EQ(Stored<Calibration>(calibrationFile), expected);
}

TEST_F(Settings, CombinedFileStaysUntilBothFilesAreStored) {
    PutCombinedFile();
    disk.SetFull(true);
    Await(store.ReadAppData());
    // The split works in memory although neither file could be stored. The combined file is then
    // the sole copy on the disk and has to stay.
    EXPECT_EQ(appData.ApplicationSettings.LampOffTime, 150);
    EXPECT_TRUE(QFile::exists(combined));

    disk.SetFull(false);
    EXPECT_TRUE(Await(store.SaveBoth()));
    EXPECT_FALSE(QFile::exists(combined));
}

// The combined file may bear any date, as after a clock that ran on a flat battery.
TEST_F(Settings, CombinedFileNeverUndoesWhatWasStoredAfterIt) {
    // The same outcome is expected for a combined file dated now, a day ahead and a day back, so
    // its date cannot be what decides which content is newer.
    for (const int daysAhead : {0, 1, -1}) {
        SCOPED_TRACE(daysAhead);
        // Emptied, not made anew: the data folder is the same folder throughout.
        for (const QFileInfo& entry :
             QDir(local.Path()).entryInfoList(QDir::AllEntries | QDir::NoDotAndDotDot)) {
            entry.isDir() ? QDir(entry.filePath()).removeRecursively()
                          : QFile::remove(entry.filePath());
        }
        PutCombinedFile();
        QFile file(combined);
        // A file's time can be set only while it is open.
        ASSERT_TRUE(file.open(QIODevice::ReadWrite));
        ASSERT_TRUE(file.setFileTime(QDateTime::currentDateTime().addDays(daysAhead),
                                     QFileDevice::FileModificationTime));
        file.close();
        // The first start cannot store either part. Afterwards just the calibration is saved, so
        // the combined file must stay for the sake of the settings while its calibration is
        // already out of date.
        disk.SetFull(true);
        SettingsStore firstStart(runtime, xml, appData);
        Await(firstStart.ReadAppData());
        disk.SetFull(false);
        appData.CalibrationSettings.Version = "calibrated later";
        EXPECT_TRUE(Await(firstStart.SaveCalibration()));
        EXPECT_TRUE(QFile::exists(combined));

        // The power is cut here, and the next start still has the calibration.
        AppData next;
        SettingsStore nextStart(runtime, xml, next);
        Await(nextStart.ReadAppData());
        // Each part is taken from its own file where there is one, and from the combined file
        // otherwise: the calibration is the later one, and the lamp time of 150 is the combined
        // file's.
        EXPECT_EQ(next.CalibrationSettings.Version, "calibrated later");
        EXPECT_EQ(next.ApplicationSettings.LampOffTime, 150);
        EXPECT_FALSE(QFile::exists(combined));
    }
}

TEST_F(Settings, CombinedFileGoesOnceEachFileIsStoredOnItsOwn) {
    PutCombinedFile();
    disk.SetFull(true);
    Await(store.ReadAppData());
    disk.SetFull(false);
    EXPECT_TRUE(Await(store.SaveSettings()));
    // The calibration is still stored nowhere else, so one save of two is not enough to remove the
    // combined file.
    EXPECT_TRUE(QFile::exists(combined));
    EXPECT_TRUE(Await(store.SaveCalibration()));
    EXPECT_FALSE(QFile::exists(combined));
}

TEST_F(Saving, NoSaveWritesThroughALinkAtTheNameItWritesFirst) {
    const QString outside = folder.filePath("outside/precious");
    WriteFile(outside, "mine");
    ASSERT_TRUE(QDir().mkpath(local.Measurements()));
    // Opening a link for writing would empty the file it leads to. Both names that saves write
    // first are occupied in this way.
    QFile::link(outside, folder.filePath(kTemp));
    QFile::link(outside, local.Measurements() + "/" + kAsideFileName);
    EXPECT_TRUE(Await(SafeSave(1)));
    EXPECT_TRUE(Await(xml.SaveObjectToXmlAsync(Content(2), "record", local.Measurements())));
    EXPECT_EQ(ReadFile(outside), "mine");
    EXPECT_EQ(In(kMain), 1);
    EXPECT_EQ(Stored<AppSettings>(local.Measurements() + "/record").ScansToAverage, 2);
    // Renaming the link into place would also leave a link at the final name, and later saves
    // would go through it.
    EXPECT_FALSE(QFileInfo(folder.filePath(kMain)).isSymLink());
    EXPECT_FALSE(QFileInfo(local.Measurements() + "/record").isSymLink());
}

// A folder or a pipe there was not made by the program, so it is kept, out of the way.
TEST_F(Saving, WhatIsNoFileAtTheNameItWritesFirstIsSetAside) {
    ASSERT_TRUE(QDir().mkpath(local.Measurements() + "/" + kAsideFileName + "/inside"));
    // Opening a pipe for writing waits until someone reads from it, so a save that simply opened
    // this name could hang.
    ASSERT_EQ(mkfifo(folder.filePath(kTemp).toLocal8Bit().constData(), 0600), 0);
    EXPECT_TRUE(Await(SafeSave(1)));
    EXPECT_TRUE(Await(xml.SaveObjectToXmlAsync(Content(2), "record", local.Measurements())));
    // A second save in the same folder shows that the aside name is usable again. The log below
    // has no further entry for it.
    EXPECT_TRUE(Await(xml.SaveObjectToXmlAsync(Content(3), "next", local.Measurements())));
    EXPECT_EQ(In(kMain), 1);
    EXPECT_EQ(Stored<AppSettings>(local.Measurements() + "/next").ScansToAverage, 3);
    // A folder is moved with what it holds, not emptied.
    EXPECT_TRUE(QFileInfo(local.Unreadable() + "/" + kAsideFileName + "/inside").isDir());
    EXPECT_FALSE(QFileInfo(local.Unreadable() + "/" + kTemp).isFile());
    EXPECT_THAT(logged, ElementsAre("Set aside " + kTemp, QString("Set aside ") + kAsideFileName));
}

// Someone put links in place of the program's folders. What lies behind them is not the
// program's: nothing there is listed, moved or written, and each link is kept in "Unreadable".
TEST_F(Saving, ALinkedFolderIsSetAsideAndNothingBehindItIsTouched) {
    const QTemporaryDir elsewhere;
    const QString notes = elsewhere.filePath("notes.txt");
    WriteFile(notes, "mine");
    ASSERT_TRUE(QDir().mkpath(local.Path()));
    for (const QString& linked : {local.Calculations(), local.Unreadable(), local.Measurements()}) {
        ASSERT_TRUE(QFile::link(elsewhere.path(), linked));
    }
    EXPECT_THAT(Await(xml.ListRecords(local.Calculations())), IsEmpty());
    const QString unreadable = local.Measurements() + "/unreadable";
    // The measurements folder is still a link here, so the broken file is written beside it. The
    // save puts a real folder there, and only then can the file be moved in without going through
    // the link.
    WriteFile(folder.filePath("unreadable"), "<Measur");
    EXPECT_TRUE(Await(xml.SaveObjectToXmlAsync(Content(1), "record", local.Measurements())));
    ASSERT_TRUE(QFile::rename(folder.filePath("unreadable"), unreadable));
    EXPECT_TRUE(Await(xml.MoveToUnreadable(unreadable)));

    EXPECT_THAT(QDir(elsewhere.path()).entryList(QDir::AllEntries | QDir::NoDotAndDotDot),
                ElementsAre("notes.txt"));
    EXPECT_EQ(ReadFile(notes), "mine");
    // The link at "Unreadable" is dealt with first, because a real folder has to be there before
    // anything else can be set aside into it.
    EXPECT_THAT(logged, ElementsAre("Set aside Unreadable", "Set aside XmlCalculations",
                                    "Set aside XmlMeasurements"));
    EXPECT_THAT(QDir(local.Unreadable()).entryList(QDir::AllEntries | QDir::NoDotAndDotDot),
                testing::UnorderedElementsAre("Unreadable (2)", "XmlCalculations",
                                              "XmlMeasurements", "unreadable"));
    for (const QString& linked : {local.Calculations(), local.Measurements()}) {
        EXPECT_TRUE(QFileInfo(linked).isDir() && !QFileInfo(linked).isSymLink())
            << linked.toStdString();
    }
    // The link itself was moved, not a copy of what it leads to.
    EXPECT_TRUE(QFileInfo(local.Unreadable() + "/XmlMeasurements").isSymLink());
}

// As when the drive of the data folder goes: the folder leaves, or an empty one is seen in its
// place, the mount point. Nothing is made there, and saving resumes once the folder is back.
TEST_F(Saving, NothingIsWrittenWhileTheDataFolderIsGoneAndSavingResumesOnceItIsBack) {
    // The failure logs keep to the same rule, as in the program.
    runtime.log().SetFolderMaker(
        [this](const QString& logs) { return local.MakeFolder(disk, logs); });
    ASSERT_TRUE(Await(xml.SaveObjectToXmlAsync(Content(1), "first", local.Measurements())));
    const QString away = local.Path() + ".away";
    for (const bool mountPoint : {false, true}) {
        SCOPED_TRACE(mountPoint ? "an empty folder in its place" : "no folder");
        ASSERT_TRUE(QDir().rename(local.Path(), away));
        if (mountPoint) {
            ASSERT_TRUE(QDir().mkpath(local.Path()));
        }
        // An empty folder at the same path must not pass for the data folder. Files written into
        // it would be hidden as soon as the drive is mounted over it.
        EXPECT_EQ(Await(xml.SaveObjectToXmlAsync(Content(2), "second", local.Measurements())).fault,
                  FileFault::DriveMissing);
        EXPECT_FALSE(Await(SafeSave(2)));
        // A missing drive is reported by an exception and not by an empty list, which would read
        // as a folder without records.
        EXPECT_THROW(Await(xml.ListRecords(local.Measurements())), FileFailure);
        EXPECT_EQ(QDir(local.Path()).exists(), mountPoint);
        EXPECT_THAT(FilesIn(local.Path()), IsEmpty());
        EXPECT_THAT(QDir(local.Path()).entryList(QDir::Dirs | QDir::NoDotAndDotDot), IsEmpty());

        // Clears the name before the true folder is moved back to it.
        QDir(local.Path()).removeRecursively();
        ASSERT_TRUE(QDir().rename(away, local.Path()));
        EXPECT_TRUE(Await(xml.SaveObjectToXmlAsync(Content(2), "second", local.Measurements())));
        EXPECT_THAT(Await(xml.ListRecords(local.Measurements())), ElementsAre("first", "second"));
        // Each round starts with "first" alone, so the second round's list shows what that round
        // saved.
        QFile::remove(local.Measurements() + "/second");
    }
    // The maker uses this fixture's disk and folder, so it is taken off again before the test
    // ends.
    runtime.log().SetFolderMaker({});
}

TEST_F(Settings, ResetKeepsTheCalibrationAndNothingWritesTheSettingsBack) {
    Await(store.ReadAppData());
    const QString measurement = StoreMeasurement(1);
    // Put there after the load, so the reset has to remove it as well. Left in place, it would
    // bring its settings back at the next start.
    PutCombinedFile();
    // This save is queued ahead of the reset and must not outlast it. The SaveBoth afterwards must
    // not write the settings again either.
    runtime.Spawn(store.SaveSettings());
    Await(store.ResetSettings());
    Await(store.SaveBoth());
    EXPECT_THAT(FilesIn(local.Path()),
                ElementsAre("BakCalibrationSettings.xml", "CalibrationSettings.xml"));
    EXPECT_TRUE(QFile::exists(measurement));
}

TEST_F(Settings, ResetOfEverythingRemovesOnlyOurFoldersAndFollowsNoLink) {
    Await(store.ReadAppData());
    StoreMeasurement(1);
    WriteFile(folder.filePath("Photos/leaf"), "kept");
    // One of the program's own folder names is a link to the user's photos. The reset removes the
    // link, and deleting through it would empty "Photos".
    QFile::link(folder.filePath("Photos"), local.ExportedFiles());
    Await(store.ResetEverything());
    EXPECT_THAT(QDir(local.Path()).entryList(QDir::AllEntries | QDir::NoDotAndDotDot),
                ElementsAre("CalibrationSettings.xml", "Exceptions", "Photos"));
    EXPECT_EQ(ReadFile(folder.filePath("Photos/leaf")), "kept");
}

}  // namespace
}  // namespace Quorvalette::Testing

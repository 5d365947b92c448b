/*
 * Runs the list of stored measurements on a real folder and checks that rows, selection, filter,
 * tag editor and deletion keep in step with the files. The fixture stores records, starts the list
 * on them and uses Settle to deliver the folder's notifications and run out the delays. The newest
 * file is row 0, so after StartWith the tag given last is on top. Several tests change, damage or
 * remove files behind the list's back, or make the simulated disk refuse an operation.
 */
#include <gmock/gmock.h>
#include <grp.h>
#include <pwd.h>
#include <unistd.h>

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QProcess>

#include "model/DeviceProfile.hpp"
#include "shell/list/Measurements.hpp"
#include "support/StorageTest.hpp"

namespace Quorvalette::Testing {
namespace {

using testing::ElementsAre;
using testing::IsEmpty;
using testing::SizeIs;

/// Runs this test again in a process of its own as nobody, where rights count as on the board.
/// Gives false when the test runs as that user already.
bool RerunAsNobody() {
    // Root may remove files from a folder without the right to write there, so under root the test
    // of a refused deletion would prove nothing.
    if (geteuid() != 0) {
        return false;
    }
    const passwd* nobody = getpwnam("nobody");
    if (!nobody) {
        ADD_FAILURE() << "There is no user nobody to take the program's part.";
        // Reported as run, so that the caller stops here with the failure just added and does not
        // go on as root.
        return true;
    }
    const testing::TestInfo& test = *testing::UnitTest::GetInstance()->current_test_info();
    QProcess run;
    run.setProcessChannelMode(QProcess::MergedChannels);
    // Runs in the child before the program is started. The user id goes last, because a process
    // that has given up root may no longer change its groups. The ids are copied, since a later
    // getpwnam may overwrite the record.
    run.setChildProcessModifier([uid = nobody->pw_uid, gid = nobody->pw_gid] {
        if (setgroups(0, nullptr) != 0 || setgid(gid) != 0 || setuid(uid) != 0) {
            // Leaves at once, without the exit handlers taken over from the parent. The code 3
            // then fails the check for 0 below.
            _exit(3);
        }
    });
    // The filter picks this one test. In the child the user is not root, so the test runs its body
    // there and starts no further process.
    run.start(QCoreApplication::applicationFilePath(),
              {QString("--gtest_filter=%1.%2").arg(test.test_suite_name(), test.name())});
    EXPECT_TRUE(run.waitForFinished(60'000));
    EXPECT_EQ(run.exitCode(), 0) << run.readAll().toStdString();
    return true;
}

class MeasurementsTest : public StorageTest {
protected:
    /// Starts on files with these tags, the oldest first.
    void StartWith(const QStringList& tags) {
        for (const QString& tag : tags) {
            // The right side is worked out before the new entry is made, so the first tag gets 10
            // and the second 11. Lower numbers are left for files that have to be older.
            paths[tag] = StoreMeasurement(10 + int(paths.size()), tag);
        }
        Await(measurements.Start());
        Settle();
    }

    /// Delivers the real notifications of the folder, and lets everything run out.
    void Settle() {
        // The notifications come first, because they start work whose delays the 10 s then run
        // through.
        QCoreApplication::processEvents();
        Advance(10s);
    }

    void Filter(const QString& text) {
        measurements.filter()->SetText(text);
        Settle();
    }

    void Show(int row) {
        actions.showOrHide(row);
        Settle();
    }

    /// The tags in the files of the listed items.
    QStringList ListedTags() {
        // Read from the files and not from the items, so that looking at the tags loads nothing.
        QStringList tags;
        for (const LazyListItemPtr& item : list.Listed()) {
            tags.append(Stored<MeasurementRecord>(item->fileName()).Tag);
        }
        return tags;
    }

    // Gives the tags in the order of choosing. On the way it checks that each shown measurement is
    // marked as selected and that the selection kept in the application data has the same length.
    QStringList ShownTags() {
        QStringList tags;
        for (const MeasurementPtr& measurement : selected.Items()) {
            EXPECT_TRUE(measurement->IsSelected());
            tags.append(measurement->Tag);
        }
        EXPECT_EQ(appData.SelectedMeasurements.size(), tags.size());
        return tags;
    }

    qsizetype LoadedCount() { return std::ranges::count_if(list.Listed(), &LazyItem::IsLoaded); }

    QMap<QString, QString> paths;
    const DeviceProfile device{0};
    SelectedMeasurements selected;
    Measurements measurements{runtime, disk, xml, appData, selected, device};
    // The list, the actions and the editor belong to measurements, so these references have to
    // come after it.
    MeasurementList& list = *measurements.list();
    MeasurementActions& actions = *measurements.actions();
    TagEditor& tagEditor = *measurements.tagEditor();
};

TEST_F(MeasurementsTest, NewerFilesGoOnTopOlderToTheBottomAndStraysNowhere) {
    WriteFile(local.Measurements() + "/notes 2.txt", "stray");
    WriteFile(local.Measurements() + "/Bak20260615093000999 Reflectance", "stray");
    StartWith({"a", "b"});
    EXPECT_THAT(ListedTags(), ElementsAre("b", "a"));

    StoreMeasurement(12, "a millisecond newer");
    StoreMeasurement(1, "older");
    QFile::copy(paths["a"], paths["a"] + ".copy");
    Settle();
    EXPECT_THAT(ListedTags(), ElementsAre("a millisecond newer", "b", "a", "older"));
    // Four records and three strays, one of them the copy made above: strays stay in the folder,
    // unlisted and without a log entry.
    EXPECT_THAT(FilesIn(local.Measurements()), SizeIs(7));
    EXPECT_THAT(logged, IsEmpty());
}

TEST_F(MeasurementsTest, UnreadableFileLeavesTheListAndHoldsNothingUp) {
    // Stored first to get a proper name, then overwritten with broken XML. As number 99 it is the
    // newest and stands at the top, ahead of the rows that must still come through.
    WriteFile(StoreMeasurement(99), "<Measu");
    StartWith({"a", "b"});
    EXPECT_THAT(ListedTags(), ElementsAre("b", "a"));
    EXPECT_THAT(FilesIn(local.Unreadable()), SizeIs(1));
}

TEST_F(MeasurementsTest, ARowWhoseFileIsSetAsideStaysAWhileThoughTheFolderLacksIt) {
    StartWith({"a"});
    WriteFile(StoreMeasurement(20), "<Measu");
    QCoreApplication::processEvents();
    // The count takes in the entries "." and "..", so more than 2 means that the file has arrived.
    ASSERT_TRUE(AdvanceUntil([&] { return QDir(local.Unreadable()).count() > 2; }));
    QCoreApplication::processEvents();
    Advance(2s);
    // The folder has already told of the missing file, yet the row stays at 2 s and goes within
    // the next two.
    EXPECT_THAT(list.Listed(), SizeIs(2));
    Advance(2s);
    EXPECT_THAT(ListedTags(), ElementsAre("a"));
}

TEST_F(MeasurementsTest, LinksAndNamesThatAreNotUtf8AreSetAsideLikeUnreadableFiles) {
    const QString outside = folder.filePath("outside");
    const QString record = StoreMeasurement(1, "elsewhere");
    QFile::rename(record, outside);
    // The link takes the name of the record and leads out of the folder. Setting it aside must
    // move the link and leave the file behind it as it is.
    QFile::link(outside, record);
    // The single byte e9 is valid in Latin-1 but not in UTF-8. A QString could not carry it, so
    // the file is renamed by the C function with raw bytes.
    const QByteArray latin1 =
        QFile::encodeName(local.Measurements()) + "/20260615080000000 caf\xe9";
    ASSERT_EQ(
        rename(QFile::encodeName(StoreMeasurement(2, "latin")).constData(), latin1.constData()), 0);
    StartWith({"a"});
    EXPECT_THAT(ListedTags(), ElementsAre("a"));
    // A filter that matches any tag must not bring the two back.
    Filter("*");
    EXPECT_THAT(ListedTags(), ElementsAre("a"));
    EXPECT_THAT(FilesIn(local.Unreadable()), SizeIs(2));
    EXPECT_THAT(logged, SizeIs(2));
    EXPECT_EQ(Stored<MeasurementRecord>(outside).Tag, "elsewhere");
}

TEST_F(MeasurementsTest, AFolderThatGoesIsNoticedAndWatchedAgainOnceItIsBack) {
    StartWith({"a", "b"});
    Show(0);
    ASSERT_TRUE(QDir(local.Measurements()).removeRecursively());
    Settle();
    EXPECT_THAT(list.All(), IsEmpty());
    EXPECT_THAT(ShownTags(), IsEmpty());

    ASSERT_TRUE(QDir().mkpath(local.Measurements()));
    StoreMeasurement(30, "copied in later");
    Settle();
    EXPECT_THAT(ListedTags(), ElementsAre("copied in later"));

    // Once the folder is watched again, nothing looks at it while nothing changes.
    disk.FailOperation(1);
    Advance(1min);
    // The failure set up for the next disk operation is still waiting, so no operation took place
    // in that minute.
    EXPECT_TRUE(disk.IsFailurePending());
    EXPECT_THAT(logged, IsEmpty());
}

// As when the drive that holds the data folder is taken out and put back.
TEST_F(MeasurementsTest, ADataFolderThatGoesIsToldOfAndNotMadeAgainUntilItIsBack) {
    // Log entries are written while the data folder is away. Their folder is made through
    // MakeFolder, so that logging does not create the data folder anew.
    runtime.log().SetFolderMaker(
        [this](const QString& logs) { return local.MakeFolder(disk, logs); });
    StartWith({"a", "b"});
    const QString away = local.Path() + ".away";
    ASSERT_TRUE(QDir().rename(local.Path(), away));
    // What the watch hears of a file system that goes.
    WriteFile(away + "/XmlMeasurements/.saving", "");
    Settle();
    EXPECT_TRUE(list.IsStorageMissing());
    EXPECT_FALSE(QDir(local.Path()).exists());
    // The rows stay while the storage is missing. When the measurements folder alone is deleted,
    // the list is emptied instead.
    EXPECT_THAT(list.All(), SizeIs(2));

    ASSERT_TRUE(QDir().rename(away, local.Path()));
    StoreMeasurement(30, "c");
    Settle();
    EXPECT_FALSE(list.IsStorageMissing());
    EXPECT_THAT(ListedTags(), ElementsAre("c", "b", "a"));
    // Taken back before the test ends, since the function holds on to members of the fixture.
    runtime.log().SetFolderMaker({});
}

// A drive that is pulled out may leave the watch without a word, as a folder renamed away does.
TEST_F(MeasurementsTest, ADataFolderThatGoesWithoutAWordIsFoundGoneWithinSeconds) {
    runtime.log().SetFolderMaker(
        [this](const QString& logs) { return local.MakeFolder(disk, logs); });
    StartWith({"a"});
    const QString away = local.Path() + ".away";
    ASSERT_TRUE(QDir().rename(local.Path(), away));
    QCoreApplication::processEvents();
    // With no notification to go by, the loss has to be found by a look at the folder that comes
    // after 4 s and by 6 s.
    Advance(4s);
    EXPECT_FALSE(list.IsStorageMissing());
    Advance(2s);
    EXPECT_TRUE(list.IsStorageMissing());
    EXPECT_FALSE(QDir(local.Path()).exists());

    ASSERT_TRUE(QDir().rename(away, local.Path()));
    Advance(6s);
    EXPECT_FALSE(list.IsStorageMissing());
    EXPECT_THAT(ListedTags(), ElementsAre("a"));
    runtime.log().SetFolderMaker({});
}

TEST_F(MeasurementsTest, FirstThirdOfALongListIsReadAhead) {
    for (int number = 1; number <= 20; ++number) {
        StoreMeasurement(number);
    }
    StartWith({});
    // With 20 rows just one is read ahead. With 30 it is a third of them, 10.
    EXPECT_EQ(LoadedCount(), 1);
    for (int number = -9; number <= 0; ++number) {
        // Numbers from -9 to 0 make older files, so the new rows go to the bottom and the top ones
        // stay where they are.
        StoreMeasurement(number);
    }
    Settle();
    EXPECT_EQ(LoadedCount(), 10);
    EXPECT_TRUE(list.Listed()[9]->IsLoaded());
}

TEST_F(MeasurementsTest, ReadAheadKeepsEveryWorkerBusy) {
    for (int number = 1; number <= 60; ++number) {
        StoreMeasurement(number);
    }
    // Each way to and from a worker takes 50 ms, so a load of its own takes 200 ms.
    runtime.workers().SlowDown([this] { return runtime.Delay(50ms); });
    Await(measurements.Start());
    // One after another, 20 loads of 200 ms would take 4 s. They are done within 1.2 s only if
    // several run at the same time.
    Advance(1200ms);
    EXPECT_EQ(LoadedCount(), 20);
    EXPECT_TRUE(list.Listed()[19]->IsLoaded());
}

TEST_F(MeasurementsTest, ALongFolderIsListedInShortTurnsInTheSameOrder) {
    QStringList names;
    for (int number = 1; number <= 1000; ++number) {
        names.append(FileNameOf(StoreMeasurement(number)));
    }
    // Not awaited, so that the loop below can run one turn at a time and measure how many rows
    // each adds. It measures once before the first turn too, for rows added by the call itself.
    Task<> adding = list.AddFiles(names);
    std::size_t before = 0;
    std::size_t largestTurn = 0;
    do {
        largestTurn = std::max(largestTurn, list.All().size() - before);
        before = list.All().size();
    } while (runtime.dispatcher().RunNext());
    ASSERT_TRUE(adding.isReady());
    EXPECT_LE(largestTurn, 100U);

    QStringList listed;
    for (const LazyListItemPtr& item : list.Listed()) {
        // The list runs from the newest to the oldest, so putting each name in front gives the
        // order of storing.
        listed.prepend(FileNameOf(item->fileName()));
    }
    EXPECT_EQ(listed, names);
    EXPECT_TRUE(list.Listed().back()->MeasurementDataAllAccess()->UniqueID.isNull());
}

// Each count that the screen is told costs it a layout, and its script engine some garbage.
TEST_F(MeasurementsTest, ARunOfSelectionsTellsTheShownCountOnce) {
    int told = 0;
    QObject::connect(&actions, &MeasurementActions::shownCountChanged, [&] { ++told; });
    for (int number = 0; number < 50; ++number) {
        selected.Add(std::make_shared<Measurement>());
    }
    Settle();
    EXPECT_EQ(told, 1);
    EXPECT_EQ(actions.ShownCount(), 50);
}

TEST_F(MeasurementsTest, SavedMeasurementIsShownAtOnceAndListedOnce) {
    StartWith({"a"});
    const QString path = StoreMeasurement(50, "new");
    // The list gets the record before the notification of its file is delivered. Settle then
    // brings that notification, and the same path must not make a second row.
    list.InsertSaved(path, std::make_shared<Measurement>(Stored<MeasurementRecord>(path)));
    EXPECT_THAT(ShownTags(), ElementsAre("new"));
    Settle();
    EXPECT_THAT(ListedTags(), ElementsAre("new", "a"));
}

TEST_F(MeasurementsTest, MarkAndSelectionsChangeTogether) {
    StartWith({"a", "b", "c"});
    // Row 2 is "a" and row 0 is "c". The selection keeps the order of the taps, and a second tap
    // on a row takes it out again.
    Show(2);
    Show(0);
    EXPECT_THAT(ShownTags(), ElementsAre("a", "c"));
    Show(2);
    EXPECT_THAT(ShownTags(), ElementsAre("c"));

    // Setting the mark through the model has the effect of a tap: it hides "c" and shows "a", here
    // without waiting for a turn.
    list.setData(list.index(0), false, MeasurementList::MarkedRole);
    list.setData(list.index(2), true, MeasurementList::MarkedRole);
    EXPECT_THAT(ShownTags(), ElementsAre("a"));
    EXPECT_TRUE(list.index(2).data(MeasurementList::MarkedRole).toBool());
}

TEST_F(MeasurementsTest, SelectAllCountsUpAndDeselectAllReachesBehindAFilter) {
    StartWith({"a", "b", "c"});
    Show(1);
    QList<int> progress;
    QObject::connect(&actions, &MeasurementActions::progressChanged, &actions,
                     [&] { progress.append(actions.property("progressValue").toInt()); });
    actions.selectAll();
    Settle();
    // "b" is shown already, so two are left to count; a 0 opens the run and another closes it.
    EXPECT_THAT(progress, ElementsAre(0, 1, 2, 0));
    EXPECT_THAT(ShownTags(), ElementsAre("b", "c", "a"));

    // "b" and "c" are hidden by the filter but still selected, and they have to be let go as well.
    Filter("a");
    actions.deselectAll();
    Filter("");
    EXPECT_THAT(ShownTags(), IsEmpty());
    EXPECT_THAT(list.Marked(), IsEmpty());
}

TEST(TagMatches, StarIsAnyRunAndAllElseIsLiteral) {
    // The pattern may lie anywhere in the tag, and stars at its start or next to each other change
    // nothing. Case and order count. "aba" does not match "ab*ba", because the two pieces may not
    // share the b.
    EXPECT_TRUE(TagMatches(u"plot A1", u"A*1"));
    EXPECT_TRUE(TagMatches(u"A-north-17", u"*A**1"));
    EXPECT_FALSE(TagMatches(u"plot a1", u"A*1"));
    EXPECT_FALSE(TagMatches(u"1A", u"A*1"));
    EXPECT_FALSE(TagMatches(u"aba", u"ab*ba"));
    EXPECT_FALSE(TagMatches(u"abc", u"a.c"));
}

TEST_F(MeasurementsTest, FilterMatchesTheTextOfTheTagWithoutLoading) {
    // A long tag has to be compared as a whole, and the signs & and < are escaped in the XML but
    // must match as typed.
    const QString longTag = "R&D" + QString(5000, u'x');
    StartWith({"R&D <1>", "lamp", longTag, ""});
    Filter("R&D");
    EXPECT_THAT(ListedTags(), ElementsAre(longTag, "R&D <1>"));
    EXPECT_EQ(LoadedCount(), 0);
    // "R&D" is written with "&amp;" in the file. A search through the raw text would find "amp"
    // there, so just "lamp" may match.
    Filter("amp");
    EXPECT_THAT(ListedTags(), ElementsAre("lamp"));
    // The word is in the files outside their tags and must not count.
    Filter("Reflectance");
    EXPECT_THAT(ListedTags(), IsEmpty());
    Filter("*");
    EXPECT_THAT(ListedTags(), SizeIs(4));
}

TEST_F(MeasurementsTest, FilterWaitsForAPauseInTheTyping) {
    StartWith({"a", "b"});
    measurements.filter()->SetText("x");
    Advance(299ms);
    // The new text starts the wait of 300 ms anew. "x" would have been applied 1 ms after the
    // first pause, and the list is still unfiltered at 598 ms.
    measurements.filter()->SetText("a");
    Advance(299ms);
    EXPECT_FALSE(list.IsFiltered());
    Advance(1ms);
    EXPECT_THAT(ListedTags(), ElementsAre("a"));
    EXPECT_FALSE(measurements.filter()->Filtering());
}

TEST_F(MeasurementsTest, DeletingAllMatchesSparesTheRestAndTheRestoredListIsWatched) {
    StartWith({"oak 1", "elm", "oak 2"});
    Show(0);
    Show(1);
    Filter("oak");
    // Comes in while the filter is on and does not match it, so deleting the listed rows must
    // leave it alone.
    StoreMeasurement(20, "ash");
    Settle();
    actions.deleteAll();
    Settle();
    EXPECT_THAT(ShownTags(), ElementsAre("elm"));

    Filter("");
    // Checks that new files are noticed again once the filter is gone.
    StoreMeasurement(21, "fir");
    Settle();
    EXPECT_THAT(ListedTags(), ElementsAre("fir", "ash", "elm"));
    EXPECT_THAT(FilesIn(local.Measurements()), SizeIs(3));
}

TEST_F(MeasurementsTest, DeletionTakesTheUnloadableAndKeepsWhatItCannotRemove) {
    StartWith({"a", "b", "c"});
    WriteFile(paths["b"], "damaged");
    // The failure hits the deletion of "a", so its file and its row stay. "b" goes although it can
    // no longer be read.
    disk.FailOperation(1);
    actions.deleteAll();
    Settle();
    EXPECT_THAT(ListedTags(), ElementsAre("a"));
    EXPECT_THAT(FilesIn(local.Measurements()), SizeIs(1));
    EXPECT_THAT(logged, ElementsAre("DeleteWork"));
}

TEST_F(MeasurementsTest, FailedDeleteSaysWhyAndKeepsTheRows) {
    // Under root the checks are made by the child, and this process has nothing more to do.
    if (RerunAsNobody()) {
        return;
    }
    StartWith({"a", "b", "c"});
    Show(0);
    std::vector<std::pair<int, QString>> failures;
    QObject::connect(
        &actions, &MeasurementActions::deleteFailed,
        [&](int count, const QString& detail) { failures.emplace_back(count, detail); });
    const QFile::Permissions writable = QFile::permissions(local.Measurements());
    // Without the right to write, the files in the folder can still be read but not removed.
    QFile::setPermissions(local.Measurements(), QFile::ReadOwner | QFile::ExeOwner);
    actions.deleteRow(1);
    Settle();
    actions.deleteAll();
    Settle();
    // Given back before the checks, so that the folder can be cleaned up whatever they find.
    QFile::setPermissions(local.Measurements(), writable);
    // One signal for each request, with its number of files: 1 for the single row and 3 for the
    // whole list.
    EXPECT_THAT(failures, ElementsAre(std::pair(1, QString("FaultNoAccess/Text")),
                                      std::pair(3, QString("FaultNoAccess/Text"))));
    EXPECT_THAT(ListedTags(), ElementsAre("c", "b", "a"));
    EXPECT_THAT(ShownTags(), ElementsAre("c"));
}

TEST_F(MeasurementsTest, TagEditRewritesTheOwnFilesOfTheMarked) {
    // The date in this name makes the file the oldest, row 2. The name no longer fits the record,
    // so a path made up from the record would lead to an extra file, and the count of 3 below
    // would not hold.
    const QString renamed = local.Measurements() + "/20200101000000000 renamed";
    QFile::rename(StoreMeasurement(1, "old"), renamed);
    StartWith({"a", "b"});
    Show(0);
    Show(2);
    tagEditor.Confirm("oak");
    Settle();
    EXPECT_THAT(ListedTags(), ElementsAre("oak", "a", "oak"));
    EXPECT_THAT(FilesIn(local.Measurements()), SizeIs(3));
    // Changing the tag must keep the measured data in the rewritten file.
    EXPECT_TRUE(Stored<MeasurementRecord>(renamed).ReflectanceData);
}

// As when a file is restored from a backup while the program runs: renamed over the old one, or
// copied into it.
void ReplaceRecord(const QString& path, const MeasurementRecord& record, bool inPlace) {
    // Writing in place keeps the file itself and changes its content, while renaming puts another
    // file under the same path. The list has to notice both.
    if (inPlace) {
        QFile file(path);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
        file.write(WriteXml(record));
    } else {
        WriteFile(path + ".restored", WriteXml(record));
        // The C function replaces a file that is already there, which QFile::rename refuses to do.
        ASSERT_EQ(rename(QFile::encodeName(path + ".restored"), QFile::encodeName(path)), 0);
    }
}

TEST_F(MeasurementsTest, WhatIsRewrittenOrExportedOfAChangedFileIsWhatItHoldsNow) {
    for (const bool inPlace : {false, true}) {
        SCOPED_TRACE(inPlace ? "copied into" : "renamed over");
        QDir(local.Measurements()).removeRecursively();
        StartWith({"a"});
        Show(0);
        const QString path = list.Listed().at(0)->fileName();
        MeasurementRecord restored = Stored<MeasurementRecord>(path);
        restored.IntegrationTime = "10.22 ms";
        restored.Tag = "restored";
        ReplaceRecord(path, restored, inPlace);

        const std::vector<MeasurementPtr> exported = Await(list.AsOnDisk(selected.Items()));
        ASSERT_THAT(exported, SizeIs(1));
        EXPECT_EQ(exported[0]->IntegrationTime, "10.22 ms");
        // The record read anew has taken the place of the old one in the selection: both lists
        // hold the same objects, not equal copies.
        EXPECT_EQ(selected.Items(), exported);
        EXPECT_TRUE(exported[0]->IsSelected());

        // The file changes once more before the tag is edited. The edit has to start from the
        // 20.05 ms in the file; writing back the record in memory would return it to 10.22 ms.
        restored.IntegrationTime = "20.05 ms";
        ReplaceRecord(path, restored, inPlace);
        tagEditor.Confirm("oak");
        Settle();
        const auto onDisk = Stored<MeasurementRecord>(path);
        EXPECT_EQ(onDisk.IntegrationTime, "20.05 ms");
        EXPECT_EQ(onDisk.Tag, "oak");
        EXPECT_THAT(ShownTags(), ElementsAre("oak"));
        EXPECT_EQ(selected.Items().at(0)->IntegrationTime, "20.05 ms");
        // Empties the selection, so that the next round begins with nothing shown.
        list.HideAll();
    }
}

TEST_F(MeasurementsTest, FailedTagEditLeavesTheTagOfTheFile) {
    StartWith({"a"});
    Show(0);
    int failures = 0;
    QString cause;
    QObject::connect(&tagEditor, &TagEditor::saveFailed, [&](int count, const QString& detail) {
        failures += count;
        cause = detail;
    });
    disk.SetFull(true);
    tagEditor.Confirm("oak");
    Settle();
    EXPECT_EQ(failures, 1);
    EXPECT_EQ(cause, "FaultNoRoom/Text");
    EXPECT_THAT(logged, SizeIs(1));
    EXPECT_THAT(ListedTags(), ElementsAre("a"));
    EXPECT_THAT(ShownTags(), ElementsAre("a"));

    // The second edit's tag before it was the first's, which never reached the file either.
    tagEditor.Confirm("oak");
    tagEditor.Confirm("elm");
    Settle();
    // One from the first edit and one from each of the last two.
    EXPECT_EQ(failures, 3);
    EXPECT_THAT(ShownTags(), ElementsAre("a"));
}

TEST_F(MeasurementsTest, TagEditOfAFileDeletedBehindTheListsBackSaysItIsGone) {
    StartWith({"a"});
    Show(0);
    QString cause;
    QObject::connect(&tagEditor, &TagEditor::saveFailed,
                     [&](int /*count*/, const QString& detail) { cause = detail; });
    // No event is processed before the edit, so the list still has the row of the missing file.
    QFile::remove(list.Listed().at(0)->fileName());
    tagEditor.Confirm("oak");
    Settle();
    EXPECT_EQ(cause, "FaultGone/Text");
    // The failed edit must not write the record back under the old path.
    EXPECT_THAT(FilesIn(local.Measurements()), IsEmpty());
}

TEST_F(MeasurementsTest, TagEditDoesNotBringBackAFileThatIsBeingDeleted) {
    StartWith({"a"});
    Show(0);
    actions.deleteRow(0);
    // No time passes after deleteRow, so the deletion is still under way. Saving the tag now would
    // create the file again.
    tagEditor.Confirm("oak");
    Settle();
    EXPECT_THAT(FilesIn(local.Measurements()), IsEmpty());
    EXPECT_THAT(list.Listed(), IsEmpty());
}

}  // namespace
}  // namespace Quorvalette::Testing

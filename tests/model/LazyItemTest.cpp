/*
 * Exercises list items that load their file on demand through a cache, for measurements and for
 * calculations. An item hands out a placeholder first and loads in the background; the cache then
 * announces the result or, for a measurement that cannot be read, reports its path as lost. The
 * tests record these signals, and they await a load or move the clock with Advance to reach a
 * known state. Both caches are bounded, so enough newer items push out the oldest.
 */
#include <gmock/gmock.h>

#include <QFile>

#include "model/LazyCalculation.hpp"
#include "model/LazyListItem.hpp"
#include "simulator/MadeUpMeasurement.hpp"
#include "support/StorageTest.hpp"

namespace Quorvalette::Testing {
namespace {

using testing::ElementsAre;
using testing::IsEmpty;
using testing::IsSupersetOf;

class LazyMeasurements : public StorageTest {
protected:
    LazyMeasurements() {
        QObject::connect(&cache, &MeasurementCache::MeasurementAddedToLazyList,
                         [this](const MeasurementPtr& loaded) { announced.append(loaded->Tag); });
        QObject::connect(&cache, &MeasurementCache::MeasurementLost,
                         [this](const QString& path) { lost.append(path); });
    }

    LazyListItemPtr Item(const QString& path) {
        return std::make_shared<LazyListItem>(cache, path);
    }

    // The load of the returned item has ended, whether or not the file could be read, so callers
    // check IsLoaded where it matters.
    LazyListItemPtr Loaded(const QString& path) {
        LazyListItemPtr item = Item(path);
        Await(item->NotLazyLoadValue());
        return item;
    }

    MeasurementCache cache{runtime, xml, appData};
    QStringList announced;
    QStringList lost;
};

TEST_F(LazyMeasurements, AskingLoadsOnceInTheBackground) {
    const auto item = Item(StoreMeasurement(1, "oak"));
    // The selection is held by path and made before the load, and the loaded measurement has to
    // pick it up.
    appData.SelectedMeasurements.insert(item->fileName());
    QStringList changes;
    QObject::connect(item.get(), &LazyItem::PropertyChanged,
                     [&](const QString& name) { changes.append(name); });

    EXPECT_EQ(item->MeasurementData()->Date, "Loading...");
    // A second request while the first is pending must not start another load, or "oak" would be
    // announced twice.
    item->MeasurementData();
    Await(item->NotLazyLoadValue());
    Advance(10s);

    EXPECT_EQ(item->MeasurementData()->Date, "6/15/2026 9:30:00 AM");
    EXPECT_TRUE(item->MeasurementData()->IsSelected());
    EXPECT_THAT(announced, ElementsAre("oak"));
    EXPECT_THAT(changes, IsSupersetOf({"MeasurementData", "MeasurementDataAllAccess"}));
}

TEST_F(LazyMeasurements, UnreadableFilesAreKeptAndLogged) {
    const QString path = local.Measurements() + "/broken";
    for (const char* content : {"<Measurement>", "<Measu"}) {
        WriteFile(path, content);
        // The same name is used twice. The first file has to be moved by the time its load ends,
        // or the second write would replace its content before it was kept.
        EXPECT_FALSE(Loaded(path)->IsLoaded());
    }
    Advance(3s);
    EXPECT_THAT(FilesIn(local.Measurements()), IsEmpty());
    EXPECT_EQ(ReadFile(local.Unreadable() + "/broken"), "<Measurement>");
    EXPECT_EQ(ReadFile(local.Unreadable() + "/broken (2)"), "<Measu");
    EXPECT_THAT(logged, ElementsAre("Unreadable file broken", "Unreadable file broken"));
    EXPECT_THAT(lost, ElementsAre(path, path));
}

TEST_F(LazyMeasurements, OneFailedReadIsTriedAgain) {
    // Just one disk operation fails, so a load that tries again succeeds and has nothing to log.
    disk.FailOperation(1);
    EXPECT_TRUE(Loaded(StoreMeasurement(1))->IsLoaded());
    EXPECT_THAT(logged, IsEmpty());
}

TEST_F(LazyMeasurements, MissingFileIsNotCreated) {
    const QString path = StoreMeasurement(1);
    QFile::remove(path);
    EXPECT_FALSE(Loaded(path)->IsLoaded());
    EXPECT_THAT(FilesIn(local.Measurements()), IsEmpty());
}

TEST_F(LazyMeasurements, FileThatIsBeingWrittenIsReadWhenItsWriterIsDone) {
    const auto item = Item(StoreMeasurement(1, "oak"));
    // Opening with WriteOnly empties the file, so its content is taken beforehand.
    const QByteArray content = ReadFile(item->fileName());
    QFile writer(item->fileName());
    ASSERT_TRUE(writer.open(QIODevice::WriteOnly));
    // The load can wait for the writer because the disk tells that someone has the file open for
    // writing. Where it cannot tell, the emptied file looks like any other unreadable one.
    if (disk.IsFileinUse(item->fileName()).writer != FileUse::Writer::Some) {
        GTEST_SKIP() << "This file system grants no leases.";
    }
    item->MeasurementData();
    Advance(30s);
    writer.write(content);
    writer.close();
    Advance(10s);
    EXPECT_THAT(announced, ElementsAre("oak"));
    EXPECT_THAT(lost, IsEmpty());
}

TEST_F(LazyMeasurements, OldestLeavesTheCacheAndGivesUpItsSpectraUnlessShown) {
    const QString path = StoreMeasurement(1);
    appData.SelectedMeasurements.insert(StoreMeasurement(2));
    const auto hidden = Loaded(path);
    const auto shown = Loaded(StoreMeasurement(2));
    const MeasurementPtr onTheGraphs = shown->MeasurementDataAllAccess();
    // With the two loaded above this makes 1503 loads. The cache ends with 1501, so the two
    // oldest, hidden and shown, have left it.
    for (int i = 0; i < 1501; ++i) {
        Item(path)->MeasurementData();
    }
    Advance(1s);
    EXPECT_EQ(cache.Count(), 1501U);

    EXPECT_FALSE(hidden->MeasurementDataAllAccess()->ReflectanceData);
    // Only the spectra are given up, so the list can still show the date. Being asked also makes
    // the item load again, and its spectra are back a second later.
    EXPECT_EQ(hidden->MeasurementData()->Date, "6/15/2026 9:30:00 AM");
    Await(shown->NotLazyLoadValue());
    Advance(1s);
    EXPECT_TRUE(hidden->MeasurementDataAllAccess()->ReflectanceData);
    // The reload must go on handing out the same object, since the graphs hold a pointer to it.
    EXPECT_EQ(shown->MeasurementDataAllAccess(), onTheGraphs);

    cache.DeleteAllFromList();
    onTheGraphs->SetSelected(false);
    Advance(1s);
    // No longer selected or cached, the item gives up its spectra by handing out another object.
    // The one still held by onTheGraphs keeps its own.
    EXPECT_FALSE(shown->MeasurementDataAllAccess()->ReflectanceData);
    EXPECT_TRUE(onTheGraphs->ReflectanceData);
}

TEST_F(LazyMeasurements, EqualTablesAndCurvesAreHeldOnce) {
    const auto load = [this](int number) {
        const QString path = local.Measurements() + "/" + QString::number(number);
        WriteFile(path, WriteXml(Simulation::MadeUpMeasurement(number)));
        return Loaded(path)->MeasurementData();
    };
    const MeasurementPtr first = load(1);
    const MeasurementPtr second = load(2);
    EXPECT_EQ(second->Record(), Simulation::MadeUpMeasurement(2));
    // Sharing reaches across files and across kinds of spectra: the reflectance of one record and
    // the absorbance of the other use one table of wavelengths.
    EXPECT_TRUE(
        first->ReflectanceData->Wavelengths.SharesStorageWith(second->AbsorbanceData->Wavelengths));
    EXPECT_TRUE(first->CalibrationData->ReflectanceLightCalibrationValues.SharesStorageWith(
        second->CalibrationData->ReflectanceLightCalibrationValues));
}

class LazyCalculations : public StorageTest {
protected:
    // Each call rewrites the one file "NDVI" and gives a new item for it, so many items can stand
    // for the same path.
    LazyCalculationPtr Item(const QByteArray& content) {
        WriteFile(local.Calculations() + "/NDVI", content);
        return std::make_shared<LazyCalculation>(cache, local.Calculations() + "/NDVI");
    }

    CalculationCache cache{runtime, xml};
};

TEST_F(LazyCalculations, OnlyThePlaceholderSaysLoading) {
    const QByteArray content = WriteXml(CalculationRecord{.Title = "NDVI"});
    const auto item = Item(content);
    EXPECT_EQ(item->CalculationAccess()->Title, "Loading...");
    // The request above started the first load and 101 more follow. The cache keeps 101 of these
    // 102, so the first item is pushed out. It still has its record, gives "NDVI" at once, and
    // returns to the cache after being asked.
    for (int i = 0; i < 101; ++i) {
        Await(Item(content)->NotLazyLoadValue());
    }
    EXPECT_EQ(cache.Count(), 101U);
    EXPECT_FALSE(item->IsCached());
    EXPECT_EQ(item->CalculationData()->Title, "NDVI");
    Advance(1s);
    EXPECT_TRUE(item->IsCached());
}

TEST_F(LazyCalculations, UnreadableFileIsMovedAndThePlaceholderAnnounced) {
    QStringList announced;
    QObject::connect(&cache, &CalculationCache::CalculationAddedToLazyList,
                     [&](const CalculationPtr& loaded) { announced.append(loaded->Title); });
    Await(Item("NDVI")->NotLazyLoadValue());
    // The title is empty rather than "Loading...", so a failed load can be told from one that is
    // still running.
    EXPECT_THAT(announced, ElementsAre(""));
    EXPECT_THAT(FilesIn(local.Unreadable()), ElementsAre("NDVI"));
}

}  // namespace
}  // namespace Quorvalette::Testing

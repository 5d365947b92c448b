/*
 * Tests a list of calculations that is kept as XML files in a folder, and the check on equations
 * that a user types. The list tests lay files, start the list, let simulated time pass so that its
 * work gets done, and then compare the listed titles, the shown titles and the files on disk. The
 * simulated disk can be told which operation is to fail. The equation tests ask one check again
 * and again, and its answer also depends on the measurement that is shown.
 */
#include <gmock/gmock.h>

#include <QDir>
#include <QFile>
#include <QStandardItemModel>
#include <QtCore/qtestsupport_core.h>

#include "calculations/CalculationList.hpp"
#include "calculations/EquationCheck.hpp"
#include "calculations/FormulaBatch.hpp"
#include "model/DeviceProfile.hpp"
#include "model/XmlIO.hpp"
#include "simulator/SimulatedDisk.hpp"
#include "simulator/SimulatedFormulaEngine.hpp"
#include "support/RuntimeTest.hpp"

namespace Quorvalette::Testing {
namespace {

using testing::Contains;
using testing::ElementsAre;
using testing::IsEmpty;

CalculationRecord Formula(const QString& title, bool shown = false, const QString& equation = "1") {
    CalculationRecord record;
    record.Title = title;
    record.Equation = equation;
    record.IsSelectedVisiblity = shown ? Visibility::Visible : Visibility::Collapsed;
    return record;
}

class CalculationListTest : public RuntimeTest {
protected:
    CalculationListTest() { disk.SkipSyncs(); }

    void Lay(const CalculationRecord& record, const QString& name = {}) {
        // Without a name the file is called after the title; with one the two differ, which tells
        // apart code that goes by the file from code that goes by the title.
        WriteFile(directory + '/' + (name.isNull() ? record.Title : name), WriteXml(record));
    }
    CalculationRecord Stored(const QString& name) {
        return ReadXml<CalculationRecord>(ReadFile(directory + '/' + name));
    }
    void Start() {
        list.Start();
        Advance(1s);
    }
    QStringList Listed() const {
        QStringList titles;
        for (int row = 0; row < list.rowCount(); ++row) {
            titles << list.index(row).data(CalculationList::Title).toString();
        }
        return titles;
    }
    QStringList Shown() const {
        QStringList titles;
        for (const CalculationPtr& calculation : selected.Items()) {
            titles << calculation->Title;
        }
        return titles;
    }

    // The order of these members counts: each is built from the ones above it, and the list refers
    // to all of them until it is destroyed first.
    Simulation::SimulatedDisk disk;
    XmlIO xml{runtime, disk, LocalFolder(folder.path())};
    const QString directory = xml.Local().Calculations();
    SelectedCalculations selected;
    CalculationList list{runtime, xml, disk, selected};
};

TEST_F(CalculationListTest, StartsWithWhatWasShownAndSetsDamagedFilesAside) {
    Lay(Formula("A", true));
    Lay(Formula("B"));
    Lay(Formula("A", true), "Copy of A");
    WriteFile(directory + "/Damaged", "<Calc");
    Start();
    // Rows follow the file names A, B and "Copy of A", so the title A is listed twice; yet it is
    // shown only once, although both files ask for it.
    EXPECT_THAT(Listed(), ElementsAre("A", "B", "A"));
    EXPECT_THAT(Shown(), ElementsAre("A"));
}

TEST_F(CalculationListTest, AnIndexThatNamesNoRowGivesNothing) {
    Lay(Formula("A"));
    Start();
    ASSERT_EQ(Listed(), QStringList{"A"});
    QStandardItemModel elsewhere(1, 1);
    // Past the end, before the start, no index at all, a child of a row, and an index of another
    // model. The last has row 0 and column 0, so only a look at its model can tell that it is
    // foreign.
    for (const QModelIndex& index : {list.index(1), list.index(-1), QModelIndex(),
                                     list.index(0, 0, list.index(0)), elsewhere.index(0, 0)}) {
        EXPECT_FALSE(list.data(index, CalculationList::Title).isValid());
    }
    EXPECT_EQ(list.LoadedEntry(1), nullptr);
    list.deleteRow(1);
    list.showHideCalculation(-1);
    Advance(1s);
    EXPECT_EQ(Listed(), QStringList{"A"});
}

TEST_F(CalculationListTest, TheWatcherComparesWholeNames) {
    Lay(Formula("CNDVI"));
    Lay(Formula("Gone", true));
    Start();
    // Written beside the watched folder and then renamed into it, so that the watcher meets a
    // whole file. "CNDVI" ends with "NDVI", so a comparison of parts of names would take the
    // newcomer for the one already listed.
    Lay(Formula("NDVI", true), "../arriving");
    QFile::remove(directory + "/Gone");
    QFile::rename(directory + "/../arriving", directory + "/NDVI");

    // The notice of a changed file comes from the system in real time, while the list works in
    // simulated time, so the wait has to move both on.
    EXPECT_TRUE(QTest::qWaitFor(
        [&] {
            Advance(1ms);
            return Shown() == QStringList{"NDVI"};
        },
        60'000));
    EXPECT_THAT(Listed(), ElementsAre("NDVI", "CNDVI"));
}

TEST_F(CalculationListTest, AFolderThatGoesIsWatchedAgainOnceItIsBack) {
    Lay(Formula("A"));
    Start();
    const auto listedSoon = [&](const QStringList& titles) {
        return QTest::qWaitFor(
            [&] {
                Advance(1ms);
                return Listed() == titles;
            },
            60'000);
    };
    ASSERT_TRUE(QDir(directory).removeRecursively());
    // The loss has to be noticed before the next file is laid, or the second wait would not show
    // that watching began again.
    EXPECT_TRUE(listedSoon({}));
    Lay(Formula("B"));
    EXPECT_TRUE(listedSoon({"B"}));
}

TEST_F(CalculationListTest, OneTitleHasOneEntry) {
    Lay(Formula("A"));
    Lay(Formula("Mine", true));
    Lay(Formula("Mine"), "Mine from elsewhere");
    Start();
    // Two files bear the title before the save. Afterwards one entry, one file and one shown
    // calculation are left, with the new equation.
    EXPECT_TRUE(Await(list.Save(Formula("Mine", true, "2"))));

    EXPECT_THAT(Listed(), ElementsAre("Mine", "A"));
    EXPECT_THAT(FilesIn(directory), ElementsAre("A", "Mine"));
    ASSERT_EQ(selected.Items().size(), 1U);
    EXPECT_EQ(selected.Items()[0]->Equation, "2");
}

TEST_F(CalculationListTest, ARenameLosesNothingWhicheverOperationFails) {
    Start();
    // Lets the first disk operation of the rename fail, then the second, and so on. The loop ends
    // when the failure is still pending after a round: the save took fewer operations than that,
    // so every one of them has been tried.
    for (int operation = 1; !disk.IsFailurePending(); ++operation) {
        list.deleteAll();
        QFile::remove(directory + "/New");
        ASSERT_TRUE(Await(list.Save(Formula("Old", true))));

        disk.FailOperation(operation);
        const bool saved =
            static_cast<bool>(Await(list.Save(Formula("New", true), list.LoadedEntry(0))));

        // Whatever Save() reports has to be true of the disk, the list and the shown calculations
        // alike: the new entry if it succeeded, the old one if not.
        const QString survivor = saved ? "New" : "Old";
        EXPECT_EQ(Stored(survivor).Title, survivor);
        EXPECT_THAT(Listed(), Contains(survivor));
        EXPECT_THAT(Shown(), Contains(survivor));
    }
    EXPECT_THAT(FilesIn(directory), ElementsAre("New"));
}

TEST_F(CalculationListTest, ShowingRewritesTheEntrysOwnFile) {
    // Used as a file name, this title would lead out of the folder. The entry has to be written
    // back to "File", where it was read from.
    Lay(Formula("../Title"), "File");
    Start();
    list.showHideCalculation(0);
    Advance(1s);
    EXPECT_THAT(Shown(), ElementsAre("../Title"));
    EXPECT_EQ(Stored("File").IsSelectedVisiblity, Visibility::Visible);
    EXPECT_FALSE(QFile::exists(folder.filePath("Title")));

    list.deleteRow(0);
    // No time has passed since the deletion was asked for, so showing the row now must not write
    // its file back.
    list.showHideCalculation(0);
    Advance(1s);
    EXPECT_THAT(FilesIn(directory), IsEmpty());
    EXPECT_THAT(Shown(), IsEmpty());
}

TEST_F(CalculationListTest, DeletesExactlyWhatWasAskedForAndKeepsWhatItCannot) {
    Lay(Formula("A"));
    Lay(Formula("B"));
    Lay(Formula("A", true), "C");
    Start();
    // Only the entry in file "C" is shown, so only that file goes, although the file "A" bears the
    // same title.
    list.deleteCalculation();
    Advance(1s);
    EXPECT_THAT(FilesIn(directory), ElementsAre("A", "B"));

    disk.FailOperation(1);
    list.deleteAll();
    // Arrives after everything was asked to be deleted, and so is not part of it. Of the two files
    // that were, A meets the failing operation and stays.
    Lay(Formula("Newcomer"));
    Advance(1s);
    EXPECT_THAT(FilesIn(directory), ElementsAre("A", "Newcomer"));
    EXPECT_THAT(Listed(), Contains("A"));
    EXPECT_THAT(logged, ElementsAre("DeleteCalculationWork"));
}

class EquationCheckTest : public RuntimeTest {
protected:
    bool Test(const char* equation) { return Await(check.CalculationTest(equation)); }

    Simulation::SimulatedFormulaEngine formulas;
    FormulaBatch batch{runtime, formulas};
    SelectedMeasurements shown;
    const DeviceProfile device{0};
    const EquationCheck check{batch, shown, device};
};

TEST_F(EquationCheckTest, TakesOnlyWhatTheEngineCanRun) {
    for (const char* good :
         {"(R750 - R705) / (R750 + R705)", "Math.pow(T931, 0.2)", "A700-A800", "año * 2"}) {
        EXPECT_TRUE(Test(good)) << good;
    }
    // Not all of these are broken JavaScript: "R750 ^ 2" and "[1]" would run, and are refused all
    // the same.
    for (const char* bad : {"", "R750 +", "R750 ^ 2", "R750 % 3", "x_1", "1; 2", "[1]", "(R750",
                            "R750 R705", "R750.5", "--1", "1 // 2", "R99999999999"}) {
        EXPECT_FALSE(Test(bad)) << bad;
    }

    // As typed this counts a variable down; with a value in its place it is no JavaScript.
    const auto measurement = std::make_shared<Measurement>();
    measurement->Mode = "Scope";
    shown.Add(measurement);
    EXPECT_TRUE(Test("--R750"));
    // The same object stays shown and only its mode changes, so the answer for one equation turns
    // with the measurement.
    measurement->Mode = "Reflectance";
    EXPECT_FALSE(Test("--R750"));
}

}  // namespace
}  // namespace Quorvalette::Testing

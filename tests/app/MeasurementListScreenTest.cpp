/*
 * Works the measurement list through taps, swipes, typing and scans, and compares the outcome in
 * two places. StoredTags reads the files back from disk, while DrawnTags asks the running app what
 * is selected for the graph. Open must come first, as it writes the files before the first step is
 * run.
 */
#include "app/Areas.hpp"
#include "app/ScreenTest.hpp"
#include "simulator/MadeUpMeasurement.hpp"
#include "simulator/Simulator.hpp"

namespace Quorvalette::Testing {
namespace {

using testing::ElementsAre;
using testing::IsEmpty;

class MeasurementListScreen : public ScreenTest {
protected:
    /// Opens the list on the measurements "leaf 1" (the oldest) to "leaf <count>".
    void Open(int count) {
        // The list shows the newest first, so of 30 measurements row 0 is "leaf 30", row 1 is
        // "leaf 29" and row 29 is "leaf 1".
        for (int number = 1; number <= count; ++number) {
            const MeasurementRecord record = Simulation::MadeUpMeasurement(number);
            WriteFile(DataPath("XmlMeasurements/" + MeasurementFileName(record)), WriteXml(record));
        }
        Run("wait 1000\n tap MeasurementPageButton");
    }

    QStringList StoredTags() {
        QStringList tags;
        for (const QString& name : FilesIn(DataPath("XmlMeasurements"))) {
            tags.append(
                ReadXml<MeasurementRecord>(ReadFile(DataPath("XmlMeasurements/" + name))).Tag);
        }
        return tags;
    }

    QStringList DrawnTags() {
        QStringList tags;
        for (const MeasurementPtr& measurement : app().core().selectedMeasurements.Items()) {
            tags.append(measurement->Tag);
        }
        return tags;
    }

    /// Scrolls to the row and tells whether its box is ticked.
    bool IsTicked(int row) {
        QQuickItem& view = driver().Item("Measurements");
        // The 0 puts the row at the start of the view. A row out of sight may have no item, and
        // the code below uses what itemAtIndex returns without a check, so scrolling and the wait
        // have to come first.
        QMetaObject::invokeMethod(&view, "positionViewAtIndex", Q_ARG(int, row), Q_ARG(int, 0));
        Run("wait 100");
        QQuickItem* item = nullptr;
        QMetaObject::invokeMethod(&view, "itemAtIndex", Q_RETURN_ARG(QQuickItem*, item),
                                  Q_ARG(int, row));
        return item->findChild<QObject*>("SelectionMark")->property("marked").toBool();
    }
};

TEST_F(MeasurementListScreen, TapSwipeAndMarkShowAndHide) {
    Open(3);
    Run("tap Measurements leaf 1\n swipe Measurements 1 show");
    EXPECT_THAT(DrawnTags(), ElementsAre("leaf 1", "leaf 2"));
    // The same swipe that showed "leaf 2" hides it again, and row 2 is "leaf 1".
    Run("swipe Measurements 1 show\n tap Measurements 2");
    EXPECT_THAT(DrawnTags(), IsEmpty());

    // Row 0 is first "leaf 3" and then, once that is gone, "leaf 2".
    Run("swipe Measurements 0 delete\n swipe Measurements 0 delete\n tap SelectionMark");
    EXPECT_THAT(StoredTags(), ElementsAre("leaf 1"));
    EXPECT_THAT(DrawnTags(), ElementsAre("leaf 1"));
}

TEST_F(MeasurementListScreen, RowsLoadInViewAndMarksHoldWhenRowsAreReused) {
    Open(30);
    const LazyListItemPtr last = app().areas().measurements.list.Listed().back();
    EXPECT_FALSE(last->IsLoaded());
    Run("tap Measurements 1");
    // Going from the last row to the first makes the view reuse its items, and a tick left behind
    // by another row would show here.
    for (int row = 29; row >= 0; --row) {
        EXPECT_EQ(IsTicked(row), row == 1) << row;
    }
    EXPECT_TRUE(last->IsLoaded());
    EXPECT_THAT(DrawnTags(), ElementsAre("leaf 29"));
}

TEST_F(MeasurementListScreen, DeletingAllAsksFirstAndTakesOnlyWhatTheFilterShows) {
    Open(3);
    // The filter lets "leaf 2" through alone. The first round closes the question and deletes
    // nothing; the second confirms it. Emptying the filter then brings back the two that were
    // hidden from the deletion.
    Run(R"(
        tap FilterButton
        fill FilterTextBox l*2
        wait 300
        key Escape
        expect Measurements.count 1
        tap DeleteMeasurementButton
        tap DeleteAllOptionButton
        wait 100
        tap CloseDeleteAllFlyout
        expect Measurements.count 1
        tap DeleteMeasurementButton
        tap DeleteAllOptionButton
        wait 100
        tap ForSureDeleteAll
        expect Measurements.count 0
        tap FilterButton
        fill FilterTextBox
        wait 300
        expect Measurements.count 2)");
    EXPECT_THAT(StoredTags(), ElementsAre("leaf 1", "leaf 3"));
}

TEST_F(MeasurementListScreen, DeleteButtonAsksUnlessExactlyOneIsShown) {
    Open(4);
    // With all four shown, tapping rows 0 and 1 hides "leaf 4" and "leaf 3", so the question is
    // about the other two. Later "leaf 3" is the one measurement shown and goes without a
    // question.
    Run(R"(
        tap SelectButton
        tap SelectAllButton
        expect LoadingWindow.visible false
        tap Measurements 0
        tap Measurements 1
        tap DeleteMeasurementButton
        tap DeleteSelectedOptionButton
        tap Measurements 0
        tap SelectButton
        tap DeSelectAllButton
        tap Measurements 1
        tap DeleteMeasurementButton
        expect DeleteMeasurementOptions.visible false)");
    EXPECT_THAT(StoredTags(), ElementsAre("leaf 4"));
}

TEST_F(MeasurementListScreen, SelectAllShowsItsProgressAndPassesOverADamagedFile) {
    Open(20);
    // The oldest file is spoiled after the list was made but before its row was loaded, so the
    // damage comes to light during the loading that SelectAll starts. The row then leaves the
    // list.
    WriteFile(app().areas().measurements.list.Listed().back()->fileName(), "damaged");
    Run(R"(
        tap SelectButton
        tap SelectAllButton
        expect LoadingValue.visible true
        expect LoadingValue.text 19/20
        wait 5000
        expect LoadingWindow.visible false
        expect Measurements.count 19)");
    EXPECT_EQ(DrawnTags().size(), 19);
}

TEST_F(MeasurementListScreen, TagsAreTypedOrScanned) {
    Open(3);
    // Rows 0 and 1 are "leaf 3" and "leaf 2", and one edit gives both the new tag.
    Run(R"(
        tap Measurements 0
        tap Measurements 1
        tap TagButton
        fill EditTagsTextBox oak
        tap EditTagsConfirm
        expect EditTagsFlyout.visible false)");
    EXPECT_THAT(StoredTags(), ElementsAre("leaf 1", "oak", "oak"));

    // Tapping row 1 again hides "leaf 2", so this tag goes to "leaf 3" alone.
    Run("tap Measurements 1\n tap TagButton\n fill EditTagsTextBox Elm\n key Enter");
    EXPECT_THAT(StoredTags(), ElementsAre("leaf 1", "oak", "Elm"));

    // A scan fills in the tag and confirms it at once, with no Enter.
    Run("tap TagButton\n scan A-17\n expect EditTagsFlyout.visible false");
    EXPECT_THAT(StoredTags(), ElementsAre("leaf 1", "oak", "A-17"));
}

TEST_F(MeasurementListScreen, ScanIntoTheFilterChangesNoTag) {
    Open(1);
    // A measurement is shown and could take a tag, but with the filter open the scan must not
    // reach it.
    Run("tap Measurements 0\n tap FilterButton\n scan A-17\n wait 300");
    EXPECT_THAT(StoredTags(), ElementsAre("leaf 1"));
}

TEST_F(MeasurementListScreen, FailedTagEditIsShown) {
    Open(1);
    simulator().SetFault(Simulation::Fault::FullDisk, true);
    // The failed write has to raise a notice that can be closed, and the row must still be found
    // under its old tag afterwards.
    Run(R"(
        tap Measurements 0
        tap TagButton
        fill EditTagsTextBox oak
        tap EditTagsConfirm
        tap CloseTagFailure
        tap Measurements leaf 1)");
    EXPECT_THAT(StoredTags(), ElementsAre("leaf 1"));
}

}  // namespace
}  // namespace Quorvalette::Testing

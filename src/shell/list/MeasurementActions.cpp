/*
 * Runs the operator's commands on listed measurements as spawned coroutines. Commands on many
 * items go through WithProgress, which takes them one by one and gives the screen a turn before
 * each. The items are passed on as copies of the list, so rows that come or go meanwhile do not
 * disturb a running job. Failed deletions are gathered in a Kept and reported once at the end.
 */
#include "shell/list/MeasurementActions.hpp"

#include <QScopeGuard>

#include "model/FaultText.hpp"
#include "model/XmlIO.hpp"

namespace Quorvalette {

MeasurementActions::MeasurementActions(Runtime& runtime, XmlIO& xml, MeasurementList& list,
                                       const SelectedMeasurements& selected)
    : runtime_(runtime),
      xml_(xml),
      list_(list),
      selected_(selected),
      betweenFlyouts_(runtime.clock()) {
    // Once for a run of changes, or each of a thousand would have the screen lay out its count.
    connect(&selected, &SelectionSignals::Changed, this, [this] {
        if (!std::exchange(countQueued_, true)) {
            runtime_.dispatcher().Post(Priority::Low, this, [this] {
                // Cleared before the signal, so that a change caused by its receivers queues a new
                // one.
                countQueued_ = false;
                emit shownCountChanged();
            });
        }
    });
}

void MeasurementActions::showOrHide(int row) {
    if (list_.hasIndex(row, 0)) {
        // The task gets the item and not the row, as rows can shift while the file loads.
        runtime_.Spawn(ShowHideMeasurement(list_.Listed()[row]));
    }
}

void MeasurementActions::selectAll() {
    runtime_.Spawn("ShowAllMeasurements",
                   WithProgress("LoadingHeader/Text", list_.Listed(), [this](LazyListItemPtr item) {
                       return ShowMeasurement(std::move(item));
                   }));
}

void MeasurementActions::deleteTapped() {
    // The two counts can differ: under a filter, the only shown measurement may not be among the
    // listed ones, giving 1 and 0. Then the options are offered instead of a deletion.
    if (ShownCount() == 1 && list_.Marked().size() == 1) {
        deleteSelected();
    } else if (!list_.Listed().empty()) {
        emit deleteOptionsRequested();
    }
}

void MeasurementActions::askToDeleteAll() {
    betweenFlyouts_.Start(100ms, [this] { emit deleteAllQuestionRequested(); });
}

void MeasurementActions::deleteRow(int row) {
    if (list_.hasIndex(row, 0)) {
        DeleteWork({list_.Listed()[row]});
    }
}

void MeasurementActions::deleteSelected() {
    DeleteWork(list_.Marked());
}

void MeasurementActions::deleteAll() {
    DeleteWork(list_.Listed());
}

Task<> MeasurementActions::ShowHideMeasurement(LazyListItemPtr item) {
    // Loading comes first because SetShown refuses to show an unloaded item. The mark is read only
    // afterwards, so the toggle starts from the state at that moment.
    co_await item->NotLazyLoadValue();
    list_.SetShown(*item, !item->MeasurementDataAllAccess()->IsSelected());
}

Task<> MeasurementActions::ShowMeasurement(LazyListItemPtr item) {
    co_await item->NotLazyLoadValue();
    list_.SetShown(*item, true);
}

Task<> MeasurementActions::DeleteMeasurement(LazyListItemPtr item, Kept* kept) {
    // The row goes only after the file is gone, so a file that could not be deleted keeps its row.
    const WriteOutcome deleted = co_await xml_.DeleteRecord(item->fileName(), "DeleteWork");
    if (deleted) {
        list_.Remove(item->fileName());
    } else {
        ++kept->count;
        // Keeps the first cause: once one is set, value_or returns it again and later faults only
        // raise the count.
        kept->cause = kept->cause.value_or(*deleted.fault);
    }
}

void MeasurementActions::DeleteWork(MeasurementList::Items items) {
    if (!items.empty()) {
        runtime_.Spawn(DeleteAndReport(std::move(items)));
    }
}

Task<> MeasurementActions::DeleteAndReport(MeasurementList::Items items) {
    // Lives in this coroutine's frame, which the awaited deletions hold pointers into; they must
    // therefore be awaited here and not spawned.
    Kept kept;
    if (items.size() == 1) {
        co_await DeleteMeasurement(items.front(), &kept);
    } else {
        // From the bottom up, or every doomed row would move into view and load its file.
        std::ranges::reverse(items);
        co_await WithProgress("DeletingHeader/Text", std::move(items),
                              [this, &kept](LazyListItemPtr item) {
                                  return DeleteMeasurement(std::move(item), &kept);
                              });
    }
    if (kept.count > 0) {
        // The cause can be read without a check because it is set together with the first count.
        emit deleteFailed(kept.count, FaultKey(*kept.cause));
    }
}

Task<> MeasurementActions::WithProgress(QString key, MeasurementList::Items items, Step step) {
    // Clears the progress however the loop ends, also when a step throws, so the window cannot
    // stay open.
    const QScopeGuard done([this] { SetProgress({}, 0, 0); });
    for (int number = 0; number < std::ssize(items); ++number) {
        // The value counts finished items: three items show 0, 1 and 2 of 3, and then the window
        // closes. The yield after it lets the screen paint the new value before the step begins.
        SetProgress(key, number, int(items.size()));
        co_await runtime_.dispatcher().Yield();
        co_await step(items[number]);
    }
}

void MeasurementActions::SetProgress(const QString& key, int value, int maximum) {
    progressKey_ = key;
    progressValue_ = value;
    progressMaximum_ = maximum;
    emit progressChanged();
}

}  // namespace Quorvalette

#include "shell/list/MeasurementActions.hpp"

#include <QScopeGuard>

#include "model/XmlIO.hpp"

namespace Quorvalette {

MeasurementActions::MeasurementActions(Runtime& runtime, XmlIO& xml, MeasurementList& list,
                                       const SelectedMeasurements& selected)
    : runtime_(runtime),
      xml_(xml),
      list_(list),
      selected_(selected),
      betweenFlyouts_(runtime.clock()) {
    connect(&selected, &SelectionSignals::Changed, this, &MeasurementActions::shownCountChanged);
}

void MeasurementActions::showOrHide(int row) {
    if (list_.hasIndex(row, 0)) {
        runtime_.Spawn(ShowHideMeasurement(list_.Listed()[row]));
    }
}

void MeasurementActions::selectAll() {
    runtime_.Spawn("ShowAllMeasurements", WithProgress("LoadingHeader/Text", list_.Listed(),
                                                       &MeasurementActions::ShowMeasurement));
}

void MeasurementActions::deleteTapped() {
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
    co_await item->NotLazyLoadValue();
    list_.SetShown(*item, !item->MeasurementDataAllAccess()->IsSelected());
}

Task<> MeasurementActions::ShowMeasurement(LazyListItemPtr item) {
    co_await item->NotLazyLoadValue();
    list_.SetShown(*item, true);
}

Task<> MeasurementActions::DeleteMeasurement(LazyListItemPtr item) {
    if (co_await xml_.DeleteFile(item->fileName(), "DeleteWork")) {
        list_.Remove(item->fileName());
    }
}

void MeasurementActions::DeleteWork(MeasurementList::Items items) {
    if (items.size() == 1) {
        runtime_.Spawn(DeleteMeasurement(items.front()));
    } else if (!items.empty()) {
        // From the bottom up, or every doomed row would move into view and load its file.
        std::ranges::reverse(items);
        runtime_.Spawn(WithProgress("DeletingHeader/Text", std::move(items),
                                    &MeasurementActions::DeleteMeasurement));
    }
}

Task<> MeasurementActions::WithProgress(QString key, MeasurementList::Items items, Step step) {
    const QScopeGuard done([this] { SetProgress({}, 0, 0); });
    for (int number = 0; number < std::ssize(items); ++number) {
        SetProgress(key, number, int(items.size()));
        co_await runtime_.dispatcher().Yield();
        co_await (this->*step)(items[number]);
    }
}

void MeasurementActions::SetProgress(const QString& key, int value, int maximum) {
    progressKey_ = key;
    progressValue_ = value;
    progressMaximum_ = maximum;
    emit progressChanged();
}

}  // namespace Quorvalette

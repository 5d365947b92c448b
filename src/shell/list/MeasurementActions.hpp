#pragma once

#include <QObject>

#include "platform/FileSystem.hpp"
#include "runtime/Runtime.hpp"
#include "shell/list/MeasurementList.hpp"

namespace Quorvalette {

/// What the operator does with the listed measurements: showing, hiding and deleting them.
class MeasurementActions : public QObject {
    Q_OBJECT
    Q_PROPERTY(QString progressKey MEMBER progressKey_ NOTIFY progressChanged)
    Q_PROPERTY(int progressValue MEMBER progressValue_ NOTIFY progressChanged)
    Q_PROPERTY(int progressMaximum MEMBER progressMaximum_ NOTIFY progressChanged)
    Q_PROPERTY(int shownCount READ ShownCount NOTIFY shownCountChanged)

public:
    MeasurementActions(Runtime& runtime, XmlIO& xml, MeasurementList& list,
                       const SelectedMeasurements& selected);

    [[nodiscard]] int ShownCount() const { return int(selected_.Items().size()); }

    Q_INVOKABLE void showOrHide(int row);
    Q_INVOKABLE void selectAll();
    Q_INVOKABLE void deselectAll() { list_.HideAll(); }

    /// Deletes the only shown measurement at once; otherwise asks for the options.
    Q_INVOKABLE void deleteTapped();

    Q_INVOKABLE void askToDeleteAll();

    // Each deletes exactly the files of these items. One whose file stays, stays listed.
    Q_INVOKABLE void deleteRow(int row);
    Q_INVOKABLE void deleteSelected();
    Q_INVOKABLE void deleteAll();

signals:
    void progressChanged();
    void shownCountChanged();
    void deleteOptionsRequested();
    void deleteAllQuestionRequested();

    /// This many measurements are still stored, because their files could not be removed.
    /// `detail` is the key of the sentence that tells why the first of them stayed.
    void deleteFailed(int count, const QString& detail);

private:
    using Step = std::function<Task<>(LazyListItemPtr)>;

    /// The files that one deletion could not remove.
    struct Kept {
        int count = 0;
        std::optional<FileFault> cause;
    };

    Task<> ShowHideMeasurement(LazyListItemPtr item);
    Task<> ShowMeasurement(LazyListItemPtr item);
    Task<> DeleteMeasurement(LazyListItemPtr item, Kept* kept);
    void DeleteWork(MeasurementList::Items items);
    Task<> DeleteAndReport(MeasurementList::Items items);

    /// Takes the step with one item after the other, while the progress window shows the text of
    /// `key`.
    Task<> WithProgress(QString key, MeasurementList::Items items, Step step);
    void SetProgress(const QString& key, int value, int maximum);

    Runtime& runtime_;
    XmlIO& xml_;
    MeasurementList& list_;
    const SelectedMeasurements& selected_;
    Timer betweenFlyouts_;
    QString progressKey_;  ///< Empty while no long job runs.
    int progressValue_ = 0;
    int progressMaximum_ = 0;
    bool countQueued_ = false;
};

}  // namespace Quorvalette

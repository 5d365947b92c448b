#pragma once

#include "model/LazyCalculation.hpp"
#include "model/LazyListModel.hpp"
#include "model/Selection.hpp"
#include "model/XmlIO.hpp"
#include "platform/FileSystem.hpp"

namespace Quorvalette {

/// One entry per file of the calculation folder, kept in step with that folder and with the
/// calculations that the graphs show. Every change of a calculation's file goes through here.
class CalculationList : public Quorvalette::LazyListModel {
    Q_OBJECT

public:
    enum Role { Title = Qt::UserRole, Description, Equation, BarColor, Shown };

    CalculationList(Runtime& runtime, XmlIO& xml, FileSystem& files,
                    SelectedCalculations& selected);

    /// Lists the folder, shows what was shown last time, and goes on watching.
    void Start();

    /// Null when there is no such row, or its file has not been read.
    [[nodiscard]] LazyCalculationPtr LoadedEntry(int row) const;

    /// Writes the calculation under its title and lists it on top, in place of `replaced` and of
    /// any with that title. When the write fails this gives false, and nothing has changed.
    Task<WriteOutcome> Save(CalculationRecord record, LazyCalculationPtr replaced = nullptr);

    /// Whether a listed calculation other than `except` has this title.
    [[nodiscard]] bool HasTitle(const QString& title,
                                const LazyCalculationPtr& except = nullptr) const;

    Q_INVOKABLE void showHideCalculation(int row);
    Q_INVOKABLE void deleteRow(int row);
    Q_INVOKABLE void deleteShown();
    Q_INVOKABLE void deleteAll();

    /// Deletes the one calculation that is shown, or else asks what to delete.
    Q_INVOKABLE void deleteCalculation();

    [[nodiscard]] QHash<int, QByteArray> roleNames() const override;

signals:
    void deleteOptionsWanted();

private:
    using Entries = std::vector<LazyCalculationPtr>;

    [[nodiscard]] int RowTotal() const override { return rows_.Count(); }
    [[nodiscard]] QVariant RowData(int row, int role) const override;

    Task<> Watch();
    Task<> FollowFolder();
    Task<> ShowHide(LazyCalculationPtr entry);
    Task<> DeleteCalculationWork(Entries toBeRemoved);
    Task<> DeleteEntry(LazyCalculationPtr entry);

    void ShowIfMarked(const CalculationPtr& calculation);
    LazyCalculationPtr InsertOnTop(const QString& path);
    void Unlist(const LazyCalculationPtr& entry);
    [[nodiscard]] QString PathOf(const QString& name) const;

    Runtime& runtime_;
    XmlIO& xml_;
    FileSystem& files_;
    SelectedCalculations& selected_;

    CalculationCache cache_;
    LazyRows<LazyCalculation> rows_{*this};
    Mutex changing_;  ///< So that the watcher never sees a change half made.
    std::unique_ptr<FolderWatch> watch_;
};

}  // namespace Quorvalette

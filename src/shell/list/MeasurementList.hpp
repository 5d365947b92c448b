#pragma once

#include "model/LazyListItem.hpp"
#include "model/LazyListModel.hpp"
#include "model/Selection.hpp"
#include "runtime/Mutex.hpp"

namespace Quorvalette {

/// The stored measurements, newest first: all of them, or the matches of a filter. It keeps each
/// one's mark in step with the two selections. A row loads its file when the view asks for it.
class MeasurementList : public Quorvalette::LazyListModel {
    Q_OBJECT
    Q_PROPERTY(bool filtered READ IsFiltered NOTIFY relisted)

public:
    using Items = std::vector<LazyListItemPtr>;

    enum Role {
        ColorRole = Qt::UserRole,
        DateRole,
        ModeRole,
        TagRole,
        MarkedRole,
        SaturatedRole,
        PositionRole,
        LoadedRole,
        DisplayOnListRole
    };

    MeasurementList(Runtime& runtime, XmlIO& xml, AppData& appData, SelectedMeasurements& selected,
                    const DeviceProfile& device);

    /// The items that the list shows.
    [[nodiscard]] const Items& Listed() const { return rows_.All(); }
    /// Also those that a filter keeps out of the list.
    [[nodiscard]] const Items& All() const { return originalList_; }
    [[nodiscard]] Items Marked() const;
    [[nodiscard]] bool Contains(const LazyListItemPtr& item) const;
    [[nodiscard]] bool IsFiltered() const { return filtered_; }

    /// Lists a measurement whose file has just been written on top, and selects it.
    void InsertSaved(const QString& path, const MeasurementPtr& measurement,
                     std::optional<FileStamp> stamp = std::nullopt);

    /// The same measurements, each read again where its file changed since it was read; the graphs
    /// show the new ones in their place. What no listed item holds stays as it is.
    Task<std::vector<MeasurementPtr>> AsOnDisk(std::vector<MeasurementPtr> measurements);

    /// The item's file was rewritten: it holds this record now, if one is given.
    void Rewritten(const LazyListItemPtr& item, std::optional<MeasurementRecord> record,
                   std::optional<FileStamp> stamp);

    /// Takes up those files of the measurement folder, given by name in ascending order, that are
    /// not known yet. While a filter is shown they wait for the restore. A long folder is listed a
    /// slice at a time, so that the screen answers meanwhile; calls take turns.
    Task<> AddFiles(QStringList names);

    /// Takes the item of this file out of the list and the selections, for good.
    void Remove(const QString& path);

    /// Shows only the items of these files, in this order.
    void ShowMatches(const QStringList& names);
    void Restore();

    /// Marks a loaded measurement and puts it on the graphs, or takes it off.
    void SetShown(const LazyListItem& item, bool shown);

    /// Also those that a filter keeps out of the list.
    void HideAll();

    [[nodiscard]] QHash<int, QByteArray> roleNames() const override;

    /// Only the mark can be written.
    bool setData(const QModelIndex& index, const QVariant& value, int role) override;

    /// Whether the data folder was found gone, so that nothing can be saved until it is back.
    [[nodiscard]] bool IsStorageMissing() const { return storageMissing_; }
    void SetStorageMissing(bool missing);

signals:
    void relisted();
    void storageMissingChanged(bool missing);

private:
    [[nodiscard]] int RowTotal() const override { return rows_.Count(); }
    [[nodiscard]] QVariant RowData(int row, int role) const override;
    LazyListItemPtr MakeItem(const QString& path);
    void ShowInstead(const MeasurementPtr& replaced, const MeasurementPtr& fresh);
    void InsertOnTop(const LazyListItemPtr& item, bool listed);
    void Append(const Items& items);
    void Relist(Items items, bool filtered);

    Runtime& runtime_;
    const QString folder_;
    AppData& appData_;
    SelectedMeasurements& selected_;
    const DeviceProfile& device_;
    MeasurementCache cache_;
    QHash<QString, LazyListItemPtr> byPath_;
    Items originalList_;  ///< Every item, whatever the filter.
    LazyRows<LazyListItem> rows_{*this};
    bool filtered_ = false;
    Mutex adding_;
    bool storageMissing_ = false;
};

}  // namespace Quorvalette

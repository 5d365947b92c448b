#pragma once

#include <QAbstractListModel>

#include <algorithm>
#include <concepts>
#include <memory>
#include <optional>
#include <vector>

#include "model/LazyItem.hpp"

namespace Quorvalette {

/// A list view's model over lazily loaded items. An index that names no row gives no data, whoever
/// asks. A subclass keeps its items in LazyRows, which tells the view of every change, and says
/// what a row shows.
class LazyListModel : public QAbstractListModel {
    Q_OBJECT

public:
    [[nodiscard]] int rowCount(const QModelIndex& parent = {}) const final;
    [[nodiscard]] QVariant data(const QModelIndex& index, int role) const final;

protected:
    [[nodiscard]] virtual int RowTotal() const = 0;

    /// What this row, which is there, shows in this role.
    [[nodiscard]] virtual QVariant RowData(int row, int role) const = 0;

    /// Whether the index names a row of this model.
    [[nodiscard]] bool NamesRow(const QModelIndex& index) const;

private:
    template <std::derived_from<LazyItem> Item>
    friend class LazyRows;
};

/// The items of a LazyListModel, in the order of its rows. A row repaints whenever its item
/// changes.
template <std::derived_from<LazyItem> Item>
class LazyRows {
public:
    using ItemPtr = std::shared_ptr<Item>;
    using Items = std::vector<ItemPtr>;

    explicit LazyRows(LazyListModel& model) : model_(model) {}

    [[nodiscard]] const Items& All() const { return items_; }
    [[nodiscard]] int Count() const { return static_cast<int>(items_.size()); }

    /// Null outside the list.
    [[nodiscard]] ItemPtr At(int row) const {
        return row >= 0 && row < Count() ? items_[row] : nullptr;
    }

    [[nodiscard]] std::optional<int> RowOf(const Item* item) const {
        const auto found = std::ranges::find(items_, item, &ItemPtr::get);
        if (found == items_.end()) {
            return std::nullopt;
        }
        return static_cast<int>(found - items_.begin());
    }

    /// From now on a change of the item repaints its row, wherever the row is then.
    void FollowChanges(const ItemPtr& item) {
        QObject::connect(item.get(), &LazyItem::PropertyChanged, &model_,
                         [this, changed = item.get()] { Changed(changed); });
    }

    void Changed(const Item* item) {
        if (const auto row = RowOf(item)) {
            emit model_.dataChanged(model_.index(*row), model_.index(*row));
        }
    }

    void InsertOnTop(ItemPtr item) {
        model_.beginInsertRows({}, 0, 0);
        items_.insert(items_.begin(), std::move(item));
        model_.endInsertRows();
    }

    void Append(const Items& items) {
        if (items.empty()) {
            return;
        }
        model_.beginInsertRows({}, Count(), Count() + static_cast<int>(items.size()) - 1);
        items_.insert(items_.end(), items.begin(), items.end());
        model_.endInsertRows();
    }

    /// False when the item has no row.
    bool Remove(const Item* item) {
        const auto row = RowOf(item);
        if (!row) {
            return false;
        }
        model_.beginRemoveRows({}, *row, *row);
        items_.erase(items_.begin() + *row);
        model_.endRemoveRows();
        return true;
    }

    /// Lists these items in place of all rows; `meanwhile` runs while the view holds no rows.
    template <std::invocable Meanwhile>
    void Reset(Items items, Meanwhile meanwhile) {
        model_.beginResetModel();
        meanwhile();
        items_ = std::move(items);
        model_.endResetModel();
    }

private:
    LazyListModel& model_;
    Items items_;
};

}  // namespace Quorvalette

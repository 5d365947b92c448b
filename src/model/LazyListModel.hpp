#pragma once

#include <QAbstractListModel>

#include <algorithm>
#include <concepts>
#include <memory>
#include <optional>
#include <vector>

#include "model/LazyItem.hpp"

namespace Quorvalette {

/// The rows of a list view over lazily loaded items. A row repaints whenever its item changes, and
/// an index that names no row gives no data, whoever asks. A subclass says what a row shows, and
/// changes the rows only through the functions below, which tell the view.
template <std::derived_from<LazyItem> Item>
class LazyListModel : public QAbstractListModel {
public:
    using ItemPtr = std::shared_ptr<Item>;
    using Rows = std::vector<ItemPtr>;

    [[nodiscard]] int rowCount(const QModelIndex& parent = {}) const override {
        return parent.isValid() ? 0 : static_cast<int>(rows_.size());
    }

    [[nodiscard]] QVariant data(const QModelIndex& index, int role) const final {
        if (!checkIndex(index,
                        CheckIndexOption::IndexIsValid | CheckIndexOption::ParentIsInvalid)) {
            return {};
        }
        return RowData(*rows_[index.row()], role);
    }

protected:
    /// What the row of this item shows in this role.
    [[nodiscard]] virtual QVariant RowData(Item& item, int role) const = 0;

    [[nodiscard]] const Rows& ListedRows() const { return rows_; }

    /// Null outside the list.
    [[nodiscard]] ItemPtr ItemAt(int row) const {
        return row >= 0 && row < rowCount() ? rows_[row] : nullptr;
    }

    [[nodiscard]] std::optional<int> RowOf(const Item* item) const {
        const auto found = std::ranges::find(rows_, item, &ItemPtr::get);
        if (found == rows_.end()) {
            return std::nullopt;
        }
        return static_cast<int>(found - rows_.begin());
    }

    /// From now on a change of the item repaints its row, wherever the row is then.
    void FollowChanges(const ItemPtr& item) {
        QObject::connect(item.get(), &LazyItem::PropertyChanged, this,
                         [this, changed = item.get()] { RowChanged(changed); });
    }

    void RowChanged(const Item* item) {
        if (const auto row = RowOf(item)) {
            emit dataChanged(index(*row), index(*row));
        }
    }

    void InsertRowOnTop(ItemPtr item) {
        beginInsertRows({}, 0, 0);
        rows_.insert(rows_.begin(), std::move(item));
        endInsertRows();
    }

    void AppendRows(const Rows& items) {
        if (items.empty()) {
            return;
        }
        beginInsertRows({}, rowCount(), rowCount() + static_cast<int>(items.size()) - 1);
        rows_.insert(rows_.end(), items.begin(), items.end());
        endInsertRows();
    }

    /// False when the item has no row.
    bool RemoveRow(const Item* item) {
        const auto row = RowOf(item);
        if (!row) {
            return false;
        }
        beginRemoveRows({}, *row, *row);
        rows_.erase(rows_.begin() + *row);
        endRemoveRows();
        return true;
    }

    /// Lists these items in place of all rows; `meanwhile` runs while the view holds no rows.
    template <std::invocable Meanwhile>
    void ResetRows(Rows items, Meanwhile meanwhile) {
        beginResetModel();
        meanwhile();
        rows_ = std::move(items);
        endResetModel();
    }

private:
    Rows rows_;
};

}  // namespace Quorvalette

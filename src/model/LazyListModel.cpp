/*
 * Answers a view's requests for rows, turning away an index that names no row before the
 * subclass's RowTotal or RowData is asked.
 */
#include "model/LazyListModel.hpp"

namespace Quorvalette {

int LazyListModel::rowCount(const QModelIndex& parent) const {
    return parent.isValid() ? 0 : RowTotal();
}

QVariant LazyListModel::data(const QModelIndex& index, int role) const {
    return NamesRow(index) ? RowData(index.row(), role) : QVariant();
}

bool LazyListModel::NamesRow(const QModelIndex& index) const {
    return checkIndex(index, CheckIndexOption::IndexIsValid | CheckIndexOption::ParentIsInvalid);
}

}  // namespace Quorvalette

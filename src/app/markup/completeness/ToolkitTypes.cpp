/*
 * Lays out children in equal cells and maps a number to one of three values. The grid only
 * requests a polish when something changes, and updatePolish then does the whole layout.
 */
#include "app/markup/completeness/ToolkitTypes.hpp"

#include <cmath>

namespace Quorvalette {
namespace {

int CeilingOf(double quotient) {
    return static_cast<int>(std::ceil(quotient));
}

}  // namespace

UniformGrid::UniformGrid() {
    for (const auto signal : {&QQuickItem::widthChanged, &QQuickItem::heightChanged,
                              &QQuickItem::visibleChildrenChanged}) {
        // Polishing is deferred, so several changes before the next frame cost one layout.
        connect(this, signal, this, &QQuickItem::polish);
    }
    connect(this, &UniformGrid::layoutChanged, this, &QQuickItem::polish);
}

void UniformGrid::itemChange(ItemChange change, const ItemChangeData& data) {
    QQuickItem::itemChange(change, data);
    polish();
}

void UniformGrid::updatePolish() {
    QList<QQuickItem*> cells = childItems();
    cells.removeIf([](const QQuickItem* child) {
        // Only a value of false takes a child out; one without the property stays in.
        return !child->isVisible() || child->property("autoLayout") == false;
    });
    // With no cells and no first column the count would be 0, and the size below would be divided
    // by zero.
    if (cells.isEmpty()) {
        return;
    }
    // The first column leaves places empty. Five cells with a first column of 2 count as 7: the
    // root, about 2.65, gives 3 columns, and 7 / 3 gives 3 rows. Horizontally, the first cell
    // lands at column 2 of row 0 and the next at column 0 of row 1.
    int place = std::max(firstColumn_, 0);
    const auto count = static_cast<double>(cells.size() + place);
    const int columns =
        columns_ > 0 ? columns_ : CeilingOf(rows_ > 0 ? count / rows_ : std::sqrt(count));
    const int rows = rows_ > 0 ? rows_ : CeilingOf(count / columns);
    const QSizeF size(width() / columns, height() / rows);
    for (QQuickItem* cell : cells) {
        const QPoint at = orientation_ == Qt::Horizontal ? QPoint(place % columns, place / columns)
                                                         : QPoint(place / rows, place % rows);
        cell->setPosition({at.x() * size.width(), at.y() * size.height()});
        cell->setSize(size);
        ++place;
    }
}

QVariant DoubleToObjectConverter::convert(const QVariant& number) const {
    if (number.isNull()) {
        return nullValue_;
    }
    // Both bounds are exclusive: between 0 and 10, the number 10 gives the false value.
    return number.toDouble() > greaterThan_ && number.toDouble() < lessThan_ ? trueValue_
                                                                             : falseValue_;
}

}  // namespace Quorvalette

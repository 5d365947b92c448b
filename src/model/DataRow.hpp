#pragma once

#include <QBrush>

namespace Quorvalette {

/// One swatch of the colour picker.
struct DataRow {
    explicit DataRow(const QColor& color) : ColorBrush(color) {}

    QBrush ColorBrush;
};

}  // namespace Quorvalette

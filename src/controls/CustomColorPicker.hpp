#pragma once

#include <QObject>
#include <QVariantList>

#include <vector>

#include "model/DataRow.hpp"

namespace Quorvalette {

/// The 30 colours that every picker on the screen offers. It keeps no choice of its own.
class CustomColorPicker : public QObject {
    Q_OBJECT
    Q_PROPERTY(QVariantList colors READ Colors CONSTANT)

public:
    CustomColorPicker();

    Q_INVOKABLE void pick(int swatch);

signals:
    void colorChanged(const QColor& color);

private:
    [[nodiscard]] QVariantList Colors() const;

    std::vector<DataRow> listOfColors_;
};

}  // namespace Quorvalette

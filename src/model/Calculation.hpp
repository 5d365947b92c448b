#pragma once

#include <QObject>

#include <memory>

#include "model/Records.hpp"

namespace Quorvalette {

/// A calculation while the program holds it. The list, the graphs and the exports share one object.
class Calculation : public QObject, public CalculationRecord {
    Q_OBJECT

public:
    explicit Calculation(CalculationRecord record = {}) : CalculationRecord(std::move(record)) {}

    [[nodiscard]] const CalculationRecord& Record() const { return *this; }
    [[nodiscard]] bool IsSelected() const { return IsSelectedVisiblity == Visibility::Visible; }

    void SetTitle(const QString& title) {
        Title = title;
        emit PropertyChanged("Title");
    }

    void SetSelected(bool selected) {
        IsSelectedVisiblity = selected ? Visibility::Visible : Visibility::Collapsed;
        emit PropertyChanged("IsSelectedVisiblity");
    }

signals:
    void PropertyChanged(const QString& name);
};

using CalculationPtr = std::shared_ptr<Calculation>;

}  // namespace Quorvalette

#pragma once

#include <QObject>

#include <algorithm>
#include <vector>

#include "model/Calculation.hpp"
#include "model/Measurement.hpp"

namespace Quorvalette {

/// Tells the graphs that what they show has changed. Several changes may come in a row, so a
/// listener with real work to do queues it once.
class SelectionSignals : public QObject {
    Q_OBJECT

signals:
    void Changed();
};

/// The records that the graphs show and the exports write, in the order they were chosen.
template <typename Record>
class Selection : public SelectionSignals {
public:
    using Item = std::shared_ptr<Record>;

    [[nodiscard]] const std::vector<Item>& Items() const { return items_; }
    [[nodiscard]] bool Contains(const Item& item) const {
        return std::ranges::find(items_, item) != items_.end();
    }

    void Add(const Item& item) {
        if (!Contains(item)) {
            items_.push_back(item);
            emit Changed();
        }
    }

    void Remove(Item item) {
        if (std::erase(items_, item) > 0) {
            emit Changed();
        }
    }

    /// Puts `fresh` in the place of `old`, when that is there.
    void Replace(const Item& old, Item fresh) {
        if (const auto at = std::ranges::find(items_, old); at != items_.end()) {
            *at = std::move(fresh);
            emit Changed();
        }
    }

    void Clear() {
        items_.clear();
        emit Changed();
    }

private:
    std::vector<Item> items_;
};

using SelectedMeasurements = Selection<Measurement>;
using SelectedCalculations = Selection<Calculation>;

}  // namespace Quorvalette

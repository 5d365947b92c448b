/*
 * Turns thumb drags into a range and the range back into thumb positions. Both ways use the limits
 * and the item's height, and ValueRange settles how one end moves the other.
 */
#include "controls/RangeSelector.hpp"

#include <algorithm>
#include <cmath>

namespace Quorvalette {

RangeSelector::RangeSelector(QQuickItem* parent) : QQuickItem(parent) {
    connect(this, &QQuickItem::heightChanged, this, &RangeSelector::changed);
}

void RangeSelector::SetMinimum(double value) {
    limits_.min = value;
    emit changed();
}

void RangeSelector::SetMaximum(double value) {
    limits_.max = value;
    emit changed();
}

// QML assigns the four values in no fixed order, so the rules wait until it has done so.
void RangeSelector::SetRangeMin(double value) {
    range_ = isComponentComplete() ? range_.WithMin(value, limits_) : ValueRange{value, range_.max};
    emit changed();
}

void RangeSelector::SetRangeMax(double value) {
    range_ = isComponentComplete() ? range_.WithMax(value, limits_) : ValueRange{range_.min, value};
    emit changed();
}

void RangeSelector::componentComplete() {
    QQuickItem::componentComplete();
    SetRangeMin(range_.min);
    SetRangeMax(range_.max);
}

void RangeSelector::dragThumb(Thumb thumb, double offset) {
    if (height() <= 0) {
        return;
    }
    const bool isMin = thumb == MinThumb;
    // The other thumb's position is the bound here, though setting the range may then push that
    // thumb on.
    const double top = std::min(std::max(Top(thumb) + offset, isMin ? 0 : Top(MinThumb)),
                                isMin ? Top(MaxThumb) : height());
    const double value = limits_.min + top / height() * limits_.Span();
    // Kept unrounded, because the next offset counts from it. At 0.25 units per pixel,
    // single-pixel steps would otherwise round back to the start each time.
    drag_ = {thumb, value};
    if (isMin) {
        SetRangeMin(std::nearbyint(value));
    } else {
        SetRangeMax(std::nearbyint(value));
    }
    emit moved();
}

void RangeSelector::completeDrag(Thumb thumb) {
    // From here Top uses the stored end again, so the thumb settles on the whole number or limit
    // it was given.
    drag_.reset();
    thumbOnTop_ = thumb;
    emit changed();
}

double RangeSelector::Top(Thumb thumb) const {
    const double stored = thumb == MinThumb ? range_.min : range_.max;
    const double value = drag_ && drag_->thumb == thumb ? drag_->value : stored;
    // With limits 200 to 1000 and a height of 300, the value 400 lies at 75.
    return limits_.Span() > 0 ? (value - limits_.min) / limits_.Span() * height() : 0;
}

}  // namespace Quorvalette

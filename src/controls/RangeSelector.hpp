#pragma once

#include <QQuickItem>

#include <optional>

#include "controls/ValueRange.hpp"

namespace Quorvalette {

/// A vertical track on which two thumbs select a part of a range. Minimum is at the top edge.
class RangeSelector : public QQuickItem {
    Q_OBJECT
    Q_PROPERTY(double minimum READ Minimum WRITE SetMinimum NOTIFY changed)
    Q_PROPERTY(double maximum READ Maximum WRITE SetMaximum NOTIFY changed)
    Q_PROPERTY(double rangeMin READ RangeMin WRITE SetRangeMin NOTIFY changed)
    Q_PROPERTY(double rangeMax READ RangeMax WRITE SetRangeMax NOTIFY changed)
    Q_PROPERTY(double minThumbTop READ MinThumbTop NOTIFY changed)
    Q_PROPERTY(double maxThumbTop READ MaxThumbTop NOTIFY changed)
    Q_PROPERTY(Thumb thumbOnTop MEMBER thumbOnTop_ NOTIFY changed)

public:
    enum Thumb { MinThumb, MaxThumb };
    Q_ENUM(Thumb)

    explicit RangeSelector(QQuickItem* parent = nullptr);

    [[nodiscard]] double Minimum() const { return limits_.min; }
    [[nodiscard]] double Maximum() const { return limits_.max; }
    [[nodiscard]] double RangeMin() const { return range_.min; }
    [[nodiscard]] double RangeMax() const { return range_.max; }
    [[nodiscard]] double MinThumbTop() const { return Top(MinThumb); }
    [[nodiscard]] double MaxThumbTop() const { return Top(MaxThumb); }

    void SetMinimum(double value);
    void SetMaximum(double value);
    void SetRangeMin(double value);
    void SetRangeMax(double value);

    /// The thumb follows the pointer, as far as the other thumb and the end of the track allow,
    /// while its end of the range takes the nearest whole number.
    Q_INVOKABLE void dragThumb(Quorvalette::RangeSelector::Thumb thumb, double offset);
    Q_INVOKABLE void completeDrag(Quorvalette::RangeSelector::Thumb thumb);

signals:
    void changed();

    /// The operator has changed the range.
    void moved();

private:
    struct Drag {
        Thumb thumb;
        double value;
    };

    void componentComplete() override;
    [[nodiscard]] double Top(Thumb thumb) const;

    ValueRange limits_{0, 1};
    ValueRange range_{0, 1};
    std::optional<Drag> drag_;
    Thumb thumbOnTop_ = MaxThumb;
};

}  // namespace Quorvalette

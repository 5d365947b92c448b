#pragma once

#include <QQuickItem>

#include <limits>

// Small helpers that the markup can name beside the pages and controls. The type table lists them,
// so that it is whole, but no screen uses them.
namespace Quorvalette {

/// Gives its visible children cells of one size. A count of 0 rows or columns is worked out. A
/// child whose `autoLayout` is false places itself.
class UniformGrid : public QQuickItem {
    Q_OBJECT
    Q_PROPERTY(int columns MEMBER columns_ NOTIFY layoutChanged)
    Q_PROPERTY(int rows MEMBER rows_ NOTIFY layoutChanged)
    Q_PROPERTY(int firstColumn MEMBER firstColumn_ NOTIFY layoutChanged)
    Q_PROPERTY(Qt::Orientation orientation MEMBER orientation_ NOTIFY layoutChanged)

public:
    UniformGrid();

signals:
    void layoutChanged();

private:
    void itemChange(ItemChange change, const ItemChangeData& data) override;
    void updatePolish() override;

    int columns_ = 0;
    int rows_ = 0;
    int firstColumn_ = 0;
    Qt::Orientation orientation_ = Qt::Horizontal;
};

/// Stands in the markup for the value that it provides.
class MarkupExtension : public QObject {
    Q_OBJECT

public:
    Q_INVOKABLE virtual QVariant provideValue() const = 0;
};

/// True, false or nothing.
class NullableBool : public MarkupExtension {
    Q_OBJECT
    Q_PROPERTY(bool value MEMBER value_)
    Q_PROPERTY(bool isNull MEMBER isNull_)

public:
    [[nodiscard]] QVariant provideValue() const override { return isNull_ ? QVariant() : value_; }

private:
    bool value_ = false;
    bool isNull_ = false;
};

/// A value for each family of devices. The instrument is of the family `ioT`.
class OnDevice : public MarkupExtension {
    Q_OBJECT
    Q_PROPERTY(QVariant default MEMBER default_)
    Q_PROPERTY(QVariant desktop MEMBER desktop_)
    Q_PROPERTY(QVariant holographic MEMBER holographic_)
    Q_PROPERTY(QVariant ioT MEMBER ioT_)
    Q_PROPERTY(QVariant team MEMBER team_)
    Q_PROPERTY(QVariant xbox MEMBER xbox_)

public:
    [[nodiscard]] QVariant provideValue() const override {
        return ioT_.isValid() ? ioT_ : default_;
    }

private:
    QVariant default_;
    QVariant desktop_;
    QVariant holographic_;
    QVariant ioT_;
    QVariant team_;
    QVariant xbox_;
};

/// Chooses a value by whether a number lies between two bounds.
class DoubleToObjectConverter : public QObject {
    Q_OBJECT
    Q_PROPERTY(QVariant trueValue MEMBER trueValue_ NOTIFY changed)
    Q_PROPERTY(QVariant falseValue MEMBER falseValue_ NOTIFY changed)
    Q_PROPERTY(QVariant nullValue MEMBER nullValue_ NOTIFY changed)
    Q_PROPERTY(double greaterThan MEMBER greaterThan_ NOTIFY changed)
    Q_PROPERTY(double lessThan MEMBER lessThan_ NOTIFY changed)

public:
    Q_INVOKABLE QVariant convert(const QVariant& number) const;

signals:
    void changed();

protected:
    QVariant trueValue_;
    QVariant falseValue_;
    QVariant nullValue_;

private:
    double greaterThan_ = -std::numeric_limits<double>::infinity();
    double lessThan_ = std::numeric_limits<double>::infinity();
};

/// The same for an item's `visible`.
class DoubleToVisibilityConverter : public DoubleToObjectConverter {
    Q_OBJECT

public:
    DoubleToVisibilityConverter() {
        trueValue_ = true;
        falseValue_ = nullValue_ = false;
    }
};

}  // namespace Quorvalette

#pragma once

#include <QQuickItem>

#include <algorithm>

namespace Quorvalette {

/// The state of the Wi-Fi symbol. A strength that is no State shows nothing.
class SignalStrength : public QQuickItem {
    Q_OBJECT
    Q_PROPERTY(int strength READ Strength WRITE SetStrength NOTIFY changed)
    Q_PROPERTY(int securityOption MEMBER securityOption_ NOTIFY changed)

public:
    enum State { None, Low, Medium, High };
    Q_ENUM(State)

    using QQuickItem::QQuickItem;

    [[nodiscard]] int Strength() const { return strength_; }

    void SetStrength(int strength) {
        strength_ = std::min<int>(strength, High);
        emit changed();
    }

signals:
    void changed();

private:
    int strength_ = None;
    int securityOption_ = 0;
};

}  // namespace Quorvalette

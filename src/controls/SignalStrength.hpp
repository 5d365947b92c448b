#pragma once

#include <QQuickItem>

#include <algorithm>

namespace Quorvalette {

/// The state of the Wi-Fi symbol. A strength that is no State shows nothing.
class SignalStrength : public QQuickItem {
    Q_OBJECT
    Q_PROPERTY(int strength READ Strength WRITE SetStrength NOTIFY changed)
    Q_PROPERTY(int securityOption MEMBER securityOption_ WRITE SetSecurityOption NOTIFY changed)
    Q_PROPERTY(int shownState MEMBER shownState_ NOTIFY changed)
    Q_PROPERTY(bool showsText MEMBER showsText_ NOTIFY changed)

public:
    enum State : int { None, Low, Medium, High };
    Q_ENUM(State)

    using QQuickItem::QQuickItem;

    [[nodiscard]] int Strength() const { return strength_; }

    void SetStrength(int strength) {
        strength_ = std::min<int>(strength, High);
        SetState(State{strength_}, false);
    }

    void SetSecurityOption(int option) {
        securityOption_ = option;
        SetState(State{strength_}, false);
    }

    /// Shows the picture of this state alone, and on request its mark of a public network.
    void SetState(State state, bool showText) {
        shownState_ = state;
        showsText_ = showText;
        emit changed();
    }

signals:
    void changed();

private:
    int strength_ = None;
    int securityOption_ = 0;
    int shownState_ = None;
    bool showsText_ = false;
};

}  // namespace Quorvalette

#pragma once

#include <QObject>

#include <optional>

#include "runtime/Task.hpp"

namespace Quorvalette {

class Runtime;
class WiPage;
class WifiUtils;

/// The Wi-Fi symbol of the indicator strip, and the periodic scan behind it.
class WifiIndicator : public QObject {
    Q_OBJECT
    Q_PROPERTY(bool connected READ IsConnected NOTIFY changed)
    Q_PROPERTY(int strength READ Strength NOTIFY changed)

public:
    WifiIndicator(Runtime& runtime, WifiUtils& utils, const WiPage& page)
        : runtime_(runtime), utils_(utils), page_(page) {}

    [[nodiscard]] bool IsConnected() const { return strength_.has_value(); }
    [[nodiscard]] int Strength() const { return strength_.value_or(0); }

    /// Never ends. Each pass starts a scan, and shows what the one before it found.
    Task<> UpdateWifiSymbol();

signals:
    void changed();

private:
    Runtime& runtime_;
    WifiUtils& utils_;
    const WiPage& page_;
    std::optional<int> strength_;
};

}  // namespace Quorvalette

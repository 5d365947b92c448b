/*
 * Registers the Wi-Fi page, its network entries, the indicator and the signal strength for QML.
 * Only the last can be created there.
 */
#pragma once

#include <QtQml/qqmlregistration.h>

#include "controls/SignalStrength.hpp"
#include "settings/wifi/WiPage.hpp"
#include "settings/wifi/WifiIndicator.hpp"

namespace Quorvalette::QmlTypes {

// QML creates this one under the name SignalStrengthState, which differs from the class name.
struct SignalStrengthType {
    Q_GADGET
    QML_FOREIGN(Quorvalette::SignalStrength)
    QML_NAMED_ELEMENT(SignalStrengthState)
};

struct WiFiNetworkDisplayType {
    Q_GADGET
    QML_FOREIGN(Quorvalette::WiFiNetworkDisplay)
    QML_NAMED_ELEMENT(WiFiNetworkDisplay)
    QML_UNCREATABLE("")
};

struct WiPageType {
    Q_GADGET
    QML_FOREIGN(Quorvalette::WiPage)
    QML_NAMED_ELEMENT(WiPageController)
    QML_UNCREATABLE("")
};

struct WifiIndicatorType {
    Q_GADGET
    QML_FOREIGN(Quorvalette::WifiIndicator)
    QML_NAMED_ELEMENT(WifiIndicator)
    QML_UNCREATABLE("")
};

}  // namespace Quorvalette::QmlTypes

#pragma once

#include <QVariantMap>

#include "platform/Wifi.hpp"

// Between our words for Wi-Fi and NetworkManager's.
namespace Quorvalette::NetworkManager {

/// A stored connection: its groups of settings by name.
using Profile = QMap<QString, QVariantMap>;

/// From the properties of an access point.
WifiNetwork NetworkOf(const QVariantMap& accessPoint);

/// From the properties of a connected device.
Connectivity ConnectivityOf(const QVariantMap& device);

/// The name of the profiles that this program makes for a network.
QString ProfileName(const QByteArray& ssid);

/// None for a network that a password alone cannot join.
std::optional<Profile> ProfileFor(const WifiNetwork& network, Reconnection reconnection,
                                  const QString& password);

}  // namespace Quorvalette::NetworkManager

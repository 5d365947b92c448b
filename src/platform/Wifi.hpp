#pragma once

#include <QByteArray>
#include <QString>

#include <optional>
#include <vector>

#include "runtime/Task.hpp"

namespace Quorvalette {

struct WifiNetwork {
    /// Any bytes; empty for a hidden network.
    QByteArray ssid;

    /// From 0 to 4.
    int signalBars = 0;

    /// Names such as "RsnaPsk" and "Ccmp"; "Open80211" and "None" for an open network.
    QString authentication;
    QString encryption;

    [[nodiscard]] bool IsOpen() const { return authentication == "Open80211"; }
};

enum class Connectivity { None, LocalAccess, ConstrainedInternetAccess, InternetAccess };

struct WifiConnection {
    QByteArray ssid;
    Connectivity level = Connectivity::None;

    /// Dotted IPv4; empty while there is none.
    QString address;
};

enum class Reconnection { Automatic, Manual };

/// The board's first Wi-Fi adapter. An operation that fails, or whose service is missing, throws
/// Failure.
class Wifi {
public:
    virtual ~Wifi() = default;

    /// Looks for the adapter; false when there is none.
    virtual Task<bool> RequestAccess() = 0;

    virtual Task<> Scan() = 0;

    /// What the last scan found, one entry per name.
    virtual Task<std::vector<WifiNetwork>> AvailableNetworks() = 0;

    virtual Task<std::optional<WifiConnection>> Connection() = 0;

    /// False when the network refuses, as it does a wrong password.
    virtual Task<bool> Connect(WifiNetwork network, Reconnection reconnection,
                               QString password) = 0;

    /// Joins a network again as it was joined last, since trying another one lets go of it.
    /// False when it is not back.
    virtual Task<bool> Rejoin(QByteArray ssid) = 0;
    virtual Task<> Disconnect() = 0;
};

}  // namespace Quorvalette

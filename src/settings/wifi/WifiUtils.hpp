#pragma once

#include <QObject>

#include "runtime/Clock.hpp"
#include "runtime/Mutex.hpp"
#include "settings/wifi/WiFiNetworkDisplay.hpp"

namespace Quorvalette {

class GraphSettings;
class Runtime;

/// Keeps the list of the networks in range, which of them is joined, and the address that it gave.
/// Nothing here fails: without an adapter or its service the list is empty.
class WifiUtils : public QObject {
    Q_OBJECT

public:
    /// The least time between the starts of two scans.
    static constexpr Duration kScanPause = 2s;

    /// The address is published through `graphSettings`.
    WifiUtils(Runtime& runtime, Wifi& wifi, const StringResources& strings,
              GraphSettings& graphSettings);

    [[nodiscard]] const WiFiNetworkList& NetworkList() const { return networks_; }
    [[nodiscard]] bool IsScanDisabled() const { return pause_.IsPending(); }
    [[nodiscard]] bool IsScanning() const { return scanTurn_.IsLocked(); }

    Task<> RequestAccess();

    /// Replaces the list by a new one. During the scan pause it does nothing and returns false.
    Task<bool> ScanWifi();

    Task<> UpdateAllConnectivities();

signals:
    void DisableScanning(bool isScanAllowed);

private:
    void TempDisableScan();
    Task<std::vector<WifiNetwork>> FindNetworks();
    Task<std::optional<WifiConnection>> CurrentConnection();
    void Apply(const std::optional<WifiConnection>& connection);

    /// Logs only the first failure of an outage, which is met again every ten seconds.
    void NoteOutage(const std::exception& failure, const QString& place);

    Runtime& runtime_;
    Wifi& wifi_;
    const StringResources& strings_;
    GraphSettings& graphSettings_;
    WiFiNetworkList networks_;
    Timer pause_;

    /// A slow scan must not replace the list of a later one.
    Mutex scanTurn_;
    bool hasAdapter_ = false;
    bool inOutage_ = false;
};

}  // namespace Quorvalette

/*
 * Scans for networks, marks the one that is joined and publishes its address. A scan passes the
 * pause, waits for its turn, gathers networks and connection, and only then rebuilds the list.
 * Apply() is the common last step of a scan and of a plain connectivity update, so rows and
 * address come from the same answer.
 */
#include "settings/wifi/WifiUtils.hpp"

#include <algorithm>
#include <utility>

#include "controls/GraphSettings.hpp"
#include "runtime/Runtime.hpp"

namespace Quorvalette {

WifiUtils::WifiUtils(Runtime& runtime, Wifi& wifi, const StringResources& strings,
                     GraphSettings& graphSettings)
    : runtime_(runtime),
      wifi_(wifi),
      strings_(strings),
      graphSettings_(graphSettings),
      pause_(runtime.clock()),
      scanTurn_(runtime.dispatcher()) {}

Task<> WifiUtils::RequestAccess() {
    try {
        hasAdapter_ = co_await wifi_.RequestAccess();
    } catch (const std::exception& failure) {
        NoteOutage(failure, "RequestAccess - WifiUtils");
    }
}

Task<bool> WifiUtils::ScanWifi() {
    if (IsScanDisabled()) {
        co_return false;
    }
    // Started before the first wait, so that a second call made meanwhile is turned away by the
    // check above.
    TempDisableScan();
    const auto turn = co_await scanTurn_.Lock();
    const std::vector<WifiNetwork> found = co_await FindNetworks();
    std::optional<WifiConnection> connection;
    // Without networks there is no row to mark. Asking anyway could succeed and end the outage,
    // and a lasting scan failure would then be logged again on each pass.
    if (!found.empty()) {
        connection = co_await CurrentConnection();
    }

    // Nothing is awaited from here to Apply(), so other tasks of this dispatcher do not meet a
    // half-built list.
    networks_.clear();
    for (const WifiNetwork& network : found) {
        if (!network.ssid.isEmpty()) {
            // The row that shows an item is deleted late, and the item must not go before it.
            networks_.emplace_back(new WiFiNetworkDisplay(network, strings_, this),
                                   std::mem_fn(&QObject::deleteLater));
        }
    }
    Apply(connection);
    co_return true;
}

Task<> WifiUtils::UpdateAllConnectivities() {
    Apply(co_await CurrentConnection());
}

void WifiUtils::TempDisableScan() {
    // The argument tells whether scanning is allowed: false now, true once the pause is over.
    pause_.Start(kScanPause, [this] { emit DisableScanning(true); });
    emit DisableScanning(false);
}

Task<std::vector<WifiNetwork>> WifiUtils::FindNetworks() {
    // Asked again on each scan until an adapter is granted, so one that appears later is found.
    if (!hasAdapter_) {
        co_await RequestAccess();
    }
    if (!hasAdapter_) {
        co_return {};
    }
    try {
        co_await wifi_.Scan();
    } catch (const std::exception&) {
        // An adapter that is busy refuses to scan; its last report will do.
    }
    try {
        co_return co_await wifi_.AvailableNetworks();
    } catch (const std::exception& failure) {
        NoteOutage(failure, "ScanWifi - WifiUtils");
    }
    co_return {};
}

Task<std::optional<WifiConnection>> WifiUtils::CurrentConnection() {
    std::optional<WifiConnection> connection;
    try {
        connection = co_await wifi_.Connection();
        inOutage_ = false;
    } catch (const std::exception& failure) {
        NoteOutage(failure, "UpdateConnectivityLevel - WifiUtils");
    }
    co_return connection;
}

void WifiUtils::Apply(const std::optional<WifiConnection>& connection) {
    for (const auto& network : networks_) {
        network->UpdateConnectivityLevel(connection);
    }
    const bool isListed = std::ranges::any_of(networks_, &WiFiNetworkDisplay::IsJoined);
    // A joined item exists only if connection has a value, so it can be read here. A connection to
    // a network outside the list publishes no address.
    graphSettings_.SetIPAddress(isListed ? connection->address : "");
}

void WifiUtils::NoteOutage(const std::exception& failure, const QString& place) {
    if (!std::exchange(inOutage_, true)) {
        runtime_.log().ExceptionLogging(failure, place);
    }
}

}  // namespace Quorvalette

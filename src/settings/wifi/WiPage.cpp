/*
 * Runs the Wi-Fi page on top of WifiUtils, which owns the scanning and the current list. The page
 * keeps its own copy of that list, replaced only by Show(), so that scans made elsewhere do not
 * disturb the rows or the selection. Work that waits for the adapter runs in spawned tasks, which
 * look at the page's state again after waiting.
 */
#include "settings/wifi/WiPage.hpp"

#include "controls/GraphSettings.hpp"
#include "runtime/Runtime.hpp"

namespace Quorvalette {

WiPage::WiPage(Runtime& runtime, Wifi& wifi, WifiUtils& utils, GraphSettings& graphSettings)
    : runtime_(runtime), wifi_(wifi), utils_(utils), graphSettings_(graphSettings) {
    // canScan and ipAddress are read from these two objects, so their signals have to be passed on
    // as changed().
    connect(&utils, &WifiUtils::DisableScanning, this, &WiPage::changed);
    connect(&graphSettings, &GraphSettings::IPAddressChanged, this, &WiPage::changed);
}

QVariantList WiPage::Networks() const {
    QVariantList items;
    for (const auto& item : shown_) {
        // The view gets plain pointers; shown_ is what keeps the items alive.
        items.append(QVariant::fromValue(item.get()));
    }
    return items;
}

QString WiPage::IPAddress() const {
    return graphSettings_.IPAddress();
}

void WiPage::load() {
    onWifiPage_ = true;
    runtime_.Spawn(utils_.RequestAccess());
    scan();
}

void WiPage::unload() {
    // Set first, so that a scan still under way does not fill the page again. It also lets
    // WifiIndicator resume its periodic scans.
    onWifiPage_ = false;
    Show({});
}

void WiPage::scan() {
    runtime_.Spawn(ScanWifi());
}

void WiPage::select(int index) {
    shown_.at(index)->OfferPasswordBox();
    selectedIndex_ = index;
    emit changed();
}

void WiPage::connectSelected() {
    if (selectedIndex_ >= 0 && !shown_[selectedIndex_]->AttemptingConnection()) {
        runtime_.Spawn("ConnectWifiButtonIssue", Connect(shown_[selectedIndex_]));
    }
}

void WiPage::disconnectAdapter() {
    runtime_.Spawn(Disconnect());
}

Task<> WiPage::ScanWifi() {
    // A count and not a flag, because scans can overlap: with two under way, the end of the first
    // leaves 1 and the page still shows scanning.
    ++scansUnderWay_;
    emit changed();
    if (utils_.IsScanDisabled()) {
        // Waits a whole pause, which outlasts the one under way: if that began 1.5 s ago, it ends
        // after 0.5 s of these 2 s. Should another scan start meanwhile, ScanWifi() returns false
        // and the rows stay.
        co_await runtime_.Delay(WifiUtils::kScanPause);
    }
    if (co_await utils_.ScanWifi() && onWifiPage_) {
        Show(utils_.NetworkList());
    }
    --scansUnderWay_;
    emit changed();
}

Task<> WiPage::Connect(std::shared_ptr<WiFiNetworkDisplay> item) {
    using Attempt = WiFiNetworkDisplay::Attempt;
    // Refers into the item, which the shared pointer in this coroutine keeps alive even when a new
    // scan replaces the list.
    const WifiNetwork& network = item->AvailableNetwork();
    const auto reconnection = item->IsAutoChecked ? Reconnection::Automatic : Reconnection::Manual;

    item->SetAttempt(Attempt::UnderWay);
    notBack_.clear();
    emit changed();
    // Has to be asked before Connect(), which may drop this connection.
    const std::optional<QByteArray> before = co_await JoinedNetwork();
    bool joined = false;
    bool refused = false;
    try {
        joined = co_await wifi_.Connect(network, reconnection, item->Password);
        // Only an answer of false counts as a refusal. An exception leaves both flags false, so it
        // is logged without blaming the password.
        refused = !joined;
    } catch (const std::exception& failure) {
        runtime_.log().ExceptionLogging(failure, "ConnectButton - connectAsync");
    }
    // Trying another network lets go of the one that worked, and the system brings back only one
    // that connects automatically.
    if (!joined && before && *before != network.ssid) {
        co_await ReturnTo(*before);
    }
    co_await utils_.UpdateAllConnectivities();
    // An open network has no password to be wrong, so its refusal ends as None.
    item->SetAttempt(refused && !network.IsOpen() ? Attempt::Refused : Attempt::None);
}

Task<std::optional<QByteArray>> WiPage::JoinedNetwork() {
    try {
        if (const auto connection = co_await wifi_.Connection()) {
            co_return connection->ssid;
        }
    } catch (const std::exception&) {
        // Then there is nothing to return to.
    }
    co_return std::nullopt;
}

Task<> WiPage::ReturnTo(QByteArray ssid) {
    bool back = false;
    try {
        back = co_await wifi_.Rejoin(ssid);
    } catch (const std::exception& failure) {
        runtime_.log().ExceptionLogging(failure, "ConnectButton - rejoin");
    }
    if (!back) {
        notBack_ = QString::fromUtf8(ssid);
        emit changed();
    }
}

Task<> WiPage::Disconnect() {
    // Cleared without waiting for the adapter. If the connection outlives a failed Disconnect(),
    // the update at the end publishes its address again.
    graphSettings_.SetIPAddress("");
    notBack_.clear();
    emit changed();
    try {
        co_await wifi_.Disconnect();
    } catch (const std::exception& failure) {
        runtime_.log().ExceptionLogging(failure, "DisconnectButtonClick");
    }
    co_await utils_.UpdateAllConnectivities();
}

void WiPage::Show(WiFiNetworkList networks) {
    // The old items live on until the rows have let go of them.
    shown_.swap(networks);
    // The index belonged to the old list and could point at another network in the new one.
    selectedIndex_ = -1;
    emit changed();
    emit networksChanged();
}

}  // namespace Quorvalette

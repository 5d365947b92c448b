#include "platform/linux/LinuxWifi.hpp"

#include <QDBusMetaType>

#include <algorithm>

#include "platform/linux/NetworkManagerRecords.hpp"
#include "runtime/Runtime.hpp"

namespace Quorvalette {
namespace {

using namespace NetworkManager;
using Paths = QList<QDBusObjectPath>;

constexpr auto kManager = "org.freedesktop.NetworkManager";
constexpr auto kDevice = "org.freedesktop.NetworkManager.Device";
constexpr auto kWireless = "org.freedesktop.NetworkManager.Device.Wireless";
constexpr auto kAccessPoint = "org.freedesktop.NetworkManager.AccessPoint";
constexpr auto kIp4Config = "org.freedesktop.NetworkManager.IP4Config";
constexpr auto kActiveConnection = "org.freedesktop.NetworkManager.Connection.Active";
constexpr auto kSettings = "org.freedesktop.NetworkManager.Settings";
constexpr auto kProfile = "org.freedesktop.NetworkManager.Settings.Connection";
constexpr auto kInvalidSetting =
    "org.freedesktop.NetworkManager.Settings.Connection.InvalidProperty";

constexpr uint kWifiDeviceType = 2;
constexpr uint kDeviceActivated = 100;
constexpr uint kConnectionActivated = 2;

constexpr Duration kLookInterval = 200ms;
constexpr Duration kScanLimit = 15s;
constexpr Duration kActivationLimit = 60s;

QDBusObjectPath PathIn(const QVariant& value) {
    return value.value<QDBusObjectPath>();
}

}  // namespace

LinuxWifi::LinuxWifi(Runtime& runtime, const QDBusConnection& bus)
    : runtime_(runtime),
      manager_(runtime, bus, kManager, "/org/freedesktop/NetworkManager", kManager) {
    qDBusRegisterMetaType<Profile>();
}

Task<bool> LinuxWifi::RequestAccess() {
    co_return (co_await FindAdapter()).has_value();
}

Task<> LinuxWifi::Scan() {
    const DBusObject wireless = (co_await Adapter()).As(kWireless);
    const QVariant lastScan = (co_await wireless.Properties()).value("LastScan");
    co_await wireless.Call("RequestScan", {QVariantMap()});
    const auto hasEnded = [&](const QVariantMap& now) { return now["LastScan"] != lastScan; };
    if (!co_await AwaitProperties(wireless, hasEnded, kScanLimit)) {
        throw Failure("The Wi-Fi scan did not end in time.");
    }
}

Task<std::vector<WifiNetwork>> LinuxWifi::AvailableNetworks() {
    const DBusObject wireless = (co_await Adapter()).As(kWireless);
    const auto paths = co_await wireless.Ask<Paths>("GetAllAccessPoints");
    std::vector<WifiNetwork> heard;
    for (const QDBusObjectPath& path : paths) {
        const QVariantMap accessPoint = co_await manager_.At(path, kAccessPoint).Properties();
        if (!accessPoint.isEmpty()) {
            heard.push_back(NetworkOf(accessPoint));
        }
    }

    std::ranges::stable_sort(heard, std::greater(), &WifiNetwork::signalBars);
    std::vector<WifiNetwork> networks;
    for (const WifiNetwork& network : heard) {
        if (std::ranges::count(networks, network.ssid, &WifiNetwork::ssid) == 0) {
            networks.push_back(network);
        }
    }
    co_return networks;
}

Task<std::optional<WifiConnection>> LinuxWifi::Connection() {
    const DBusObject adapter = co_await Adapter();
    const QVariantMap device = co_await adapter.Properties();
    if (device["State"].toUInt() != kDeviceActivated) {
        co_return std::nullopt;
    }
    const QVariantMap wireless = co_await adapter.As(kWireless).Properties();
    const QVariantMap accessPoint =
        co_await manager_.At(PathIn(wireless["ActiveAccessPoint"]), kAccessPoint).Properties();
    const QVariantMap ip4 =
        co_await manager_.At(PathIn(device["Ip4Config"]), kIp4Config).Properties();
    const auto addresses = qdbus_cast<QList<QVariantMap>>(ip4["AddressData"]);
    co_return WifiConnection{accessPoint["Ssid"].toByteArray(), ConnectivityOf(device),
                             addresses.value(0).value("address").toString()};
}

Task<bool> LinuxWifi::Connect(WifiNetwork network, Reconnection reconnection, QString password) {
    const auto profile = ProfileFor(network, reconnection, password);
    if (!profile) {
        co_return false;
    }
    const DBusObject adapter = co_await Adapter();
    const QDBusObjectPath anyAccessPoint("/");
    QVariantList added;
    try {
        added =
            co_await manager_.Call("AddAndActivateConnection",
                                   {QVariant::fromValue(*profile), adapter.Path(), anyAccessPoint});
    } catch (const DBusFailure& failure) {
        // A password of an impossible length is turned down at once.
        if (failure.Name() == kInvalidSetting) {
            co_return false;
        }
        // Without the service's own words, which might quote the password.
        throw Failure("The connection could not be started: " + failure.Name());
    }

    const QDBusObjectPath stored = PathIn(added.value(0));
    if (!co_await AwaitActivation(PathIn(added.value(1)))) {
        co_await manager_.At(stored, kProfile).Call("Delete");
        co_return false;
    }
    co_await DeleteOlderProfiles(network.ssid, stored);
    co_return true;
}

Task<bool> LinuxWifi::Rejoin(QByteArray ssid) {
    const auto joined = co_await Connection();
    if (joined && joined->ssid == ssid) {
        co_return true;
    }
    const DBusObject adapter = co_await Adapter();
    for (const QDBusObjectPath& profile : co_await ProfilesOf(ssid)) {
        const auto active = co_await manager_.Ask<QDBusObjectPath>(
            "ActivateConnection", {QVariant::fromValue(profile), adapter.Path(),
                                   QVariant::fromValue(QDBusObjectPath("/"))});
        if (co_await AwaitActivation(active)) {
            co_return true;
        }
    }
    co_return false;
}

Task<> LinuxWifi::Disconnect() {
    const DBusObject adapter = co_await Adapter();
    co_await adapter.Call("Disconnect");
}

Task<std::optional<DBusObject>> LinuxWifi::FindAdapter() {
    const auto paths = co_await manager_.Ask<Paths>("GetDevices");
    for (const QDBusObjectPath& path : paths) {
        const DBusObject device = manager_.At(path, kDevice);
        if ((co_await device.Properties()).value("DeviceType").toUInt() == kWifiDeviceType) {
            co_return device;
        }
    }
    co_return std::nullopt;
}

Task<DBusObject> LinuxWifi::Adapter() {
    const auto adapter = co_await FindAdapter();
    if (!adapter) {
        throw Failure("There is no Wi-Fi adapter.");
    }
    co_return *adapter;
}

Task<std::optional<QVariantMap>> LinuxWifi::AwaitProperties(DBusObject object, Test test,
                                                            Duration limit) {
    const Instant deadline = runtime_.clock().Now() + limit;
    while (runtime_.clock().Now() < deadline) {
        const QVariantMap properties = co_await object.Properties();
        if (test(properties)) {
            co_return properties;
        }
        co_await runtime_.Delay(kLookInterval);
    }
    co_return std::nullopt;
}

Task<bool> LinuxWifi::AwaitActivation(QDBusObjectPath activeConnection) {
    // The states after "activated" are the ways down, at whose end the object goes.
    const auto isSettled = [](const QVariantMap& now) {
        return now.isEmpty() || now["State"].toUInt() >= kConnectionActivated;
    };
    const auto settled = co_await AwaitProperties(manager_.At(activeConnection, kActiveConnection),
                                                  isSettled, kActivationLimit);
    co_return settled && settled->value("State").toUInt() == kConnectionActivated;
}

Task<> LinuxWifi::DeleteOlderProfiles(QByteArray ssid, QDBusObjectPath kept) {
    const DBusObject settings =
        manager_.At(QDBusObjectPath("/org/freedesktop/NetworkManager/Settings"), kSettings);
    auto paths = co_await settings.Ask<Paths>("ListConnections");
    paths.removeAll(kept);
    for (const QDBusObjectPath& path : std::as_const(paths)) {
        const DBusObject stored = manager_.At(path, kProfile);
        try {
            const auto profile = co_await stored.Ask<Profile>("GetSettings");
            if (profile["connection"]["id"].toString() == ProfileName(ssid)) {
                co_await stored.Call("Delete");
            }
        } catch (const DBusFailure&) {
            // Another user's profile, or one that has just gone: the connection stands anyway.
        }
    }
}

Task<QList<QDBusObjectPath>> LinuxWifi::ProfilesOf(QByteArray ssid) {
    const DBusObject settings =
        manager_.At(QDBusObjectPath("/org/freedesktop/NetworkManager/Settings"), kSettings);
    QList<QDBusObjectPath> found;
    for (const QDBusObjectPath& path : co_await settings.Ask<Paths>("ListConnections")) {
        try {
            const auto profile = co_await manager_.At(path, kProfile).Ask<Profile>("GetSettings");
            if (profile["connection"]["id"].toString() == ProfileName(ssid)) {
                found.prepend(path);
            } else if (profile["802-11-wireless"]["ssid"].toByteArray() == ssid) {
                found.append(path);
            }
        } catch (const DBusFailure&) {
            // Another user's profile, or one that has just gone.
        }
    }
    co_return found;
}

}  // namespace Quorvalette

#pragma once

#include "platform/Wifi.hpp"
#include "platform/linux/DBusObject.hpp"

namespace Quorvalette {

/// Wi-Fi through NetworkManager, which alone keeps the passwords and does the reconnecting.
class LinuxWifi final : public Wifi {
public:
    LinuxWifi(Runtime& runtime, const QDBusConnection& bus);

    Task<bool> RequestAccess() override;
    Task<> Scan() override;

    /// The strongest first.
    Task<std::vector<WifiNetwork>> AvailableNetworks() override;
    Task<std::optional<WifiConnection>> Connection() override;

    /// Each attempt gets a profile of its own, which replaces the earlier ones only if it works.
    Task<bool> Connect(WifiNetwork network, Reconnection reconnection, QString password) override;

    /// Through the profile that the last join kept, or any other of the network's.
    Task<bool> Rejoin(QByteArray ssid) override;
    Task<> Disconnect() override;

private:
    using Test = std::function<bool(const QVariantMap& properties)>;

    /// Looked up for every operation, since its path changes when the service restarts.
    Task<std::optional<DBusObject>> FindAdapter();
    Task<DBusObject> Adapter();

    /// The properties once they pass the test; none if they do not within `limit`.
    Task<std::optional<QVariantMap>> AwaitProperties(DBusObject object, Test test, Duration limit);

    Task<bool> AwaitActivation(QDBusObjectPath activeConnection);
    Task<> DeleteOlderProfiles(QByteArray ssid, QDBusObjectPath kept);

    /// Those of the network, ours first; none that cannot be read.
    Task<QList<QDBusObjectPath>> ProfilesOf(QByteArray ssid);

    Runtime& runtime_;
    DBusObject manager_;
};

}  // namespace Quorvalette

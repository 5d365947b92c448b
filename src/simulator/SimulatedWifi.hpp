#pragma once

#include <map>

#include "platform/Wifi.hpp"

namespace Quorvalette {
class Runtime;
}

namespace Quorvalette::Simulation {

/// A Wi-Fi adapter and the networks around it. It starts with none of them joined. As the system's
/// network manager does, it lets go of the joined network before it tries another; if the other
/// refuses, a network that was set to connect automatically comes back by itself.
class SimulatedWifi final : public Wifi {
public:
    struct AccessPoint {
        WifiNetwork network;
        QString password;

        /// What a member of the network can reach.
        Connectivity level = Connectivity::InternetAccess;
    };

    enum class Fault { None, NoAdapter, NoService };

    /// Of every secured network that is there at the start.
    static constexpr auto kPassword = "chlorophyll";
    static constexpr auto kAddress = "192.168.4.23";

    explicit SimulatedWifi(Runtime& runtime);

    /// The next scan finds these. The joined network is down while it is not among them.
    void SetAccessPoints(std::vector<AccessPoint> accessPoints);
    void SetFault(Fault fault) { fault_ = fault; }

    [[nodiscard]] int ScanCount() const { return scanCount_; }
    [[nodiscard]] std::optional<Reconnection> LastReconnection() const { return reconnection_; }

    Task<bool> RequestAccess() override;
    Task<> Scan() override;
    Task<std::vector<WifiNetwork>> AvailableNetworks() override;
    Task<std::optional<WifiConnection>> Connection() override;
    Task<bool> Connect(WifiNetwork network, Reconnection reconnection, QString password) override;
    Task<bool> Rejoin(QByteArray ssid) override;
    Task<> Disconnect() override;

private:
    void RequireService() const;
    void RequireAdapter() const;
    [[nodiscard]] const AccessPoint* InRange(const QByteArray& ssid) const;

    /// What joining a network stores, as a profile does.
    struct Joined {
        QString password;
        Reconnection reconnection;
    };

    Task<bool> Join(QByteArray ssid, Joined how);

    Runtime& runtime_;
    std::vector<AccessPoint> accessPoints_;
    std::vector<WifiNetwork> report_;
    std::optional<QByteArray> joined_;
    std::optional<Reconnection> reconnection_;
    std::map<QByteArray, Joined> profiles_;
    Fault fault_ = Fault::None;
    int scanCount_ = 0;
};

}  // namespace Quorvalette::Simulation

#include "simulator/SimulatedWifi.hpp"

#include <algorithm>

#include "runtime/Runtime.hpp"

namespace Quorvalette::Simulation {
namespace {

constexpr Duration kScanTime = 800ms;
constexpr Duration kJoinTime = 1500ms;

}  // namespace

SimulatedWifi::SimulatedWifi(Runtime& runtime)
    : runtime_(runtime),
      accessPoints_{
          {{"Field Station", 4, "RsnaPsk", "Ccmp"}, kPassword},
          {{"Visitors", 3, "Open80211", "None"}, {}},
          {{"", 3, "RsnaPsk", "Ccmp"}, kPassword},
          {{"Greenhouse", 2, "RsnaPsk", "Ccmp"}, kPassword, Connectivity::LocalAccess},
          {{"Packing Shed", 1, "WpaPsk", "Tkip"}, kPassword},
      } {}

void SimulatedWifi::SetAccessPoints(std::vector<AccessPoint> accessPoints) {
    accessPoints_ = std::move(accessPoints);
}

Task<bool> SimulatedWifi::RequestAccess() {
    RequireService();
    co_return fault_ != Fault::NoAdapter;
}

Task<> SimulatedWifi::Scan() {
    RequireAdapter();
    ++scanCount_;
    co_await runtime_.Delay(kScanTime);
    report_.clear();
    std::ranges::transform(accessPoints_, std::back_inserter(report_), &AccessPoint::network);
}

Task<std::vector<WifiNetwork>> SimulatedWifi::AvailableNetworks() {
    RequireAdapter();
    co_return std::as_const(report_);
}

Task<std::optional<WifiConnection>> SimulatedWifi::Connection() {
    RequireAdapter();
    const AccessPoint* point = joined_ ? InRange(*joined_) : nullptr;
    if (!point) {
        co_return std::nullopt;
    }
    co_return WifiConnection{point->network.ssid, point->level, kAddress};
}

Task<bool> SimulatedWifi::Connect(WifiNetwork network, Reconnection reconnection,
                                  QString password) {
    RequireAdapter();
    joined_.reset();
    reconnection_ = reconnection;
    co_await runtime_.Delay(kJoinTime);
    const AccessPoint* point = InRange(network.ssid);
    if (point && (point->network.IsOpen() || point->password == password)) {
        joined_ = network.ssid;
    }
    co_return joined_ == network.ssid;
}

Task<> SimulatedWifi::Disconnect() {
    RequireAdapter();
    joined_.reset();
    co_return;
}

void SimulatedWifi::RequireService() const {
    if (fault_ == Fault::NoService) {
        throw Failure("The network service is not running.");
    }
}

void SimulatedWifi::RequireAdapter() const {
    RequireService();
    if (fault_ == Fault::NoAdapter) {
        throw Failure("There is no Wi-Fi adapter.");
    }
}

const SimulatedWifi::AccessPoint* SimulatedWifi::InRange(const QByteArray& ssid) const {
    const auto found = std::ranges::find_if(
        accessPoints_, [&](const AccessPoint& point) { return point.network.ssid == ssid; });
    return found == accessPoints_.end() ? nullptr : &*found;
}

}  // namespace Quorvalette::Simulation

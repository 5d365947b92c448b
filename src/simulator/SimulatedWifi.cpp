/*
 * Keeps a small Wi-Fi world in memory: what is on the air, what the last scan reported, which
 * network is joined and the profiles of earlier joins. Connect and Rejoin both let go of the
 * joined network and leave the rest to Join, which alone sets joined_ and writes profiles. A fault
 * makes the calls throw before they change anything.
 */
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

// Answers a missing adapter with false, where the other calls throw.
Task<bool> SimulatedWifi::RequestAccess() {
    RequireService();
    co_return fault_ != Fault::NoAdapter;
}

Task<> SimulatedWifi::Scan() {
    RequireAdapter();
    ++scanCount_;
    co_await runtime_.Delay(kScanTime);
    // Until the delay is over the previous report stays readable; the new one shows the networks
    // as they are at the end of the scan.
    report_.clear();
    std::ranges::transform(accessPoints_, std::back_inserter(report_), &AccessPoint::network);
}

Task<std::vector<WifiNetwork>> SimulatedWifi::AvailableNetworks() {
    RequireAdapter();
    co_return std::as_const(report_);
}

Task<std::optional<WifiConnection>> SimulatedWifi::Connection() {
    RequireAdapter();
    // joined_ outlives a network that goes out of range, so the connection returns when the
    // network does.
    const AccessPoint* point = joined_ ? InRange(*joined_) : nullptr;
    if (!point) {
        co_return std::nullopt;
    }
    co_return WifiConnection{point->network.ssid, point->level, kAddress};
}

Task<bool> SimulatedWifi::Connect(WifiNetwork network, Reconnection reconnection,
                                  QString password) {
    RequireAdapter();
    reconnection_ = reconnection;
    // Emptied before the first wait, so Connection reports nothing while the join is under way.
    const std::optional<QByteArray> before = std::exchange(joined_, std::nullopt);
    if (co_await Join(network.ssid, {password, reconnection})) {
        co_return true;
    }
    // A wrong password for Greenhouse while Field Station is joined automatically takes 1500 +
    // 1500 ms and returns false, yet Field Station is joined again.
    const auto stored = before ? profiles_.find(*before) : profiles_.end();
    if (stored != profiles_.end() && stored->second.reconnection == Reconnection::Automatic) {
        co_await Join(*before, stored->second);
    }
    co_return false;
}

Task<bool> SimulatedWifi::Rejoin(QByteArray ssid) {
    RequireAdapter();
    if (joined_ == ssid) {
        co_return true;
    }
    const auto stored = profiles_.find(ssid);
    if (stored == profiles_.end()) {
        co_return false;
    }
    joined_.reset();
    co_return co_await Join(ssid, stored->second);
}

Task<bool> SimulatedWifi::Join(QByteArray ssid, Joined how) {
    co_await runtime_.Delay(kJoinTime);
    // Looked up after the delay, because SetAccessPoints may replace the vector that the pointer
    // leads into.
    const AccessPoint* point = InRange(ssid);
    if (point && (point->network.IsOpen() || point->password == how.password)) {
        joined_ = ssid;
        // Only a successful join stores a profile, so a mistyped password does not overwrite a
        // good one.
        profiles_[ssid] = std::move(how);
    }
    co_return joined_ == ssid;
}

Task<> SimulatedWifi::Disconnect() {
    RequireAdapter();
    // The profile stays, so Rejoin still works.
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

#include "platform/linux/NetworkManagerRecords.hpp"

#include <algorithm>
#include <array>

namespace Quorvalette::NetworkManager {
namespace {

// Of an access point's "Flags".
constexpr uint kPrivacy = 0x1;

// Of its "WpaFlags" and "RsnFlags".
constexpr uint kPairwiseTkip = 0x4;
constexpr uint kPairwiseCcmp = 0x8;
constexpr uint kSharedKey = 0x100;
constexpr uint kEnterprise = 0x200;
constexpr uint kSae = 0x400;
constexpr uint kOpportunistic = 0x800;

/// One way to secure a network, and the flag by which an access point offers it.
struct Scheme {
    const char* authentication;
    const char* flagsProperty;
    uint flag;
    const char* keyManagement = nullptr;
    const char* passwordSetting = nullptr;
};

// An access point that offers several is joined by the first, which most adapters can do.
constexpr std::array kSchemes{
    Scheme{"RsnaPsk", "RsnFlags", kSharedKey, "wpa-psk", "psk"},
    Scheme{"Wpa3Sae", "RsnFlags", kSae, "sae", "psk"},
    Scheme{"WpaPsk", "WpaFlags", kSharedKey, "wpa-psk", "psk"},
    Scheme{"Owe", "RsnFlags", kOpportunistic, "owe"},
    Scheme{"Rsna", "RsnFlags", kEnterprise},
    Scheme{"Wpa", "WpaFlags", kEnterprise},
    Scheme{"SharedKey80211", "Flags", kPrivacy, "none", "wep-key0"},
};

QString EncryptionOf(const QVariantMap& accessPoint) {
    const uint ciphers = accessPoint["RsnFlags"].toUInt() | accessPoint["WpaFlags"].toUInt();
    if (ciphers & kPairwiseCcmp) {
        return "Ccmp";
    }
    if (ciphers & kPairwiseTkip) {
        return "Tkip";
    }
    return ciphers == 0 ? "Wep" : "Unknown";
}

int SignalBars(int percent) {
    return int(std::ranges::count_if(std::array{5, 30, 55, 80},
                                     [&](int threshold) { return percent > threshold; }));
}

}  // namespace

WifiNetwork NetworkOf(const QVariantMap& accessPoint) {
    WifiNetwork network{accessPoint["Ssid"].toByteArray(),
                        SignalBars(accessPoint["Strength"].toInt()), "Open80211", "None"};
    const auto scheme = std::ranges::find_if(kSchemes, [&](const Scheme& candidate) {
        return (accessPoint[candidate.flagsProperty].toUInt() & candidate.flag) != 0;
    });
    if (scheme != kSchemes.end()) {
        network.authentication = scheme->authentication;
        network.encryption = EncryptionOf(accessPoint);
    }
    return network;
}

Connectivity ConnectivityOf(const QVariantMap& device) {
    enum : uint { kNone = 1, kPortal = 2, kFull = 4 };
    switch (device["Ip4Connectivity"].toUInt()) {
        case kNone:
            return Connectivity::None;
        case kPortal:
            return Connectivity::ConstrainedInternetAccess;
        case kFull:
            return Connectivity::InternetAccess;
        default:
            return Connectivity::LocalAccess;
    }
}

QString ProfileName(const QByteArray& ssid) {
    return "Quorvalette " + ssid.toPercentEncoding(" ");
}

std::optional<Profile> ProfileFor(const WifiNetwork& network, Reconnection reconnection,
                                  const QString& password) {
    Profile profile;
    profile["connection"] = {{"id", ProfileName(network.ssid)},
                             {"type", "802-11-wireless"},
                             {"autoconnect", reconnection == Reconnection::Automatic}};
    profile["802-11-wireless"] = {{"ssid", network.ssid}};
    if (network.IsOpen()) {
        return profile;
    }

    const auto scheme =
        std::ranges::find(kSchemes, network.authentication, &Scheme::authentication);
    if (scheme == kSchemes.end() || !scheme->keyManagement) {
        return std::nullopt;
    }
    QVariantMap& security = profile["802-11-wireless-security"];
    security["key-mgmt"] = scheme->keyManagement;
    if (scheme->passwordSetting) {
        security[scheme->passwordSetting] = password;
    }
    return profile;
}

}  // namespace Quorvalette::NetworkManager

/*
 * Joins the fixed data of one scanned network to the state that changes while its row is on
 * screen: how far the connection reaches, how an attempt stands, and what was entered. The fixed
 * part is read once through CONSTANT properties. The changing part shares the one signal
 * changed(), so a single emit refreshes the buttons, the password box and the level together.
 */
#pragma once

#include <QObject>

#include "platform/Wifi.hpp"

namespace Quorvalette {

class StringResources;

/// One network of the last scan as its row shows it, with what the operator has entered there.
class WiFiNetworkDisplay : public QObject {
    Q_OBJECT
    Q_PROPERTY(QString ssid READ Ssid CONSTANT)
    Q_PROPERTY(QString securitySettings READ SecuritySettings CONSTANT)
    Q_PROPERTY(int wiFiImage READ WiFiImage CONSTANT)
    Q_PROPERTY(int securityOption READ SecurityOption CONSTANT)
    Q_PROPERTY(QString connectivityLevel READ ConnectivityLevel NOTIFY changed)
    Q_PROPERTY(bool showConnect READ ShowConnect NOTIFY changed)
    Q_PROPERTY(bool showDisconnect READ IsConnected NOTIFY changed)
    Q_PROPERTY(bool isPasswordNeeded READ IsPasswordNeeded NOTIFY changed)
    Q_PROPERTY(bool attemptingConnection READ AttemptingConnection NOTIFY changed)
    Q_PROPERTY(bool wrongPassword READ WrongPassword NOTIFY changed)
    Q_PROPERTY(bool isAutoChecked MEMBER IsAutoChecked NOTIFY changed)
    Q_PROPERTY(QString password MEMBER Password NOTIFY changed)

public:
    enum class Attempt { None, UnderWay, Refused };

    WiFiNetworkDisplay(WifiNetwork network, const StringResources& strings, QObject* parent)
        : QObject(parent), network_(std::move(network)), strings_(strings) {}

    [[nodiscard]] const WifiNetwork& AvailableNetwork() const { return network_; }

    /// The name on one line, whatever its bytes.
    [[nodiscard]] QString Ssid() const;
    [[nodiscard]] QString SecuritySettings() const;
    // Counts from 0: one bar gives 0, four bars give 3.
    [[nodiscard]] int WiFiImage() const { return network_.signalBars - 1; }
    [[nodiscard]] int SecurityOption() const { return network_.IsOpen() ? 1 : 0; }
    [[nodiscard]] QString ConnectivityLevel() const;

    /// Only a network that reaches the internet counts as connected.
    [[nodiscard]] bool IsConnected() const { return level_ == Connectivity::InternetAccess; }
    // Weaker than IsConnected(): a network joined with LocalAccess only is joined, yet its row
    // still offers to connect.
    [[nodiscard]] bool IsJoined() const { return level_.has_value(); }
    [[nodiscard]] bool ShowConnect() const { return !IsConnected(); }
    [[nodiscard]] bool IsPasswordNeeded() const;
    [[nodiscard]] bool AttemptingConnection() const { return attempt_ == Attempt::UnderWay; }
    [[nodiscard]] bool WrongPassword() const { return attempt_ == Attempt::Refused; }

    void UpdateConnectivityLevel(const std::optional<WifiConnection>& connection);

    /// A refusal puts the password box away until it is offered again.
    void SetAttempt(Attempt attempt);
    void OfferPasswordBox();

    // The view writes this and Password directly, and WiPage::Connect reads them. A scan makes new
    // items, so neither carries over to the next list.
    bool IsAutoChecked = true;
    QString Password;

signals:
    void changed();

private:
    WifiNetwork network_;
    // Held by reference, so the resources must outlive the item.
    const StringResources& strings_;
    // Empty when this network is not the joined one; Connectivity::None means joined but without
    // access.
    std::optional<Connectivity> level_;
    Attempt attempt_ = Attempt::None;
    bool passwordBoxPutAway_ = false;
};

using WiFiNetworkList = std::vector<std::shared_ptr<WiFiNetworkDisplay>>;

}  // namespace Quorvalette

#pragma once

#include <QObject>
#include <QVariantList>

#include "settings/wifi/WifiUtils.hpp"

namespace Quorvalette {

/// The Wi-Fi page: scanning, choosing a network, connecting and disconnecting.
class WiPage : public QObject {
    Q_OBJECT
    Q_PROPERTY(QVariantList networks READ Networks NOTIFY networksChanged)
    Q_PROPERTY(int selectedIndex MEMBER selectedIndex_ NOTIFY changed)
    Q_PROPERTY(bool canScan READ CanScan NOTIFY changed)
    Q_PROPERTY(bool scanning READ IsScanning NOTIFY changed)
    Q_PROPERTY(QString ipAddress READ IPAddress NOTIFY changed)

    /// The network that a failed try on another one left down, and that could not be joined again;
    /// empty while there is none.
    Q_PROPERTY(QString notBack MEMBER notBack_ NOTIFY changed)

public:
    WiPage(Runtime& runtime, Wifi& wifi, WifiUtils& utils, GraphSettings& graphSettings);

    [[nodiscard]] bool OnWifiPage() const { return onWifiPage_; }
    [[nodiscard]] QVariantList Networks() const;
    [[nodiscard]] bool CanScan() const { return !utils_.IsScanDisabled(); }
    [[nodiscard]] bool IsScanning() const { return scansUnderWay_ > 0; }
    [[nodiscard]] QString IPAddress() const;

    Q_INVOKABLE void load();
    Q_INVOKABLE void unload();
    Q_INVOKABLE void scan();
    Q_INVOKABLE void select(int index);
    Q_INVOKABLE void connectSelected();
    Q_INVOKABLE void disconnectAdapter();

signals:
    void networksChanged();
    void changed();

private:
    Task<> ScanWifi();
    Task<> Connect(std::shared_ptr<WiFiNetworkDisplay> item);
    Task<std::optional<QByteArray>> JoinedNetwork();
    Task<> ReturnTo(QByteArray ssid);
    Task<> Disconnect();
    void Show(WiFiNetworkList networks);

    Runtime& runtime_;
    Wifi& wifi_;
    WifiUtils& utils_;
    GraphSettings& graphSettings_;
    WiFiNetworkList shown_;
    QString notBack_;
    int selectedIndex_ = -1;
    int scansUnderWay_ = 0;
    bool onWifiPage_ = false;
};

}  // namespace Quorvalette

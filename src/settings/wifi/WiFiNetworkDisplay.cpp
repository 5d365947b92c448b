/*
 * Turns the raw data of a scanned network into the texts and flags of its row. WifiUtils passes in
 * the current connection, WiPage the course of an attempt, and the row reads both through
 * properties. Each of these changes ends with changed(), so that the row reads them again.
 */
#include "settings/wifi/WiFiNetworkDisplay.hpp"

#include <algorithm>

#include "runtime/StringResources.hpp"

namespace Quorvalette {
namespace {

const char* TextKey(Connectivity level) {
    // There is no default, so a new Connectivity value needs its own case: reaching Q_UNREACHABLE
    // is undefined behaviour.
    switch (level) {
        case Connectivity::None:
            return "NoAccess/Text";
        case Connectivity::LocalAccess:
            return "LocalAccess/Text";
        case Connectivity::ConstrainedInternetAccess:
            return "ConstrainedInternetAccess/Text";
        case Connectivity::InternetAccess:
            return "Connected/Text";
    }
    Q_UNREACHABLE();
}

bool BreaksALine(QChar character) {
    return character.category() == QChar::Other_Control || character == QChar::LineSeparator ||
           character == QChar::ParagraphSeparator;
}

}  // namespace

QString WiFiNetworkDisplay::Ssid() const {
    // For display only. Comparing and joining use the bytes in network_.ssid, because different
    // bytes can give the same text here.
    QString name = QString::fromUtf8(QByteArrayView(network_.ssid));
    std::ranges::replace_if(name, BreaksALine, QChar(QChar::ReplacementCharacter));
    return name;
}

QString WiFiNetworkDisplay::SecuritySettings() const {
    return strings_.Text("SecuritySettings/Text").arg(network_.authentication, network_.encryption);
}

QString WiFiNetworkDisplay::ConnectivityLevel() const {
    return strings_.Text(level_ ? TextKey(*level_) : "NotConnected/Text");
}

bool WiFiNetworkDisplay::IsPasswordNeeded() const {
    return ShowConnect() && !network_.IsOpen() && !passwordBoxPutAway_;
}

void WiFiNetworkDisplay::UpdateConnectivityLevel(const std::optional<WifiConnection>& connection) {
    const bool isJoined = connection && connection->ssid == network_.ssid;
    level_ = isJoined ? std::optional(connection->level) : std::nullopt;
    emit changed();
}

void WiFiNetworkDisplay::SetAttempt(Attempt attempt) {
    attempt_ = attempt;
    // Only a refusal hides the box; None and UnderWay bring it back.
    passwordBoxPutAway_ = attempt == Attempt::Refused;
    emit changed();
}

void WiFiNetworkDisplay::OfferPasswordBox() {
    passwordBoxPutAway_ = false;
    emit changed();
}

}  // namespace Quorvalette

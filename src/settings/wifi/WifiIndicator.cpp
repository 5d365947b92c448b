/*
 * Every ten seconds takes the strength of the connected network from the last list, then starts
 * the next scan.
 */
#include "settings/wifi/WifiIndicator.hpp"

#include "runtime/Runtime.hpp"
#include "settings/wifi/WiPage.hpp"

namespace Quorvalette {
namespace {

constexpr Duration kPassInterval = 10s;

}  // namespace

Task<> WifiIndicator::UpdateWifiSymbol() {
    for (;;) {
        co_await runtime_.Delay(kPassInterval);
        strength_.reset();
        for (const auto& network : utils_.NetworkList()) {
            if (network->IsConnected()) {
                strength_ = network->WiFiImage();
            }
        }
        emit changed();

        // The open page scans for itself, and a scan still running would only make this one queue.
        if (!page_.OnWifiPage() && !utils_.IsScanning()) {
            runtime_.Spawn(utils_.ScanWifi());
        }
    }
}

}  // namespace Quorvalette

#include "instrument/spectrometer/SpectrometerCommunication.hpp"

#include <algorithm>

#include "instrument/spectrometer/ModeArithmetic.hpp"
#include "instrument/spectrometer/Stop.hpp"
#include "platform/Usb.hpp"

namespace Quorvalette {
namespace {

using namespace SpectrometerProtocol;

// What a transfer may take on top of the integration time.
constexpr Duration kMargin = 2s;

Duration RestBefore(double integrationTime) {
    return integrationTime < 1 ? 20ms : 0ms;
}

}  // namespace

Task<Coefficients> SpectrometerCommunication::GetConfig() {
    co_return ParseCoefficients(co_await Execute(ConfigFrame(), kConfigReplySize, kMargin));
}

Task<Samples> SpectrometerCommunication::StartMeasurement(ScanSettings settings,
                                                          std::stop_token stop) {
    return Combine(settings, RestBefore(settings.integrationTime), std::move(stop));
}

Task<Samples> SpectrometerCommunication::CalibrationMeasurement(ScanSettings settings,
                                                                std::stop_token stop) {
    return Combine(settings, 0ms, std::move(stop));
}

Task<IntegrationSearch::Result> SpectrometerCommunication::AutoIntegration(IntegrationSearch search,
                                                                           quint16 smoothing,
                                                                           std::stop_token stop) {
    while (true) {
        const double time = search.Time();
        const Samples counts = co_await QuickMeasure(time, smoothing, RestBefore(time));
        if (stop.stop_requested()) {
            co_return {IntegrationSearch::kWhenStopped, false};
        }
        if (const auto result = search.Judge(std::ranges::max(counts))) {
            co_return *result;
        }
    }
}

Task<Samples> SpectrometerCommunication::Combine(ScanSettings settings, Duration rest,
                                                 std::stop_token stop) {
    Samples combined;
    for (int scan = 0; scan < settings.scans && !stop.stop_requested(); ++scan) {
        const Samples counts =
            co_await QuickMeasure(settings.integrationTime, settings.smoothing, rest);
        combined = scan == 0 ? counts : Halved(combined, counts);
    }
    ThrowIfStopped(stop);
    co_return combined;
}

Task<Samples> SpectrometerCommunication::QuickMeasure(double integrationTime, quint16 smoothing,
                                                      Duration rest) {
    if (rest > 0ms) {
        co_await runtime_.Delay(rest);
    }
    const std::chrono::duration<double, std::milli> exposure(integrationTime);
    const Duration limit = std::chrono::ceil<Duration>(exposure) + kMargin;

    co_await Execute(PrepareFrame(integrationTime, smoothing, 1), kReplySize, kMargin);
    co_await Execute(StartFrame(), kReplySize, limit);
    const QByteArray frame = co_await Read(kSpectrumFrameSize, limit);
    co_await usbDevice_->Write(AcknowledgeFrame(), kMargin);
    co_await Execute(StopFrame(), kReplySize, kMargin);
    co_return ParseSpectrum(frame);
}

Task<QByteArray> SpectrometerCommunication::Execute(QByteArray command, qsizetype replySize,
                                                    Duration limit) {
    co_await usbDevice_->ClearInput();
    co_await usbDevice_->Write(std::move(command), kMargin);
    co_return co_await Read(replySize, limit);
}

Task<QByteArray> SpectrometerCommunication::Read(qsizetype size, Duration limit) {
    QByteArray reply = co_await usbDevice_->Read(size, limit);
    if (reply.size() != size) {
        throw Failure(QString("The spectrometer sent %1 of %2 bytes.").arg(reply.size()).arg(size));
    }
    co_return reply;
}

}  // namespace Quorvalette

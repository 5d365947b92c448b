/*
 * Runs the command and reply exchanges with the spectrometer and combines its scans. Each scan
 * goes through QuickMeasure: prepare, start, read the counts, acknowledge, stop. Nothing here
 * locks, and a second exchange begun in the middle of one could clear or take its replies, so the
 * caller must let one finish before the next. A stop is looked at between scans, so it does not
 * cut an exchange off halfway.
 */
#include "instrument/spectrometer/SpectrometerCommunication.hpp"

#include <algorithm>

#include "instrument/spectrometer/ModeArithmetic.hpp"
#include "instrument/spectrometer/Stop.hpp"
#include "platform/Usb.hpp"
#include "runtime/Trace.hpp"

namespace Quorvalette {
namespace {

using namespace SpectrometerProtocol;

// What a transfer may take on top of the integration time.
constexpr Duration kMargin = 2s;

// At 0.5 ms a scan rests for 20 ms first; from 1 ms on there is no rest.
Duration RestBefore(double integrationTime) {
    return integrationTime < 1 ? 20ms : 0ms;
}

const char* NameOf(Reply reply) {
    switch (reply) {
        case Reply::Config:
            return "configuration";
        case Reply::Prepare:
            return "prepare";
        case Reply::Start:
            return "start";
        case Reply::Spectrum:
            return "spectrum";
        case Reply::Stop:
            return "stop";
    }
    return "";
}

}  // namespace

Task<Coefficients> SpectrometerCommunication::GetConfig() {
    co_return ParseCoefficients(co_await Execute(ConfigFrame(), Reply::Config, kMargin));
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
        // Here a stop gives a result marked false instead of throwing ReadingStopped, and the
        // counts of the last scan go unjudged.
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
        // The first scan is taken whole, as there is nothing to halve it with. Three scans end up
        // weighing a quarter, a quarter and a half.
        combined = scan == 0 ? counts : Halved(combined, counts);
    }
    // A stop that comes during the last scan throws too, though all scans are then complete.
    ThrowIfStopped(stop);
    co_return combined;
}

Task<Samples> SpectrometerCommunication::QuickMeasure(double integrationTime, quint16 smoothing,
                                                      Duration rest) {
    if (rest > 0ms) {
        co_await runtime_.Delay(rest);
    }
    const std::chrono::duration<double, std::milli> exposure(integrationTime);
    // Rounded up, so that converting a fractional time does not shorten the wait.
    const Duration limit = std::chrono::ceil<Duration>(exposure) + kMargin;

    co_await Execute(PrepareFrame(integrationTime, smoothing, 1), Reply::Prepare, kMargin);
    co_await Execute(StartFrame(), Reply::Start, limit);
    // Read without Execute, whose ClearInput could throw away counts that have already arrived.
    const QByteArray frame = co_await Read(Reply::Spectrum, limit);
    co_await Write(AcknowledgeFrame(), "acknowledge");
    co_await Execute(StopFrame(), Reply::Stop, kMargin);

    // Judged only after the stop exchange, so that a spoiled scan still leaves the sequence
    // finished.
    Samples counts = ParseSpectrum(frame);
    // The detector cannot give more, so such a scan was spoiled on its way.
    if (const double highest = std::ranges::max(counts); highest > fullScale_) {
        throw Failure(QString("The spectrometer sent a count of %1, above its full scale of %2.")
                          .arg(highest)
                          .arg(fullScale_));
    }
    co_return counts;
}

Task<QByteArray> SpectrometerCommunication::Execute(QByteArray command, Reply reply,
                                                    Duration limit) {
    // Clears what an earlier exchange may have left, which would otherwise be read as this reply.
    // It must come before the write, or the reply itself could be lost.
    co_await usbDevice_->ClearInput();
    co_await Write(std::move(command), NameOf(reply));
    co_return co_await Read(reply, limit);
}

Task<> SpectrometerCommunication::Write(QByteArray frame, const char* exchange) {
    qCDebug(TraceUsb).noquote() << "out" << exchange << frame.toHex(' ');
    co_await usbDevice_->Write(std::move(frame), kMargin);
}

Task<QByteArray> SpectrometerCommunication::Read(Reply reply, Duration limit) {
    QByteArray bytes = co_await usbDevice_->Read(ReplySize(reply), limit);
    // Traced before the check, so that a refused reply can be seen in full.
    qCDebug(TraceUsb).noquote() << "in" << NameOf(reply) << bytes.toHex(' ');
    try {
        CheckReply(bytes, reply);
    } catch (const Failure& failure) {
        qCDebug(TraceUsb).noquote() << "refused" << NameOf(reply) << failure.what();
        throw;
    }
    co_return bytes;
}

}  // namespace Quorvalette

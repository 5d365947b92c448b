/*
 * Plays the device side of a USB protocol. Write checks a frame and lets Obey queue the replies,
 * each with the time it falls due; Read hands them out in order, waiting on the runtime's clock.
 * The simulator keeps a weak reference to the one open Pipes, and each transfer compares itself
 * with it to learn whether the device is still attached.
 */
#include "simulator/SimulatedSpectrometer.hpp"

#include <QtEndian>

#include <algorithm>
#include <deque>

namespace Quorvalette::Simulation {
namespace {

constexpr quint16 kVendorId = 0x1992;
constexpr quint16 kProductId = 0x0668;
constexpr auto kId = "simulated spectrometer";

enum Command : quint8 { GetConfig = 0x01, Prepare = 0x05, Start = 0x06, Stop = 0x0F };

constexpr quint8 kSpectrumCode = 0xB0;
constexpr qsizetype kHeaderSize = 6;
constexpr qsizetype kPrepareSize = kHeaderSize + 41;

QByteArray Reply(quint8 code, const QByteArray& payload = {}) {
    QByteArray header = QByteArray::fromHex("210000000000");
    // The length counts the payload and the two header bytes after the length field, so an empty
    // reply carries 2. It is little-endian, while the numbers in the payloads are big-endian.
    qToLittleEndian<quint16>(payload.size() + 2, &header[2]);
    // The high bit marks a reply: 0x05 is answered as 0x85, and 0xB0, which has the bit already,
    // stays as it is.
    header[4] = static_cast<char>(code | 0x80);
    return header + payload;
}

QByteArray ConfigBlock() {
    QByteArray block(63484, 0);
    qToBigEndian<quint16>(block.size(), block.data());
    qToBigEndian<quint16>(kPixelCount, &block[69]);
    const auto& fit = Detector::kWavelengthCoefficients;
    qToBigEndian<float>(fit.data(), fit.size(), &block[71]);
    return block;
}

QByteArray SpectrumFrame(const std::vector<quint16>& counts) {
    constexpr qsizetype kStampSize = 4;
    // The stamp's four bytes stay zero, and the counts follow at two bytes each.
    QByteArray payload(kStampSize + 2 * std::ssize(counts), 0);
    qToBigEndian<quint16>(counts.data(), std::ssize(counts), &payload[kStampSize]);
    return Reply(kSpectrumCode, payload);
}

}  // namespace

/// The open device.
class SimulatedSpectrometer::Pipes final : public UsbDevice {
public:
    explicit Pipes(SimulatedSpectrometer& device) : device_(device), runtime_(device.runtime_) {}

    Task<> ClearInput() override {
        RequireAttached();
        replies_.clear();
        co_return;
    }

    Task<> Write(QByteArray bytes, Duration /*limit*/) override {
        co_await runtime_.dispatcher().Yield();
        // Checked after the yield, during which the device may have been unplugged.
        RequireAttached();
        emit device_.Received(bytes);
        // The size test comes first, as it guards the reads of the header bytes. A malformed frame
        // is still signalled but gets no reply, so a Read that waits for one times out.
        if (bytes.size() >= kHeaderSize && bytes[0] == 0x20 &&
            qFromLittleEndian<quint16>(&bytes[2]) == bytes.size() - 4) {
            Obey(bytes);
        }
    }

    Task<QByteArray> Read(qsizetype count, Duration limit) override {
        RequireAttached();
        const Instant now = runtime_.clock().Now();
        // A reply due after the deadline stays queued. With a spectrum due in 102 ms, a Read with
        // a limit of 50 ms fails after 50 ms, and a second one straight after it with a limit of
        // 60 ms gets the frame 52 ms later.
        if (replies_.empty() || replies_.front().due > now + limit ||
            device_.fault_ == Fault::Silent) {
            co_await runtime_.Delay(limit);
            throw Failure("The USB transfer timed out.");
        }
        // Taken off the queue before the wait, so a ClearInput in the meantime cannot touch it.
        const PendingReply reply = std::move(replies_.front());
        replies_.pop_front();
        if (reply.due > now) {
            co_await runtime_.Delay(reply.due - now);
            RequireAttached();
        }
        // One Read uses up one reply; bytes beyond count are dropped.
        co_return Spoiled(reply.bytes.left(count));
    }

private:
    struct PendingReply {
        QByteArray bytes;
        Instant due{};
    };

    void RequireAttached() const {
        // Unplugging empties open_, so an old handle fails here even after the device is plugged
        // in again.
        if (device_.open_.lock().get() != this) {
            throw Failure("The USB device is gone.");
        }
    }

    void Obey(const QByteArray& frame) {
        const auto code = static_cast<quint8>(frame[4]);
        // Replies without a due time of their own are ready at once.
        if (code == GetConfig) {
            replies_.push_back({Reply(code, ConfigBlock())});
        } else if (code == Prepare && frame.size() == kPrepareSize) {
            integrationMs_ = qFromBigEndian<float>(frame.constData() + kHeaderSize + 4);
            smoothing_ = qFromBigEndian<quint16>(frame.constData() + kHeaderSize + 18);
            replies_.push_back({Reply(code)});
        } else if (code == Start) {
            const std::chrono::duration<double, std::milli> exposure(integrationMs_);
            const Instant due =
                runtime_.clock().Now() + std::chrono::round<Duration>(exposure) + kReadoutTime;
            // The scan is computed at the start, so optics that change during the exposure do not
            // show in it. The acknowledgement is ready now; the spectrum of a 100 ms exposure
            // follows 102 ms after the command.
            const auto counts = device_.detector_.Scan(device_.optics_, integrationMs_, smoothing_,
                                                       runtime_.random());
            replies_.push_back({Reply(code)});
            replies_.push_back({SpectrumFrame(counts), due});
        } else if (code == Stop) {
            replies_.push_back({Reply(code)});
        }
    }

    QByteArray Spoiled(QByteArray bytes) {
        if (device_.fault_ == Fault::ShortReply) {
            bytes.truncate(bytes.size() / 2);
        } else if (device_.fault_ == Fault::Garbage) {
            std::ranges::generate(bytes, [this] { return static_cast<char>(runtime_.random()()); });
        }
        return bytes;
    }

    SimulatedSpectrometer& device_;
    Runtime& runtime_;
    std::deque<PendingReply> replies_;
    double integrationMs_ = 1;
    int smoothing_ = 0;
};

Task<QStringList> SimulatedSpectrometer::Find(quint16 vendorId, quint16 productId) {
    const bool found = plugged_ && vendorId == kVendorId && productId == kProductId;
    co_return found ? QStringList{kId} : QStringList();
}

Task<std::shared_ptr<UsbDevice>> SimulatedSpectrometer::Open(QString id) {
    // One handle at a time: a second Open gives a null pointer until the first handle is destroyed
    // or the device is unplugged and plugged in again.
    if (!plugged_ || id != kId || !open_.expired()) {
        co_return {};
    }
    const auto pipes = std::make_shared<Pipes>(*this);
    open_ = pipes;
    co_return pipes;
}

void SimulatedSpectrometer::SetPlugged(bool plugged) {
    plugged_ = plugged;
    if (!plugged) {
        open_.reset();
    }
}

}  // namespace Quorvalette::Simulation

/*
 * Feeds a serial line from a timer that rearms itself after each transmission. Without a recording
 * it sends a fresh report each second; with one it sends chunks until none is left, and then falls
 * silent. Opening the port starts the chain, and a closed port ends it at the next tick.
 */
#include "simulator/SimulatedGps.hpp"

#include <numeric>

namespace Quorvalette::Simulation {
namespace {

constexpr int kBaudRate = 9600;
constexpr Duration kReportInterval = 1s;

// A byte takes ten bits on the line.
constexpr Duration kChunkInterval = 100ms;
// 9600 baud carry 960 bytes a second, so 96 in 100 ms. Multiplying before dividing matters, as
// 100ms / 1s alone is 0 in whole numbers.
constexpr qsizetype kChunkSize = kBaudRate / 10 * kChunkInterval / 1s;

QByteArray Sentence(const QByteArray& fields) {
    // The checksum is the XOR of the characters between "$" and "*", without these two.
    const char checksum = std::accumulate(fields.begin(), fields.end(), '\0', std::bit_xor<char>());
    return '$' + fields + '*' + QByteArray(1, checksum).toHex().toUpper() + "\r\n";
}

}  // namespace

SimulatedGps::SimulatedGps(Clock& clock, const QString& portName)
    : line_({portName, ""}, kBaudRate), time_(clock), next_(clock) {
    connect(&line_, &SerialLine::Opened, this, &SimulatedGps::ScheduleNext);
}

void SimulatedGps::Play(const QByteArray& capture) {
    QByteArrayList lines = capture.split('\n');
    lines.removeIf([](const QByteArray& line) { return line.startsWith('#'); });
    unplayed_ = lines.join('\n');
    ScheduleNext();
}

void SimulatedGps::ScheduleNext() {
    // An unset unplayed_ means live reports, an empty one a recording that is over.
    if (line_.IsOpen() && !(unplayed_ && unplayed_->isEmpty())) {
        next_.Start(unplayed_ ? kChunkInterval : kReportInterval, [this] { Transmit(); });
    }
}

void SimulatedGps::Transmit() {
    if (unplayed_) {
        line_.Send(unplayed_->left(kChunkSize));
        unplayed_->remove(0, kChunkSize);
    } else {
        line_.Send(Report());
    }
    ScheduleNext();
}

QByteArray SimulatedGps::Report() const {
    const QDateTime now = time_.Now();
    const QByteArray time = now.toString("HHmmss.00").toLatin1();
    const QByteArray date = now.toString("ddMMyy").toLatin1();
    // As a receiver does after a cold start: zeros where the position would be.
    if (!fix_) {
        return Sentence("GPRMC," + time + ",V,,,,,,," + date + ",,,N") +
               Sentence("GPGGA," + time + ",0000.0000,N,00000.0000,E,0,00,99.99,0.0,M,0.0,M,,");
    }
    // Degrees and minutes run together: 3300.3000 is 33° and 0.3 minutes, or 33.005°.
    const QByteArray position = "3300.3000,S,06852.5000,W";
    return Sentence("GPRMC," + time + ",A," + position + ",0.0,," + date + ",,,A") +
           Sentence("GPGGA," + time + "," + position + ",1,09,0.9,924.6,M,24.1,M,,");
}

}  // namespace Quorvalette::Simulation

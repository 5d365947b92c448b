/*
 * Keeps no registers of its own: Registers derives them from the running time, and Write turns
 * them back into a time. The pointer outlives each call, so a read goes on where the last transfer
 * ended.
 */
#include "simulator/SimulatedClockChip.hpp"

namespace Quorvalette::Simulation {

void SimulatedClockChip::Write(const QByteArray& bytes) {
    if (bytes.isEmpty()) {
        return;
    }
    // Registers that are not written keep the current time: bytes 02 15 change the hour to 15 and
    // nothing else.
    QByteArray registers = Registers();
    pointer_ = static_cast<quint8>(bytes.front()) % registers.size();
    if (bytes.size() == 1) {
        return;
    }
    for (const char byte : bytes.sliced(1)) {
        registers[pointer_] = byte;
        pointer_ = (pointer_ + 1) % registers.size();
    }
    // Decimal-coded bytes, printed in hexadecimal, read as their decimal digits.
    const auto at = [&](qsizetype index) { return registers.sliced(index, 1).toHex().toInt(); };
    time_.Set(QDateTime({2000 + at(6), at(5), at(4)}, {at(2), at(1), at(0)}, Qt::UTC));
}

QByteArray SimulatedClockChip::Read(qsizetype count) {
    const QByteArray registers = Registers();
    QByteArray bytes;
    while (bytes.size() < count) {
        bytes.append(registers[pointer_]);
        pointer_ = (pointer_ + 1) % registers.size();
    }
    return bytes;
}

QByteArray SimulatedClockChip::Registers() const {
    const QDateTime now = time_.Now();
    // Qt numbers Sunday 7, which becomes 0 here.
    const QString format = QString("ssmmHH'0%1'ddMMyy").arg(now.date().dayOfWeek() % 7);
    return QByteArray::fromHex(now.toString(format).toLatin1()).leftJustified(7, '\0');
}

}  // namespace Quorvalette::Simulation

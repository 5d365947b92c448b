/*
 * Converts between a date and time and the clock chip's seven registers, where each byte holds two
 * decimal digits.
 */
#include "instrument/board/ClockRegisters.hpp"

namespace Quorvalette {
namespace {

// 47 becomes 4 * 16 + 7, which is 0x47; of the year 2025 only 25 is kept, as 0x25.
char IntToBCD(int value) {
    return static_cast<char>(value % 100 / 10 * 16 + value % 10);
}

int HextoInt(char digits) {
    // Year 99 is stored as 0x99, negative in a signed char; unsigned, it shifts down to 9.
    const auto byte = static_cast<quint8>(digits);
    return (byte >> 4) * 10 + (byte & 0x0F);
}

}  // namespace

QByteArray ClockRegisters(const QDateTime& time, QDate today) {
    const QDate date = time.toUTC().date();
    const QTime hour = time.toUTC().time();
    QByteArray registers;
    // Qt counts Sunday as 7, which becomes 0 here.
    for (const int value : {hour.second(), hour.minute(), hour.hour(), today.dayOfWeek() % 7,
                            date.day(), date.month(), date.year()}) {
        registers.append(IntToBCD(value));
    }
    return registers;
}

QDateTime TimeOfClockRegisters(const QByteArray& registers) {
    const auto at = [&](qsizetype index) { return HextoInt(registers.at(index)); };
    const QDate date(2000 + at(6), at(5), at(4));
    const QTime time(at(2), at(1), at(0));
    return date.isValid() && time.isValid() ? QDateTime(date, time, Qt::UTC) : QDateTime();
}

}  // namespace Quorvalette

#pragma once

#include <QByteArray>
#include <QDateTime>

// The clock chip's registers: second, minute, hour, weekday, day, month and year of the century,
// in UTC, each as two decimal digits.
namespace Quorvalette {

inline constexpr int kClockRegisterCount = 7;

/// The weekday register, which nothing reads back, is taken from `today`.
QByteArray ClockRegisters(const QDateTime& time, QDate today);

/// Invalid when the seven registers hold no possible date and time.
QDateTime TimeOfClockRegisters(const QByteArray& registers);

}  // namespace Quorvalette

#pragma once

#include <string_view>

#include "model/Records.hpp"

// How a single value stands between its tags.
namespace Quorvalette::XmlValues {

/// Writes the shortest text that reads back to `value` into a buffer of kLongestNumber bytes, and
/// returns its end.
inline constexpr std::size_t kLongestNumber = 32;
char* WriteNumber(char* buffer, double value);

QByteArray Format(double value);
QByteArray Format(int value);
QByteArray Format(bool value);
QByteArray Format(Visibility value);
QByteArray Format(const QUuid& value);
QByteArray Format(const QString& value);

// Each throws Failure for a text that is no such value.
void Parse(std::string_view text, double& value);
void Parse(std::string_view text, int& value);
void Parse(std::string_view text, quint8& value);
void Parse(std::string_view text, bool& value);
void Parse(std::string_view text, Visibility& value);
void Parse(std::string_view text, QUuid& value);
void Parse(std::string_view text, QString& value);

}  // namespace Quorvalette::XmlValues

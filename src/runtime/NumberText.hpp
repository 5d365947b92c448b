#pragma once

#include <QString>

#include <cstddef>

// Numbers as files and screens show them: a point before the decimals, whatever the locale.
namespace Quorvalette {

/// At most 15 significant digits; "1E-05" and "1E+15" for the very small and the very large.
QString NumberText(double value);

/// The same with at most 7 significant digits.
QString NumberText(float value);

/// Writes NumberText(value) into a buffer of kNumberTextSize bytes and returns its end.
inline constexpr std::size_t kNumberTextSize = 32;
char* WriteNumberText(char* buffer, double value);

/// Formats by a mask such as "0.##", "#,##0.0", "0.0%" or "0nm". "0" is a digit that is always
/// shown, "#" one that is shown when it counts; halves round away from zero. An empty mask gives
/// the default form.
QString MaskedText(double value, const QString& mask);

}  // namespace Quorvalette

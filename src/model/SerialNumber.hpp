#pragma once

#include <QString>

namespace Quorvalette {

/// The key of the text that the settings hold when the board has no serial number.
inline constexpr auto kNoSerialNumber = "NoSerialNumber/Text";

/// False for an empty text, and for that stand-in in any language.
bool IsSerialNumber(const QString& text);

}  // namespace Quorvalette

#pragma once

#include <QDateTime>
#include <QString>

#include <optional>

// Dates as files hold them, whatever the locale or the language of the screen.
namespace Quorvalette {

/// "yyyyMMddHHmmssfff": the stamp that begins file names.
QString StampText(const QDateTime& time);

/// "M/d/yyyy h:mm:ss AM"
QString DateText(const QDateTime& time);

/// The texts name no zone; the results carry their fields as UTC, which is enough to order them.
std::optional<QDateTime> ParseStampText(const QString& text);
std::optional<QDateTime> ParseDateText(const QString& text);

}  // namespace Quorvalette

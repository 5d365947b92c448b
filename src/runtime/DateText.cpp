#include "runtime/DateText.hpp"

#include <QLocale>

namespace Quorvalette {
namespace {

// Date and time are read apart: read together, they would have to exist in the host's zone.
std::optional<QDateTime> Combine(QDate date, QTime time) {
    if (!date.isValid() || !time.isValid()) {
        return std::nullopt;
    }
    return QDateTime(date, time, Qt::UTC);
}

}  // namespace

QString StampText(const QDateTime& time) {
    return QLocale::c().toString(time, u"yyyyMMddHHmmsszzz");
}

QString DateText(const QDateTime& time) {
    return QLocale::c().toString(time, u"M/d/yyyy h:mm:ss AP");
}

std::optional<QDateTime> ParseStampText(const QString& text) {
    return Combine(QLocale::c().toDate(text.left(8), "yyyyMMdd"),
                   QLocale::c().toTime(text.mid(8), "HHmmsszzz"));
}

std::optional<QDateTime> ParseDateText(const QString& text) {
    return Combine(QLocale::c().toDate(text.section(' ', 0, 0), "M/d/yyyy"),
                   QLocale::c().toTime(text.section(' ', 1), "h:mm:ss AP"));
}

}  // namespace Quorvalette

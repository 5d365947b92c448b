#pragma once

#include <QByteArray>
#include <QString>

#include <ostream>

// So that a failed expectation shows a text and not its bytes.
inline void PrintTo(const QString& text, std::ostream* out) {
    *out << '"' << text.toStdString() << '"';
}

inline void PrintTo(const QByteArray& bytes, std::ostream* out) {
    *out << '"' << bytes.left(2000).toPercentEncoding(" !\"#$&'()*+,/:;<=>?@[]{}").toStdString()
         << '"';
}
